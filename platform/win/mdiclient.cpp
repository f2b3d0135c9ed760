#include "platform/win/mdiclient.h"

#include "platform/win/frame.h"
#include "platform/win/menumodel.h"
#include "platform/win/messagequeue.h"
#include "platform/win/placement.h"
#include "platform/win/scrollrequest.h"
#include "platform/win/win.h"

#include <cmath>
#include <utility>

namespace wm {
namespace {

constexpr int kNumberedListItems = 9;
constexpr UINT kUpdateScrollBars = WM_USER + 0x100;
constexpr int kLinesPerPage = 8;

bool CanBeActive(HWND child) {
    const WindowPtr window = Find(child);
    return window && window->Has(WS_VISIBLE) && !window->Has(WS_DISABLED) && !window->beingDestroyed;
}

// A cascade takes up to a third of the area, then starts again at the top.
RECT CascadeRect(const RECT& area, int index) {
    const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME) - 2;
    const int lastStep = std::max(std::min(area.right, area.bottom), 0) / (3 * step);
    const int offset = index % (lastStep + 1) * step;
    return MakeRect(offset, offset, area.right - lastStep * step, area.bottom - lastStep * step);
}

std::string ListLabel(int number, const std::string& title) {
    std::string label = (number <= kNumberedListItems ? "&" : "") + std::to_string(number) + " ";
    for (char character : title)
        label.append(character == '&' ? 2 : 1, character);
    return label;
}

void RemoveWindowList(HMENU windowMenu) {
    if (const MenuPtr menu = FindMenu(windowMenu))
        std::erase_if(menu->items, [](const MenuItem& item) { return item.inWindowList; });
}

} // namespace

std::shared_ptr<MdiClient> MdiClient::Of(HWND window) {
    return std::dynamic_pointer_cast<MdiClient>(GetWindowObject(window));
}

void UpdateMdiClient(HWND parent, HWND hiddenChild) {
    if (const auto client = MdiClient::Of(parent))
        client->Update(hiddenChild);
}

LRESULT MdiClient::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND child = HandleFromNumber<HWND>(wParam);
    switch (message) {
    case WM_CREATE:
        if (const void* parameter = reinterpret_cast<const CREATESTRUCT*>(lParam)->lpCreateParams) {
            m_windowMenu = static_cast<const CLIENTCREATESTRUCT*>(parameter)->hWindowMenu;
            m_firstChildId = static_cast<const CLIENTCREATESTRUCT*>(parameter)->idFirstChild;
        }
        Find(m_window)->SetStyle(WS_CLIPCHILDREN, true);
        m_scrollBars = GetWindowStyle(m_window) & (WS_HSCROLL | WS_VSCROLL);
        ShowScrollBar(m_window, SB_BOTH, FALSE);
        return 0;
    case kUpdateScrollBars:
        UpdateScrollBars();
        return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
        Scroll(message == WM_HSCROLL ? SB_HORZ : SB_VERT, wParam, lParam);
        return 0;
    case WM_DESTROY:
        m_children.clear();
        m_active = nullptr;
        Update(nullptr);
        return 0;
    case WM_SIZE:
        if (const WindowPtr maximized = Find(MaximizedChild()))
            RefitMaximized(*maximized);
        ArrangeIconicWindows(m_window);
        RequestScrollBarUpdate();
        return 0;
    case WM_SETFOCUS:
        if (ActiveChild() && !IsIconic(m_active))
            SetFocus(m_active);
        return 0;
    case WM_NCACTIVATE:
        SendMessage(m_active, message, wParam, lParam);
        return TRUE;
    case WM_MDICREATE:
        return HandleNumber(CreateChild(*reinterpret_cast<MDICREATESTRUCT*>(lParam)));
    case WM_MDIDESTROY:
        DestroyChild(child);
        return 0;
    case WM_MDIACTIVATE:
        if (GetParent(child) == m_window)
            BringWindowToTop(child);
        return 0;
    case WM_MDIGETACTIVE:
        return MAKELONG(HandleNumber(ActiveChild()), MaximizedChild() != nullptr);
    case WM_MDINEXT:
        ActivateNext(child ? child : m_active, lParam != 0);
        return 0;
    case WM_MDIMAXIMIZE:
    case WM_MDIRESTORE:
        ShowWindow(child, message == WM_MDIMAXIMIZE ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
        return 0;
    case WM_MDICASCADE:
        Cascade(static_cast<UINT>(wParam));
        return TRUE;
    case WM_MDITILE:
        Tile(static_cast<UINT>(wParam));
        return TRUE;
    case WM_MDIICONARRANGE:
        ArrangeIconicWindows(m_window);
        return 0;
    case WM_MDISETMENU:
        if (wParam)
            return SetMenus(nullptr, nullptr);
        return SetMenus(HandleFromNumber<HMENU>(LOWORD(lParam)), HandleFromNumber<HMENU>(HIWORD(lParam)));
    default:
        return DefWindowProc(m_window, message, wParam, lParam);
    }
}

HWND MdiClient::CreateChild(MDICREATESTRUCT& create) {
    DWORD style = create.style | WS_CHILD | WS_CLIPSIBLINGS;
    if (!(GetWindowStyle(m_window) & MDIS_ALLCHILDSTYLES))
        style |= WS_VISIBLE | WS_OVERLAPPEDWINDOW;
    const RECT slot = CascadeRect(GetClientRect(m_window), m_createdCount);
    const auto given = [](int value) { return value != CW_USEDEFAULT && value != -CW_USEDEFAULT; };
    const POINT origin = given(create.x) ? POINT{create.x, create.y} : TopLeft(slot);
    const SIZE size = given(create.cx) && create.cx != 0 ? SIZE{create.cx, create.cy} : SizeOf(slot);

    const HWND child = CreateWindow(create.szClass, create.szTitle, style, origin.x, origin.y, size.cx, size.cy,
                                    m_window, ChildId(m_firstChildId + m_children.size()), create.hOwner, &create);
    if (!child)
        return nullptr;
    m_children.push_back(child);
    ++m_createdCount;
    if (style & WS_VISIBLE)
        BringWindowToTop(child);
    Update(nullptr);
    return child;
}

void MdiClient::DestroyChild(HWND child) {
    if (GetParent(child) != m_window)
        return;
    if (child == m_active)
        Activate(NextChild(child, false));
    DestroyWindow(child);
}

HWND MdiClient::NextChild(HWND from, bool backwards) const {
    std::vector<HWND> order = GetChildWindows(m_window);
    if (backwards)
        std::ranges::reverse(order);
    std::rotate(order.begin(), std::ranges::find(order, from), order.end());
    const auto next = std::ranges::find_if(order, [&](HWND child) { return child != from && CanBeActive(child); });
    return next == order.end() ? nullptr : *next;
}

void MdiClient::ActivateNext(HWND from, bool backwards) {
    const HWND next = NextChild(from, backwards);
    if (!next)
        return;
    BringWindowToTop(next);
    if (!backwards)
        SetWindowPos(from, HWND_BOTTOM, 0, 0, 0, 0, kKeepRect | SWP_NOACTIVATE);
}

HWND MdiClient::ChildOfCommand(UINT command) const {
    return command - m_firstChildId < m_children.size() ? m_children[command - m_firstChildId] : nullptr;
}

void MdiClient::Activate(HWND child) {
    if (child == m_active || (child && !IsWindowEnabled(child)))
        return;
    const HWND previous = std::exchange(m_active, child);
    const LPARAM both = MAKELPARAM(HandleNumber(child), HandleNumber(previous));
    SendMessage(previous, WM_NCACTIVATE, FALSE);
    SendMessage(previous, WM_MDIACTIVATE, FALSE, both);

    // Only the active child is ever maximized, and the next one takes that over.
    if (const WindowPtr old = Find(previous); old && old->Has(WS_MAXIMIZE) && child) {
        if (const WindowPtr next = Find(child); next && next->Has(WS_MAXIMIZEBOX))
            SetSizeState(*next, SizeState::Maximized, kKeepOrder);
        SetSizeState(*old, SizeState::Restored, kKeepOrder);
    }
    if (m_active != child)
        return;
    SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, kKeepRect | SWP_NOACTIVATE);
    Update(nullptr);
    if (GetActiveWindow() == GetTopLevelWindow(m_window)) {
        SendMessage(child, WM_NCACTIVATE, TRUE);
        FocusActiveChild();
    }
    SendMessage(child, WM_MDIACTIVATE, TRUE, both);
}

void MdiClient::FocusActiveChild() {
    if (GetFocus() != m_active && !IsChild(m_active, GetFocus()))
        SetFocus(ActiveChild() && !IsIconic(m_active) ? m_active : m_window);
}

void MdiClient::Update(HWND hiddenChild) {
    if (hiddenChild && hiddenChild == m_active)
        Activate(NextChild(hiddenChild, false));
    std::erase_if(m_children, [&](HWND child) { return GetParent(child) != m_window; });
    if (m_children.empty())
        m_createdCount = 0;
    for (size_t index = 0; index < m_children.size(); ++index)
        SetWindowWord(m_children[index], GWW_ID, m_firstChildId + index);
    UpdateWindowList();
    ShowInMenuBar(MaximizedChild());
    RequestScrollBarUpdate();
}

void MdiClient::RequestScrollBarUpdate() const {
    if (m_scrollBars && !HasPostedMessage({m_window, kUpdateScrollBars, kUpdateScrollBars}))
        PostMessage(m_window, kUpdateScrollBars);
}

RECT MdiClient::OccupiedArea() const {
    RECT area;
    if (MaximizedChild())
        return area;
    for (const WindowPtr& child : Find(m_window)->children) {
        if (child->Has(WS_VISIBLE) && !child->Has(WS_MINIMIZE)) {
            area = {std::min(area.left, child->rect.left), std::min(area.top, child->rect.top),
                    std::max(area.right, child->rect.right), std::max(area.bottom, child->rect.bottom)};
        }
    }
    return area;
}

void MdiClient::UpdateScrollBars() const {
    const WindowPtr window = Find(m_window);
    const RECT used = OccupiedArea();
    const int frame = FrameWidth(window->style, window->exStyle);
    const SIZE room = SizeOf(Inflated(window->rect, -frame, -frame));
    // One bar takes room, which may call for the other.
    bool across = false, down = false;
    for (int pass = 0; pass < 2; ++pass) {
        across = (m_scrollBars & WS_HSCROLL) &&
                 (used.left < 0 || used.right > room.cx - down * GetSystemMetrics(SM_CXVSCROLL));
        down = (m_scrollBars & WS_VSCROLL) &&
               (used.top < 0 || used.bottom > room.cy - across * GetSystemMetrics(SM_CYHSCROLL));
    }
    ShowScrollBar(m_window, SB_HORZ, across);
    ShowScrollBar(m_window, SB_VERT, down);
    const auto set = [this](int bar, bool shown, int before, int beyond) {
        SetScrollRange(m_window, bar, 0, shown ? std::max(before + std::max(beyond, 0), 1) : 0, FALSE);
        SetScrollPos(m_window, bar, before, TRUE);
    };
    const RECT client = GetClientRect(m_window);
    set(SB_HORZ, across, -used.left, used.right - client.right);
    set(SB_VERT, down, -used.top, used.bottom - client.bottom);
}

// The range stays as it is until the user lets go, so that the thumb does not slip.
void MdiClient::Scroll(int bar, WPARAM request, LPARAM lParam) const {
    if (request == SB_ENDSCROLL)
        return RequestScrollBarUpdate();
    int first = 0, last = 0;
    GetScrollRange(m_window, bar, &first, &last);
    const RECT client = GetClientRect(m_window);
    const int page = (bar == SB_HORZ ? client.right : client.bottom) / 2;
    const int position =
        RequestedScrollPosition(request, lParam, GetScrollPos(m_window, bar), page / kLinesPerPage + 1, page, last);
    const int shift = SetScrollPos(m_window, bar, position, TRUE) - position;
    ScrollWindow(m_window, bar == SB_HORZ ? shift : 0, bar == SB_VERT ? shift : 0, nullptr, nullptr);
    ArrangeIconicWindows(m_window);
}

LRESULT MdiClient::SetMenus(HMENU frameMenu, HMENU windowMenu) {
    const HMENU previous = GetMenu(Frame());
    if (windowMenu)
        RemoveWindowList(std::exchange(m_windowMenu, windowMenu));
    if (frameMenu && frameMenu != previous) {
        ShowInMenuBar(nullptr);
        SetMenu(Frame(), frameMenu);
    }
    Update(nullptr);
    return HandleNumber(previous);
}

void MdiClient::UpdateWindowList() {
    const MenuPtr menu = FindMenu(m_windowMenu);
    if (!menu)
        return;
    RemoveWindowList(m_windowMenu);
    int number = 0;
    for (HWND handle : m_children) {
        const WindowPtr child = Find(handle);
        if (!child || !child->Has(WS_VISIBLE))
            continue;
        if (number++ == 0 && !menu->items.empty())
            menu->items.push_back({.flags = MF_SEPARATOR, .inWindowList = true});
        menu->items.push_back({.flags = handle == m_active ? MF_CHECKED : MF_UNCHECKED,
                               .id = child->id,
                               .text = ListLabel(number, child->text),
                               .inWindowList = true});
    }
}

// A maximized child lends the frame its system menu, its restore button and its title.
void MdiClient::ShowInMenuBar(HWND maximizedChild) {
    const WindowPtr frame = Find(Frame());
    const WindowPtr child = Find(maximizedChild);
    if (!frame)
        return;
    const std::string suffix = child ? " - [" + child->text + "]" : "";
    if (child ? m_childInMenuBar == maximizedChild && frame->captionSuffix == suffix : !m_childInMenuBar)
        return;
    m_childInMenuBar = maximizedChild;
    frame->captionSuffix = suffix;
    if (const MenuPtr bar = FindMenu(frame->menu)) {
        std::erase_if(bar->items, [](const MenuItem& item) { return item.picture != MenuPicture::None; });
        if (const HMENU systemMenu = GetSystemMenu(maximizedChild, FALSE)) {
            bar->items.insert(bar->items.begin(), {.flags = MF_POPUP | MF_BITMAP,
                                                   .id = LOWORD(HandleNumber(systemMenu)),
                                                   .popup = systemMenu,
                                                   .picture = MenuPicture::SystemBox});
        }
        if (child)
            bar->items.push_back(
                {.flags = MF_HELP | MF_BITMAP, .id = SC_RESTORE, .picture = MenuPicture::RestoreButton});
    }
    RefreshFrame(frame->handle);
}

std::vector<HWND> MdiClient::PrepareArranging(UINT flags, RECT& area) {
    ShowWindow(MaximizedChild(), SW_SHOWNORMAL);
    ShowScrollBar(m_window, SB_BOTH, FALSE);
    area = GetClientRect(m_window);
    area.bottom -= static_cast<int>(ArrangeIconicWindows(m_window));
    std::vector<HWND> children = GetChildWindows(m_window);
    std::erase_if(children, [&](HWND child) {
        return !(GetWindowStyle(child) & WS_VISIBLE) || IsIconic(child) ||
               ((flags & MDITILE_SKIPDISABLED) && !IsWindowEnabled(child));
    });
    std::ranges::reverse(children);
    return children;
}

void MdiClient::Cascade(UINT flags) {
    RECT area;
    int index = 0;
    for (HWND child : PrepareArranging(flags, area))
        SetWindowRect(child, CascadeRect(area, index++));
}

// The topmost child comes first. Where the children do not fill a grid, the last columns take one more each.
void MdiClient::Tile(UINT flags) {
    RECT area;
    std::vector<HWND> children = PrepareArranging(flags, area);
    const int count = static_cast<int>(children.size());
    if (count == 0)
        return;
    const int shortSide = static_cast<int>(std::sqrt(count));
    const int columns = flags & MDITILE_HORIZONTAL ? shortSide : count / shortSide;
    for (int column = 0; column < columns; ++column) {
        const int rows = count / columns + (column >= columns - count % columns);
        for (int row = 0; row < rows; ++row) {
            SetWindowRect(children.back(), {area.right * column / columns, area.bottom * row / rows,
                                            area.right * (column + 1) / columns, area.bottom * (row + 1) / rows});
            children.pop_back();
        }
    }
}

} // namespace wm
