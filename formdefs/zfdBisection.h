#pragma once

#include <cstddef>
#include <optional>

// Binary search over records that may be damaged. The probe reads record i and says how it compares with the key, or
// answers nothing to give up; after a hit it has been called last for the record found.
template <typename Probe>
std::optional<size_t> Bisect(size_t count, Probe probe) {
    for (size_t low = 0, end = count; low < end;) {
        const size_t middle = (low + end - 1) / 2;
        const std::optional<int> order = probe(middle);
        if (!order)
            break;
        if (*order == 0)
            return middle;
        if (*order < 0)
            low = middle + 1;
        else
            end = middle;
    }
    return std::nullopt;
}
