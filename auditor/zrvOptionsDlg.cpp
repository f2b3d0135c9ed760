#include "auditor/zrvOptionsDlg.h"

#include "auditor/auditorconstants.h"
#include "auditor/zrvFindingCursor.h"
#include "platform/win/dialogcontrols.h"
#include "platform/win/window.h"
#include "uikit/zafContainerWnd.h"

BEGIN_MESSAGE_MAP(zrvOptionsDlg, zafDialog)
    ON_CONTROL_RANGE(BN_CLICKED, kIdcFirstCheckBox, kIdcFirstCheckBox + kCheckBoxSlots - 1, OnBoxClicked)
END_MESSAGE_MAP()

zrvOptionsDlg::zrvOptionsDlg(zrvFindingCursor& cursor, CWnd* parent)
    : zafDialog(kIddAuditorOptions, parent), m_cursor(cursor) {}

BOOL zrvOptionsDlg::OnInitDialog() {
    zafDialog::OnInitDialog();
    zclInsertCodeContext* evaluator = m_cursor.GetEvaluator();
    const zrvChoice* choice = m_cursor.GetChoice();
    const size_t count = evaluator ? evaluator->GetResultCount() : 0;
    int next = 0;
    for (size_t i = 0; i < count && next < kCheckBoxSlots; ++i) {
        const zclCheckGroup* check = evaluator->GetResult(i);
        CWnd* box = check ? GetDlgItem(kIdcFirstCheckBox + next) : nullptr;
        if (!box)
            continue;
        box->SetWindowText(check->GetText().CStr());
        CheckDlgButton(kIdcFirstCheckBox + next, choice && choice->IsSelected(static_cast<uint32_t>(i)) ? 1 : 0);
        ++next;
    }
    m_boxes = next;
    for (int slot = next; slot < kCheckBoxSlots; ++slot) {
        if (CWnd* box = GetDlgItem(kIdcFirstCheckBox + slot))
            box->ShowWindow(SW_HIDE);
    }
    if (CWnd* button = GetDlgItem(IDOK))
        button->EnableWindow(m_cursor.FindSelected() != zclInsertCodeContext::kNone && AnyTicked());
    // The placeholder becomes a raised border of the same place.
    if (CWnd* placeholder = GetDlgItem(kIdcOptionsBorder)) {
        CRect place = placeholder->GetWindowRect();
        ScreenToClient(&place);
        auto* border = new zafBorderedWnd(nullptr, true);
        if (!border->Create(this, WS_CHILD | WS_VISIBLE, place, kIdcOptionsBorder))
            delete border;
        else
            ::SetWindowPos(border->GetSafeHwnd(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        placeholder->ShowWindow(SW_HIDE);
    }
    Place(0, 0);
    return TRUE;
}

bool zrvOptionsDlg::AnyTicked() const {
    for (int slot = 0; slot < m_boxes; ++slot) {
        if (IsDlgButtonChecked(kIdcFirstCheckBox + slot))
            return true;
    }
    return false;
}

void zrvOptionsDlg::OnBoxClicked(UINT) {
    if (CWnd* button = GetDlgItem(IDOK))
        button->EnableWindow(AnyTicked());
}

void zrvOptionsDlg::OnOK() {
    zclInsertCodeContext* evaluator = m_cursor.GetEvaluator();
    zrvChoice* choice = m_cursor.GetChoice();
    if (!evaluator || !choice || !AnyTicked())
        return;
    // The boxes were given to the checks in order, passing over any without a result.
    int slot = 0;
    for (size_t i = 0; i < evaluator->GetResultCount() && slot < m_boxes; ++i) {
        if (!evaluator->GetResult(i))
            continue;
        if (IsDlgButtonChecked(kIdcFirstCheckBox + slot))
            choice->SelectCheck(static_cast<uint32_t>(i));
        else
            choice->DeselectCheck(static_cast<uint32_t>(i));
        ++slot;
    }
    zafDialog::OnOK();
}
