#include "formdefs/zfdKeyedBlocks.h"

#include "formdefs/zfdBisection.h"

namespace {

zccStatus Miss(zfdRecord& record, zccStatus status) {
    record.Detach();
    return status;
}

template <typename Block>
zccStatus BisectBlock(const Block& block, const zfdRecord& key, zfdRecord& record) {
    zccStatus status = kStatusOk;
    const auto probe = [&](size_t index) {
        status = block.GetRecord(index, record);
        return status == kStatusOk ? std::optional(record.Compare(&key)) : std::nullopt;
    };
    if (Bisect(block.Count(), probe))
        return kStatusOk;
    return Miss(record, status != kStatusOk ? status : kStatusKeyNotFound);
}

} // namespace

zccStatus zfdDefFixedBlock::FindRecordByKey(uint16_t key, zfdFixedRecord& payload) const {
    zfdKeyedRecord record(payload);
    return BisectBlock(*this, zfdKeyedRecord(payload, key), record);
}

zccStatus zfdDefFixedBlockC::FindByKey(uint16_t firstKey, uint16_t secondKey, zfdFixedRecord& payload) const {
    zfdKeyPairRecord record(payload);
    return BisectBlock(*this, zfdKeyPairRecord(payload, firstKey, secondKey), record);
}

bool zfdDefFixedBlockC::GetPair(zfdFixedRecord& payload, uint16_t& firstKey, uint16_t& secondKey) {
    zfdKeyPairRecord record(payload);
    if (!Next(record))
        return false;
    firstKey = record.GetFirstKey();
    secondKey = record.GetSecondKey();
    return true;
}

zccStatus zfdDefVarBlock::FindRecordByKey(uint16_t key, zfdRecord& payload) const {
    zfdKeyedRecord record(payload);
    if (IsIndexed())
        return BisectBlock(*this, zfdKeyedRecord(payload, key), record);

    zfdVarRecordArray walk = m_records;
    walk.Rewind();
    for (uint16_t i = 0; i < Count(); ++i) {
        if (!walk.Next(record))
            return kStatusNoDataToAttach;
        if (record.GetKey() == key)
            return kStatusOk;
        if (record.GetKey() > key)
            break;
    }
    return Miss(record, kStatusKeyNotFound);
}
