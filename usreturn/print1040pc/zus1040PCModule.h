#pragma once

// The outside 1040PC print module, loaded from the program directory for the life of the object. Of its entries the
// program calls two:
//   uint16_t IsAvailable(const char* name)      non-zero when the module can print that form set
//   void WEndPrinting(zusPrintStatus* status)   the module stores its code with zusPrintStatus::SetCode
// A module that cannot be loaded leaves both unbindable.

#include "formview/print/zusHardcopyCheck.h"
#include "foundation/zccLibrary.h"
#include "usreturn/print1040pc/zusPrintStatus.h"

class zus1040PCModule : public zusHardcopyCheck {
public:
    using IsAvailableEntry = uint16_t (*)(const char* name);
    using EndPrintingEntry = void (*)(zusPrintStatus* status);

    zus1040PCModule(const zccString& moduleName, zfsFormSet* formSet, zfsMessageList* errors, PlanMode planMode);

    // What the module answers for the name; 0 when its entry cannot be bound.
    virtual uint16_t IsAvailable(const zccString& name);
    // kStatusModuleUnbound without the entry, kStatusModuleError when the module reported an error.
    zccStatus EndPrinting();
    const zusPrintStatus& ModuleStatus() const { return m_moduleStatus; }
    bool IsLoaded() const { return m_library.Handle() != nullptr; }

private:
    zusPrintStatus m_moduleStatus;
    zccLibrary m_library;
};
