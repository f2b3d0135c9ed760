#include "helptools/help/zhpNameIndex.h"

#include "foundation/chartable.h"

int CompareHelpNames(std::string_view first, std::string_view second) {
    const size_t common = std::min(first.size(), second.size());
    for (size_t i = 0; i < common; ++i) {
        const auto a = static_cast<unsigned char>(CharToLower(first[i]));
        const auto b = static_cast<unsigned char>(CharToLower(second[i]));
        if (a != b)
            return a < b ? -1 : 1;
    }
    return first.size() == second.size() ? 0 : first.size() < second.size() ? -1 : 1;
}
