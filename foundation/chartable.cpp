/*
 * Compares two strings byte by byte without regard to case; when one begins the other, the shorter
 * comes first.
 */
#include "foundation/chartable.h"

#include "foundation/zccObject.h"

int CompareNoCase(std::string_view first, std::string_view second) {
    for (size_t i = 0; i < first.size() && i < second.size(); ++i) {
        const int order = ThreeWay<uint8_t>(CharToLower(first[i]), CharToLower(second[i]));
        if (order != 0)
            return order;
    }
    return ThreeWay(first.size(), second.size());
}
