#pragma once

// What form printing reads of a form's layout: the section table and the page table of its header block, and, in the
// copy page source, the section records and the walk over the sections of one page.
//
// Pages cut the strip of the sections that are always shown into sheets: page n covers the strip from the sum of the
// heights of pages 1 to n - 1 to that sum plus its own height. Worksheet parts and sections that are never shown take
// no room in the strip. The first section of a page starts exactly at its top; every section of a page ends at or
// above its bottom.

#include "formdefs/zfsLayoutBlocks.h"
#include "formdefs/zfsLayoutRecords.h"

#include <memory>

class zweFormLayout;

class zflFormPageSource {
public:
    zflFormPageSource(zccStatus& status, const zweFormLayout& layout);
    virtual ~zflFormPageSource() = default;

    uint16_t GetPageCount() const { return static_cast<uint16_t>(m_pages.GetCount()); }
    uint16_t GetSectionCount() const { return static_cast<uint16_t>(m_sections.GetCount()); }
    uint16_t GetUnitsX() const { return static_cast<uint16_t>(m_header ? m_header->GetUnitsPerInchX() : 1); }
    uint16_t GetUnitsY() const { return static_cast<uint16_t>(m_header ? m_header->GetUnitsPerInchY() : 1); }
    uint16_t GetFormWidth() const { return static_cast<uint16_t>(m_header ? m_header->GetFormWidth() : 0); }
    // Sections count from 0; 5 past the count.
    zccStatus ReadSection(size_t section, uint16_t& height, bool& worksheet) const;
    // Pages count from 1: 6 for page 0 or past the count.
    zccStatus GetPageKind(uint16_t page, uint16_t& kind) const;
    // 5 out of range.
    zccStatus GetPageOrientation(uint16_t page, bool& portrait) const;
    zccStatus GetPage(uint16_t page, zfsBlock9125PageRecord& record) const;

protected:
    const zweFormLayout& m_layout;
    std::unique_ptr<zfsBlock9125View> m_header;
    zfdFixedRecordArray m_sections;
    zfdFixedRecordArray m_pages;
    bool m_loaded = false;
};

class zflCopyPageSource : public zflFormPageSource {
public:
    zflCopyPageSource(zccStatus& status, const zweFormLayout& layout);

    // The offset is the section's top on its page. 4 when no section starts at the page's top.
    zccStatus FirstSectionOfPage(uint16_t page, int& offset, size_t& index, zfsLayoutSection& section);
    // Found is false after the page's last section.
    zccStatus NextSectionOfPage(bool& found, int& offset, size_t& index, zfsLayoutSection& section);
    zccStatus ReadSectionRecord(size_t index, zfsLayoutSection& section) const;

private:
    zfsBlock9120View m_records;
    bool m_recordsLoaded = false;
    int m_y = 0;
    int m_pageTop = 0;
    int m_pageBottom = 0;
    size_t m_index = 0;
};
