#include "platform/win/invalidation.h"

#include "platform/display/screen.h"
#include "platform/gdi/surface.h"
#include "platform/win/message.h"

#include <utility>

namespace wm {
namespace {

constexpr UINT kEverything = RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN;

void PaintDesktop(const Region& region) {
    Surface& screen = ScreenSurface();
    const Pixel color = PixelFromColor(GetSysColor(COLOR_BACKGROUND));
    const Region onScreen = region & screen.Bounds();
    for (const RECT& rect : onScreen.Rects()) {
        for (int y = rect.top; y < rect.bottom; ++y)
            std::fill_n(screen.Row(y) + rect.left, RectWidth(rect), color);
        screen.MarkDirty(rect);
    }
}

WindowPtr FindWindowToPaint(const WindowPtr& window, const std::function<bool(HWND)>& accepts) {
    if (!window->Has(WS_VISIBLE) || window->redrawLocked)
        return nullptr;
    if ((window->needsFrame || !window->update.IsEmpty()) && accepts(window->handle))
        return window;
    for (const WindowPtr& child : window->children) {
        if (WindowPtr found = FindWindowToPaint(child, accepts))
            return found;
    }
    return nullptr;
}

} // namespace

void Invalidate(Window& window, const Region& region, UINT flags) {
    if (!window.Has(WS_VISIBLE) || !region.Intersects(window.ScreenRect()))
        return;
    const RECT client = window.ScreenClientRect();
    const Region drawable = region & DrawableRegion(window, Area::Whole);
    const Region inClient = drawable & client;
    if (window.IsDesktop()) {
        PaintDesktop(inClient);
    } else if (!inClient.IsEmpty()) {
        window.update |= Moved(inClient, Difference({}, window.Origin()));
        window.needsErase |= (flags & RDW_ERASE) != 0;
    }
    if ((flags & RDW_FRAME) && inClient != drawable)
        window.needsFrame = true;

    if ((flags & RDW_NOCHILDREN) || (window.Has(WS_CLIPCHILDREN) && !(flags & RDW_ALLCHILDREN)))
        return;
    const Region forChildren = region & client;
    for (const WindowPtr& child : window.children)
        Invalidate(*child, forChildren, kEverything);
}

void Expose(Window& window, const Region& region) {
    Invalidate(window, region, kEverything);
}

void ValidateTree(Window& window) {
    window.update.Clear();
    window.needsErase = window.eraseRefused = window.needsFrame = false;
    for (const WindowPtr& child : window.children)
        ValidateTree(*child);
}

void MoveScreenPixels(const Region& destination, POINT shift) {
    Surface& screen = ScreenSurface();
    MovePixels({screen.Row(0), screen.Width(), screen.Height(), screen.Width()}, destination, shift.x, shift.y);
    screen.MarkDirty(destination.Bounds());
}

WindowPtr NextWindowToPaint(const std::function<bool(HWND)>& accepts) {
    while (const WindowPtr window = FindWindowToPaint(Desktop().shared_from_this(), accepts)) {
        PaintFrameIfNeeded(*window);
        if (window->alive && !window->update.IsEmpty())
            return window;
    }
    return nullptr;
}

void PaintFrameIfNeeded(Window& window) {
    constexpr WPARAM kWholeFrame = 1;
    if (std::exchange(window.needsFrame, false))
        SendMessage(window.handle, WM_NCPAINT, kWholeFrame);
}

} // namespace wm
