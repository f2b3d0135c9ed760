/*
 * Splits the stored seconds into local calendar fields, anew on each call.
 */
#include "foundation/zccTime.h"

#include <time.h>

std::tm zccTime::BrokenDown() const {
    const std::time_t seconds = m_value;
    std::tm fields{};
    localtime_r(&seconds, &fields);
    return fields;
}
