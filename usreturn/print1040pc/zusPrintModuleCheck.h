#pragma once

// The check before a print of the outside 1040PC module's print type. It marks the start form's field "EF2" with
// "1", refuses in plan mode, completes the pending recalculation and refuses when the error list then holds
// messages. Constructing it loads the module.

#include "usreturn/print1040pc/zus1040PCModule.h"

class zusPrintModuleCheck : public zus1040PCModule {
public:
    // The status word is set only when the module's name cannot be had. The value is kept for the module's caller.
    zusPrintModuleCheck(zccStatus& status, int32_t value, zfsFormSet* returnData, zfsMessageList* errors,
                        PlanMode planMode = {});

    BOOL Check() override;
    // Whether the form set of that name offers the print module (text 20 of its print module texts); the module is
    // not asked.
    uint16_t IsAvailable(const zccString& name) override;
    int32_t Value() const { return m_value; }

private:
    zfsFormSet* m_returnData;
    int32_t m_value;
};

// Lets form printing make this check for the module's print type.
void InstallPrintModuleCheck();
