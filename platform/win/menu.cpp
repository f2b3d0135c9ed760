#include "platform/win/menu.h"

#include "platform/kernel/codepage.h"
#include "platform/kernel/module.h"
#include "platform/kernel/reset.h"
#include "platform/kernel/templates.h"
#include "platform/win/frame.h"
#include "platform/win/handletable.h"
#include "platform/win/menumodel.h"
#include "platform/win/message.h"

#include <utility>

using namespace wm;

namespace {

constexpr UINT kItemFlags =
    MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_MENUBARBREAK | MF_MENUBREAK | MF_SEPARATOR | MF_HELP;

HandleTable<HMENU, Menu> menus;
const ResetHook resetMenus(ResetStage::Win, [] { menus = {}; });

bool Reaches(HMENU from, HMENU to) {
    const MenuPtr menu = FindMenu(from);
    return menu && (from == to ||
                    std::ranges::any_of(menu->items, [&](const MenuItem& item) { return Reaches(item.popup, to); }));
}

// Nothing for a submenu that does not exist or would contain itself.
std::optional<MenuItem> MakeItem(HMENU parent, UINT flags, uintptr_t idOrPopup, LPCSTR text) {
    MenuItem item{.flags = flags & kItemFlags};
    if (flags & MF_POPUP) {
        item.popup = HandleFromNumber<HMENU>(idOrPopup);
        if (!IsMenu(item.popup) || Reaches(item.popup, parent))
            return std::nullopt;
    } else if (!text || (flags & MF_SEPARATOR)) {
        item.flags |= MF_SEPARATOR;
    }
    item.id = LOWORD(idOrPopup);
    if (text && !(flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)))
        item.text = text;
    return item;
}

HMENU BuildMenu(const MenuTemplate& items) {
    const HMENU menu = CreateMenu();
    for (const MenuItemTemplate& item : items)
        AppendMenu(menu, item.flags, item.flags & MF_POPUP ? HandleNumber(BuildMenu(item.items)) : item.id,
                   item.text.c_str());
    return menu;
}

int ChangeFlags(HMENU menu, UINT item, UINT flags, UINT mask) {
    const auto place = LocateMenuItem(menu, item, flags);
    if (!place)
        return -1;
    UINT& current = place->Item().flags;
    return static_cast<int>(std::exchange(current, (current & ~mask) | (flags & mask)) & mask);
}

HMENU BuildSystemMenu(const Window& window) {
    const HMENU menu = CreatePopupMenu();
    const bool isChild = window.Has(WS_CHILD);
    const bool isDialog = (window.exStyle & WS_EX_DLGMODALFRAME) && !window.Has(WS_THICKFRAME);
    const auto add = [&](UINT command, LPCSTR text) { AppendMenu(menu, MF_STRING, command, text); };
    if (!isDialog)
        add(SC_RESTORE, "&Wiederherstellen");
    add(SC_MOVE, "&Verschieben");
    if (!isDialog) {
        add(SC_SIZE, "&Größe ändern"_ansi);
        add(SC_MINIMIZE, "&Symbol");
        add(SC_MAXIMIZE, "Voll&bild");
    }
    if (!(window.windowClass->fields.style & CS_NOCLOSE)) {
        if (!isDialog)
            add(0, nullptr);
        add(SC_CLOSE, isChild ? "S&chließen\tStrg+F4"_ansi : "S&chließen\tAlt+F4"_ansi);
    }
    if (isChild) {
        add(0, nullptr);
        add(SC_NEXTWINDOW, "&Nächstes\tStrg+F6"_ansi);
    }
    if (const MenuPtr built = FindMenu(menu))
        built->systemMenuOf = window.handle;
    return menu;
}

void GrayImpossibleCommands(HMENU menu, const Window& window) {
    const auto allow = [&](UINT command, bool possible) {
        EnableMenuItem(menu, command, possible ? MF_ENABLED : MF_GRAYED);
    };
    allow(SC_RESTORE, window.Has(WS_MINIMIZE | WS_MAXIMIZE));
    allow(SC_MOVE, !window.Has(WS_MAXIMIZE));
    allow(SC_SIZE, window.Has(WS_THICKFRAME) && !window.Has(WS_MINIMIZE | WS_MAXIMIZE));
    allow(SC_MINIMIZE, window.Has(WS_MINIMIZEBOX) && !window.Has(WS_MINIMIZE));
    allow(SC_MAXIMIZE, window.Has(WS_MAXIMIZEBOX) && !window.Has(WS_MAXIMIZE));
}

} // namespace

MenuPtr wm::FindMenu(HMENU handle) {
    return menus.Find(handle);
}

std::optional<MenuPlace> wm::LocateMenuItem(HMENU handle, UINT item, UINT flags) {
    const MenuPtr menu = FindMenu(handle);
    if (!menu)
        return std::nullopt;
    if (flags & MF_BYPOSITION)
        return item < menu->items.size() ? std::optional(MenuPlace{menu, static_cast<int>(item)}) : std::nullopt;
    for (int position = 0; position < std::ssize(menu->items); ++position) {
        const MenuItem& candidate = menu->items[position];
        if (!candidate.popup && candidate.id == item)
            return MenuPlace{menu, position};
        // The system menu of a maximized child is only a guest in the bar.
        if (candidate.picture == MenuPicture::SystemBox)
            continue;
        if (auto place = LocateMenuItem(candidate.popup, item, flags)) {
            if (place->menu->handle == candidate.popup)
                place->positionInParent = position;
            return place;
        }
    }
    return std::nullopt;
}

void wm::InitPopup(HWND owner, Menu& popup, int positionInParent) {
    const WindowPtr window = Find(popup.systemMenuOf);
    if (window)
        GrayImpossibleCommands(popup.handle, *window);
    SendMessage(owner, WM_INITMENUPOPUP, HandleNumber(popup.handle), MAKELPARAM(positionInParent, window != nullptr));
}

bool wm::AllowsClosing(const Window& window) {
    if (window.windowClass->fields.style & CS_NOCLOSE)
        return false;
    const auto place = LocateMenuItem(window.systemMenu, SC_CLOSE, MF_BYCOMMAND);
    return !window.systemMenu || (place && place->Item().IsEnabled());
}

HMENU CreateMenu() {
    const auto menu = std::make_shared<Menu>();
    return menu->handle = menus.Add(menu);
}

HMENU CreatePopupMenu() {
    return CreateMenu();
}

HMENU LoadMenu(HINSTANCE module, LPCSTR name) {
    return LoadMenuIndirect(ResourceBytes(module, name, RT_MENU));
}

HMENU LoadMenuIndirect(std::span<const uint8_t> bytes) {
    const std::optional<MenuTemplate> items = ParseMenu(bytes);
    return items ? BuildMenu(*items) : nullptr;
}

BOOL DestroyMenu(HMENU handle) {
    const MenuPtr menu = menus.Remove(handle);
    if (!menu)
        return FALSE;
    for (const MenuItem& item : std::exchange(menu->items, {})) {
        if (item.picture != MenuPicture::SystemBox)
            DestroyMenu(item.popup);
    }
    return TRUE;
}

BOOL IsMenu(HMENU menu) {
    return FindMenu(menu) != nullptr;
}

BOOL AppendMenu(HMENU menu, UINT flags, uintptr_t idOrPopup, LPCSTR text) {
    return InsertMenu(menu, kNoMenuItem, flags | MF_BYPOSITION, idOrPopup, text);
}

BOOL InsertMenu(HMENU handle, UINT before, UINT flags, uintptr_t idOrPopup, LPCSTR text) {
    auto place = LocateMenuItem(handle, before, flags);
    if (const MenuPtr menu = FindMenu(handle); menu && !place && ((flags & MF_BYPOSITION) || before == kNoMenuItem))
        place = MenuPlace{menu, static_cast<int>(menu->items.size())};
    const auto item = place ? MakeItem(place->menu->handle, flags, idOrPopup, text) : std::nullopt;
    if (item)
        place->menu->items.insert(place->menu->items.begin() + place->position, *item);
    return item.has_value();
}

BOOL ModifyMenu(HMENU menu, UINT target, UINT flags, uintptr_t idOrPopup, LPCSTR text) {
    const auto place = LocateMenuItem(menu, target, flags);
    auto item = place ? MakeItem(place->menu->handle, flags, idOrPopup, text) : std::nullopt;
    if (!item)
        return FALSE;
    item->rect = place->Item().rect;
    item->inWindowList = place->Item().inWindowList;
    if (const MenuItem old = std::exchange(place->Item(), *item); old.popup != item->popup)
        DestroyMenu(old.popup);
    return TRUE;
}

BOOL RemoveMenu(HMENU menu, UINT item, UINT flags) {
    const auto place = LocateMenuItem(menu, item, flags);
    if (place)
        place->menu->items.erase(place->menu->items.begin() + place->position);
    return place.has_value();
}

BOOL DeleteMenu(HMENU menu, UINT item, UINT flags) {
    if (const auto place = LocateMenuItem(menu, item, flags))
        DestroyMenu(place->Item().popup);
    return RemoveMenu(menu, item, flags);
}

int EnableMenuItem(HMENU menu, UINT item, UINT flags) {
    return ChangeFlags(menu, item, flags, MF_GRAYED | MF_DISABLED);
}

int CheckMenuItem(HMENU menu, UINT item, UINT flags) {
    return ChangeFlags(menu, item, flags, MF_CHECKED);
}

int GetMenuItemCount(HMENU handle) {
    const MenuPtr menu = FindMenu(handle);
    return menu ? static_cast<int>(menu->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
    const auto place = LocateMenuItem(menu, position, MF_BYPOSITION);
    if (!place || place->Item().popup)
        return kNoMenuItem;
    return place->Item().IsSeparator() ? 0 : place->Item().id;
}

HMENU GetSubMenu(HMENU menu, int position) {
    const auto place = LocateMenuItem(menu, position, MF_BYPOSITION);
    return place ? place->Item().popup : nullptr;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    const auto place = LocateMenuItem(menu, item, flags);
    if (!place)
        return kNoMenuItem;
    const UINT state = place->Item().flags | (place->menu->selected == place->position ? MF_HILITE : 0);
    const MenuPtr popup = FindMenu(place->Item().popup);
    return popup ? LOBYTE(state) | static_cast<UINT>(popup->items.size()) << 8 : state;
}

std::string GetMenuString(HMENU menu, UINT item, UINT flags) {
    const auto place = LocateMenuItem(menu, item, flags);
    return place ? place->Item().text : "";
}

int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags) {
    return CopyToBuffer(GetMenuString(menu, item, flags), buffer, size);
}

BOOL GetMenuItemRect(HMENU menu, int position, RECT* rect) {
    const auto place = LocateMenuItem(menu, position, MF_BYPOSITION);
    const WindowPtr window = place ? Find(place->menu->shownIn) : nullptr;
    *rect = window ? Moved(place->Item().rect, window->Origin()) : RECT{};
    return window != nullptr;
}

HMENU GetMenu(HWND handle) {
    const WindowPtr window = Find(handle);
    return window ? window->menu : nullptr;
}

BOOL SetMenu(HWND handle, HMENU menu) {
    const WindowPtr window = Find(handle);
    if (!window || window->Has(WS_CHILD) || (menu && !IsMenu(menu)))
        return FALSE;
    if (const MenuPtr previous = FindMenu(std::exchange(window->menu, menu)))
        previous->shownIn = nullptr;
    RefreshFrame(handle);
    return TRUE;
}

void DrawMenuBar(HWND window) {
    if (GetMenu(window))
        RefreshFrame(window);
}

HMENU GetSystemMenu(HWND handle, BOOL revert) {
    const WindowPtr window = Find(handle);
    if (!window)
        return nullptr;
    if (revert)
        DestroyMenu(std::exchange(window->systemMenu, nullptr));
    else if (!window->systemMenu && window->Has(WS_SYSMENU))
        window->systemMenu = BuildSystemMenu(*window);
    return window->systemMenu;
}
