#pragma once

// Numbers as German text: a comma before the decimals, full stops between the thousands.

#include "foundation/status.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class zccDecimal;
class zccString;

// With scale 0 the text ends with the comma. stripZero turns "0,5" into ",5".
void FormatFixedPoint(zccString& text, int32_t mantissa, uint16_t scale, bool grouping, bool stripZero = false);
// The same appended to a text.
void AppendFixedPoint(std::string& text, int32_t mantissa, uint16_t scale, bool grouping, bool stripZero = false);
constexpr uint16_t kMostShownDecimals = 12;
// Room for a sign, ten digits with three marks, the comma and the decimals.
using zfsShownNumber = std::array<char, 16 + kMostShownDecimals>;
// The same for a scale of at most kMostShownDecimals, made in `shown` and answered as a view into it.
std::string_view ShowFixedPoint(zfsShownNumber& shown, int32_t mantissa, uint16_t scale, bool grouping,
                                bool stripZero = false);
// The same put at `at`, without stripping a zero, in at most sizeof(zfsShownNumber) bytes; answers the end.
char* PutFixedPoint(char* at, int32_t mantissa, uint16_t scale, bool grouping);

// Reads a typed amount with at most the type's decimals, adding rounding and estimate marks to the value flags.
// The number is set even when the text is refused.
zccStatus ParseAmount(std::string_view text, zccDecimal& number, uint8_t& flags, uint8_t type);

// True when the number's whole part fits the type. The limit is the largest whole part, with the number's sign.
bool CheckNumberRange(const zccDecimal& number, uint8_t type, int32_t* limit = nullptr);

// Sets the payload at the type's scale and answers the value flag that says which way its magnitude went.
uint8_t RoundForType(const zccDecimal& number, uint8_t type, int32_t& payload);
