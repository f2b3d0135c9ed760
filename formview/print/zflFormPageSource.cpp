/*
 * Loads a layout's header block once, keeps its section entries and page records, and answers
 * queries on them by index. The copy source adds the section records and a walk over one page at a
 * time. FirstSectionOfPage sets the page bounds, strip position and section cursor that
 * NextSectionOfPage then advances, so it must come first for each page.
 */
#include "formview/print/zflFormPageSource.h"

#include "formdefs/zfdFormDef.h"
#include "formview/zweFormLayout.h"

// A status that is already a failure is kept and nothing is loaded. The counts then come from
// empty arrays and the units fall back to 1.
zflFormPageSource::zflFormPageSource(zccStatus& status, const zweFormLayout& layout) : m_layout(layout) {
    if (status != kStatusOk)
        return;
    if (!layout.GetFormDef()) {
        status = kStatusItemMissing;
        return;
    }
    m_header = std::make_unique<zfsBlock9125View>(status, layout.GetFormDef(), layout.GetVariant());
    if (status == kStatusOk)
        status = m_header->Load();
    if (status == kStatusOk)
        status = m_header->CopyEntriesTo(m_sections);
    if (status == kStatusOk)
        status = m_header->AttachPages(m_pages);
    m_loaded = status == kStatusOk;
}

zccStatus zflFormPageSource::ReadSection(size_t section, uint16_t& height, bool& worksheet) const {
    height = 0;
    worksheet = false;
    if (section >= m_sections.GetCount())
        return kStatusBadIndex;
    zfsBlock9125Entry entry;
    m_sections.ReadRecord(section, entry);
    height = entry.GetHeight();
    worksheet = entry.GetCondition() == zfsBlock9125Entry::kCollapsible;
    return kStatusOk;
}

zccStatus zflFormPageSource::GetPage(uint16_t page, zfsBlock9125PageRecord& record) const {
    // Page 0 must be refused first, since page - 1u would wrap to a huge index. Page 1 is record
    // 0.
    if (page == 0 || page > m_pages.GetCount())
        return kStatusBadIndex;
    m_pages.ReadRecord(page - 1u, record);
    return kStatusOk;
}

// Turns every failure of GetPage into kStatusNoFormat, where GetPageOrientation passes the status
// on. The kind is unchanged on failure.
zccStatus zflFormPageSource::GetPageKind(uint16_t page, uint16_t& kind) const {
    zfsBlock9125PageRecord record;
    if (GetPage(page, record) != kStatusOk)
        return kStatusNoFormat;
    kind = record.GetKind();
    return kStatusOk;
}

zccStatus zflFormPageSource::GetPageOrientation(uint16_t page, bool& portrait) const {
    zfsBlock9125PageRecord record;
    if (const zccStatus status = GetPage(page, record))
        return status;
    portrait = !record.IsLandscape();
    return kStatusOk;
}

zflCopyPageSource::zflCopyPageSource(zccStatus& status, const zweFormLayout& layout)
    : zflFormPageSource(status, layout), m_records(layout.GetFormDef(), layout.GetVariant()) {
    // The base constructor has run by now, so the records load only if the header data did.
    if (status == kStatusOk)
        status = m_records.Load();
    m_recordsLoaded = status == kStatusOk;
}

zccStatus zflCopyPageSource::ReadSectionRecord(size_t index, zfsLayoutSection& section) const {
    if (!m_recordsLoaded)
        return kStatusItemMissing;
    return m_records.GetRecord(index, section);
}

zccStatus zflCopyPageSource::FirstSectionOfPage(uint16_t page, int& offset, size_t& index, zfsLayoutSection& section) {
    zfsBlock9125PageRecord record;
    m_pageTop = 0;
    for (uint16_t earlier = 1; earlier < page; ++earlier) {
        if (const zccStatus status = GetPage(earlier, record))
            return status;
        // With pages 800 high, page 2 covers the strip from 800 to 1600. Sections of 500, 300 and
        // 400 start at 0, 500 and 800, so the third opens page 2.
        m_pageTop += record.GetHeight();
    }
    if (const zccStatus status = GetPage(page, record))
        return status;
    m_pageBottom = m_pageTop + record.GetHeight();
    m_y = 0;
    for (m_index = 0; m_index < m_sections.GetCount(); ++m_index) {
        zfsBlock9125Entry entry;
        m_sections.ReadRecord(m_index, entry);
        if (entry.GetCondition() != zfsBlock9125Entry::kAlways)
            continue;
        const int height = entry.GetHeight();
        if (m_y == m_pageTop && m_y + height <= m_pageBottom) {
            offset = 0;
            index = m_index;
            m_y += height;
            // The cursor steps past this section so that NextSectionOfPage starts with the one
            // after it, which is why the record is read by index.
            ++m_index;
            return ReadSectionRecord(index, section);
        }
        // Positions only grow, so once the top is reached without a match, no later section can
        // open the page.
        if (m_y >= m_pageTop)
            break;
        m_y += height;
    }
    return kStatusNotSupported;
}

zccStatus zflCopyPageSource::NextSectionOfPage(bool& found, int& offset, size_t& index, zfsLayoutSection& section) {
    found = false;
    for (; m_index < m_sections.GetCount(); ++m_index) {
        zfsBlock9125Entry entry;
        m_sections.ReadRecord(m_index, entry);
        if (entry.GetCondition() != zfsBlock9125Entry::kAlways)
            continue;
        const int height = entry.GetHeight();
        if (m_y >= m_pageTop && m_y + height <= m_pageBottom) {
            found = true;
            // A section at strip position 1200 on a page that starts at 800 gets offset 400.
            offset = m_y - m_pageTop;
            index = m_index;
            m_y += height;
            ++m_index;
            return ReadSectionRecord(index, section);
        }
        // The first shown section that doesn't fit ends the page. The cursor stays on it, so
        // further calls also report nothing found.
        break;
    }
    return kStatusOk;
}
