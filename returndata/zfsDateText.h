#pragma once

// Date fields keep their dates as text; the field's type and display kind say how it is read and written.

#include "foundation/status.h"

#include <cstdint>
#include <string_view>

class zccDate;
class zccString;

// The kind in which dates of the type are stored, and for which kind 0 stands when a value is shown.
uint8_t GetDefaultDateKind(uint8_t type);

zccStatus ParseDateOfKind(std::string_view text, uint8_t type, uint8_t kind, zccDate& date);
zccStatus FormatDateOfKind(const zccDate& date, uint8_t type, uint8_t kind, zccString& text);

// True when the whole text is a date of the type (0: of any date type); the options are those of zccDate::Parse
// that read it. Otherwise the status is set.
bool ParseDateText(zccStatus& status, std::string_view text, uint8_t type, uint16_t* options = nullptr);
// The same, for the date itself.
zccStatus ReadDateText(std::string_view text, uint8_t type, zccDate& date);
// Writes a date text again in the pattern of the type and kind; the text stays as it is on failure.
zccStatus ReformatDate(zccString& text, uint8_t type, uint8_t kind);
// Turns a typed date into the form in which it is stored; a text that is no date stays as it is.
zccStatus NormalizeDate(zccString& text, uint8_t type);
