#include "calc/zCalcKeyedValueList.h"

#include "calc/numberlines.h"

#include <utility>

const zCalcKeyedValueList::Entry* zCalcKeyedValueList::Find(uint8_t key) const {
    for (const Entry& entry : m_entries) {
        if (entry.key == key)
            return &entry;
    }
    return nullptr;
}

zCalcKeyedValueList::Entry* zCalcKeyedValueList::Find(uint8_t key) {
    return const_cast<Entry*>(std::as_const(*this).Find(key));
}

void zCalcKeyedValueList::GetValue(uint8_t key, zCalcValue& value) const {
    const Entry* entry = Find(key);
    value = entry ? entry->value : zCalcValue();
}

void zCalcKeyedValueList::SetValue(uint8_t key, const zCalcValue& value) {
    if (Entry* entry = Find(key))
        entry->value = value;
}

void zCalcKeyedValueList::FillFromTokens(zccStatus& status, ByteSpan keyRecord, const zCalcValueArray& values) {
    if (status != kStatusOk)
        return;
    Clear();
    ByteReader reader(keyRecord);
    const uint16_t valuedOffset = reader.U16();
    const uint16_t extraOffset = reader.U16();
    const auto keysAt = [&reader](size_t offset) { return reader.Take(reader.Seek(offset).U16()); };
    const ByteSpan valuedKeys = keysAt(valuedOffset);
    const ByteSpan extraKeys = keysAt(extraOffset);
    if (!reader.Ok()) {
        status = kStatusNoDataToAttach;
        return;
    }

    for (size_t i = 0; i < valuedKeys.size() && i < values.GetCount(); ++i)
        values.GetAt(i, AddEntry(valuedKeys[i]).value);
    if (valuedKeys.size() != values.GetCount()) {
        status = valuedKeys.size() > values.GetCount() ? kStatusTooFewValues : kStatusTooManyValues;
        return;
    }
    for (uint8_t key : extraKeys)
        AddEntry(key);
}

void zCalcKeyedValueList::WriteText(zccStatus& status, zccStream& stream) const {
    WriteNumberLine(status, stream, GetCount());
    for (const Entry& entry : m_entries) {
        WriteNumberLine(status, stream, entry.key);
        entry.value.WriteText(status, stream);
    }
}

void zCalcKeyedValueList::ReadText(zccStatus& status, zccStream& stream) {
    if (status != kStatusOk)
        return;
    Clear();
    for (uint16_t left = ReadNumberLine(status, stream); left > 0 && status == kStatusOk; --left)
        AddEntry(static_cast<uint8_t>(ReadNumberLine(status, stream))).value.ReadText(status, stream);
}
