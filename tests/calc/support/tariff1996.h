#pragma once

// The income-tax tariff for 1996 (§ 32a EStG) in plain integers, as a reference for the shipped formulas.

#include <cstdint>

// (a * y + b) * y, where a is in hundredths and y in ten-thousandths, and the inner product is cut to three places.
constexpr int64_t ProgressionZone(int64_t a, int64_t b, int64_t y) {
    return (a * y / 1000 + b * 1000) * y / 10'000'000;
}

constexpr int64_t Grundtabelle(int64_t taxableIncome) {
    const int64_t x = taxableIncome / 54 * 54;
    if (x <= 12'095)
        return 0;
    if (x <= 55'727)
        return ProgressionZone(8663, 2590, x - 12'042);
    if (x <= 120'041)
        return ProgressionZone(15191, 3346, x - 55'674) + 12'949;
    return 53 * x / 100 - 22'842;
}

constexpr int64_t Splittingtabelle(int64_t taxableIncome) {
    return 2 * Grundtabelle(taxableIncome / 2);
}
