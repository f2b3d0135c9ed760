#pragma once

// The codes that every letter knows whatever the definitions say: a page break and today's date in two forms. They
// are made afresh for each look-up, so that a letter filled after midnight shows the new day.

#include "foundation/zccDate.h"
#include "helptools/letters/zclCodeRecord.h"

#include <array>

class zclBuiltinInsertCodes {
public:
    static constexpr uint8_t kPageBreakMode = 7;
    static constexpr uint8_t kDateMode = 4;

    // kStatusConfigFileFailed when one of the family file's strings of the codes is missing.
    zccStatus Build();
    // A copy of the code of that name (case does not count); kStatusNoSuchCode when it is none of the three.
    zccStatus Find(const zccString& name, zclCodeRecord& record) const;

private:
    std::array<zclCodeRecord, 3> m_codes;
    bool m_built = false;
};

// The date in a pattern of "%d" (day, two digits), "%e" (day without a leading zero), "%m" (month, two digits), "%B"
// (the German name of the month), "%Y" (the year) and "%%"; every other character stands as it is. The month names
// come from the program's string table, never from the C library's locale.
zccString FormatLetterDate(const zccDate& date, std::string_view pattern);
