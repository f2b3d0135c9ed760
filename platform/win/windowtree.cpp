#include "platform/win/windowtree.h"

#include "platform/display/screen.h"
#include "platform/gdi/surface.h"
#include "platform/kernel/reset.h"
#include "platform/win/handletable.h"
#include "platform/win/invalidation.h"

#include <utility>

namespace wm {
namespace {

struct Tree {
    HandleTable<HWND, Window> windows;
    WindowPtr desktop;
};

// Never destroyed: at the program's end, window objects would call layers that are gone already.
Tree& TheTree() {
    static Tree& tree = *new Tree;
    return tree;
}

unsigned layoutVersion = 0;

void MarkDead(Window& window) {
    window.alive = false;
    window.parent = nullptr;
    for (const WindowPtr& child : window.children)
        MarkDead(*child);
}

const ResetHook resetTree(ResetStage::Win, [] {
    const Tree old = std::exchange(TheTree(), {});
    if (old.desktop)
        MarkDead(*old.desktop);
    NoteLayoutChange();
});

bool Covers(const Window& window) {
    return window.Has(WS_VISIBLE) && !(window.exStyle & WS_EX_TRANSPARENT);
}

void Subtract(Region& region, const RECT& rect) {
    if (region.Intersects(rect))
        region -= rect;
}

} // namespace

void Window::SetStyle(DWORD styles, bool on) {
    style = on ? style | styles : style & ~styles;
    NoteLayoutChange();
}

POINT Window::Origin() const {
    return TopLeft(ScreenRect());
}

POINT Window::ClientOrigin() const {
    return TopLeft(ScreenClientRect());
}

RECT Window::ScreenRect() const {
    return parent ? Moved(rect, parent->ClientOrigin()) : rect;
}

RECT Window::ScreenClientRect() const {
    return parent ? Moved(client, parent->ClientOrigin()) : client;
}

RECT Window::ClientInWindow() const {
    return Moved(client, {-rect.left, -rect.top});
}

WindowPtr Find(HWND handle) {
    return handle ? TheTree().windows.Find(handle) : nullptr;
}

Window& Desktop() {
    WindowPtr& desktop = TheTree().desktop;
    if (!desktop) {
        desktop = std::make_shared<Window>();
        desktop->windowClass = std::make_shared<WindowClass>();
        desktop->procedure = DefWindowProc;
        desktop->style = WS_VISIBLE | WS_CLIPCHILDREN;
        desktop->rect = desktop->client = ScreenSurface().Bounds();
        Enroll(desktop);
        SetDisplaySize(SizeOf(desktop->rect));
        Expose(*desktop, desktop->rect);
    }
    return *desktop;
}

bool Enroll(const WindowPtr& window) {
    window->handle = TheTree().windows.Add(window);
    return window->handle != nullptr;
}

void Retire(Window& window) {
    const WindowPtr keep = TheTree().windows.Remove(window.handle);
    if (window.parent)
        std::erase(window.parent->children, keep);
    window.alive = false;
    window.parent = nullptr;
    NoteLayoutChange();
    window.object.reset();
}

Window& TopLevelOf(Window& window) {
    return window.parent && !window.IsTopLevel() ? TopLevelOf(*window.parent) : window;
}

bool IsWithin(const Window& window, const Window& ancestor) {
    return &window == &ancestor || (window.parent && IsWithin(*window.parent, ancestor));
}

bool IsShown(const Window& window) {
    return window.alive && window.Has(WS_VISIBLE) && (!window.parent || IsShown(*window.parent));
}

bool IsRedrawLocked(const Window& window) {
    return window.redrawLocked || (window.parent && IsRedrawLocked(*window.parent));
}

Region UncoveredRegion(const Window& window, Area area, Siblings siblings) {
    if (!IsShown(window))
        return {};
    Region region = area == Area::Client ? window.ScreenClientRect() : window.ScreenRect();
    for (const Window* level = &window; level->parent && !region.IsEmpty(); level = level->parent) {
        const RECT parentClient = level->parent->ScreenClientRect();
        region &= parentClient;
        if (siblings == Siblings::AsStyled && !level->Has(WS_CLIPSIBLINGS) && !level->IsTopLevel())
            continue;
        for (const WindowPtr& sibling : level->parent->children) {
            if (sibling.get() == level)
                break;
            if (Covers(*sibling))
                Subtract(region, Moved(sibling->rect, TopLeft(parentClient)));
        }
    }
    return region;
}

Region DrawableRegion(const Window& window, Area area, Children children) {
    Region region = UncoveredRegion(window, area);
    if (children == Children::AsStyled && !window.Has(WS_CLIPCHILDREN))
        return region;
    const RECT client = window.ScreenClientRect();
    for (const WindowPtr& child : window.children) {
        RECT covered = Moved(child->rect, TopLeft(client));
        if (Covers(*child) && IntersectRect(&covered, &covered, &client))
            Subtract(region, covered);
    }
    return region;
}

unsigned LayoutVersion() {
    return layoutVersion;
}

void NoteLayoutChange() {
    ++layoutVersion;
}

} // namespace wm
