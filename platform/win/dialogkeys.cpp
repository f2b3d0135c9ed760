// The keyboard interface of dialogs.

#include "platform/kernel/codepage.h"
#include "platform/win/control.h"
#include "platform/win/dialogcontrols.h"
#include "platform/win/win.h"

#include <algorithm>

namespace {

constexpr UINT kPushButtonCodes = DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON;

UINT DialogCode(HWND control, const MSG* message = nullptr) {
    return static_cast<UINT>(
        SendMessage(control, WM_GETDLGCODE, message ? message->wParam : 0, ParamFromPointer(message)));
}

bool HasStyle(HWND window, DWORD bits) {
    return (GetWindowStyle(window) & bits) != 0;
}

// By its own style, so that it holds before the dialog is shown.
bool IsUsable(HWND control) {
    return HasStyle(control, WS_VISIBLE) && !HasStyle(control, WS_DISABLED);
}

// The control that is the window or holds it, as a combo box holds its field.
std::vector<HWND>::const_iterator FindHolder(const std::vector<HWND>& controls, HWND window) {
    return std::ranges::find_if(controls, [&](HWND control) { return control == window || IsChild(control, window); });
}

// All of them, beginning with the one after (or before) `start` and ending with `start` itself.
std::vector<HWND> RoundFrom(std::vector<HWND> controls, HWND start, bool backwards) {
    if (backwards)
        std::ranges::reverse(controls);
    if (const auto at = FindHolder(controls, start); at != controls.end())
        std::rotate(controls.begin(), controls.begin() + (at - controls.cbegin()) + 1, controls.end());
    return controls;
}

template <typename Predicate>
HWND FirstUsable(const std::vector<HWND>& controls, Predicate isWanted) {
    const auto found =
        std::ranges::find_if(controls, [&](HWND control) { return IsUsable(control) && isWanted(control); });
    return found == controls.end() ? nullptr : *found;
}

HWND ControlWithId(HWND dialog, int id) {
    const std::vector<HWND> controls = DialogControls(dialog);
    const auto found = std::ranges::find_if(controls, [&](HWND control) { return GetDlgCtrlID(control) == id; });
    return found == controls.end() ? nullptr : *found;
}

bool TakesFocus(HWND control) {
    return !(DialogCode(control) & DLGC_STATIC);
}

char MnemonicOf(HWND control) {
    const UINT code = DialogCode(control);
    const bool isLabel = code & DLGC_STATIC && !HasStyle(control, SS_NOPREFIX);
    if (!isLabel && !(code & DLGC_BUTTON))
        return '\0';
    const std::string text = GetWindowText(control);
    for (size_t at = text.find('&'); at != std::string::npos && at + 1 < text.size(); at = text.find('&', at + 2)) {
        if (text[at + 1] != '&')
            return AnsiUpperChar(text[at + 1]);
    }
    return '\0';
}

void Click(HWND button) {
    SendMessage(button, WM_LBUTTONDOWN, MK_LBUTTON);
    SendMessage(button, WM_LBUTTONUP);
}

// A label passes the focus to the control after it. A button is pressed, unless others share its letter.
bool FollowMnemonic(HWND dialog, char character) {
    const std::vector<HWND> all = DialogControls(dialog);
    std::vector<HWND> matches = RoundFrom(all, GetFocus(), false);
    std::erase_if(matches,
                  [&](HWND control) { return !IsUsable(control) || MnemonicOf(control) != AnsiUpperChar(character); });
    if (character == '\0' || matches.empty())
        return false;
    const HWND match = matches.front();
    if (!TakesFocus(match)) {
        FocusControl(dialog, FirstUsable(RoundFrom(all, match, false), TakesFocus));
        return true;
    }
    FocusControl(dialog, match);
    if (matches.size() == 1 && GetFocus() == match)
        Click(match);
    return true;
}

void MoveInGroup(HWND dialog, HWND from, bool backwards) {
    const HWND next = FirstUsable(RoundFrom(ControlGroup(dialog, from), from, backwards), TakesFocus);
    if (!next || next == from)
        return;
    FocusControl(dialog, next);
    if (GetFocus() == next && DialogCode(next) & DLGC_RADIOBUTTON && !SendMessage(next, BM_GETCHECK))
        Click(next);
}

// The command goes to the dialog even when it has no such button.
void PressButton(HWND dialog, HWND button, int id) {
    if (button && !IsWindowEnabled(button))
        MessageBeep(MB_OK);
    else
        SendMessage(button ? GetParent(button) : dialog, WM_COMMAND, id, MAKELPARAM(HandleNumber(button), BN_CLICKED));
}

bool HandleKey(HWND dialog, const MSG& key, UINT code) {
    switch (key.wParam) {
    case VK_TAB:
        if (code & DLGC_WANTTAB)
            return false;
        FocusControl(dialog, GetNextDlgTabItem(dialog, key.hwnd, IsKeyDown(VK_SHIFT)));
        return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if (code & DLGC_WANTARROWS)
            return false;
        MoveInGroup(dialog, key.hwnd, key.wParam == VK_LEFT || key.wParam == VK_UP);
        return true;
    case VK_RETURN:
        if (code & kPushButtonCodes)
            PressButton(dialog, key.hwnd, GetDlgCtrlID(key.hwnd));
        else
            PressButton(dialog, ControlWithId(dialog, DefaultButtonId(dialog)), DefaultButtonId(dialog));
        return true;
    case VK_ESCAPE:
    case VK_CANCEL:
        PressButton(dialog, ControlWithId(dialog, IDCANCEL), IDCANCEL);
        return true;
    default:
        return false;
    }
}

bool HandleNavigation(HWND dialog, const MSG& message) {
    if (message.message == WM_SYSCHAR)
        return message.wParam != ' ' && FollowMnemonic(dialog, static_cast<char>(message.wParam));
    if (message.message != WM_KEYDOWN && message.message != WM_CHAR)
        return false;
    const UINT code = DialogCode(message.hwnd, &message);
    if (code & DLGC_WANTMESSAGE)
        return false;
    if (message.message == WM_KEYDOWN)
        return HandleKey(dialog, message, code);
    return !(code & DLGC_WANTCHARS) && message.wParam > ' ' &&
           FollowMnemonic(dialog, static_cast<char>(message.wParam));
}

} // namespace

std::vector<HWND> DialogControls(HWND dialog) {
    std::vector<HWND> controls;
    for (HWND child : dialog ? GetChildWindows(dialog) : std::vector<HWND>()) {
        if (GetWindowLong(child, GWL_EXSTYLE) & WS_EX_CONTROLPARENT && IsUsable(child))
            std::ranges::copy(DialogControls(child), std::back_inserter(controls));
        else
            controls.push_back(child);
    }
    return controls;
}

std::vector<HWND> ControlGroup(HWND dialog, HWND control) {
    const std::vector<HWND> controls = DialogControls(dialog);
    auto first = FindHolder(controls, control);
    if (first == controls.end())
        return {};
    const HWND parent = GetParent(*first);
    const auto end = std::find_if(first + 1, controls.end(),
                                  [&](HWND other) { return HasStyle(other, WS_GROUP) || GetParent(other) != parent; });
    while (first != controls.begin() && !HasStyle(*first, WS_GROUP) && GetParent(first[-1]) == parent)
        --first;
    return {first, end};
}

void FocusControl(HWND dialog, HWND control) {
    if (!control)
        return;
    if (DialogCode(control) & DLGC_HASSETSEL)
        SendMessage(control, EM_SETSEL, 0, MAKELPARAM(0, -1));
    SetFocus(control);
    ShowDefaultButton(dialog);
}

void ShowDefaultButton(HWND dialog) {
    const HWND focus = GetFocus();
    const bool isOnButton = IsChild(dialog, focus) && DialogCode(focus) & kPushButtonCodes;
    const HWND marked = isOnButton ? focus : ControlWithId(dialog, DefaultButtonId(dialog));
    for (HWND control : DialogControls(dialog)) {
        if (DialogCode(control) & (control == marked ? DLGC_UNDEFPUSHBUTTON : DLGC_DEFPUSHBUTTON))
            SendMessage(control, BM_SETSTYLE, control == marked ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    }
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    const HWND next = FirstUsable(RoundFrom(DialogControls(dialog), control, previous),
                                  [](HWND other) { return HasStyle(other, WS_TABSTOP); });
    return next || control == dialog ? next : control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    const HWND next =
        FirstUsable(RoundFrom(ControlGroup(dialog, control), control, previous), [](HWND) { return true; });
    return next ? next : control;
}

BOOL IsDialogMessage(HWND dialog, MSG* message) {
    if (!dialog || (message->hwnd != dialog && !IsChild(dialog, message->hwnd)))
        return FALSE;
    if (HandleNavigation(dialog, *message))
        return TRUE;
    const HWND focus = GetFocus();
    TranslateMessage(message);
    DispatchMessage(message);
    if (GetFocus() != focus && IsChild(dialog, GetFocus()))
        ShowDefaultButton(dialog);
    return TRUE;
}
