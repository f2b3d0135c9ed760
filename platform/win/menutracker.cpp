#include "platform/win/menutracker.h"

#include "platform/kernel/codepage.h"
#include "platform/win/frame.h"
#include "platform/win/keyboard.h"
#include "platform/win/menuview.h"
#include "platform/win/mouse.h"
#include "platform/win/tracking.h"
#include "platform/win/win.h"

#include <utility>

using namespace wm;

namespace {

constexpr WORD kMenuClosed = 0xFFFF;
// The high word of the answer to WM_MENUCHAR.
constexpr WORD kCloseMenu = 1;
constexpr WORD kChooseItem = 2;
constexpr int kSubmenuOverlap = 3;

class MenuTracker;
MenuTracker* openMenu = nullptr;

char MnemonicOf(const MenuItem& item) {
    for (size_t i = 0; i + 1 < item.text.size(); ++i) {
        if (item.text[i] == '&' && item.text[++i] != '&')
            return AnsiUpperChar(item.text[i]);
    }
    return '\0';
}

// Where a popup of this length starts on one axis: where it is wanted, else ending at `otherEnd`, else wherever it
// fits.
int FitOnScreen(int wanted, int otherEnd, int length, int screenLength) {
    if (wanted + length > screenLength)
        wanted = otherEnd >= length ? otherEnd - length : screenLength - length;
    return std::max(std::min(wanted, screenLength - length), 0);
}

class MenuTracker {
public:
    MenuTracker(Window& owner, bool withBar)
        : m_owner(owner), m_bar(withBar && !owner.Has(WS_MINIMIZE) ? FindMenu(owner.menu) : nullptr) {
        if (m_bar && m_bar->items.empty())
            m_bar = nullptr;
        openMenu = this;
    }
    MenuTracker(const MenuTracker&) = delete;
    MenuTracker& operator=(const MenuTracker&) = delete;
    ~MenuTracker() { openMenu = nullptr; }

    void StartWithMouse(bool onSystemBox, POINT point) {
        m_pointer = point;
        m_lastBoxPress = GetMessageTime();
        if (onSystemBox) {
            EnterSystemMenu();
        } else if (m_bar) {
            EnterBar();
            PressMouse(point);
        }
    }

    void StartWithKey(char key) {
        if (key == ' ' || (key == '\0' && m_owner.Has(WS_MINIMIZE))) {
            EnterSystemMenu();
            Step(1);
        } else if (m_bar) {
            EnterBar();
            if (key == '\0')
                Step(1);
            else if (!TypeMnemonic(key))
                m_finished = true;
        } else if (key != '\0') {
            MessageBeep(MB_OK);
        }
    }

    void StartWithPopup(const MenuPtr& menu, POINT point, UINT flags, const RECT* noDismiss) {
        m_rightButtonCounts = flags & TPM_RIGHTBUTTON;
        m_noDismiss = noDismiss ? *noDismiss : RECT{};
        SendMessage(m_owner.handle, WM_INITMENU, HandleNumber(menu->handle));
        InitPopup(m_owner.handle, *menu, 0);
        const int width = LayOutPopup(*menu).cx;
        point.x -= flags & TPM_RIGHTALIGN ? width : flags & TPM_CENTERALIGN ? width / 2 : 0;
        Open(menu, point, point);
    }

    // Gives the command that was chosen.
    std::optional<MSG> Run() {
        if (m_levels.empty())
            return std::nullopt;
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
        if (!m_finished) {
            TrackInput(
                m_owner.handle, MSGF_MENU, [this](const MSG& message) { return Follow(message); },
                [this] { return Deepest().shownIn; });
        }
        CloseFrom(0);
        SendMessage(m_owner.handle, WM_MENUSELECT, 0, MAKELPARAM(kMenuClosed, 0));
        return m_command;
    }

    void RunAndPost() {
        if (const auto command = Run())
            PostMessage(command->hwnd, command->message, command->wParam);
    }

    // The loop may have called whoever cancels it, and ends only when that returns; the popups must go now.
    void Cancel(HWND window) {
        if (window != m_owner.handle && !IsChild(window, m_owner.handle))
            return;
        m_finished = true;
        for (const MenuPtr& menu : m_levels) {
            if (!IsBar(*menu))
                HidePopup(*menu);
        }
    }

private:
    struct Hit {
        size_t level;
        int position;
    };

    Menu& Deepest() const { return *m_levels.back(); }
    bool IsBar(const Menu& menu) const { return &menu == m_bar.get(); }
    bool InSystemMenu() const { return m_levels.front()->handle == m_owner.systemMenu; }

    void EnterBar() {
        CloseFrom(0);
        m_levels.push_back(m_bar);
        SendMessage(m_owner.handle, WM_INITMENU, HandleNumber(m_bar->handle));
    }

    void EnterSystemMenu() {
        const MenuPtr menu = FindMenu(GetSystemMenu(m_owner.handle, FALSE));
        if (!menu)
            return;
        CloseFrom(0);
        PressSystemBox(true);
        SendMessage(m_owner.handle, WM_INITMENU, HandleNumber(menu->handle));
        InitPopup(m_owner.handle, *menu, 0);
        OpenBelow(menu, Moved(FramePart(m_owner, m_owner.Has(WS_MINIMIZE) ? HTCAPTION : HTSYSMENU), m_owner.Origin()));
    }

    void PressSystemBox(bool pressed) {
        const int button = pressed ? HTSYSMENU : HTNOWHERE;
        if (std::exchange(m_owner.pressedButton, button) != button)
            RedrawFrame(m_owner);
    }

    void Open(const MenuPtr& menu, POINT wanted, POINT otherEnd) {
        const SIZE size = LayOutPopup(*menu);
        const int x = FitOnScreen(wanted.x, otherEnd.x, size.cx, GetSystemMetrics(SM_CXSCREEN));
        const int y = FitOnScreen(wanted.y, otherEnd.y, size.cy, GetSystemMetrics(SM_CYSCREEN));
        m_levels.push_back(menu);
        ShowPopup(*menu, m_owner.handle, {x, y, x + size.cx, y + size.cy});
    }

    void OpenBelow(const MenuPtr& menu, const RECT& anchor) {
        Open(menu, {anchor.left - 1, anchor.bottom}, {0, anchor.top});
    }

    // Of the item selected in the deepest menu.
    bool OpenSubmenu() {
        const Menu& parent = Deepest();
        const MenuItem* item = parent.ItemAt(parent.selected);
        const MenuPtr popup = item && item->IsEnabled() ? FindMenu(item->popup) : nullptr;
        if (!popup)
            return false;
        RECT anchor;
        GetMenuItemRect(parent.handle, parent.selected, &anchor);
        InitPopup(m_owner.handle, *popup, parent.selected);
        if (IsBar(parent))
            OpenBelow(popup, anchor);
        else
            Open(popup, {anchor.right - kSubmenuOverlap, anchor.top - 1}, {anchor.left + kSubmenuOverlap, 0});
        return true;
    }

    void CloseFrom(size_t level) {
        while (m_levels.size() > level) {
            const MenuPtr menu = m_levels.back();
            m_levels.pop_back();
            menu->selected = Menu::kNothing;
            if (IsBar(*menu))
                RedrawMenu(*menu);
            else
                HidePopup(*menu);
        }
        if (level == 0)
            PressSystemBox(false);
    }

    void Select(size_t level, int position, UINT how = 0) {
        CloseFrom(level + 1);
        Menu& menu = Deepest();
        if (std::exchange(menu.selected, position) == position)
            return;
        RedrawMenu(menu);
        AnnounceSelection(how);
    }

    void AnnounceSelection(UINT how) {
        const Menu& menu = Deepest();
        if (const MenuItem* item = menu.ItemAt(menu.selected)) {
            const UINT flags = item->flags | MF_HILITE | how | (menu.systemMenuOf ? MF_SYSMENU : 0);
            SendMessage(m_owner.handle, WM_MENUSELECT, item->id, MAKELPARAM(flags, HandleNumber(menu.handle)));
        }
    }

    // The position that comes next in a direction, around the ends and past separators.
    static int Neighbour(const Menu& menu, int from, int direction) {
        const int count = static_cast<int>(menu.items.size());
        if (from == Menu::kNothing && direction < 0)
            from = 0;
        for (int distance = 1; distance <= count; ++distance) {
            const int position = (from + direction * distance + 2 * count) % count;
            if (!menu.items[position].IsSeparator() && menu.items[position].picture != MenuPicture::RestoreButton)
                return position;
        }
        return Menu::kNothing;
    }

    void Step(int direction) {
        if (!m_levels.empty())
            Select(m_levels.size() - 1, Neighbour(Deepest(), Deepest().selected, direction));
    }

    // The system menu lies between the two ends of the bar.
    void StepAlongBar(int direction) {
        if (!m_bar)
            return;
        const bool wasOpen = !IsBar(Deepest());
        const int from = m_bar->selected;
        const int to = Neighbour(*m_bar, from, direction);
        if (InSystemMenu()) {
            EnterBar();
        } else if (wasOpen && (to - from) * direction <= 0 && m_owner.Has(WS_SYSMENU)) {
            EnterSystemMenu();
            Step(1);
            return;
        }
        Select(0, to);
        if (wasOpen && OpenSubmenu())
            Step(1);
    }

    void Choose() {
        const Menu& menu = Deepest();
        const MenuItem* item = menu.ItemAt(menu.selected);
        if (!item || !item->IsEnabled())
            return;
        if (!item->popup)
            Finish(InSystemMenu() ? WM_SYSCOMMAND : WM_COMMAND, item->id);
        else if (OpenSubmenu())
            Step(1);
    }

    void Finish(UINT message, UINT command) {
        m_command = MSG{m_owner.handle, message, command, 0, 0, {}};
        m_finished = true;
    }

    // Several items with one letter are selected in turn. False when the letter means nothing.
    bool TypeMnemonic(char key) {
        const Menu& menu = Deepest();
        const size_t level = m_levels.size() - 1;
        std::vector<int> matches;
        for (int position = 0; position < std::ssize(menu.items); ++position) {
            if (MnemonicOf(menu.items[position]) == AnsiUpperChar(key))
                matches.push_back(position);
        }
        if (matches.empty()) {
            const UINT flags = (IsBar(menu) ? 0 : MF_POPUP) | (menu.systemMenuOf ? MF_SYSMENU : 0);
            const LRESULT answer = SendMessage(m_owner.handle, WM_MENUCHAR, static_cast<BYTE>(key),
                                               MAKELPARAM(flags, HandleNumber(menu.handle)));
            if (HIWORD(answer) == kCloseMenu)
                m_finished = true;
            else if (HIWORD(answer) == kChooseItem && menu.ItemAt(LOWORD(answer)))
                matches.push_back(LOWORD(answer));
            else
                MessageBeep(MB_OK);
        }
        if (matches.empty())
            return false;
        const auto next = std::ranges::upper_bound(matches, menu.selected);
        Select(level, next == matches.end() ? matches.front() : *next);
        if (matches.size() == 1)
            Choose();
        return true;
    }

    void Back() {
        if (m_levels.size() == 1) {
            m_finished = true;
            return;
        }
        CloseFrom(m_levels.size() - 1);
        AnnounceSelection(0);
    }

    void PressKey(const MSG& message) {
        const bool onBar = IsBar(Deepest());
        switch (message.wParam) {
        case VK_MENU:
            SpendAltKey();
            m_finished = !(HIWORD(message.lParam) & KF_REPEAT);
            break;
        case VK_F10:
            break;
        case VK_ESCAPE:
            Back();
            break;
        case VK_RETURN:
            Choose();
            break;
        case VK_UP:
        case VK_DOWN:
            if (!onBar || OpenSubmenu())
                Step(message.wParam == VK_DOWN ? 1 : -1);
            break;
        case VK_LEFT:
            if (m_levels.size() > 1 && !IsBar(*m_levels[m_levels.size() - 2]))
                Back();
            else
                StepAlongBar(-1);
            break;
        case VK_RIGHT:
            if (!onBar && OpenSubmenu())
                Step(1);
            else
                StepAlongBar(1);
            break;
        default:
            TranslateMessage(&message);
        }
    }

    std::optional<Hit> HitTest(POINT point) const {
        for (size_t level = m_levels.size(); level-- > 0;) {
            const Menu& menu = *m_levels[level];
            const RECT window = GetWindowRect(menu.shownIn);
            for (int position = 0; position < std::ssize(menu.items); ++position) {
                if (Contains(Moved(menu.items[position].rect, TopLeft(window)), point))
                    return Hit{level, menu.items[position].IsSeparator() ? Menu::kNothing : position};
            }
            if (!IsBar(menu) && Contains(window, point))
                return Hit{level, Menu::kNothing};
        }
        return std::nullopt;
    }

    bool HasOpenSubmenu(const Hit& hit) const {
        return m_levels[hit.level]->selected == hit.position && m_levels.size() > hit.level + 1;
    }

    void PointAt(const Hit& hit) {
        if (HasOpenSubmenu(hit)) {
            Select(hit.level + 1, Menu::kNothing);
            return;
        }
        Select(hit.level, hit.position, MF_MOUSESELECT);
        OpenSubmenu();
    }

    void MoveMouse(POINT point) {
        if (std::exchange(m_pointer, point) == point)
            return;
        m_releaseChooses = true;
        if (m_bar && InSystemMenu() && !HitTest(point) && HitTestFrame(m_owner, point) == HTMENU)
            EnterBar();
        if (const auto hit = HitTest(point))
            PointAt(*hit);
        else if (!IsBar(Deepest()) || GetKeyState(VK_LBUTTON) < 0)
            Select(m_levels.size() - 1, Menu::kNothing);
    }

    // A second press on an open box closes the menu, or the window if it makes a double click.
    void PressOpenBox(const Window* window, UINT message) {
        m_finished = true;
        if (window && static_cast<DWORD>(GetMessageTime() - m_lastBoxPress) <= GetDoubleClickTime() &&
            AllowsClosing(*window))
            Finish(message, SC_CLOSE);
    }

    void PressMouse(POINT point) {
        m_releaseChooses = true;
        const auto hit = HitTest(point);
        if (hit && IsBar(*m_levels[hit->level]) && HasOpenSubmenu(*hit)) {
            PressOpenBox(Find(m_levels[1]->systemMenuOf).get(), WM_COMMAND);
        } else if (hit) {
            PointAt(*hit);
        } else if (InSystemMenu() && HitTestFrame(m_owner, point) == HTSYSMENU) {
            PressOpenBox(&m_owner, WM_SYSCOMMAND);
        } else if (!Contains(m_noDismiss, point)) {
            m_finished = true;
            // Played again, a click on the empty part of the bar would only come back here.
            if (!m_bar || HitTestFrame(m_owner, point) != HTMENU)
                ReplayLastClick();
        }
    }

    void ReleaseMouse(POINT point) {
        const auto hit = HitTest(point);
        if (hit && m_releaseChooses && !HasOpenSubmenu(*hit)) {
            Select(hit->level, hit->position, MF_MOUSESELECT);
            Choose();
        }
        if (IsBar(Deepest()))
            m_finished = true;
    }

    bool Follow(const MSG& message) {
        switch (message.message) {
        case WM_MOUSEMOVE:
            MoveMouse(message.pt);
            break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
            PressMouse(message.pt);
            break;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
            if (message.message == WM_LBUTTONUP || m_rightButtonCounts)
                ReleaseMouse(message.pt);
            break;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            PressKey(message);
            break;
        case WM_SYSKEYUP:
            m_finished = message.wParam == VK_F10;
            break;
        case WM_CHAR:
        case WM_SYSCHAR:
            if (message.wParam > VK_SPACE)
                TypeMnemonic(static_cast<char>(message.wParam));
            break;
        }
        return !m_finished;
    }

    Window& m_owner;
    MenuPtr m_bar;
    std::vector<MenuPtr> m_levels; // what is showing, from the bar or the first popup down
    bool m_finished = false;
    std::optional<MSG> m_command;

    POINT m_pointer = PointFromLParam(GetMessagePos());
    // Releasing the button that opened a popup must not choose the item which happens to lie under the pointer.
    bool m_releaseChooses = false;
    bool m_rightButtonCounts = false;
    RECT m_noDismiss;
    LONG m_lastBoxPress = 0;
};

} // namespace

void wm::TrackMenuByMouse(Window& window, bool onSystemBox, POINT screenPoint) {
    if (openMenu)
        return;
    MenuTracker tracker(window, true);
    tracker.StartWithMouse(onSystemBox, screenPoint);
    tracker.RunAndPost();
}

void wm::TrackMenuByKey(Window& window, char key) {
    if (openMenu || GetCapture())
        return;
    MenuTracker tracker(window, true);
    tracker.StartWithKey(key);
    tracker.RunAndPost();
}

void wm::CancelMenu(HWND window) {
    if (openMenu)
        openMenu->Cancel(window);
}

BOOL TrackPopupMenu(HMENU handle, UINT flags, int x, int y, int, HWND ownerHandle, const RECT* noDismiss) {
    const MenuPtr menu = FindMenu(handle);
    const WindowPtr owner = Find(ownerHandle);
    if (!menu || !owner || openMenu)
        return FALSE;
    std::optional<MenuTracker> tracker(std::in_place, *owner, false);
    tracker->StartWithPopup(menu, {x, y}, flags, noDismiss);
    const auto command = tracker->Run();
    // The command may open a menu of its own.
    tracker.reset();
    if (command)
        SendMessage(command->hwnd, command->message, command->wParam);
    return TRUE;
}
