#include "helptools/ztfPlanMode.h"

#include "formdefs/zccTextListHandle.h"
#include "formdefs/zfdFormSetDef.h"
#include "foundation/zccResString.h"
#include "helptools/helpids.h"
#include "platform/mfc/cmdtarget.h"
#include "returndata/zfsFieldCell.h"
#include "returndata/zfsForm.h"
#include "returndata/zfsFormSet.h"
#include "uikit/zafMessageBox.h"

namespace {

constexpr char kOnText[] = "X";

// Whether the field holds a value in its first row; the cells are locked while looked at.
bool HoldsValue(zfsForm& form, const zccNameKey& field) {
    if (form.LockCells() != kStatusOk)
        return false;
    zccStatus status = kStatusOk;
    const zfsFieldCell* cell = form.FindCellByName(status, field, 0);
    const bool held = cell && cell->HasValue();
    form.UnlockCells();
    return held;
}

} // namespace

BEGIN_MESSAGE_MAP(ztfPlanMode, zafCmdTarget)
    ON_COMMAND(kCmdPlanMode, OnPlanMode)
    ON_UPDATE_COMMAND_UI(kCmdPlanMode, OnUpdatePlanMode)
END_MESSAGE_MAP()

ztfPlanMode::ztfPlanMode(zfsFormSet* formSet, const char* name) : zafCmdTarget(name), m_formSet(formSet) {
    if (!formSet || !formSet->GetDefinition())
        return;
    zccNamePairHandle names(formSet->GetDefinition());
    if (names.Load() == kStatusOk)
        names.GetNames(m_formName, m_fieldName);
}

bool ztfPlanMode::IsKnown() const {
    return m_formSet && m_formSet->GetDefinition() && !m_formName.IsBlank() &&
           m_formSet->GetDefinition()->FindFormDef(m_formName);
}

bool ztfPlanMode::IsActive() const {
    zfsForm* form = IsKnown() ? m_formSet->FindFirstForm(m_formName) : nullptr;
    return form && HoldsValue(*form, m_fieldName);
}

bool ztfPlanMode::SetActive(bool on) {
    if (!IsKnown())
        return false;
    zccStatus status = kStatusOk;
    zfsForm* form = m_formSet->FindFirstForm(m_formName);
    if (!form)
        form = zfsForm::Create(status, *m_formSet, m_formName, 0);
    if (!form || status != kStatusOk)
        return false;
    const bool before = HoldsValue(*form, m_fieldName);
    const uint16_t field = form->FindField(m_fieldName);
    if (field != 0 && on != before) {
        zfsValuePtr value;
        if (on) {
            value = MakeValue();
            value->InitFromText(status, form->GetFieldType(status, field), kOnText);
        }
        form->SetFieldValue(field, 0, std::move(value));
    }
    return before;
}

void ztfPlanMode::OnPlanMode() {
    if (IsActive()) {
        SetActive(false);
        return;
    }
    zafMessageBox box(zccResString(kIdsPlanModeQuestion), MB_ICONEXCLAMATION | MB_OKCANCEL,
                      static_cast<int>(kIdsPlanModeCaption));
    if (box.DoModal(nullptr) == IDOK)
        SetActive(true);
}

void ztfPlanMode::OnUpdatePlanMode(CCmdUI* item) {
    item->Enable(IsKnown());
    item->SetCheck(IsActive() ? 1 : 0);
}

bool IsPlanModeActive(zfsFormSet* formSet) {
    return ztfPlanMode(formSet).IsActive();
}
