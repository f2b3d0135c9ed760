/*
 * Calls the two entries of an outside print module, looking each up by name at the time of the
 * call and casting it to its function type.
 */
#include "usreturn/print1040pc/zus1040PCModule.h"

#include "usreturn/print1040pc/print1040pcconstants.h"

zus1040PCModule::zus1040PCModule(const zccString& moduleName, zfsFormSet* formSet, zfsMessageList* errors,
                                 PlanMode planMode)
    : zusHardcopyCheck(formSet, errors, std::move(planMode)), m_library(moduleName.CStr()) {}

uint16_t zus1040PCModule::IsAvailable(const zccString& name) {
    const auto entry = reinterpret_cast<IsAvailableEntry>(m_library.GetProc(zccString(kModuleIsAvailable)));
    return entry ? entry(name.CStr()) : 0;
}

zccStatus zus1040PCModule::EndPrinting() {
    const auto entry = reinterpret_cast<EndPrintingEntry>(m_library.GetProc(zccString(kModuleEndPrinting)));
    if (!entry)
        return kStatusModuleUnbound;
    // The status is a member, so ModuleStatus can still give the module's own code after the call.
    entry(&m_moduleStatus);
    return m_moduleStatus.HasError() ? kStatusModuleError : kStatusOk;
}
