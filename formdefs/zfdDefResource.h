#pragma once

#include "formdefs/zccResourceHandle.h"

// A block that stays locked from construction until Release or destruction.
class zfdDefResource {
public:
    // 202 when the definition has no such block, 201 when the block is empty.
    zfdDefResource(zccStatus& status, const zfdDefinition* definition, uint16_t type, bool bigEndian = false);

    zccStatus Release() { return m_handle.Unload(); }
    const zfdDefinition* GetDefinition() const { return m_handle.GetOwner(); }
    // Empty after a failure and after Release.
    ByteSpan GetData() const { return m_handle.GetData(); }
    // A reader at the start of the block, in the block's byte order.
    ByteReader GetReader() const { return ByteReader(GetData(), m_order); }
    // The first word; 0 without data.
    uint16_t GetCount() const { return GetReader().U16(); }

protected:
    uint16_t m_next = 0; // the iteration index of derived readers

private:
    zccResourceHandle m_handle;
    ByteOrder m_order;
};

// The format number of a form's calculation data: one little-endian u32.
class zfdCalcFormatHandle : public zccResourceHandle {
public:
    static constexpr uint32_t kCurrentFormat = 11;

    explicit zfdCalcFormatHandle(const zfdDefinition* definition)
        : zccResourceHandle(definition, zfdBlockType::kCalcFormat) {}

    // Replaces the status with that of loading the block.
    uint32_t ReadNumber(zccStatus& status);
    // Tests the number read last.
    bool IsNumberInRange(zccStatus status, uint32_t highest, uint32_t lowest) const {
        return status == kStatusOk && m_number >= lowest && m_number <= highest;
    }

private:
    uint32_t m_number = 0;
};
