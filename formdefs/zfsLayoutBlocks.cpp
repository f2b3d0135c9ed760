/*
 * Opens two kinds of layout resource and finds the records inside them. The constructor of
 * zfsBlock9125View copies and checks the header words; the entries follow these, and the page
 * records begin where the entries end. zfsBlock9140View::Load keeps a span for each table, from
 * which GetRecord cuts single records.
 */
#include "formdefs/zfsLayoutBlocks.h"

zfsBlock9125View::zfsBlock9125View(zccStatus& status, const zfdDefinition* owner, uint16_t base)
    : zccResourceHandle(owner, AddBaseOffset(zfdBlockType::kLayoutHeader, base)) {
    // An error passed in is kept and nothing is loaded, so callers can chain several steps on one
    // status.
    if (status == kStatusOk)
        status = LoadAtLeast(sizeof(m_words));
    if (status != kStatusOk)
        return;
    ByteReader reader(GetData());
    for (uint16_t& word : m_words)
        word = reader.U16();
    // The words are copied by now and outlast the unload.
    zccResourceHandle::Unload();
    if (!IsLayoutKind3() || GetValueWidth() < 1 || GetValueWidth() > 2)
        status = kStatusLayoutVersion;
}

zccStatus zfsBlock9125View::CopyEntriesTo(zfdFixedRecordArray& entries) const {
    ByteReader reader(GetData());
    if (entries.ReadFrom(reader.Seek(sizeof(m_words)), zfsBlock9125Entry()))
        return kStatusOk;
    return GetData().empty() ? kStatusNoSuchResource : kStatusNoDataToAttach;
}

zccStatus zfsBlock9125View::AttachPages(zfdFixedRecordArray& pages) const {
    zfdFixedRecordArray entries;
    // Emptied first, so that a failure does not leave the caller with earlier pages.
    pages.Attach({});
    if (const zccStatus status = CopyEntriesTo(entries))
        return status;
    ByteReader reader(BytesFrom(entries.GetData(), entries.GetByteSize(zfsBlock9125Entry())));
    return pages.ReadFrom(reader, zfsBlock9125PageRecord()) ? kStatusOk : kStatusNoDataToAttach;
}

int zfsBlock9125View::GetFirstRow(size_t section, bool showCollapsible) const {
    zfdFixedRecordArray entries;
    CopyEntriesTo(entries);
    int row = 0;
    // Adds the heights of the shown entries before the section. With heights 3, 4 (hidden) and 5,
    // section 3 starts at row 8.
    for (zfsBlock9125Entry entry; section > 0 && entries.Next(entry); --section)
        row += entry.IsShown(showCollapsible) ? entry.GetHeight() : 0;
    return row;
}

zccStatus zfsBlock9140View::Load() {
    if (zccResourceHandle::Load() != kStatusOk || GetData().empty())
        return FailLoad(kStatusOutOfMemory);
    ByteReader reader(GetData());
    if (reader.Seek(kVersionOffset).U16() != kVersion)
        return FailLoad(kStatusLayoutVersion);
    for (size_t table = 0; table < kTableCount; ++table) {
        // Counts and starts are read at positions from the beginning of the resource, so the
        // tables may lie in any order. Failures are checked once, after the loop.
        const uint16_t count = reader.Seek(CountOffset(table)).U16();
        const uint16_t start = reader.Seek(StartOffset(table)).U16();
        m_tables[table] = reader.Seek(start).Take(count * kRecordSizes[table]);
    }
    return reader.Ok() ? kStatusOk : FailLoad(kStatusNoDataToAttach);
}

zccStatus zfsBlock9140View::Unload() {
    // The spans point into the loaded bytes and must not outlive them.
    m_tables = {};
    return zccResourceHandle::Unload();
}

ByteSpan zfsBlock9140View::GetRecord(Table table, size_t index) const {
    const size_t size = kRecordSizes[table];
    return index < GetCount(table) ? m_tables[table].subspan(index * size, size) : ByteSpan();
}
