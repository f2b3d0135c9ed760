/*
 * Prepares a return for printing through the outside module and tells whether a form set offers
 * that module. Check marks the lead form before it hands over to the base class for the plan mode
 * test and the recalculation, so the mark is in place when the fields are recalculated.
 * InstallPrintModuleCheck registers the maker through which form printing gets this check.
 */
#include "usreturn/print1040pc/zusPrintModuleCheck.h"

#include "formdefs/blocktypes.h"
#include "formdefs/zccTextListHandle.h"
#include "formdefs/zfdCatalog.h"
#include "foundation/zccResString.h"
#include "helptools/ztfPlanMode.h"
#include "returndata/zfsFieldType.h"
#include "returndata/zfsForm.h"
#include "returndata/zfsFormSet.h"
#include "returndata/zfsReturnFile.h"
#include "usreturn/print1040pc/print1040pcconstants.h"

namespace {

constexpr char kFilingField[] = "EF2";
constexpr char kFilingMark[] = "1";

// Runs while the base class is being constructed. The status is written only on failure, so the
// caller must set it beforehand; a text that loads but is empty counts as missing.
zccString ModuleName(zccStatus& status) {
    zccResString name;
    if (const zccStatus loaded = name.LoadId(kIdsModuleName); loaded != kStatusOk || name.IsEmpty())
        status = loaded != kStatusOk ? loaded : kStatusItemMissing;
    return name;
}

zfsForm* StartForm(zfsFormSet* returnData) {
    if (!returnData)
        return nullptr;
    // The first form in list order with the lead flag wins; null entries are passed over.
    for (zfsForm* form : returnData->GetForms())
        if (form && (form->GetState() & kStateLeadForm))
            return form;
    return nullptr;
}

} // namespace

zusPrintModuleCheck::zusPrintModuleCheck(zccStatus& status, int32_t value, zfsFormSet* returnData,
                                         zfsMessageList* errors, PlanMode planMode)
    : zus1040PCModule(ModuleName(status), returnData, errors, std::move(planMode)),
      m_returnData(returnData),
      m_value(value) {}

BOOL zusPrintModuleCheck::Check() {
    zfsForm* start = StartForm(m_returnData);
    if (!start)
        return FALSE;
    zccStatus status = kStatusOk;
    zfsValuePtr mark = MakeValueFromText(status, kTypeCheckMark, kFilingMark);
    if (status == kStatusOk)
        SetFieldIfChanged(*start, zccNameKey(kFilingField), std::move(mark));
    // Errors in the return refuse a filing through the module.
    return CheckPlanModeAndRecalc();
}

// Gives 1 only when the definition is found, its text list loads and the text is not empty; a
// failure on the way gives 0 and is not reported.
uint16_t zusPrintModuleCheck::IsAvailable(const zccString& name) {
    if (!m_returnData)
        return 0;
    const zfdFormSetDef* definition = m_returnData->GetReturnFile()->GetCatalogue().FindFormSetDef(name.CStr());
    if (!definition)
        return 0;
    zccTextListHandle list(definition, zfdBlockType::kPrintModuleTexts);
    zccString text;
    if (list.Load() != kStatusOk || list.GetString(kModuleAvailableText, text) != kStatusOk)
        return 0;
    return text.IsEmpty() ? 0 : 1;
}

void InstallPrintModuleCheck() {
    SetPrintCheckMaker([](uint16_t printType, zccStatus& status, zfsFormSet* returnData,
                          zfsMessageList* errors) -> std::unique_ptr<zusPrintCheck> {
        // Null tells the caller that this maker has no check for the print type.
        if (printType != kPrintTypeModule)
            return nullptr;
        // The lambda keeps the bare pointer and asks for plan mode only when it is called, so the
        // return data must outlive the check.
        return std::make_unique<zusPrintModuleCheck>(status, 0, returnData, errors,
                                                     [returnData] { return IsPlanModeActive(returnData); });
    });
}
