#pragma once

#include "formdefs/zfsLayoutRecords.h"

#include <array>

// The parts of a section in their stored order. Each is a u16 count and that many records.
enum class zfsSectionPart {
    VerticalEdgeLines,   // A: zfsLineRecord, on the left edge of a column
    HorizontalEdgeLines, // B: on the top edge of a row
    VerticalMidLines,    // C: through the middle of a column
    HorizontalMidLines,  // D: through the middle of a row
    Marks,               // E: zccPairByteRecord; never drawn
    Areas,               // F: zfsAreaRecord
    Pictures,            // G: zfsPicturePlacement
    Texts,               // H: zfsTextGroupRecord
    Fields,              // I: zccShortRecord, the fields outside tables
    // J: zfsSectionWordRecord. These number table records, not further fields: a field of a table has a place only
    // through its table record, and nothing else leads from a section to those.
    Tables,
};

// u16 number of the text block, which must be 0; the u16 offset in it of the text of the first rectangle; an unused
// u16; an array of zfsTextRectRecord.
class zfsTextGroupRecord : public zfdVarRecord {
public:
    explicit zfsTextGroupRecord(uint16_t width) : m_width(width) {}

    uint16_t GetTextBlock() const { return m_textBlock; }
    uint16_t GetTextOffset() const { return m_textOffset; }
    bool Next(zfsTextRectRecord& rect) { return m_rects.Next(rect); }

protected:
    void Read(ByteReader& reader) override;

private:
    uint16_t m_width;
    uint16_t m_textBlock = 0;
    uint16_t m_textOffset = 0;
    zfdFixedRecordArray m_rects;
};

// What is drawn in one horizontal strip of a form.
class zfsLayoutSection : public zfdVarRecord {
public:
    explicit zfsLayoutSection(uint16_t width) : m_width(width) {}

    uint16_t TypeCode() const override { return 2011; }

    // The bytes of one part, as the section read them.
    ByteSpan Part(zfsSectionPart part) const { return m_parts[static_cast<size_t>(part)]; }
    // For every part but the texts, which a zfsLayoutTextCursor reads.
    void VisitPart(zfdFixedRecordArray& visitor, zfsSectionPart part) const { visitor.Attach(Part(part)); }

protected:
    void Read(ByteReader& reader) override;

private:
    uint16_t m_width;
    std::array<ByteSpan, static_cast<size_t>(zfsSectionPart::Tables) + 1> m_parts;
};

// Pairs the text rectangles of a section with their texts, which lie in a block of their own. A text is valid for as
// long as the cursor lives.
class zfsLayoutTextCursor {
public:
    zfsLayoutTextCursor(const zfdDefinition* owner, uint16_t width, uint16_t base)
        : m_block(owner, AddBaseOffset(zfdBlockType::kLayoutTexts, base)), m_group(width) {}

    // Answers the status of the first group.
    zccStatus Start(ByteSpan partH);
    // False after the last text, and at a group or a text that cannot be read.
    bool Next(zfsTextRectRecord& rect, zfsLayoutTextRecord& text);
    // 4 for a group of another text block, 202 without the block, 203 for a text that does not lie inside it.
    zccStatus GetStatus() const { return m_status; }

private:
    bool NextGroup();

    zccResourceHandle m_block;
    zfdVarRecordArray m_groups;
    zfsTextGroupRecord m_group;
    size_t m_textOffset = 0;
    zccStatus m_status = kStatusOk;
};
