#pragma once

// The blocks that hold the layout of a form. Each exists for the screen and may exist for print as well; the variant is
// the base that is added to the block's type.

#include "formdefs/zfsLayoutSection.h"

namespace zfsLayoutVariant {
constexpr uint16_t kPrint = 0;
constexpr uint16_t kScreen = 1;
} // namespace zfsLayoutVariant

// zfsPictureRecords behind an offset table.
class zfsBlock9100View : public zccRecordListHandle {
public:
    zfsBlock9100View(const zfdDefinition* owner, uint16_t base)
        : zccRecordListHandle(owner, AddBaseOffset(zfdBlockType::kLayoutPictures, base), zfdIndexKind::Words) {}
};

// An array of zfsBlock9110Record.
class zfsBlock9110View : public zccRecordArrayHandle {
public:
    zfsBlock9110View(const zfdDefinition* owner, uint16_t base)
        : zccRecordArrayHandle(owner, AddBaseOffset(zfdBlockType::kLayoutTables, base)) {}
};

// zfsLayoutSections behind an offset table, one for each entry of the header.
class zfsBlock9120View : public zccRecordListHandle {
public:
    zfsBlock9120View(const zfdDefinition* owner, uint16_t base)
        : zccRecordListHandle(owner, AddBaseOffset(zfdBlockType::kLayoutSections, base), zfdIndexKind::Words) {}
};

// An array of zfsBlock9135Record.
class zfsBlock9135View : public zccRecordArrayHandle {
public:
    zfsBlock9135View(const zfdDefinition* owner, uint16_t base)
        : zccRecordArrayHandle(owner, AddBaseOffset(zfdBlockType::kLayoutContinuations, base)) {}
};

// The header of a layout: six u16 (kind, grid units per inch across and down, the width of a value, the width of the
// form, 1 for texts without inset), an array of zfsBlock9125Entry and an array of zfsBlock9125PageRecord.
class zfsBlock9125View : public zccResourceHandle {
public:
    static constexpr uint16_t kLayoutKind = 3;

    // Reads the six words and leaves the block unloaded. 202 without the block, 203 when it is too short, 10255 for
    // another kind, or for values that are neither one nor two bytes wide.
    zfsBlock9125View(zccStatus& status, const zfdDefinition* owner, uint16_t base);

    bool IsLayoutKind3() const { return m_words[0] == kLayoutKind; }
    uint16_t GetUnitsPerInchX() const { return m_words[1]; }
    uint16_t GetUnitsPerInchY() const { return m_words[2]; }
    uint16_t GetValueWidth() const { return m_words[3]; }
    uint16_t GetFormWidth() const { return m_words[4]; }
    bool HasTextInset() const { return m_words[5] != 1; }

    // Both answer 202 unless the block is loaded, and 203 for an array that does not lie inside it.
    zccStatus CopyEntriesTo(zfdFixedRecordArray& entries) const;
    zccStatus AttachPages(zfdFixedRecordArray& pages) const;
    // The heights of the shown sections before this one; with the number of sections, the height of the form.
    int GetFirstRow(size_t section, bool showCollapsible) const;

private:
    uint16_t m_words[6] = {};
};

// Where the cursor keys lead: every box and table cell in reading order, grouped by the rows of the screen.
//
//     header   u16 words: [1] the version, [7] to [10] the counts of the four tables, [11] [13] [15] [17] their offsets
//     keys     u16 field, u16 entry; sorted by field
//     cells    u16 field, row on the page, line, rows of the table; u8 rows per page (0 unless the table is continued),
//              an unused byte, u16 entry; sorted by field and row
//     groups   five unused bytes, a flags byte, u16 first entry
//     entries  u16 left, right; a flags byte; i8 page edge (N in the first of a continued table's N rows, -N in the
//              last); u16 group; u16 field, or index of the cell
class zfsBlock9140View : public zccResourceHandle {
public:
    enum Table { kKeys, kCells, kGroups, kEntries, kTableCount };

    static constexpr uint16_t kVersion = 1;
    static constexpr size_t kVersionOffset = 2;
    static constexpr size_t kHeaderSize = 36;
    static constexpr size_t kRecordSizes[kTableCount] = {4, 12, 8, 10};
    static constexpr size_t CountOffset(size_t table) { return 14 + 2 * table; }
    static constexpr size_t StartOffset(size_t table) { return 22 + 4 * table; }

    static constexpr uint8_t kGroupCollapsible = 0x80;
    static constexpr uint8_t kEntryField = 0x01;
    static constexpr uint8_t kEntryCell = 0x02;
    static constexpr uint8_t kEntryContinued = 0x04;
    static constexpr uint8_t kEntryCollapsible = 0x08;

    explicit zfsBlock9140View(const zfdDefinition* owner = nullptr, uint16_t base = zfsLayoutVariant::kScreen)
        : zccResourceHandle(owner, AddBaseOffset(zfdBlockType::kLayoutNavigation, base)) {}

    // 3 without data, 10255 for another version, 203 when a table does not lie inside the block.
    zccStatus Load() override;
    zccStatus Unload() override;

    size_t GetCount(Table table) const { return m_tables[table].size() / kRecordSizes[table]; }
    // Empty beyond the count.
    ByteSpan GetRecord(Table table, size_t index) const;

private:
    std::array<ByteSpan, kTableCount> m_tables;
};
