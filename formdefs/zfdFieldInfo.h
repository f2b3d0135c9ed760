#pragma once

#include "formdefs/zfdTables.h"
#include "foundation/zccString.h"

class zfdFormDef;

// A copy of one field's definition and of its line; usable without any lock.
struct zfdFieldInfo {
    zfdFieldInfo() = default;
    // 118 without a definition. An unknown field leaves everything but the index 0.
    zfdFieldInfo(zccStatus& status, const zfdFormDef* definition, uint16_t fieldIndex);
    zfdFieldInfo(zccStatus& status, const zfdFormDef* definition, const zccNameKey& fieldName);

    // Rows, counted from 1, are labelled with letters or with numbers. Both labels are 0 for a field on no line.
    bool HasNonDigitLineCode() const;
    char GetLineCodeChar(uint16_t row) const;
    uint16_t GetLineCodeIndex(uint16_t row) const;

    zccNameKey name;
    uint16_t index = 0;
    zccString label;
    uint8_t type = 0;
    uint8_t attribute = 0;
    uint16_t flags = 0; // as in zfdFieldRecord
    uint16_t value = 0;
    bool inSecondPart = false;
    bool isText = false; // type 3
    bool onLine = false;
    uint16_t rowCount = 0;
    uint16_t firstField = 0;
    uint16_t lastField = 0;
    char firstRowLabel = 0;
    uint16_t lineIndex = 0;
};

// What a field is called when the definition has no text for it: L12A gives "Line 12a", ZUVE gives "Zuve".
zccString MakeFieldLabel(const zccNameKey& name, bool upperCase = false);
