#include "platform/win/dialogcontrols.h"
#include "platform/win/win.h"

#include <algorithm>
#include <vector>

namespace {

// In dialog units
constexpr int kMargin = 8;
constexpr int kIconRoom = 28;
constexpr int kIconHeight = 20;
constexpr SIZE kButtonSize{52, 14};
constexpr int kButtonGap = 6;

constexpr WORD kIconId = 20;
constexpr WORD kTextId = 21;
constexpr WORD kPointSize = 8;
constexpr char kFaceName[] = "MS Sans Serif";

struct Choice {
    WORD id;
    const char* label;
};

std::vector<Choice> ChoicesOf(UINT style) {
    constexpr Choice kOk{IDOK, "OK"};
    constexpr Choice kCancel{IDCANCEL, "Abbrechen"};
    constexpr Choice kRetry{IDRETRY, "&Wiederholen"};
    constexpr Choice kYes{IDYES, "&Ja"};
    constexpr Choice kNo{IDNO, "&Nein"};
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {kOk, kCancel};
    case MB_ABORTRETRYIGNORE:
        return {{IDABORT, "&Abbrechen"}, kRetry, {IDIGNORE, "&Ignorieren"}};
    case MB_YESNOCANCEL:
        return {kYes, kNo, kCancel};
    case MB_YESNO:
        return {kYes, kNo};
    case MB_RETRYCANCEL:
        return {kRetry, kCancel};
    default:
        return {kOk};
    }
}

// Measures texts in the box's font, in dialog units.
class Ruler {
public:
    explicit Ruler(const DialogTemplate& box) : m_font(TemplateFont(box)) { SelectObject(m_dc, m_font.get()); }

    SIZE Measure(LPCSTR text) const {
        RECT rect{0, 0, GetSystemMetrics(SM_CXSCREEN) / 2, 0};
        DrawText(m_dc, text, -1, &rect, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
        const SIZE size = ToUnits({rect.right, rect.bottom});
        return {size.cx + 1, size.cy};
    }

    SIZE ToUnits(SIZE pixels) const { return {MulDiv(pixels.cx, 4, m_base.cx), MulDiv(pixels.cy, 8, m_base.cy)}; }

private:
    OwnedFont m_font;
    ScopedDC m_dc{nullptr};
    SIZE m_base = GetFontBaseUnits(m_font.get());
};

DialogItemTemplate Item(LPCSTR className, std::string text, WORD id, DWORD style, POINT at, SIZE size) {
    const auto narrow = [](int value) { return static_cast<int16_t>(value); };
    return {className,       std::move(text), id, style | WS_VISIBLE, narrow(at.x), narrow(at.y),
            narrow(size.cx), narrow(size.cy)};
}

DialogTemplate LayOut(LPCSTR text, LPCSTR caption, UINT style) {
    DialogTemplate box{WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_ABSALIGN | DS_SETFONT};
    box.caption = caption;
    box.pointSize = kPointSize;
    box.faceName = kFaceName;
    const Ruler ruler(box);
    const SIZE screen = ruler.ToUnits({GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
    const std::vector<Choice> choices = ChoicesOf(style);
    // The MB_ICON values count the system's icons from IDI_HAND.
    const int icon = (style & MB_ICONMASK) / MB_ICONHAND;
    const int textLeft = kMargin + (icon ? kIconRoom : 0);
    SIZE textSize = ruler.Measure(text);
    // However long the text, the buttons stay on the screen.
    textSize = {std::min(textSize.cx, screen.cx - 3 * kIconRoom), std::min(textSize.cy, screen.cy * 3 / 4)};
    const int bodyHeight = std::max(textSize.cy, icon ? kIconHeight : 0);
    const int rowWidth = static_cast<int>(choices.size()) * (kButtonSize.cx + kButtonGap) - kButtonGap;
    const int captionWidth = std::min(ruler.Measure(caption).cx * 5 / 4 + kIconRoom, screen.cx / 2);
    const int width = std::max({textLeft + textSize.cx + kMargin, rowWidth + 2 * kMargin, captionWidth});
    const int height = bodyHeight + kButtonSize.cy + 3 * kMargin;

    box.x = static_cast<int16_t>((screen.cx - width) / 2);
    box.y = static_cast<int16_t>((screen.cy - height) / 2);
    box.cx = static_cast<int16_t>(width);
    box.cy = static_cast<int16_t>(height);
    if (choices.size() == 1 || choices.back().id == IDCANCEL)
        box.style |= WS_SYSMENU;

    POINT at{(width - rowWidth) / 2, bodyHeight + 2 * kMargin};
    const size_t preferred = std::min<size_t>((style & MB_DEFMASK) / MB_DEFBUTTON2, choices.size() - 1);
    for (size_t i = 0; i < choices.size(); ++i, at.x += kButtonSize.cx + kButtonGap) {
        const DWORD kind = i == preferred ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        box.items.push_back(Item("BUTTON", choices[i].label, choices[i].id, kind | WS_TABSTOP, at, kButtonSize));
    }
    box.items.push_back(Item("STATIC", text, kTextId, SS_LEFT | SS_NOPREFIX | WS_GROUP,
                             {textLeft, kMargin + (bodyHeight - textSize.cy) / 2}, textSize));
    if (icon)
        box.items.push_back(
            Item("STATIC", "#" + std::to_string(IDI_HAND + icon - 1), kIconId, SS_ICON, {kMargin, kMargin}, {}));
    return box;
}

LRESULT MessageBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        SetFocus(GetDlgItem(box, LOWORD(SendMessage(box, DM_GETDEFID))));
    } else if (message == WM_COMMAND) {
        const int id = LOWORD(wParam);
        if (GetDlgItem(box, id))
            EndDialog(box, id);
        else if (id == IDCANCEL && GetDlgItem(box, IDOK))
            EndDialog(box, IDOK);
    }
    return FALSE;
}

} // namespace

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
    const DialogTemplate box = LayOut(text ? text : "", caption ? caption : "Fehler", style);
    return std::max(0, DialogBoxIndirect(nullptr, box, owner ? owner : GetActiveWindow(), MessageBoxProc));
}
