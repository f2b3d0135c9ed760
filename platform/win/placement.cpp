// Moving, sizing and stacking windows, and what that does to the screen.

#include "platform/win/placement.h"

#include "platform/kernel/reset.h"
#include "platform/win/focus.h"
#include "platform/win/handletable.h"
#include "platform/win/invalidation.h"
#include "platform/win/mdiclient.h"
#include "platform/win/message.h"

#include <utility>

using namespace wm;

namespace {

HandleTable<HDWP, std::vector<WINDOWPOS>> batches;
const ResetHook resetBatches(ResetStage::Win, [] { batches = {}; });

bool IsTopmost(const WindowPtr& window) {
    return window->exStyle & WS_EX_TOPMOST;
}

void MoveInOrder(const WindowPtr& window, HWND insertAfter) {
    std::vector<WindowPtr>& siblings = window->parent->children;
    const WindowPtr above = Find(insertAfter);
    const bool toTop = insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST;
    if (!toTop && insertAfter != HWND_BOTTOM && (!above || above == window || above->parent != window->parent))
        return;
    std::erase(siblings, window);
    if (toTop)
        siblings.insert(siblings.begin(), window);
    else
        siblings.insert(above ? std::ranges::find(siblings, above) + 1 : siblings.end(), window);
}

// Topmost windows come first, and an owned window lies above its owner.
void EnforceTopLevelOrder(std::vector<WindowPtr>& windows) {
    std::stable_partition(windows.begin(), windows.end(), IsTopmost);
    for (auto owned = windows.begin(); owned != windows.end(); ++owned) {
        const auto owner = std::find(windows.begin(), owned, Find((*owned)->owner));
        if (owner == owned)
            continue;
        std::rotate(owner, owned, owned + 1);
        owned = owner;
    }
}

// What a window showed before a change, to work out afterwards which pixels can stay and which must be drawn.
class Redrawer {
public:
    explicit Redrawer(Window& window)
        : m_window(window),
          m_rect(window.ScreenRect()),
          m_client(window.ClientInWindow()),
          m_shown(UncoveredRegion(window, Area::Whole)),
          m_own(UncoveredRegion(window, Area::Whole, Siblings::Clipped)) {
        if (!window.IsTopLevel())
            return;
        // Owners and owned windows change their places in the order along with it.
        for (const WindowPtr& other : window.parent->children) {
            if (other.get() != &window && other->Has(WS_VISIBLE))
                m_others.emplace_back(other, UncoveredRegion(*other, Area::Whole));
        }
    }

    void Finish(UINT flags) {
        const Region shown = UncoveredRegion(m_window, Area::Whole);
        const POINT shift = Difference(m_window.Origin(), TopLeft(m_rect));
        Region kept = Moved(ReusablePixels(flags), shift) & shown;
        if (shift != POINT{})
            MoveScreenPixels(kept, shift);
        Expose(m_window, shown - kept);
        Expose(*m_window.parent, m_shown - shown);
        for (const auto& [other, before] : m_others)
            Expose(*other, UncoveredRegion(*other, Area::Whole) - before);
    }

private:
    Region ReusablePixels(UINT flags) const {
        const RECT client = m_window.ClientInWindow();
        if (flags & (SWP_NOCOPYBITS | kSizeStateChanged) || TopLeft(client) != TopLeft(m_client))
            return {};
        const bool inPlace = m_window.Origin() == TopLeft(m_rect);
        if (!inPlace && (IsRedrawLocked(m_window) || (m_window.exStyle & WS_EX_TRANSPARENT)))
            return {};
        const Region& pixels = inPlace ? m_shown : m_own;
        if (client == m_client && SizeOf(m_rect) == SizeOf(m_window.rect) && !(flags & SWP_FRAMECHANGED))
            return pixels;
        const UINT classStyle = m_window.windowClass->fields.style;
        if (((classStyle & CS_HREDRAW) && client.right != m_client.right) ||
            ((classStyle & CS_VREDRAW) && client.bottom != m_client.bottom))
            return {};
        return pixels & Moved(m_client, TopLeft(m_rect)) & Moved(client, TopLeft(m_rect));
    }

    Window& m_window;
    const RECT m_rect;
    const RECT m_client;
    const Region m_shown;
    const Region m_own;
    std::vector<std::pair<WindowPtr, Region>> m_others;
};

RECT RequestedRect(const Window& window, const WINDOWPOS& change) {
    const POINT origin = change.flags & SWP_NOMOVE ? TopLeft(window.rect) : POINT{change.x, change.y};
    const SIZE size = change.flags & SWP_NOSIZE ? SizeOf(window.rect) : SIZE{change.cx, change.cy};
    return MakeRect(origin.x, origin.y, size.cx, size.cy);
}

void StoreRect(WINDOWPOS& change, const RECT& rect) {
    change.x = rect.left;
    change.y = rect.top;
    change.cx = RectWidth(rect);
    change.cy = RectHeight(rect);
}

void RestackWithOwners(Window& window, HWND insertAfter) {
    if (const WindowPtr owner = Find(window.owner); owner && window.IsTopLevel() && insertAfter == HWND_TOP)
        RestackWithOwners(*owner, HWND_TOP);
    Restack(window, insertAfter);
}

// Makes the change, and leaves in its flags only what really changed.
void Apply(Window& window, WINDOWPOS& change, const RECT& rect, const RECT& client) {
    UINT& flags = change.flags;
    flags &= ~(window.Has(WS_VISIBLE) ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
    flags |= (TopLeft(rect) == TopLeft(window.rect) ? SWP_NOMOVE : 0) |
             (SizeOf(rect) == SizeOf(window.rect) ? SWP_NOSIZE : 0) |
             (TopLeft(client) == TopLeft(window.client) ? kClientOriginKept : 0) |
             (SizeOf(client) == SizeOf(window.client) ? kClientSizeKept : 0);

    Redrawer redrawer(window);
    if (!(flags & SWP_NOZORDER)) {
        const std::vector<WindowPtr> order = window.parent->children;
        RestackWithOwners(window, change.hwndInsertAfter);
        if (order == window.parent->children)
            flags |= SWP_NOZORDER;
    }
    window.rect = rect;
    window.client = client;
    window.update &= window.ClientInWindow();
    if (flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW))
        window.SetStyle(WS_VISIBLE, flags & SWP_SHOWWINDOW);
    NoteLayoutChange();
    if (flags & SWP_HIDEWINDOW)
        ValidateTree(window);
    if (!(flags & SWP_NOREDRAW))
        redrawer.Finish(flags);
}

bool ChangedAnything(UINT flags) {
    constexpr UINT kAllKept = kKeepRect | SWP_NOZORDER;
    return (flags & kAllKept) != kAllKept || (flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_FRAMECHANGED));
}

} // namespace

RECT wm::MakeRect(int x, int y, int width, int height) {
    x = std::clamp<int>(x, INT16_MIN, INT16_MAX);
    y = std::clamp<int>(y, INT16_MIN, INT16_MAX);
    return {x, y, x + std::clamp<int>(width, 0, INT16_MAX), y + std::clamp<int>(height, 0, INT16_MAX)};
}

void wm::SetWindowRect(HWND window, const RECT& rect, UINT flags) {
    SetWindowPos(window, HWND_TOP, rect.left, rect.top, RectWidth(rect), RectHeight(rect), flags);
}

void wm::Restack(Window& window, HWND insertAfter) {
    if (window.IsTopLevel()) {
        if (insertAfter == HWND_TOPMOST)
            window.exStyle |= WS_EX_TOPMOST;
        else if (insertAfter == HWND_NOTOPMOST || insertAfter == HWND_BOTTOM)
            window.exStyle &= ~WS_EX_TOPMOST;
    }
    MoveInOrder(window.shared_from_this(), insertAfter);
    if (window.IsTopLevel())
        EnforceTopLevelOrder(window.parent->children);
    NoteLayoutChange();
}

RECT wm::AskClientRect(Window& window, const RECT& rect, WINDOWPOS* change) {
    NCCALCSIZE_PARAMS parameters{{rect, window.rect, window.client}, change};
    SendMessage(window.handle, WM_NCCALCSIZE, change != nullptr, AsLParam(&parameters));
    RECT client = parameters.rgrc[0];
    client.left = std::clamp(client.left, rect.left, rect.right);
    client.top = std::clamp(client.top, rect.top, rect.bottom);
    client.right = std::clamp(client.right, client.left, rect.right);
    client.bottom = std::clamp(client.bottom, client.top, rect.bottom);
    return client;
}

void wm::SendSizeMessage(Window& window) {
    window.owesSizeMessage = false;
    const UINT kind = window.Has(WS_MINIMIZE)   ? SIZE_MINIMIZED
                      : window.Has(WS_MAXIMIZE) ? SIZE_MAXIMIZED
                                                : SIZE_RESTORED;
    SendMessage(window.handle, WM_SIZE, kind, MAKELPARAM(RectWidth(window.client), RectHeight(window.client)));
}

void wm::SendMoveMessage(Window& window) {
    SendMessage(window.handle, WM_MOVE, 0, LParamFromPoint(TopLeft(window.client)));
}

void wm::SendOwedSizeMessages(Window& window) {
    if (!window.owesSizeMessage)
        return;
    SendSizeMessage(window);
    SendMoveMessage(window);
}

BOOL SetWindowPos(HWND handle, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    const WindowPtr window = Find(handle);
    if (!window || window->IsDesktop())
        return FALSE;
    WINDOWPOS change{handle, insertAfter, x, y, width, height, flags};
    StoreRect(change, RequestedRect(*window, change));
    if (!(flags & SWP_NOSENDCHANGING))
        SendMessage(handle, WM_WINDOWPOSCHANGING, 0, AsLParam(&change));

    const RECT rect = RequestedRect(*window, change);
    StoreRect(change, rect);
    const bool newFrame = SizeOf(rect) != SizeOf(window->rect) || (change.flags & SWP_FRAMECHANGED);
    const RECT client =
        newFrame ? AskClientRect(*window, rect, &change) : Moved(window->ClientInWindow(), TopLeft(rect));
    if (!window->alive)
        return FALSE;
    Apply(*window, change, rect, client);

    if (change.flags & SWP_HIDEWINDOW) {
        GiveUpInput(*window);
    } else if (!(change.flags & SWP_NOACTIVATE)) {
        if (window->Has(WS_CHILD))
            SendMessage(handle, WM_CHILDACTIVATE);
        else if (window->Has(WS_VISIBLE))
            Activate(handle, WA_ACTIVE);
    }
    if (window->alive && (change.flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW | kSizeStateChanged)))
        UpdateMdiClient(window->parent->handle, change.flags & SWP_HIDEWINDOW ? handle : nullptr);
    if (ChangedAnything(change.flags))
        SendMessage(handle, WM_WINDOWPOSCHANGED, 0, AsLParam(&change));
    return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(window, nullptr, x, y, width, height, kKeepOrder | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND window) {
    return SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, kKeepRect);
}

HDWP BeginDeferWindowPos(int) {
    return batches.Add(std::make_shared<std::vector<WINDOWPOS>>());
}

HDWP DeferWindowPos(HDWP batch, HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    const auto changes = batches.Find(batch);
    if (!changes)
        return nullptr;
    changes->push_back({window, insertAfter, x, y, width, height, flags});
    return batch;
}

// Nothing is painted before the message loop runs again, so one change after the other looks like all at once.
BOOL EndDeferWindowPos(HDWP batch) {
    const auto changes = batches.Remove(batch);
    if (!changes)
        return FALSE;
    for (const WINDOWPOS& change : *changes)
        SetWindowPos(change.hwnd, change.hwndInsertAfter, change.x, change.y, change.cx, change.cy, change.flags);
    return TRUE;
}
