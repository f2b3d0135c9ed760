#include "platform/win/menuview.h"

#include "platform/win/frame.h"
#include "platform/win/look.h"
#include "platform/win/win.h"

#include <utility>

namespace wm {
namespace {

constexpr int kBarItemPadding = 8;
constexpr int kCheckColumn = 16;
constexpr int kArrowColumn = 16;
constexpr int kShortcutGap = 16;
constexpr int kSeparatorHeight = 7;
constexpr UINT kOneLine = DT_SINGLELINE | DT_VCENTER | DT_NOCLIP;
constexpr char kMenuProperty[] = "Menu";

class TextMeasurer {
public:
    TextMeasurer() = default;
    TextMeasurer(const TextMeasurer&) = delete;
    TextMeasurer& operator=(const TextMeasurer&) = delete;
    ~TextMeasurer() { DeleteDC(m_dc); }

    int Width(const std::string& text) const {
        RECT rect;
        if (!text.empty())
            DrawText(m_dc, text.c_str(), -1, &rect, DT_SINGLELINE | DT_CALCRECT);
        return rect.right;
    }

private:
    HDC m_dc = CreateCompatibleDC(nullptr);
};

// A tab, or a character that asks for right alignment, parts an item's name from its shortcut.
struct Label {
    explicit Label(const MenuItem& item) {
        const size_t split = item.text.find_first_of("\t\a\b");
        name = item.text.substr(0, split);
        shortcut = split == std::string::npos ? "" : item.text.substr(split + 1);
    }

    std::string name;
    std::string shortcut;
};

int WidestShortcut(const Menu& menu) {
    const TextMeasurer measurer;
    int widest = 0;
    for (const MenuItem& item : menu.items)
        widest = std::max(widest, measurer.Width(Label(item).shortcut));
    return widest;
}

// The item with MF_HELP and all after it on its row keep to the right.
void AlignRight(std::vector<MenuItem>& items, int right) {
    const auto first = std::ranges::find_if(
        items, [&](const MenuItem& item) { return (item.flags & MF_HELP) && item.rect.top == items.back().rect.top; });
    const int shift = first == items.end() ? 0 : std::max(right - items.back().rect.right, 0);
    for (auto item = first; item != items.end(); ++item)
        OffsetRect(&item->rect, shift, 0);
}

// Fills the background and gives the colour of the text. A grayed item stays gray under the highlight, so that the
// bar the keys move over it does not make it look as if it could be chosen.
int PrepareItem(HDC dc, const MenuItem& item, bool selected) {
    const int color = item.flags & MF_GRAYED ? COLOR_GRAYTEXT : (selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
    FillSysColor(dc, item.rect, selected ? COLOR_HIGHLIGHT : COLOR_MENU);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(color));
    return color;
}

void DrawBarItem(HDC dc, const MenuItem& item, bool selected) {
    RECT rect = item.rect;
    if (item.picture == MenuPicture::None) {
        const Label label(item);
        PrepareItem(dc, item, selected);
        DrawText(dc, (label.name + label.shortcut).c_str(), -1, &rect, kOneLine | DT_CENTER);
        return;
    }
    FillSysColor(dc, rect, COLOR_WINDOWFRAME);
    if (item.picture == MenuPicture::SystemBox) {
        --rect.right;
        DrawSystemBox(dc, rect, true, selected);
    } else {
        ++rect.left;
        DrawCaptionButton(dc, rect, CaptionButton::Restore, selected);
    }
}

void DrawCheckMark(HDC dc, POINT start, int colorIndex) {
    constexpr int kDrop[] = {0, 1, 2, 1, 0, -1, -2, -3};
    for (int i = 0; i < std::ssize(kDrop); ++i)
        FillSysColor(dc, {start.x + i, start.y + kDrop[i], start.x + i + 1, start.y + kDrop[i] + 3}, colorIndex);
}

void DrawPopupItem(HDC dc, const MenuItem& item, bool selected, int shortcutWidth) {
    const RECT& rect = item.rect;
    const int middle = (rect.top + rect.bottom) / 2;
    if (item.IsSeparator()) {
        FillSysColor(dc, {rect.left, middle, rect.right, middle + 1}, COLOR_WINDOWFRAME);
        return;
    }
    const int color = PrepareItem(dc, item, selected);
    const Label label(item);
    RECT text{rect.left + kCheckColumn, rect.top, rect.right - kArrowColumn, rect.bottom};
    DrawText(dc, label.name.c_str(), -1, &text, kOneLine);
    text.left = text.right - shortcutWidth;
    DrawText(dc, label.shortcut.c_str(), -1, &text, kOneLine);
    if (item.flags & MF_CHECKED)
        DrawCheckMark(dc, {rect.left + 4, middle - 1}, color);
    if (item.popup)
        DrawTriangle(dc, {rect.right - 5, middle}, Arrow::Right, 5, color);
}

void PaintPopup(HWND window) {
    const ScopedPaint dc(window);
    const RECT whole = GetClientRect(window);
    FillSysColor(dc, whole, COLOR_MENU);
    FrameSysColor(dc, whole, COLOR_WINDOWFRAME);
    const MenuPtr menu = FindMenu(static_cast<HMENU>(GetProp(window, kMenuProperty)));
    if (!menu)
        return;
    const int shortcutWidth = WidestShortcut(*menu);
    for (const MenuItem& item : menu->items) {
        DrawPopupItem(dc, item, &item == menu->ItemAt(menu->selected), shortcutWidth);
        if (item.flags & MF_MENUBARBREAK)
            FillSysColor(dc, {item.rect.left - 1, 0, item.rect.left, whole.bottom}, COLOR_WINDOWFRAME);
    }
}

} // namespace

LRESULT PopupMenuProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT)
        return message == WM_MOUSEACTIVATE ? MA_NOACTIVATE : DefWindowProc(window, message, wParam, lParam);
    PaintPopup(window);
    return 0;
}

int LayOutMenuBar(const Window& window, const RECT& area) {
    const MenuPtr menu = FindMenu(window.menu);
    if (!menu || menu->items.empty())
        return 0;
    menu->shownIn = window.handle;
    const TextMeasurer measurer;
    const int rowHeight = GetSystemMetrics(SM_CYMENU);
    POINT next = TopLeft(area);
    for (MenuItem& item : menu->items) {
        const Label label(item);
        const int width = item.picture != MenuPicture::None
                              ? GetSystemMetrics(SM_CXSIZE) + 1
                              : measurer.Width(label.name + label.shortcut) + 2 * kBarItemPadding;
        if (next.x > area.left && (next.x + width > area.right || (item.flags & (MF_MENUBREAK | MF_MENUBARBREAK))))
            next = {area.left, next.y + rowHeight};
        item.rect = {next.x, next.y, next.x + width, next.y + rowHeight};
        next.x += width;
    }
    AlignRight(menu->items, area.right);
    return next.y + rowHeight + 1 - area.top;
}

void DrawMenuBarItems(HDC dc, const Window& window, const RECT& bar) {
    const MenuPtr menu = FindMenu(window.menu);
    if (!menu || IsRectEmpty(&bar))
        return;
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, bar.left, bar.top, bar.right, bar.bottom);
    FillSysColor(dc, bar, COLOR_MENU);
    FillSysColor(dc, {bar.left, bar.bottom - 1, bar.right, bar.bottom}, COLOR_WINDOWFRAME);
    for (const MenuItem& item : menu->items)
        DrawBarItem(dc, item, &item == menu->ItemAt(menu->selected));
    RestoreDC(dc, saved);
}

// A menu that is higher than the screen goes on in another column.
SIZE LayOutPopup(Menu& menu) {
    const TextMeasurer measurer;
    const int shortcutWidth = WidestShortcut(menu);
    int width = 0;
    for (const MenuItem& item : menu.items)
        width = std::max(width, measurer.Width(Label(item).name));
    width += kCheckColumn + (shortcutWidth > 0 ? kShortcutGap + shortcutWidth : 0) + kArrowColumn;

    POINT next{1, 1};
    int bottom = next.y;
    for (MenuItem& item : menu.items) {
        const int height = item.IsSeparator() ? kSeparatorHeight : GetSystemMetrics(SM_CYMENU);
        if (next.y > 1 &&
            (next.y + height >= GetSystemMetrics(SM_CYSCREEN) || (item.flags & (MF_MENUBREAK | MF_MENUBARBREAK))))
            next = {next.x + width + 1, 1};
        item.rect = {next.x, next.y, next.x + width, next.y + height};
        next.y += height;
        bottom = std::max(bottom, next.y);
    }
    return {next.x + width + 1, bottom + 1};
}

void ShowPopup(Menu& menu, HWND owner, const RECT& place) {
    menu.shownIn = CreateWindowEx(WS_EX_TOPMOST, kPopupMenuClass, "", WS_POPUP, place.left, place.top, RectWidth(place),
                                  RectHeight(place), owner, nullptr, nullptr, nullptr);
    SetProp(menu.shownIn, kMenuProperty, menu.handle);
    ShowWindow(menu.shownIn, SW_SHOWNA);
}

void HidePopup(Menu& menu) {
    DestroyWindow(std::exchange(menu.shownIn, nullptr));
}

void RedrawMenu(const Menu& menu) {
    const WindowPtr window = Find(menu.shownIn);
    if (window && window->menu == menu.handle)
        DrawMenuBarItems(ScopedDC(window->handle, ScopedDC::kWholeWindow), *window, FramePart(*window, HTMENU));
    else if (window)
        InvalidateRect(window->handle, nullptr, FALSE);
}

} // namespace wm
