#include "calc/zCalcValue.h"

#include "calc/numberlines.h"

zCalcValue& zCalcValue::operator=(const zCalcValue& other) {
    m_cell = other.CloneCell();
    m_cellFlags = other.m_cellFlags;
    m_extra = other.m_extra;
    return *this;
}

zfsValuePtr zCalcValue::CloneCell() const {
    zccStatus status = kStatusOk;
    return CalcCopyValue(status, GetCell());
}

int32_t zCalcValue::GetInteger() const {
    zccStatus status = kStatusOk;
    return CalcValueToInteger(status, GetCell());
}

void zCalcValue::GetText(zccStatus& status, zccString& text) const {
    if (status == kStatusOk)
        text = CalcValueToText(status, GetCell());
}

bool zCalcValue::IsTrue() const {
    return m_cell && m_cell->GetType() != kTypeNone && (m_cell->GetType() == kTypeText || GetInteger() != 0);
}

void zCalcValue::AdoptCell(zfsValuePtr cell) {
    *this = zCalcValue(std::move(cell));
}

void zCalcValue::SetText(std::string_view text) {
    zccStatus status = kStatusOk;
    AdoptCell(MakeValueFromText(status, kTypeText, text));
    if (status != kStatusOk)
        Clear();
}

zccStatus zCalcValue::SetInteger(int32_t number) {
    zccStatus status = kStatusOk;
    AdoptCell(CalcNewNumber(status, kTypeInteger, number));
    return status;
}

void zCalcValue::WriteText(zccStatus& status, zccStream& stream) const {
    WriteNumberLine(status, stream, m_cell ? 1 : 0);
    if (!m_cell || status != kStatusOk)
        return;
    zccString text;
    status = m_cell->Format(text, kFormatForFile);
    WriteNumberLine(status, stream, m_cell->GetType());
    WriteNumberLine(status, stream, text.Length());
    if (status == kStatusOk)
        status = stream.PutString(text).Status();
}

void zCalcValue::ReadText(zccStatus& status, zccStream& stream) {
    zfsValuePtr cell;
    if (ReadNumberLine(status, stream) != 0) {
        const uint16_t type = ReadNumberLine(status, stream);
        const uint16_t length = ReadNumberLine(status, stream);
        if (status != kStatusOk)
            return;
        const std::string text = stream.GetString(length);
        status = type > kTypeLink ? kStatusBadRecord : stream.ReadStatus();
        if (status != kStatusOk)
            return;
        cell = MakeValue(static_cast<uint8_t>(type));
        status = cell->ParseText(text);
    }
    if (status == kStatusOk)
        AdoptCell(std::move(cell));
}

void zCalcValueArray::SetAt(size_t index, const zCalcValue& value) {
    if (index < GetCount())
        m_values[index] = value;
}

void zCalcValueArray::GetAt(size_t index, zCalcValue& value) const {
    value = index < GetCount() ? m_values[index] : zCalcValue();
}

void zCalcValueArray::WriteText(zccStatus& status, zccStream& stream) const {
    WriteNumberLine(status, stream, GetCount());
    for (const zCalcValue& value : m_values)
        value.WriteText(status, stream);
}

void zCalcValueArray::ReadText(zccStatus& status, zccStream& stream) {
    if (status != kStatusOk)
        return;
    m_values.clear();
    for (uint16_t left = ReadNumberLine(status, stream); left > 0 && status == kStatusOk; --left)
        m_values.emplace_back().ReadText(status, stream);
}
