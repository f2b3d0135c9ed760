#pragma once

// Tests of a cell's value against its form definition. Each gives a failing value the flag kValueInError.

#include "foundation/status.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

class zfdFormDef;
class zfsFieldCell;
struct zfdFieldRecord;

// The maximum length of a text, the minimum and maximum of a number. A definition without limits passes.
zccStatus CheckFieldLength(const zfdFormDef* definition, zfsFieldCell& cell);

// While one is alive on its thread, CheckFieldLength keeps the limits of the definition it looked at last loaded for
// the cells that follow, and what they give each field once it is found: a reader checks the many cells of one form in
// a row. Scopes inside it change nothing.
class zfsFieldCheckScope {
public:
    zfsFieldCheckScope();
    zfsFieldCheckScope(const zfsFieldCheckScope&) = delete;
    zfsFieldCheckScope& operator=(const zfsFieldCheckScope&) = delete;
    ~zfsFieldCheckScope();

    struct KeptLimits;

private:
    KeptLimits* m_kept = nullptr;
};
// Whether the definition's limits say nothing of the field, so that CheckFieldLength passes every value of it and
// marks none. Inside a zfsFieldCheckScope it uses and keeps what the scope keeps.
bool HasNoFieldLimits(const zfdFormDef& definition, uint16_t field);

zccStatus CheckFieldDate(zfsFieldCell& cell);
// The same, for a cell whose text is known to be this one.
zccStatus CheckFieldDate(zfsFieldCell& cell, std::string_view text);
// Whether CheckFieldDate passes a full date (kTypeDate) of this text without a look at anything else: "31.12.1996"
// or "31.12.96" of digits, whose day lies in its month. The 29th of February, which needs the year, and every other
// text say false, and are for CheckFieldDate to judge. Inline, for the many dates of a read: the first eight
// characters are looked at as one word, which one stroke makes "0" to "9" into 0 to 9 and the dots into 0, and one
// product turns into the day and the month, each byte being ten times its digit and the next digit.
[[gnu::always_inline]] inline bool IsSurelyValidFullDate(std::string_view text) {
    const size_t size = text.size();
    if (std::endian::native != std::endian::little || (size != 8 && size != 10))
        return false;
    constexpr uint64_t kShape = 0x3030'2E30'302E'3030; // "00.00.00", the first character lowest
    constexpr uint64_t kDotPlaces = 0x0000'FF00'00FF'0000;
    constexpr uint64_t kHighBits = 0x8080'8080'8080'8080;
    uint64_t word;
    std::memcpy(&word, text.data(), sizeof word);
    const uint64_t digits = word ^ kShape;
    uint16_t century = 0;
    if (size == 10) {
        std::memcpy(&century, text.data() + sizeof word, sizeof century);
        century ^= 0x3030;
    }
    // A byte above 9 has its high bit set once 0x76 is added to it, or had it before.
    if ((((digits + 0x7676'7676'7676'7676) | digits) & kHighBits) | (digits & kDotPlaces) |
        (((century + 0x7676u) | century) & 0x8080u))
        return false;
    const uint64_t tens = digits * 10 + (digits >> 8);
    const auto day = static_cast<uint8_t>(tens);
    const auto month = static_cast<uint8_t>(tens >> 24);
    // The days of each month, February's without its 29th, and none of a month 0.
    static constexpr uint8_t kDaysIn[] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month <= 12 && day != 0 && day <= kDaysIn[month];
}

zccStatus CheckFieldChoice(const zfdFormDef* definition, zfsFieldCell& cell);
// The same, with the record of the cell's field, which the caller has found in the definition's tables.
zccStatus CheckFieldChoice(const zfdFormDef& definition, const zfdFieldRecord& field, zfsFieldCell& cell);
