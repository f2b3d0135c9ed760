#pragma once

// The window manager's own view of menus.

#include "platform/win/windowtree.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wm {

// The items that a maximized MDI child puts into its frame's menu bar.
enum class MenuPicture { None, SystemBox, RestoreButton };

struct MenuItem {
    bool IsSeparator() const { return flags & MF_SEPARATOR; }
    bool IsEnabled() const { return !(flags & (MF_GRAYED | MF_DISABLED | MF_SEPARATOR)); }

    UINT flags = 0;
    UINT id = 0;
    HMENU popup = nullptr;
    std::string text = {};
    MenuPicture picture = MenuPicture::None;
    bool inWindowList = false;
    RECT rect = {}; // in the coordinates of the window that shows it
};

struct Menu {
    static constexpr int kNothing = -1;

    const MenuItem* ItemAt(int position) const {
        return position >= 0 && position < std::ssize(items) ? &items[position] : nullptr;
    }

    HMENU handle = nullptr;
    std::vector<MenuItem> items;
    HWND systemMenuOf = nullptr;
    HWND shownIn = nullptr;
    int selected = kNothing;
};
using MenuPtr = std::shared_ptr<Menu>;

MenuPtr FindMenu(HMENU handle);

struct MenuPlace {
    MenuItem& Item() const { return menu->items[position]; }

    MenuPtr menu;
    int position = 0;
    int positionInParent = 0; // of the menu itself
};
std::optional<MenuPlace> LocateMenuItem(HMENU menu, UINT item, UINT flags);

// Sends WM_INITMENUPOPUP, after graying what a system menu's window cannot do now.
void InitPopup(HWND owner, Menu& popup, int positionInParent);
// False when the class forbids it, or the system menu's item for it is missing or grayed.
bool AllowsClosing(const Window& window);

} // namespace wm
