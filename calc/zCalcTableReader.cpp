#include "calc/zCalcTableReader.h"

#include "calc/operators.h"
#include "foundation/zccDecimal.h"

namespace {

constexpr size_t kPairSize = 8;

} // namespace

void zCalcTableReader::Open(zccStatus& status, const zfdDefinition* definition, uint16_t table) {
    m_block.emplace(status, definition, static_cast<uint16_t>(zfdBlockType::kLookupTableBase + table));
    ByteReader reader = m_block->GetReader();
    const uint16_t count = reader.U16();
    m_keyType = reader.U8();
    m_resultType = reader.U8();
    m_pairs = reader.Take(count * kPairSize);
    if (status == kStatusOk && (!reader.Ok() || IsHeapValueType(m_keyType) || IsHeapValueType(m_resultType)))
        status = kStatusNoDataToAttach;
    if (status != kStatusOk)
        Close();
}

void zCalcTableReader::Close() {
    m_pairs = {};
    m_block.reset();
}

bool zCalcTableReader::GetKeyType(uint8_t& type) const {
    type = m_keyType;
    return m_block.has_value();
}

bool zCalcTableReader::GetResultType(uint8_t& type) const {
    type = m_resultType;
    return m_block.has_value();
}

zCalcTableReader::Pair zCalcTableReader::PairAt(size_t index) const {
    ByteReader reader(m_pairs.subspan(index * kPairSize));
    return {reader.I32(), reader.I32()};
}

bool zCalcTableReader::Interpolate(int32_t key, int32_t& result) const {
    const size_t count = m_pairs.size() / kPairSize;
    size_t first = 0; // the first pair whose key is not below the searched one
    for (size_t limit = count; first < limit;) {
        const size_t middle = (first + limit) / 2;
        if (PairAt(middle).key < key)
            first = middle + 1;
        else
            limit = middle;
    }
    if (first == count || (first == 0 && PairAt(0).key != key))
        return false;

    const Pair upper = PairAt(first);
    result = upper.result;
    if (upper.key != key) {
        const auto difference = [](int32_t a, int32_t b) { return zccDecimal(a).Subtract(zccDecimal(b)); };
        const Pair lower = PairAt(first - 1);
        const zccDecimal share = difference(key, lower.key).Divide(difference(upper.key, lower.key));
        const zccDecimal rise = difference(upper.result, lower.result).Multiply(share);
        result = zccDecimal(lower.result).Add(rise).Rescale(0).Mantissa();
    }
    return true;
}

zfsValuePtr CalcTableLookup(const zfdDefinition* definition, uint16_t table, const zfsValueCell* key) {
    if (!definition || !key)
        return nullptr;
    zccStatus status = kStatusOk;
    zCalcTableReader reader;
    reader.Open(status, definition, table);
    uint8_t keyType = kTypeNone;
    uint8_t resultType = kTypeNone;
    if (!reader.GetKeyType(keyType) || !reader.GetResultType(resultType))
        return nullptr;

    int32_t payload = key->GetPayload();
    if (key->GetType() != keyType) {
        const zccString text = CalcValueToText(status, key);
        payload = MakeValueFromText(status, keyType, text)->GetPayload();
    }
    int32_t result = 0;
    if (status != kStatusOk || !reader.Interpolate(payload, result))
        return nullptr;
    // How the key was rounded says nothing about the result, and would mislead a field's rounding rule.
    return MakeValue(resultType, result, key->GetFlags() & ~(kValueRoundedUp | kValueRoundedDown));
}
