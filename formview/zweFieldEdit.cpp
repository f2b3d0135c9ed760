#include "formview/zweFieldEdit.h"

#include "formview/formviewconstants.h"
#include "formview/zweCellText.h"
#include "formview/zweFieldViewCell.h"
#include "foundation/chartable.h"
#include "foundation/zccResString.h"
#include "foundation/zccString.h"
#include "platform/kernel/clipboard.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/module.h"
#include "platform/mfc/winapp.h"
#include "platform/win/system.h"
#include "uikit/zafMessageBox.h"

#include <algorithm>
#include <cstdio>

IMPLEMENT_DYNAMIC(zweFieldEdit, CEdit)
IMPLEMENT_DYNAMIC(zweAmountEdit, zweFieldEdit)

// clang-format off
BEGIN_MESSAGE_MAP(zweFieldEdit, CEdit)
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_COMMAND(ID_EDIT_CUT, OnEditCut)
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
    ON_COMMAND(ID_EDIT_CLEAR, OnEditClear)
    ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
    ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
    ON_COMMAND(ID_EDIT_SELECT_ALL, OnEditSelectAll)
    ON_COMMAND(kCmdMarkEstimated, OnMarkEstimated)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateNeedsSelection)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateNeedsSelection)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CLEAR, OnUpdateNeedsSelection)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateEditUndo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_SELECT_ALL, OnUpdateEditSelectAll)
    ON_UPDATE_COMMAND_UI(kCmdMarkEstimated, OnUpdateMarkEstimated)
END_MESSAGE_MAP()
// clang-format on

namespace {

constexpr const char* kUndoItemText = "&Rückgängig\tStrg+Z"_ansi;

// Notes what the update handlers decide.
class EnableProbe : public CCmdUI {
public:
    void Enable(BOOL on) override {
        enabled = on;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int) override {}
    void SetText(LPCSTR) override {}

    BOOL enabled = FALSE;
};

bool IsDown(int key) {
    return (GetKeyState(key) & 0x8000) != 0;
}

// Printable in Windows ANSI: letters, digits, punctuation and the blank; not control characters nor the no-break
// space.
bool IsPrintable(char character) {
    return CharIs(character, kCharUpper | kCharLower | kCharDigit | kCharPunctuation | kCharBlank);
}

} // namespace

bool zweFieldEdit::IsCommandEnabled(UINT id) {
    CWnd* main = AfxGetMainWnd();
    if (!main)
        return false;
    EnableProbe probe;
    probe.m_nID = id;
    probe.DoUpdate(main, TRUE);
    return probe.enabled != FALSE;
}

bool zweFieldEdit::AskOverride(HWND owner) {
    zafMessageBox box(zccResString(kStrOverrideQuestion), MB_YESNO);
    return box.DoModal(CWnd::FromHandle(owner)) == IDYES;
}

void zweFieldEdit::ReportStoreFailure(HWND owner, unsigned number) {
    char text[256];
    std::snprintf(text, sizeof text, zccResString(kStrStoreFailed).CStr(), number);
    zafMessageBox box(zccString(text), MB_OK | MB_ICONSTOP, kStrEditErrorCaption);
    box.DoModal(CWnd::FromHandle(owner));
}

std::string zweFieldEdit::GetText() const {
    CString text;
    GetWindowText(text);
    return std::string(static_cast<LPCSTR>(text));
}

void zweFieldEdit::SetText(const char* text, int start, int end) {
    SetWindowText(text);
    SetSel(start, end);
    SetModify(FALSE);
    m_touched = 0;
}

bool zweFieldEdit::IsTouched() {
    if (GetModify())
        m_touched = 1;
    return m_touched != 0;
}

uint16_t zweFieldEdit::Commit(zccStatus& status) {
    status = kStatusOk;
    return kCodeAccepted;
}

void zweFieldEdit::OnRButtonDown(UINT flags, CPoint point) {
    const HWND parent = ::GetParent(m_hWnd);
    if (!parent)
        return;
    POINT there = point;
    ::ClientToScreen(m_hWnd, &there);
    ::ScreenToClient(parent, &there);
    ::SendMessage(parent, WM_RBUTTONDOWN, flags, MAKELPARAM(there.x, there.y));
}

void zweFieldEdit::ApplyEdit(const zweCellText& edit) {
    if (edit.refused)
        MessageBeep(MB_OK);
    if (edit.apply) {
        SetSel(edit.firstEnd, edit.secondEnd);
        ReplaceSel(edit.text.CStr());
    }
    if (edit.caretSet)
        SetSel(edit.caret, edit.caret);
}

void zweFieldEdit::OnKeyDown(UINT key, UINT, UINT) {
    const bool ctrl = IsDown(VK_CONTROL);
    const bool shift = IsDown(VK_SHIFT);
    const bool alt = IsDown(VK_MENU);
    UINT command = 0;
    if (ctrl && !alt && !shift)
        command = key == 'X' ? ID_EDIT_CUT : key == 'C' ? ID_EDIT_COPY : key == 'V' ? ID_EDIT_PASTE : 0;
    if (!alt && key == VK_INSERT && ctrl != shift)
        command = ctrl ? ID_EDIT_COPY : ID_EDIT_PASTE;
    if (!alt && !ctrl && shift && key == VK_DELETE)
        command = ID_EDIT_CUT;
    if (command != 0) {
        if (IsCommandEnabled(command))
            AfxGetMainWnd()->PostMessage(WM_COMMAND, command);
        return;
    }

    const bool hasText = GetWindowTextLength() > 0;
    if ((key == VK_HOME || key == VK_END) && hasText)
        m_touched = 1;
    if (key == VK_F2 && !ctrl && !alt && !shift && hasText && !m_touched) {
        int start = 0;
        int end = 0;
        GetSel(start, end);
        SetSel(end, end);
        m_touched = 1;
    }
    Default();
}

void zweFieldEdit::OnChar(UINT code, UINT, UINT) {
    const char character = static_cast<char>(code);
    if (code == VK_BACK) {
        Default();
        return;
    }
    zweInputViewCell* cell = GetViewCell();
    if (!IsPrintable(character) || !cell)
        return;
    const std::string text = GetText();
    int start = 0;
    int end = 0;
    GetSel(start, end);
    zweCellText edit;
    if (cell->KeyTyped(text, static_cast<uint16_t>(start), static_cast<uint16_t>(end), character, edit) == kStatusOk)
        ApplyEdit(edit);
}

void zweFieldEdit::OnLButtonDown(UINT, CPoint) {
    m_touched = 1;
    Default();
}

void zweFieldEdit::OnEditPaste() {
    zweInputViewCell* cell = GetViewCell();
    zccString pasted;
    if (!cell || pasted.AssignClipboardText() != kStatusOk)
        return;
    const std::string text = GetText();
    int start = 0;
    int end = 0;
    GetSel(start, end);
    zweCellText edit;
    if (cell->ReplaceSelection(text, static_cast<uint16_t>(start), static_cast<uint16_t>(end), pasted, edit) ==
        kStatusOk)
        ApplyEdit(edit);
}

void zweFieldEdit::OnMarkEstimated() {
    ToggleEstimated();
    zccStatus status = kStatusOk;
    const uint16_t code = Commit(status);
    if (status != kStatusOk)
        return;
    if (code != kCodeAccepted)
        ShowInputError(code);
    if (CWnd* main = AfxGetMainWnd())
        main->PostMessage(WM_COMMAND, kCmdRefreshFieldState);
}

void zweFieldEdit::ToggleEstimated() {
    if (zweInputViewCell* cell = GetViewCell())
        cell->SetEstimatedMark(!cell->IsEstimatedMark());
}

std::string zweFieldEdit::InputErrorText(uint16_t code) {
    const zweInputViewCell* cell = GetViewCell();
    const uint8_t type = cell ? cell->GetValueType() : 0;
    const auto dateMessage = [type]() -> uint16_t {
        return type == kTypeDate        ? kStrDateFormat
               : type == kTypeDayMonth  ? kStrDayMonthFormat
               : type == kTypeMonthYear ? kStrMonthYearFormat
                                        : 0;
    };
    uint16_t message = 0;
    switch (code) {
    case kCodeAccepted:
        return {};
    case kCodeTooLarge:
        message = kStrTooLarge;
        break;
    case kCodeBelowMinimum:
        message = kStrBelowMinimum;
        break;
    case kCodeAboveMaximum:
        message = kStrAboveMaximum;
        break;
    case kCodeIncomplete:
        message = dateMessage();
        if (message == 0)
            message = type == kTypeIdNumber        ? kStrInvalidIdNumber
                      : type == kTypeShortIdNumber ? kStrInvalidEmployerNumber
                                                   : kStrIncomplete;
        break;
    case kCodeInvalid:
        message = dateMessage();
        break;
    case kCodeInvalidIdNumber:
        message = kStrInvalidIdNumber;
        break;
    case kCodeInvalidEmployerNumber:
        message = kStrInvalidEmployerNumber;
        break;
    default: // kCodeAmountError and codes no filter knows
        message = kStrAmountError;
        break;
    }
    if (message == 0)
        return {};
    std::string text = LoadString(nullptr, message);
    if ((code == kCodeBelowMinimum || code == kCodeAboveMaximum) && cell) {
        zccString limit;
        const zfsValueCell& bound = code == kCodeBelowMinimum ? cell->GetMinimum() : cell->GetMaximum();
        if (bound.Format(limit, kFormatDisplay, cell->GetAttribute()) == kStatusOk)
            text += limit.View();
        if (!text.ends_with('.'))
            text += '.';
    }
    return text;
}

void zweFieldEdit::ShowInputError(uint16_t code) {
    const std::string text = InputErrorText(code);
    if (text.empty())
        return;
    zafMessageBox box(zccString(text.c_str()), MB_OK, kStrEditErrorCaption);
    box.DoModal(this);
    SetSel(0, -1);
}

void zweFieldEdit::OnUpdateNeedsSelection(CCmdUI* item) {
    int start = 0;
    int end = 0;
    GetSel(start, end);
    item->Enable(start != end);
}

void zweFieldEdit::OnUpdateEditPaste(CCmdUI* item) {
    item->Enable(IsClipboardFormatAvailable(CF_TEXT));
}

void zweFieldEdit::OnUpdateEditUndo(CCmdUI* item) {
    item->SetText(kUndoItemText);
    item->Enable(CanUndo());
}

void zweFieldEdit::OnUpdateEditSelectAll(CCmdUI* item) {
    item->Enable(GetWindowTextLength() > 0);
}

void zweFieldEdit::OnUpdateMarkEstimated(CCmdUI* item) {
    const zweInputViewCell* cell = GetViewCell();
    const bool marked = cell && cell->IsEstimatedMark();
    item->SetText(LoadString(nullptr, marked ? kStrUnmarkEstimated : kStrMarkEstimated).c_str());
    item->Enable(FALSE);
}

zweInputViewCell* zweAmountEdit::GetViewCell() {
    return GetEditorCell();
}

uint16_t zweAmountEdit::Commit(zccStatus& status) {
    status = kStatusOk;
    zweFieldViewCell* cell = GetEditorCell();
    if (!cell || (!GetModify() && cell->GetDirty() == 0))
        return kCodeAccepted;
    const std::string text = GetText();
    // The filter sees the complete entry once; what it answers is not applied.
    zweCellText whole;
    const auto last = static_cast<uint16_t>(std::max<size_t>(text.size(), 1) - 1);
    cell->ReplaceSelection(text, 0, last, text, whole);
    uint16_t code = kCodeAccepted;
    status = cell->StoreValue(text, code);
    if (code == kCodeIncomplete)
        code = kCodeAccepted;
    if (status == kStatusOk && code == kCodeAccepted) {
        cell->SetDirty(0);
        SetModify(FALSE);
    }
    return code;
}

void zweAmountEdit::ToggleEstimated() {
    zweFieldViewCell* cell = GetEditorCell();
    if (cell && (cell->IsEstimatedMark() || cell->IsEditable()))
        zweFieldEdit::ToggleEstimated();
}

void zweAmountEdit::OnUpdateMarkEstimated(CCmdUI* item) {
    zweFieldEdit::OnUpdateMarkEstimated(item);
    const zweFieldViewCell* cell = GetEditorCell();
    item->Enable(cell && (cell->IsEstimatedMark() || cell->IsEditable()));
}
