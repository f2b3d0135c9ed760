#include "platform/win/paint.h"

#include "platform/display/screen.h"
#include "platform/gdi/surface.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/reset.h"
#include "platform/kernel/scopedvalue.h"
#include "platform/win/caret.h"
#include "platform/win/invalidation.h"
#include "platform/win/message.h"
#include "platform/win/placement.h"
#include "platform/win/windowtree.h"

#include <utility>

using namespace wm;

namespace {

// A program that keeps a context this long is animating without its message loop.
constexpr DWORD kAnimationFrameTicks = 20;

// While windows repaint, the user is not shown the half-finished picture.
int s_repaintDepth = 0;
const ResetHook resetPainting(ResetStage::Win, [] { s_repaintDepth = 0; });

void ShowScreenUnlessRepainting() {
    if (s_repaintDepth == 0)
        ShowScreen();
}

class WindowSurface : public DrawingSurface {
public:
    // `limit` is in window coordinates.
    WindowSurface(WindowPtr window, Area area, std::optional<Region> limit)
        : m_window(std::move(window)), m_area(area), m_limit(std::move(limit)) {}

    PixelView Pixels() override {
        Surface& screen = ScreenSurface();
        return {screen.Row(0), screen.Width(), screen.Height(), screen.Width()};
    }

    POINT Origin() override {
        Refresh();
        return m_origin;
    }

    const Region& VisibleRegion() override {
        Refresh();
        return m_visible;
    }

    void Dirtied(const RECT& area) override {
        ScreenSurface().MarkDirty(area);
        if (!m_limit && GetTickCount() - m_shownAt >= kAnimationFrameTicks) {
            ShowScreenUnlessRepainting();
            m_shownAt = GetTickCount();
        }
    }

private:
    void Refresh() {
        if (std::exchange(m_version, LayoutVersion()) == LayoutVersion())
            return;
        m_origin = m_area == Area::Client ? m_window->ClientOrigin() : m_window->Origin();
        if (IsRedrawLocked(*m_window))
            m_visible.Clear();
        else
            m_visible = m_window->IsDesktop() ? m_window->rect : DrawableRegion(*m_window, m_area);
        if (m_limit)
            m_visible &= Moved(*m_limit, m_window->Origin());
    }

    const WindowPtr m_window;
    const Area m_area;
    const std::optional<Region> m_limit;
    std::optional<unsigned> m_version;
    POINT m_origin;
    Region m_visible;
    DWORD m_shownAt = GetTickCount();
};

WindowPtr FindOrDesktop(HWND handle) {
    return Find(handle ? handle : GetDesktopWindow());
}

HDC OpenDC(const WindowPtr& window, Area area, std::optional<Region> limit = {}) {
    return window ? CreateSurfaceDC(std::make_shared<WindowSurface>(window, area, std::move(limit))) : nullptr;
}

// Children that the window does not keep out of must be drawn again after it.
void InvalidateOverpaintedChildren(Window& window, const Region& painted) {
    if (window.Has(WS_CLIPCHILDREN))
        return;
    const Region onScreen = Moved(painted, window.Origin());
    for (const WindowPtr& child : window.children)
        Expose(*child, onScreen);
}

void EraseIfNeeded(Window& window, HDC dc) {
    if (std::exchange(window.needsErase, false))
        window.eraseRefused = !SendMessage(window.handle, WM_ERASEBKGND, HandleNumber(dc));
}

void EraseNow(Window& window) {
    PaintFrameIfNeeded(window);
    if (!window.needsErase)
        return;
    const HDC dc = OpenDC(window.shared_from_this(), Area::Client, window.update);
    EraseIfNeeded(window, dc);
    DeleteDC(dc);
}

void PaintNow(Window& window) {
    PaintFrameIfNeeded(window);
    if (!window.update.IsEmpty())
        SendMessage(window.handle, WM_PAINT);
}

bool ReachesChildren(const Window& window, UINT flags) {
    return !(flags & RDW_NOCHILDREN) && ((flags & RDW_ALLCHILDREN) || !window.Has(WS_CLIPCHILDREN));
}

void RepaintTree(Window& window, UINT flags) {
    if (!IsShown(window) || IsRedrawLocked(window))
        return;
    if (flags & RDW_UPDATENOW)
        PaintNow(window);
    else
        EraseNow(window);
    if (ReachesChildren(window, flags)) {
        for (const WindowPtr& child : std::vector(window.children))
            RepaintTree(*child, flags);
    }
}

void Validate(Window& window, const Region& region, UINT flags) {
    window.update -= Moved(region, Difference({}, window.Origin()));
    if (window.update.IsEmpty() || (flags & RDW_NOERASE))
        window.needsErase = window.eraseRefused = false;
    if (flags & RDW_NOFRAME)
        window.needsFrame = false;
    if (flags & RDW_ALLCHILDREN) {
        for (const WindowPtr& child : window.children)
            Validate(*child, region, flags);
    }
}

RECT BoundsInClient(const Window& window, const Region& inWindow) {
    return inWindow.IsEmpty() ? RECT{}
                              : Moved(inWindow.Bounds(), Difference(TopLeft(window.rect), TopLeft(window.client)));
}

void InvalidateArea(HWND window, const RECT* rect, HRGN region, BOOL erase) {
    const UINT everything = window ? 0 : RDW_ALLCHILDREN | RDW_FRAME | RDW_ERASE;
    RedrawWindow(window, rect, region, RDW_INVALIDATE | (erase ? RDW_ERASE : 0) | everything);
}

} // namespace

void wm::ShowScreen() {
    UpdateCaretOverlay();
    PresentScreen();
}

HDC GetDC(HWND window) {
    return OpenDC(FindOrDesktop(window), Area::Client);
}

HDC GetWindowDC(HWND window) {
    return OpenDC(FindOrDesktop(window), Area::Whole);
}

int ReleaseDC(HWND, HDC dc) {
    if (!GetDCSurface(dc))
        return 0;
    DeleteDC(dc);
    ShowScreenUnlessRepainting();
    return 1;
}

HDC BeginPaint(HWND handle, PAINTSTRUCT* paint) {
    *paint = {};
    const WindowPtr window = Find(handle);
    if (!window)
        return nullptr;
    ++s_repaintDepth;
    PaintFrameIfNeeded(*window);
    const Region update = std::exchange(window->update, {});
    InvalidateOverpaintedChildren(*window, update);
    paint->hdc = OpenDC(window, Area::Client, update);
    paint->rcPaint = BoundsInClient(*window, update);
    EraseIfNeeded(*window, paint->hdc);
    paint->fErase = std::exchange(window->eraseRefused, false);
    return paint->hdc;
}

void EndPaint(HWND, const PAINTSTRUCT* paint) {
    if (!paint->hdc)
        return;
    DeleteDC(paint->hdc);
    s_repaintDepth = std::max(s_repaintDepth - 1, 0);
}

void InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
    InvalidateArea(window, rect, nullptr, erase);
}

void InvalidateRgn(HWND window, HRGN region, BOOL erase) {
    InvalidateArea(window, nullptr, region, erase);
}

void ValidateRect(HWND window, const RECT* rect) {
    RedrawWindow(window, rect, nullptr, RDW_VALIDATE);
}

void ValidateRgn(HWND window, HRGN region) {
    RedrawWindow(window, nullptr, region, RDW_VALIDATE);
}

BOOL GetUpdateRect(HWND handle, RECT* rect, BOOL erase) {
    const WindowPtr window = Find(handle);
    if (window && erase)
        EraseNow(*window);
    if (rect)
        *rect = window ? BoundsInClient(*window, window->update) : RECT{};
    return window && !window->update.IsEmpty();
}

void UpdateWindow(HWND window) {
    if (window)
        RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

BOOL RedrawWindow(HWND handle, const RECT* rect, HRGN regionHandle, UINT flags) {
    const WindowPtr window = FindOrDesktop(handle);
    if (!window)
        return FALSE;
    Region region = window->ScreenRect();
    if (const Region* given = RegionFromHandle(regionHandle))
        region = Moved(*given, window->ClientOrigin());
    else if (rect)
        region = Moved(*rect, window->ClientOrigin());

    if (flags & RDW_INVALIDATE)
        Invalidate(*window, region, flags);
    else if (flags & RDW_VALIDATE)
        Validate(*window, region, flags);
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
        {
            const ScopedValue repainting(s_repaintDepth, s_repaintDepth + 1);
            RepaintTree(*window, flags);
        }
        ShowScreenUnlessRepainting();
    }
    return TRUE;
}

void ScrollWindow(HWND handle, int dx, int dy, const RECT* scrolled, const RECT* clip) {
    const WindowPtr window = Find(handle);
    if (!window || (dx == 0 && dy == 0))
        return;
    const POINT shift{dx, dy};
    const POINT origin = window->ClientOrigin();
    const RECT client = GetClientRect(handle);
    // Children that stay where they are keep their pixels: nothing is scrolled out from under them or onto them.
    const Region allowed =
        Region(Moved(clip ? *clip : client, origin)) &
        (scrolled ? DrawableRegion(*window, Area::Client, Children::Clipped) : UncoveredRegion(*window, Area::Client));
    const Region source = Moved(scrolled ? *scrolled : client, origin);

    // Pixels that wait to be painted are not worth moving.
    const Region good = (source & allowed) - Moved(window->update, window->Origin());
    const Region copied = IsRedrawLocked(*window) ? Region() : Moved(good, shift) & allowed;
    MoveScreenPixels(copied, shift);
    if (!scrolled) {
        for (const WindowPtr& child : window->children) {
            child->rect = Moved(child->rect, shift);
            child->client = Moved(child->client, shift);
        }
        NoteLayoutChange();
    }
    Expose(*window, ((source | Moved(source, shift)) & allowed) - copied);
    ScrollCaret(handle, scrolled ? *scrolled : client, shift);
    if (!scrolled) {
        for (const WindowPtr& child : std::vector(window->children))
            SendMoveMessage(*child);
    }
}

Surface CaptureScreen(const RECT& area) {
    Desktop();
    UpdateCaretOverlay();
    return ScreenAsShown(area);
}

Surface CaptureWindow(HWND window) {
    return CaptureScreen(GetWindowRect(window ? window : GetDesktopWindow()));
}
