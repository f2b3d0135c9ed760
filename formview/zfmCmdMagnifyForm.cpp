/*
 * Turns the zoom commands of one form window into calls on that window and puts the check mark on
 * the item that matches its present zoom. A step's percent comes from its command id, for running
 * and checking alike.
 */
#include "formview/zfmCmdMagnifyForm.h"

#include "formview/zweFormWnd.h"

BEGIN_MESSAGE_MAP(zfmCmdMagnifyForm, zafCmdTarget)
    ON_COMMAND(kCmdFit, OnFit)
    ON_UPDATE_COMMAND_UI(kCmdFit, OnUpdateFit)
    ON_COMMAND_RANGE(kCmdFirstStep, kCmdLastStep, OnStep)
    ON_UPDATE_COMMAND_UI_RANGE(kCmdFirstStep, kCmdLastStep, OnUpdateStep)
END_MESSAGE_MAP()

int16_t zfmCmdMagnifyForm::StepPercent(UINT id) {
    // 60 % to 200 % in steps of 20.
    return static_cast<int16_t>(60 + 20 * (id - kCmdFirstStep));
}

void zfmCmdMagnifyForm::SetZoom(int16_t percent) {
    m_window.SetZoomPercent(percent, true);
}

// Height 0 marks a zoom by width alone. A fitted page reads 100 and 100, so step 12203 (100 %)
// stays unchecked then.
bool zfmCmdMagnifyForm::IsZoom(int16_t percent) const {
    return m_window.GetWidthPercent() == percent && m_window.GetHeightPercent() == 0;
}

void zfmCmdMagnifyForm::OnFit() {
    m_window.FitPage(true);
}

void zfmCmdMagnifyForm::OnUpdateFit(CCmdUI* item) {
    item->Enable(TRUE);
    item->SetCheck(m_window.GetWidthPercent() == 100 && m_window.GetHeightPercent() == 100);
}

void zfmCmdMagnifyForm::OnStep(UINT id) {
    SetZoom(StepPercent(id));
}

void zfmCmdMagnifyForm::OnUpdateStep(CCmdUI* item) {
    item->Enable(TRUE);
    item->SetCheck(IsZoom(StepPercent(item->m_nID)));
}
