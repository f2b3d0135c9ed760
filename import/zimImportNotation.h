#pragma once

// The notation of imported texts, which is the file's and not the German screen's: amounts with a decimal point
// ("-625.00"; a decimal comma reads the same), dates month/day/year with two or four digits of year. Every text an
// import writes into a field goes through here, so the German readers, to which "625.00" is 62500, never see one.

#include "foundation/zccDate.h"
#include "foundation/zccDecimal.h"
#include "returndata/zfsValueCell.h"

#include <string_view>

// Blanks around the number are allowed; false for anything else that is not a number.
bool ReadImportAmount(std::string_view text, zccDecimal& amount);
// A two-digit year is one of the 1900s. False for a text that is no date of the calendar.
bool ReadImportDate(std::string_view text, zccDate& date);
// The value of a field of that type. Texts and check marks are taken as they stand; kStatusInvalid for an amount or
// date that cannot be read.
zfsValuePtr MakeValueFromImportText(zccStatus& status, uint8_t type, std::string_view text);
