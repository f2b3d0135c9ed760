#pragma once

#include <cstdint>

class zfsValueCell;

// What a rule asks of a field's value v, with up to two operands c and d. Several rules differ only in their message.
enum class zCalcRule : uint8_t {
    Present = 1,
    Empty = 2,
    Greater = 3,
    Less = 4,
    AtLeast = 5,
    AtMost = 6,
    Equal = 7,
    NotEqual = 8,
    Between = 9, // c and d inclusive, in either order
    ValidDate = 10,
    ShortTermHolding = 11, // bought on c, sold on d, at most a year later
    LongTermHolding = 12,
    AtMostBasis = 13,
    IdNumber = 14,
    DateOrOrigin = 15, // a date, or one of the words for "inherited" and "various"
    InTaxYear = 16,    // as Between
    InDateRange = 17,  // as Between
    Percentage = 18,
    NotTaxpayerId = 19,
    NotSpouseId = 20,
    NotFormerSpouseId = 21,
    NetAtMost = 22, // v - c <= d
};

// The number of the message (engine string 1950 + n) with which the value fails the rule; 0 when it passes. A rule
// passes untested when a value it needs is empty.
uint16_t CalcTestRule(zCalcRule rule, const zfsValueCell* v, const zfsValueCell* c, const zfsValueCell* d);

// Tests a field of the current form and posts the message of a failure. True when the rule passes.
bool CalcCheckRule(uint16_t field, uint16_t row, zCalcRule rule, const zfsValueCell* c, const zfsValueCell* d);
