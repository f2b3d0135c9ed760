#include "platform/win/dialog.h"

#include "platform/kernel/module.h"
#include "platform/win/control.h"
#include "platform/win/ctl3d.h"
#include "platform/win/dialogcontrols.h"
#include "platform/win/look.h"
#include "platform/win/win.h"

#include <charconv>
#include <utility>

namespace {

RECT ToPixels(const RECT& units, SIZE base) {
    return {MulDiv(units.left, base.cx, 4), MulDiv(units.top, base.cy, 8), MulDiv(units.right, base.cx, 4),
            MulDiv(units.bottom, base.cy, 8)};
}

// Position and size are converted apart, so that controls of one size in units have one size in pixels.
template <typename Placed>
RECT PlaceOf(const Placed& placed, SIZE base) {
    const RECT pixels = ToPixels({placed.x, placed.y, placed.cx, placed.cy}, base);
    return {pixels.left, pixels.top, pixels.left + pixels.right, pixels.top + pixels.bottom};
}

bool AnswersDirectly(UINT message) {
    return message == WM_INITDIALOG || message == WM_CTLCOLOR || message == WM_COMPAREITEM ||
           message == WM_VKEYTOITEM || message == WM_CHARTOITEM || message == WM_QUERYDRAGICON;
}

// The dialog manager's side of a dialog, whatever class its window has.
class Dialog : public WindowObject {
public:
    using WindowObject::WindowObject;

    static std::shared_ptr<Dialog> Of(HWND window) {
        return std::dynamic_pointer_cast<Dialog>(GetWindowObject(window));
    }

    static std::shared_ptr<Dialog> Attach(HWND window) {
        std::shared_ptr<Dialog> dialog = Of(window);
        if (!dialog && IsWindow(window))
            SetWindowObject(window, dialog = std::make_shared<Dialog>(window));
        return dialog;
    }

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (const auto procedure = reinterpret_cast<DLGPROC>(GetWindowLong(m_window, DWL_DLGPROC))) {
            SetWindowLong(m_window, DWL_MSGRESULT, 0);
            if (const LRESULT answer = procedure(m_window, message, wParam, lParam); answer || message == WM_INITDIALOG)
                return AnswersDirectly(message) ? answer : GetWindowLong(m_window, DWL_MSGRESULT);
        }
        return HandleByDefault(message, wParam, lParam);
    }

    // False when the dialog did not survive.
    bool Populate(HINSTANCE module, const DialogTemplate& layout, OwnedFont font, LPARAM parameter) {
        m_font = std::move(font);
        if (m_font)
            SendMessage(m_window, WM_SETFONT, HandleNumber(m_font.get()), FALSE);
        for (const DialogItemTemplate& item : layout.items) {
            if (!AddControl(module, item)) {
                DestroyWindow(m_window);
                return false;
            }
        }
        if (Is3dLookAutomatic())
            Ctl3dSubclassDlg(m_window, CTL3D_ALL);
        const bool wantsFocus = SendMessage(m_window, WM_INITDIALOG, HandleNumber(FirstControl()), parameter) != 0;
        // A page that is still hidden must not take the focus from its sheet.
        const bool isHiddenPage = layout.style & WS_CHILD && !(layout.style & WS_VISIBLE);
        if (wantsFocus && !m_result && !isHiddenPage)
            FocusControl(m_window, FirstControl());
        ShowDefaultButton(m_window);
        SaveFocus();
        return IsWindow(m_window);
    }

    int RunModally(HWND owner) {
        const HWND idleTarget = GetWindowStyle(m_window) & DS_NOIDLEMSG ? nullptr : owner;
        const auto isOver = [this] { return m_result || !IsWindow(m_window); };
        if (!isOver())
            ShowWindow(m_window, SW_SHOWNORMAL);
        for (MSG message; !isOver() && GetModalMessage(&message, MSGF_DIALOGBOX, idleTarget, m_window, isOver);) {
            if (!IsDialogMessage(m_window, &message)) {
                TranslateMessage(&message);
                DispatchMessage(&message);
            }
        }
        return m_result.value_or(IDCANCEL);
    }

    // The owner is enabled before the dialog goes, so that it is the one to become active.
    void BlockOwner(HWND owner) { m_blockedOwner = owner; }
    void ReleaseOwner() { EnableWindow(std::exchange(m_blockedOwner, nullptr), TRUE); }

    void End(int result) {
        m_result = result;
        ReleaseOwner();
        ShowWindow(m_window, SW_HIDE);
    }

    bool HasEnded() const { return m_result.has_value(); }
    SIZE BaseUnits() const { return GetFontBaseUnits(m_font.get()); }

private:
    LRESULT HandleByDefault(UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
        case WM_INITDIALOG:
            return TRUE;
        case WM_GETFONT:
            return static_cast<LRESULT>(HandleNumber(m_font.get()));
        case WM_ERASEBKGND:
            return EraseBackground(HandleFromNumber<HDC>(wParam));
        case WM_CTLCOLOR:
            if (const HBRUSH brush = Has3dLook(m_window) ? Ctl3dCtlColorEx(message, wParam, lParam) : nullptr)
                return static_cast<LRESULT>(HandleNumber(brush));
            break;
        case WM_NCPAINT:
        case WM_NCACTIVATE:
        case WM_SETTEXT:
            return Has3dLook(m_window) ? Ctl3dDlgFramePaint(m_window, message, wParam, lParam)
                                       : DefWindowProc(m_window, message, wParam, lParam);
        case WM_ACTIVATE:
            wParam == WA_INACTIVE ? SaveFocus() : RestoreFocus();
            return 0;
        case WM_SETFOCUS:
            RestoreFocus();
            return 0;
        case WM_NEXTDLGCTL:
            FocusControl(m_window, LOWORD(lParam) ? HandleFromNumber<HWND>(wParam)
                                                  : GetNextDlgTabItem(m_window, GetFocus(), wParam != 0));
            SaveFocus();
            return 0;
        case DM_GETDEFID:
            return m_defaultId ? MAKELONG(m_defaultId, DC_HASDEFID) : 0;
        case DM_SETDEFID:
            m_defaultId = LOWORD(wParam);
            ShowDefaultButton(m_window);
            return TRUE;
        case WM_CLOSE:
            RequestCancel();
            return 0;
        case WM_DESTROY:
            ReleaseOwner();
            break;
        }
        return DefWindowProc(m_window, message, wParam, lParam);
    }

    bool AddControl(HINSTANCE module, const DialogItemTemplate& item) {
        const RECT place = PlaceOf(item, BaseUnits());
        const HWND control = CreateWindowEx(
            WS_EX_NOPARENTNOTIFY, item.className.c_str(), item.text.c_str(), (item.style & ~WS_POPUP) | WS_CHILD,
            place.left, place.top, RectWidth(place), RectHeight(place), m_window, ChildId(item.id), module, nullptr);
        if (m_font)
            SendMessage(control, WM_SETFONT, HandleNumber(m_font.get()), FALSE);
        if (SendMessage(control, WM_GETDLGCODE) & DLGC_DEFPUSHBUTTON)
            m_defaultId = item.id;
        return control != nullptr;
    }

    HWND FirstControl() const { return GetNextDlgTabItem(m_window, nullptr, FALSE); }

    void SaveFocus() {
        if (IsChild(m_window, GetFocus()))
            m_savedFocus = GetFocus();
    }

    void RestoreFocus() {
        if (IsChild(m_window, GetFocus()) || IsIconic(m_window))
            return;
        if (IsWindowEnabled(m_savedFocus) && GetWindowStyle(m_savedFocus) & WS_VISIBLE)
            SetFocus(m_savedFocus);
        else if (const HWND first = FirstControl())
            FocusControl(m_window, first);
        else if (GetFocus() != m_window)
            SetFocus(m_window);
    }

    void RequestCancel() const {
        const HWND cancel = GetDlgItem(m_window, IDCANCEL);
        if (cancel && !IsWindowEnabled(cancel))
            MessageBeep(MB_OK);
        else
            PostMessage(m_window, WM_COMMAND, IDCANCEL, MAKELPARAM(HandleNumber(cancel), BN_CLICKED));
    }

    BOOL EraseBackground(HDC dc) const {
        const LPARAM about = MAKELPARAM(HandleNumber(m_window), CTLCOLOR_DLG);
        const auto brush = HandleFromNumber<HBRUSH>(SendMessage(m_window, WM_CTLCOLOR, HandleNumber(dc), about));
        const RECT client = GetClientRect(m_window);
        return FillRect(dc, &client, brush ? brush : GetSysColorBrush(COLOR_WINDOW));
    }

    OwnedFont m_font;
    WORD m_defaultId = 0;
    HWND m_savedFocus = nullptr;
    HWND m_blockedOwner = nullptr;
    std::optional<int> m_result;
};

void KeepOnScreen(RECT& rect) {
    OffsetRect(&rect, std::min(0, GetSystemMetrics(SM_CXSCREEN) - rect.right),
               std::min(0, GetSystemMetrics(SM_CYSCREEN) - rect.bottom));
    OffsetRect(&rect, std::max(0, -rect.left), std::max(0, -rect.top));
}

// The template gives the client area, relative to that of the owner.
HWND CreateFrame(HINSTANCE module, const DialogTemplate& layout, HWND owner, SIZE baseUnits) {
    const DWORD style = layout.style & ~WS_VISIBLE;
    const DWORD extended = style & DS_MODALFRAME ? WS_EX_DLGMODALFRAME : 0;
    const bool isChild = style & WS_CHILD;
    const HMENU menu = layout.menu.empty() || isChild ? nullptr : LoadMenu(module, layout.menu.c_str());
    RECT rect = PlaceOf(layout, baseUnits);
    AdjustWindowRectEx(&rect, style, menu != nullptr, extended);
    if (!isChild) {
        if (owner && !(style & DS_ABSALIGN))
            ClientToScreen(owner, &rect);
        KeepOnScreen(rect);
    }
    return CreateWindowEx(extended, layout.className.empty() ? kDialogClassName : layout.className.c_str(),
                          layout.caption.c_str(), style, rect.left, rect.top, RectWidth(rect), RectHeight(rect), owner,
                          menu, module, nullptr);
}

// Hidden as yet. A modal dialog is given the owner that it is to enable again.
HWND Create(HINSTANCE module, const DialogTemplate& layout, HWND owner, DLGPROC procedure, LPARAM parameter,
            HWND blockedOwner = nullptr) {
    OwnedFont font = TemplateFont(layout);
    const HWND window = CreateFrame(module, layout, owner, GetFontBaseUnits(font.get()));
    const std::shared_ptr<Dialog> dialog = Dialog::Attach(window);
    if (!dialog)
        return nullptr;
    dialog->BlockOwner(blockedOwner);
    SetWindowLong(window, DWL_DLGPROC, reinterpret_cast<LPARAM>(procedure));
    return dialog->Populate(module, layout, std::move(font), parameter) ? window : nullptr;
}

std::optional<DialogTemplate> LoadTemplate(HINSTANCE module, LPCSTR name) {
    return ParseDialog(ResourceBytes(module, name, RT_DIALOG));
}

} // namespace

// Templates were laid out for a bold font.
OwnedFont TemplateFont(const DialogTemplate& layout) {
    if (!(layout.style & DS_SETFONT))
        return nullptr;
    const int height = MulDiv(layout.pointSize, GetDeviceCaps(ScopedDC(nullptr), LOGPIXELSY), 72);
    const int weight = layout.style & DS_3DLOOK ? FW_NORMAL : FW_BOLD;
    return {CreateFont(-height, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, layout.faceName.c_str()),
            DeleteObject};
}

HWND CreateDialog(HINSTANCE module, LPCSTR name, HWND owner, DLGPROC procedure, LPARAM parameter) {
    const std::optional<DialogTemplate> layout = LoadTemplate(module, name);
    return layout ? CreateDialogIndirect(module, *layout, owner, procedure, parameter) : nullptr;
}

HWND CreateDialogIndirect(HINSTANCE module, const DialogTemplate& layout, HWND owner, DLGPROC procedure,
                          LPARAM parameter) {
    const HWND window = Create(module, layout, owner, procedure, parameter);
    if (window && layout.style & WS_VISIBLE && !Dialog::Of(window)->HasEnded())
        ShowWindow(window, SW_SHOWNORMAL);
    return window;
}

int DialogBox(HINSTANCE module, LPCSTR name, HWND owner, DLGPROC procedure, LPARAM parameter) {
    const std::optional<DialogTemplate> layout = LoadTemplate(module, name);
    return layout ? DialogBoxIndirect(module, *layout, owner, procedure, parameter) : -1;
}

int DialogBoxIndirect(HINSTANCE module, const DialogTemplate& layout, HWND owner, DLGPROC procedure, LPARAM parameter) {
    // Disabling the owner of a child would disable the dialog with it.
    if (layout.style & WS_CHILD)
        return -1;
    const HWND focus = GetFocus();
    const HWND topOwner = GetTopLevelWindow(owner);
    SendMessage(GetCapture(), WM_CANCELMODE);
    ReleaseCapture();
    const HWND blocked = IsWindowEnabled(topOwner) ? topOwner : nullptr;
    EnableWindow(blocked, FALSE);

    const HWND window = Create(module, layout, owner, procedure, parameter, blocked);
    const std::shared_ptr<Dialog> dialog = Dialog::Of(window);
    const int result = dialog ? dialog->RunModally(topOwner) : -1;
    EnableWindow(blocked, TRUE);
    DestroyWindow(window);
    // An owner that does not hand the focus on to a control would otherwise keep it for itself.
    if (GetFocus() == topOwner && IsChild(topOwner, focus) && IsWindowVisible(focus) && IsWindowEnabled(focus))
        SetFocus(focus);
    return result;
}

void EndDialog(HWND dialog, int result) {
    if (const auto state = Dialog::Of(dialog))
        state->End(result);
}

LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto state = Dialog::Attach(dialog);
    return state ? state->HandleMessage(message, wParam, lParam) : 0;
}

int DefaultButtonId(HWND dialog) {
    const LRESULT answer = Dialog::Of(dialog) ? SendMessage(dialog, DM_GETDEFID) : 0;
    return HIWORD(answer) == DC_HASDEFID ? LOWORD(answer) : IDOK;
}

SIZE GetFontBaseUnits(HFONT font) {
    constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    constexpr int kCount = kLetters.size();
    const ScopedDC dc(nullptr);
    const ScopedSelection selection(dc, font ? font : GetStockFont(SYSTEM_FONT));
    SIZE extent;
    GetTextExtentPoint(dc, kLetters.data(), kCount, &extent);
    return {MulDiv(extent.cx, 1, kCount), extent.cy};
}

DWORD GetDialogBaseUnits() {
    const SIZE base = GetFontBaseUnits(nullptr);
    return MAKELONG(base.cx, base.cy);
}

void MapDialogRect(HWND dialog, RECT* rect) {
    const auto state = Dialog::Of(dialog);
    *rect = ToPixels(*rect, state ? state->BaseUnits() : GetFontBaseUnits(nullptr));
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessage(GetDlgItem(dialog, id), message, wParam, lParam);
}

void SetDlgItemText(HWND dialog, int id, LPCSTR text) {
    SetWindowText(GetDlgItem(dialog, id), text);
}

int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size) {
    return GetWindowText(GetDlgItem(dialog, id), buffer, size);
}

std::string GetDlgItemText(HWND dialog, int id) {
    return GetWindowText(GetDlgItem(dialog, id));
}

void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    SetDlgItemText(dialog, id, (isSigned ? std::to_string(static_cast<int>(value)) : std::to_string(value)).c_str());
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    std::string text = GetDlgItemText(dialog, id);
    text.erase(text.find_last_not_of(' ') + 1).erase(0, text.find_first_not_of(' '));
    const char* const end = text.data() + text.size();
    int64_t value = 0;
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    const bool isNumber =
        error == std::errc() && stop == end && (isSigned ? std::in_range<int>(value) : std::in_range<UINT>(value));
    if (translated)
        *translated = isNumber;
    return isNumber ? static_cast<UINT>(value) : 0;
}

void CheckDlgButton(HWND dialog, int id, UINT check) {
    SendDlgItemMessage(dialog, id, BM_SETCHECK, check);
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    return static_cast<UINT>(SendDlgItemMessage(dialog, id, BM_GETCHECK));
}

void CheckRadioButton(HWND dialog, int firstId, int lastId, int checkedId) {
    for (int id = firstId; id <= lastId; ++id) {
        // Message numbers mean other things to other classes.
        if (SendDlgItemMessage(dialog, id, WM_GETDLGCODE) & DLGC_BUTTON)
            CheckDlgButton(dialog, id, id == checkedId);
    }
}
