#include "formdefs/zfdFieldBlocks.h"

void zfdNamePairRecord::Read(ByteReader& reader) {
    m_first = ReadName(reader);
    m_second = ReadName(reader);
}

void zfsBlock2160Record::Read(ByteReader& reader) {
    m_minimum = reader.I32();
    m_maximum = reader.I32();
    m_length = reader.U16();
    const uint8_t present = reader.U8();
    reader.Skip(1);
    if (!(present & kHasMinimum))
        ClearMinimum();
    if (!(present & kHasMaximum))
        ClearMaximum();
    if (!(present & kHasLength))
        ClearLength();
}

void zfsBlock2165Record::Read(ByteReader& reader) {
    m_rowsRemovable = reader.U8();
    m_rowFrame = reader.U8();
    m_sortable = reader.U8();
    m_sortColumn = reader.U16();
}

void zfsStringRecord::Read(ByteReader& reader) {
    m_value.ReadFrom(reader);
    m_display.ReadFrom(reader);
}

zccStatus zfsFieldViewRecord::ApplyTo(zfsStringRecordArray& list) const {
    list.Attach(GetBytes());
    return IsAttached() ? kStatusOk : kStatusOutOfMemory;
}

void zfsFieldViewRecord::Read(ByteReader& reader) {
    zfsStringRecord entry;
    zfsStringRecordArray().ReadFrom(reader, entry);
}

void zfsFieldPairRecord::Read(ByteReader& reader) {
    m_field = reader.U16();
    m_row = reader.U16();
}

zccStatus zfsBlock2111View::Lookup(uint16_t field, uint16_t row, uint16_t& nextField, uint16_t& nextRow) {
    zfsFieldPairRecord next;
    zccStatus status = Load();
    if (status == kStatusOk)
        status = FindByKey(field, row, next);
    nextField = status == kStatusOk ? next.GetField() : field;
    nextRow = status == kStatusOk ? next.GetRow() : row;
    Unload();
    return status;
}

zccStatus zfsBlock2111View::ReverseLookup(uint16_t field, uint16_t row, uint16_t& previousField,
                                          uint16_t& previousRow) {
    const zccStatus status = Load();
    zfsFieldPairRecord next;
    bool found = false;
    while (!found && GetPair(next, previousField, previousRow))
        found = next.GetField() == field && next.GetRow() == row;
    Unload();
    if (found)
        return kStatusOk;
    previousField = field;
    previousRow = row;
    return status != kStatusOk ? status : kStatusKeyNotFound;
}
