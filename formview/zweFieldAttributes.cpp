#include "formview/zweFieldAttributes.h"

#include "formview/formviewconstants.h"
#include "foundation/zccString.h"
#include "returndata/zfsFieldType.h"

#include <array>
#include <string_view>

namespace {

struct MaskRow {
    uint8_t type;
    uint8_t attribute;
    std::string_view mask;
    std::string_view separators;
    uint16_t strict;
    uint16_t kind;
};

// The first matching row wins. "D", "M" and "Y" are digits of a date part, "#" any digit.
constexpr std::array kMasks{
    MaskRow{4, 3, "DD.MM.YY", ".", 0, kMaskDate},
    MaskRow{4, 4, "DD-MM-YY", "-", 1, kMaskDate},
    MaskRow{5, 0, "DD.MM", ".", 0, kMaskDate},
    MaskRow{5, 1, "DD.MM", ".", 1, kMaskDate},
    MaskRow{6, 0, "MM.YY", ".", 0, kMaskDate},
    MaskRow{6, 2, "MM.YY", ".", 1, kMaskDate},
    // A date as a German user types it: day, month and year, with or without the points; the year of four digits
    // or of two. Without points the digits get them as they are typed.
    MaskRow{4, 0, "DD.MM.YYYY", ".", 1, kMaskDate},
    MaskRow{4, 1, "DD.MM.YYYY", ".", 1, kMaskDate},
    MaskRow{4, 2, "DDMMYY", "", 1, kMaskDate},
    MaskRow{6, 3, "MM.YY", ".", 0, kMaskDate},
    MaskRow{4, 5, "DD.MM.YY", ".", 1, kMaskDate},
    MaskRow{4, 6, "DD.MM.YYYY", ".", 1, kMaskDate},
    MaskRow{4, 7, "DDMMYY", "", 1, kMaskDate},
    MaskRow{6, 4, "MM.YY", ".", 0, kMaskDate},
    MaskRow{6, 1, "MMYY", "", 0, kMaskDate},
    MaskRow{8, 0, "###-##-####", "-", 1, kMaskIdNumber},
    MaskRow{8, 1, "###.##.####", ".", 1, kMaskIdNumber},
    MaskRow{8, 2, "#########", "", 1, kMaskIdNumber},
    MaskRow{9, 0, "##-#######", "-", 1, kMaskEmployerNumber},
    MaskRow{9, 3, "##-#######", "-", 0, kMaskEmployerNumber},
    MaskRow{9, 1, "##.#######", ".", 1, kMaskEmployerNumber},
    MaskRow{9, 2, "#########", "", 1, kMaskEmployerNumber},
    MaskRow{21, 1, "#####-####", "-", 0, kMaskOther},
    MaskRow{21, 4, "#########", "", 0, kMaskOther},
    MaskRow{21, 2, "(###) ###-####", "()- ", 0, kMaskOther},
    MaskRow{21, 5, "(###) #######", "() ", 0, kMaskOther},
    MaskRow{21, 3, "YYYY", "", 0, kMaskOther},
};

struct NumericRow {
    uint8_t type;
    uint8_t attribute;
    uint16_t point;
    uint16_t comma;
    uint16_t decimals;
};

constexpr std::array kNumbers{
    NumericRow{10, 0, 1, 0, 0}, NumericRow{12, 0, 1, 1, 0}, NumericRow{12, 1, 0, 1, 0}, NumericRow{12, 2, 0, 0, 0},
    NumericRow{11, 0, 1, 1, 2}, NumericRow{11, 1, 0, 1, 2}, NumericRow{13, 0, 1, 1, 1}, NumericRow{14, 0, 1, 1, 2},
    NumericRow{15, 0, 1, 1, 3}, NumericRow{16, 0, 1, 1, 4}, NumericRow{17, 0, 1, 1, 5}, NumericRow{18, 0, 1, 1, 6},
    NumericRow{18, 1, 1, 1, 6}, NumericRow{19, 0, 1, 1, 7}, NumericRow{20, 0, 1, 1, 8},
};

// By the attribute of a text field: convert to upper case, upper, lower, blanks, other, digits. The last takes digits
// alone, as a postcode.
constexpr std::array kTexts{
    zweTextClasses{0, 1, 1, 1, 1, 1}, zweTextClasses{0, 1, 1, 1, 0, 0}, zweTextClasses{1, 1, 0, 1, 1, 1},
    zweTextClasses{1, 1, 0, 1, 0, 0}, zweTextClasses{1, 1, 0, 1, 0, 1}, zweTextClasses{0, 1, 1, 0, 0, 0},
    zweTextClasses{1, 1, 0, 0, 0, 0}, zweTextClasses{0, 0, 0, 0, 0, 1},
};

} // namespace

void zweFieldAttributes::Init(uint8_t type, uint8_t attribute, uint8_t flags) {
    m_type = type;
    m_attribute = attribute;
    m_flags = flags;
    m_dirty = 0;
}

bool zweFieldAttributes::IsFlag10() const {
    return (m_flags & kAttributeEstimated) != 0;
}

void zweFieldAttributes::SetFlag(uint8_t bit, bool on) {
    m_flags = on ? static_cast<uint8_t>(m_flags | bit) : static_cast<uint8_t>(m_flags & ~bit);
    m_dirty = 1;
}

uint16_t GetFilterKind(uint8_t type) {
    switch (type) {
    case kTypeDate:
    case kTypeDayMonth:
    case kTypeMonthYear:
    case kTypeIdNumber:
    case kTypeShortIdNumber:
    case kTypePhoneNumber:
        return kFilterMask;
    case kTypeText:
        return kFilterText;
    default:
        return IsNumberType(type) ? kFilterNumeric : kFilterNone;
    }
}

zccStatus GetMaskFormat(uint8_t type, uint8_t attribute, zccString& mask, zccString& separators, uint16_t& strict,
                        uint16_t& kind) {
    for (const MaskRow& row : kMasks) {
        if (row.type != type || row.attribute != attribute)
            continue;
        zccStatus status = mask.AssignText(row.mask);
        const zccStatus second = separators.AssignText(row.separators);
        status = status != kStatusOk ? status : second;
        strict = row.strict;
        kind = row.kind;
        return status;
    }
    return kStatusOk;
}

void GetNumericFormat(uint8_t type, uint8_t attribute, uint16_t& point, uint16_t& comma, uint16_t& decimals) {
    for (const NumericRow& row : kNumbers) {
        if (row.type == type && row.attribute == attribute) {
            point = row.point;
            comma = row.comma;
            decimals = row.decimals;
            return;
        }
    }
}

void GetTextClasses(uint8_t type, uint8_t attribute, zweTextClasses& classes) {
    if (type == kTypeText && attribute < kTexts.size())
        classes = kTexts[attribute];
}
