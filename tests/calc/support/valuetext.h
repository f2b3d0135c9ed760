#pragma once

// Values as short texts, for tables of cases: "type:text", such as "11:12,50" or "4:31.12.1996", and "" for the empty
// value. Flags follow as "/" and two hex digits when there are any. The texts are UTF-8.

#include "returndata/zfsValueCell.h"

#include <string>

// Numbers may have any size that their payload holds; other texts are stored as written.
zfsValuePtr ValueFrom(std::string_view description);
std::string Describe(const zfsValueCell* value);
inline std::string Describe(const zfsValuePtr& value) {
    return Describe(value.get());
}
