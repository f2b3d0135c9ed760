#include "returndata/zfsDisplaySettings.h"

#include "returndata/zfdProductEnvironment.h"
#include "returndata/zfsFormSet.h"
#include "returndata/zfsProductContext.h"

zfsDisplaySettings GetActiveDisplaySettings() {
    const zfdProductEnvironment* environment = GetProductEnvironment();
    const zfsProductContext* context = environment ? environment->GetProductContext() : nullptr;
    const zfsReturnFile* activeReturn = context ? context->GetActiveReturn() : nullptr;
    const zfsFormSet* formSet = activeReturn ? activeReturn->GetActiveFormSet() : nullptr;
    return formSet ? zfsDisplaySettings{formSet->GetCents(), formSet->GetShowCommas()} : zfsDisplaySettings{};
}
