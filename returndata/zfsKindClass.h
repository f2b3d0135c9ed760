#pragma once

// The kind class of a form says which file it is stored in: the return's own, or the one all returns share.

#include <cstdint>

constexpr uint16_t kKindClassOwn = 0;
constexpr uint16_t kKindClassSharedBySet = 1; // common to all returns that have this form set
constexpr uint16_t kKindClassSharedByAll = 2;
constexpr uint16_t kKindClassCount = 3;

// Each kind class numbers its forms in a range of its own.
constexpr uint32_t kFormIdsPerKindClass = 3'000'000;

// The counter value behind a form id.
constexpr uint32_t FormIdCounterValue(uint32_t formId) {
    if (formId > kKindClassSharedByAll * kFormIdsPerKindClass)
        return formId - kKindClassSharedByAll * kFormIdsPerKindClass;
    return formId > kFormIdsPerKindClass ? formId - kFormIdsPerKindClass : formId;
}

// The name under which the forms that all form sets share are stored.
constexpr const char* kSharedForAllName = "SHAREDFORALL";
