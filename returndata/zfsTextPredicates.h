#pragma once

// Comparisons of heap texts for the calculation. Each says how its SECOND operand stands to its first; bytes count
// as unsigned and a null pointer is the empty text.

#include "foundation/zccString.h"

#include <cstdint>
#include <string_view>

inline std::string_view TextOrEmpty(const char* text) {
    return text ? text : "";
}

inline bool TextEqual(const char* first, const char* second) {
    return TextOrEmpty(second) == TextOrEmpty(first);
}
inline bool TextDiffers(const char* first, const char* second) {
    return !TextEqual(first, second);
}
inline bool TextGreater(const char* first, const char* second) {
    return TextOrEmpty(second) > TextOrEmpty(first);
}
inline bool TextLess(const char* first, const char* second) {
    return TextOrEmpty(second) < TextOrEmpty(first);
}
inline bool TextNotLess(const char* first, const char* second) {
    return !TextLess(first, second);
}
inline bool TextNotGreater(const char* first, const char* second) {
    return !TextGreater(first, second);
}

inline void AssignTextOrEmpty(const char* text, zccString& target) {
    target = zccString(TextOrEmpty(text));
}

inline int32_t* StoreLong(int32_t value, int32_t* out) {
    *out = value;
    return out;
}
