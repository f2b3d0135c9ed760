/*
 * Pairs a memory context with a compatible bitmap that stays selected in it from Create until the
 * destructor. Drawing goes to the object as to any CDC, and CopyFrom and CopyTo move rectangles in
 * and out through one shared helper. The sizes are read back from the bitmap, so they are 0 until
 * Create has attached one.
 */
#include "uikit/zafMemoryDC.h"

#include "platform/win/win.h"
#include "uikit/uikitconstants.h"

namespace {

BOOL Copy(const CDC* to, const CRect& toRect, const CDC* from, const CRect& fromRect) {
    if (!to || !from)
        return FALSE;
    // Equal sizes take the plain blit wherever the rectangles lie: 20 by 10 at (0, 0) to 20 by 10
    // at (5, 5) is not stretched.
    if (toRect.Size() == fromRect.Size())
        return to->BitBlt(toRect.left, toRect.top, toRect.Width(), toRect.Height(), from, fromRect.left, fromRect.top,
                          SRCCOPY);
    return to->StretchBlt(toRect.left, toRect.top, toRect.Width(), toRect.Height(), from, fromRect.left, fromRect.top,
                          fromRect.Width(), fromRect.Height(), SRCCOPY);
}

} // namespace

zafMemoryDC::zafMemoryDC(zccStatus& status, const CDC* reference, int width, int height) {
    if (status == kStatusOk)
        status = Create(reference, width, height);
}

// A bitmap cannot be deleted while a context holds it, so the context's first bitmap is selected
// back before either is deleted.
zafMemoryDC::~zafMemoryDC() {
    if (m_handle && m_previous)
        ::SelectObject(m_handle, m_previous);
    m_bitmap.DeleteObject();
    DeleteDC();
}

zccStatus zafMemoryDC::Create(const CDC* reference, int width, int height) {
    if (!CreateCompatibleDC(reference))
        return kStatusNotCreated;
    // Without a reference the bitmap is the screen's kind, not the monochrome one a new memory context holds.
    HDC screen = reference ? nullptr : ::GetDC(nullptr);
    const HBITMAP bitmap = ::CreateCompatibleBitmap(reference ? reference->GetSafeHdc() : screen, width, height);
    if (screen)
        ::ReleaseDC(nullptr, screen);
    if (!bitmap || !m_bitmap.Attach(bitmap))
        return kStatusOutOfMemory;
    m_previous = ::SelectObject(m_handle, m_bitmap.GetSafeHandle());
    return m_previous ? kStatusOk : kStatusBadPicture;
}

int zafMemoryDC::GetWidth() const {
    BITMAP description{};
    return m_bitmap.GetSafeHandle() && m_bitmap.GetObject(sizeof description, &description) ? description.bmWidth : 0;
}

int zafMemoryDC::GetHeight() const {
    BITMAP description{};
    return m_bitmap.GetSafeHandle() && m_bitmap.GetObject(sizeof description, &description) ? description.bmHeight : 0;
}

BOOL zafMemoryDC::CopyFrom(const CDC* source, const CRect& sourceRect, const CRect& destinationRect) {
    return Copy(this, destinationRect, source, sourceRect);
}

BOOL zafMemoryDC::CopyTo(const CDC* destination, const CRect& destinationRect, const CRect& sourceRect) const {
    return Copy(destination, destinationRect, this, sourceRect);
}
