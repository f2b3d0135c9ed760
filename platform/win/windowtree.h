#pragma once

// The window manager's own view of windows. Any message may destroy any window, so code that sends one holds a
// WindowPtr and looks at `alive` afterwards.

#include "platform/gdi/region.h"
#include "platform/kernel/rect.h"
#include "platform/win/windowobject.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wm {

struct WindowClass {
    std::string name;
    std::string menuName; // "#123" for a number
    WNDCLASS fields;
    std::vector<UINT> extra;
    ATOM atom = 0;
};

std::shared_ptr<WindowClass> FindClass(LPCSTR name);

enum class ScrollPart { None, LineUp, PageUp, Thumb, PageDown, LineDown };

struct ScrollState {
    int minimum = 0;
    int maximum = 0;
    int position = 0;
    UINT disabledArrows = ESB_ENABLE_BOTH;
    ScrollPart pressed = ScrollPart::None;
    std::optional<int> draggedThumb = {}; // pixels along the track
};

struct Window;
using WindowPtr = std::shared_ptr<Window>;

struct Window : std::enable_shared_from_this<Window> {
    bool Has(DWORD styles) const { return (style & styles) != 0; }
    bool HasCaption() const { return (style & WS_CAPTION) == WS_CAPTION; }
    bool IsDesktop() const { return alive && !parent; }
    bool IsTopLevel() const { return parent && !parent->parent; }
    void SetStyle(DWORD styles, bool on);

    POINT Origin() const;
    POINT ClientOrigin() const;
    RECT ScreenRect() const;
    RECT ScreenClientRect() const;
    // The client area in window coordinates.
    RECT ClientInWindow() const;

    HWND handle = nullptr;
    bool alive = true;
    bool beingDestroyed = false;
    bool toldOfDestruction = false;
    bool toldOfRelease = false;
    std::shared_ptr<WindowClass> windowClass;
    WNDPROC procedure = nullptr;
    HINSTANCE instance = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    WORD id = 0;
    std::string text;
    std::vector<LPARAM> extra;
    std::map<std::string, HANDLE> properties;
    std::shared_ptr<WindowObject> object;

    Window* parent = nullptr;        // the desktop for a top-level window
    std::vector<WindowPtr> children; // the topmost first
    HWND owner = nullptr;
    HWND lastActivePopup = nullptr;
    bool hiddenWithOwner = false;

    // In the parent's client coordinates.
    RECT rect;
    RECT client;
    RECT restoredRect;
    bool restoresToMaximized = false;
    bool owesSizeMessage = true;

    Region update; // the invalid part of the client area, in window coordinates
    bool needsErase = false;
    bool eraseRefused = false;
    bool needsFrame = false;
    bool redrawLocked = false;

    HMENU menu = nullptr;
    HMENU systemMenu = nullptr;
    bool looksActive = false;
    int pressedButton = HTNOWHERE;
    std::string captionSuffix;         // names the maximized child of an MDI frame
    std::array<ScrollState, 3> scroll; // SB_HORZ, SB_VERT, SB_CTL
};

WindowPtr Find(HWND handle);
Window& Desktop();
// Gives the window its handle; false when there is none left.
bool Enroll(const WindowPtr& window);
void Retire(Window& window);

Window& TopLevelOf(Window& window);
bool IsWithin(const Window& window, const Window& ancestor);
// It and all its ancestors have WS_VISIBLE.
bool IsShown(const Window& window);
bool IsRedrawLocked(const Window& window);

enum class Area { Client, Whole };
enum class Siblings { AsStyled, Clipped };
// The screen pixels of an area that nothing above it covers; its own children do not count.
Region UncoveredRegion(const Window& window, Area area, Siblings siblings = Siblings::AsStyled);
enum class Children { AsStyled, Clipped };
// The same without the children, if the window has WS_CLIPCHILDREN or they are to be clipped anyway.
Region DrawableRegion(const Window& window, Area area, Children children = Children::AsStyled);

// Counts the changes that may alter any of these regions.
unsigned LayoutVersion();
void NoteLayoutChange();

constexpr RECT Moved(RECT rect, POINT by) {
    OffsetRect(&rect, by.x, by.y);
    return rect;
}
constexpr RECT Inflated(RECT rect, int dx, int dy) {
    InflateRect(&rect, dx, dy);
    return rect;
}
constexpr POINT TopLeft(const RECT& rect) {
    return {rect.left, rect.top};
}
constexpr SIZE SizeOf(const RECT& rect) {
    return {RectWidth(rect), RectHeight(rect)};
}
constexpr bool Contains(const RECT& rect, POINT point) {
    return PtInRect(&rect, point);
}
constexpr POINT Difference(POINT a, POINT b) {
    return {a.x - b.x, a.y - b.y};
}
inline Region Moved(const Region& region, POINT by) {
    return region.Moved(by.x, by.y);
}
template <typename T>
LPARAM AsLParam(T* pointer) {
    return reinterpret_cast<LPARAM>(pointer);
}

} // namespace wm
