/*
 * Loads one conversion block by checking its format word and then reading its fields in stored
 * order. Both texts are views of the block, so Unload detaches them before giving up the lock.
 */
#include "formdefs/zfdBlock3200.h"

zccStatus zfdBlock3200::Load(uint16_t index) {
    SetIndex(index);
    return Load();
}

zccStatus zfdBlock3200::Load() {
    if (const zccStatus status = LoadAtLeast(sizeof(kFormatWord)))
        return status;
    ByteReader reader(GetData());
    if (reader.U16() != kFormatWord)
        return FailLoad(kStatusDefinitionVersion);
    m_valueA = reader.U8();
    m_textA.ReadFrom(reader);
    m_textB.ReadFrom(reader);
    m_valueB = reader.U8();
    m_valueC = reader.U8();
    // One check covers all the reads above, since a failure stays recorded in the reader.
    return reader.Ok() ? kStatusOk : FailLoad(kStatusNoDataToAttach);
}

zccStatus zfdBlock3200::Unload() {
    m_textA.Detach();
    m_textB.Detach();
    return zccResourceHandle::Unload();
}
