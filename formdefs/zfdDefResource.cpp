/*
 * Loads a block once and keeps it locked for its readers; one that loads but holds nothing is
 * released at once and reported as empty.
 */
#include "formdefs/zfdDefResource.h"

zfdDefResource::zfdDefResource(zccStatus& status, const zfdDefinition* definition, uint16_t type, bool bigEndian)
    : m_handle(definition, type), m_order(OrderOf(bigEndian)) {
    if (status != kStatusOk)
        return;
    status = m_handle.Load();
    if (status == kStatusOk && GetData().empty()) {
        Release();
        status = kStatusResourceEmpty;
    }
}

uint32_t zfdCalcFormatHandle::ReadNumber(zccStatus& status) {
    status = LoadAtLeast(sizeof(m_number));
    m_number = ByteReader(GetData()).U32();
    Unload();
    return m_number;
}
