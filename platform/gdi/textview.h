#pragma once

#include "platform/kernel/wintypes.h"

#include <string_view>

namespace gdi {

// A text as the calls take it: a negative length stands for one that ends with a zero byte.
inline std::string_view TextView(LPCSTR text, int length) {
    if (!text)
        return {};
    return length < 0 ? std::string_view(text) : std::string_view(text, length);
}

} // namespace gdi
