#include "formdefs/zfdFieldInfo.h"

#include "formdefs/zfdFormDef.h"

zfdFieldInfo::zfdFieldInfo(zccStatus& status, const zfdFormDef* definition, uint16_t fieldIndex) {
    if (status == kStatusOk)
        status = definition ? definition->GetFieldInfo(fieldIndex, *this) : kStatusNoObject;
}

zfdFieldInfo::zfdFieldInfo(zccStatus& status, const zfdFormDef* definition, const zccNameKey& fieldName) {
    if (status == kStatusOk)
        status = definition ? definition->GetFieldInfoByName(fieldName, *this) : kStatusNoObject;
}

bool zfdFieldInfo::HasNonDigitLineCode() const {
    return onLine && !CharIs(firstRowLabel, kCharDigit);
}

char zfdFieldInfo::GetLineCodeChar(uint16_t row) const {
    return HasNonDigitLineCode() ? static_cast<char>(firstRowLabel + row - 1) : '\0';
}

uint16_t zfdFieldInfo::GetLineCodeIndex(uint16_t row) const {
    return onLine && !HasNonDigitLineCode() ? static_cast<uint16_t>(row + firstRowLabel - '1') : 0;
}

zccString MakeFieldLabel(const zccNameKey& name, bool upperCase) {
    const std::string_view characters = name.Padded();
    const bool namesLine = characters.front() == 'L';
    zccString label = namesLine ? "Line " : "";
    for (size_t i = namesLine ? 1 : 0; i < characters.size(); ++i) {
        if (characters[i] != ' ')
            label += i == 0 || upperCase ? CharToUpper(characters[i]) : CharToLower(characters[i]);
    }
    return label;
}
