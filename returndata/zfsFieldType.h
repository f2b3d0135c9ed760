#pragma once

// The field types and what follows from a type alone: where its value is kept, its decimal places, its range.

#include <cstdint>

enum zfsFieldType : uint8_t {
    kTypeNone = 0,
    kTypeOneChoiceGroup = 1,   // head of a group of check marks: the position of the one that is set
    kTypeMultiChoiceGroup = 2, // head of a group of check marks: how many are set
    kTypeCheckMark = 3,
    kTypeDate = 4,
    kTypeDayMonth = 5,
    kTypeMonthYear = 6,
    kTypeText = 7,
    kTypeIdNumber = 8,      // nine digits, 3-2-4
    kTypeShortIdNumber = 9, // nine digits, 2-7
    kTypeInteger = 10,
    kTypeAmount = 11, // in cents
    kTypeWholeAmount = 12,
    kTypeDecimal1 = 13,
    kTypeDecimal2 = 14,
    kTypeDecimal3 = 15,
    kTypeDecimal4 = 16,
    kTypeDecimal5 = 17,
    kTypeDecimal6 = 18,
    kTypeDecimal7 = 19,
    kTypeDecimal8 = 20,
    kTypePhoneNumber = 21,
    kTypeLink = 22, // the copy number of the linked form
};

constexpr bool IsGroupHeadType(int type) {
    return type == kTypeOneChoiceGroup || type == kTypeMultiChoiceGroup;
}

constexpr bool IsDateType(int type) {
    return type >= kTypeDate && type <= kTypeMonthYear;
}

constexpr bool IsNumberType(int type) {
    return type >= kTypeInteger && type <= kTypeDecimal8;
}

// Values of these types are texts in a value heap.
constexpr bool IsHeapValueType(int type) {
    return (type >= kTypeDate && type <= kTypeShortIdNumber) || type == kTypePhoneNumber;
}

// The decimal places of a payload of this type.
constexpr uint16_t GetValueTypeScale(int type) {
    if (type == kTypeAmount)
        return 2;
    return type >= kTypeDecimal1 && type <= kTypeDecimal8 ? static_cast<uint16_t>(type - kTypeDecimal1 + 1) : 0;
}

constexpr uint8_t GetTypeForScale(int scale) {
    if (scale == 0)
        return kTypeInteger;
    return scale > 0 && scale < 8 ? static_cast<uint8_t>(kTypeDecimal1 + scale - 1) : uint8_t{kTypeDecimal8};
}
