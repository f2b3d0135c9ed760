#pragma once

// The alignment of each official page, remembered in the program's profile: shift right and down in millimetres and
// the page size in percent, stored as "%d %d %d" under the row's text in section "Druckeinstellungen".
//
// The row text holds the form's copy title, which the user types. It becomes a key only with every character that
// could end a key, start a value, a comment or a section, or break the line ("=", ";", "[", "]", "%" and control
// characters) written as "%" and two hex digits, so no title can reach another entry.

#include "platform/kernel/wintypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct zflPrintAdjustment {
    int16_t right = 0;
    int16_t down = 0;
    int16_t size = 100;

    bool operator==(const zflPrintAdjustment&) const = default;
};

class zflPrintAdjustments {
public:
    static std::string KeyOf(std::string_view rowText);
    // None when the key is missing or empty. Numbers that are missing keep their defaults.
    static std::optional<zflPrintAdjustment> Read(std::string_view rowText);
    static BOOL Write(std::string_view rowText, const zflPrintAdjustment& adjustment);
    // Writes "0 0 100" for a row that has none.
    static void EnsureStored(std::string_view rowText);
};
