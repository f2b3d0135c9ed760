#pragma once

#include "foundation/status.h"
#include "platform/mfc/dc.h"

// An off-screen context with a bitmap of its own, where a picture is composed before one blit puts it on screen.
class zafMemoryDC : public CDC {
public:
    zafMemoryDC() = default;
    // Creates at once when the status is 0, and leaves the outcome in it.
    zafMemoryDC(zccStatus& status, const CDC* reference, int width, int height);
    zafMemoryDC(const zafMemoryDC&) = delete;
    zafMemoryDC& operator=(const zafMemoryDC&) = delete;
    ~zafMemoryDC() override;

    // kStatusResourceNotFound without a context, kStatusOutOfMemory without a bitmap, kStatusBadProgramResource
    // when the bitmap cannot be selected.
    zccStatus Create(const CDC* reference, int width, int height);
    virtual int GetWidth() const;
    virtual int GetHeight() const;
    // Copies with SRCCOPY: a plain blit between rectangles of one size, else a stretch.
    virtual BOOL CopyFrom(const CDC* source, const CRect& sourceRect, const CRect& destinationRect);
    virtual BOOL CopyTo(const CDC* destination, const CRect& destinationRect, const CRect& sourceRect) const;

    CBitmap& Bitmap() { return m_bitmap; }

private:
    CBitmap m_bitmap;
    HGDIOBJ m_previous = nullptr;
};
