#include "formview/ztfWorkSheetTarget.h"

#include "formdefs/zccTextListHandle.h"
#include "formdefs/zfdFormSetDef.h"
#include "formview/zfmFormHost.h"
#include "returndata/zfsCopyChooser.h"
#include "returndata/zfsFormSet.h"
#include "shell/documentids.h"

namespace {

constexpr size_t kWhatIfEntry = 2;
constexpr size_t kYearComparisonEntry = 3;

} // namespace

BEGIN_MESSAGE_MAP(ztfWorkSheetTarget, zafCmdTarget)
    ON_COMMAND(kCmdWhatIfWorksheet, OnWhatIfWorksheet)
    ON_COMMAND(kCmdYearComparison, OnYearComparison)
    ON_UPDATE_COMMAND_UI(kCmdWhatIfWorksheet, OnUpdateWorksheet)
    ON_UPDATE_COMMAND_UI(kCmdYearComparison, OnUpdateWorksheet)
END_MESSAGE_MAP()

zfdFormDef* ztfWorkSheetTarget::WorksheetDef(size_t entry) const {
    const zfsFormSet* formSet = m_host.GetReturnData();
    const zfdFormSetDef* definition = formSet ? formSet->GetDefinition() : nullptr;
    if (!definition)
        return nullptr;
    zccCatalogNamesHandle names(definition);
    if (names.Load() != kStatusOk)
        return nullptr;
    const zccNameKey name = names.GetName(entry);
    return name.IsBlank() ? nullptr : definition->FindFormDef(name);
}

void ztfWorkSheetTarget::OnUpdateWorksheet(CCmdUI* item) {
    item->Enable(WorksheetDef(item->m_nID == kCmdWhatIfWorksheet ? kWhatIfEntry : kYearComparisonEntry) != nullptr);
}

void ztfWorkSheetTarget::OnWhatIfWorksheet() {
    OpenWorksheet(kWhatIfEntry);
}

void ztfWorkSheetTarget::OnYearComparison() {
    OpenWorksheet(kYearComparisonEntry);
}

void ztfWorkSheetTarget::OpenWorksheet(size_t entry) {
    zfdFormDef* definition = WorksheetDef(entry);
    zfsFormSet* formSet = m_host.GetReturnData();
    if (!definition)
        return;
    // A worksheet is one per return: the one there is is taken.
    if (zfsForm* existing = formSet->FindFirstForm(definition->GetName())) {
        m_host.OpenForm(*existing);
        return;
    }
    std::unique_ptr<zfsCopyChooser> chooser = m_host.MakeCopyChooser();
    if (!chooser)
        return;
    zccStatus status = chooser->AddCandidate(*formSet, *definition);
    zfsForm* form = status == kStatusOk ? chooser->Apply(status) : nullptr;
    chooser.reset();
    if (form && status == kStatusOk)
        m_host.OpenForm(*form);
}
