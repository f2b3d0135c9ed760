#pragma once

// The records that describe how a form looks. All are little-endian. A "value" is a coordinate or a size in grid units,
// one or two bytes wide as the layout's header says; positions count from the top left corner of their section.

#include "formdefs/zccLayoutRecords.h"

// Columns and rows of the grid.
struct zfsGridRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const zfsGridRect&) const = default;
};

// Four values: x, y, width, height.
class zfsTextRectRecord : public zccWidthRecord {
public:
    using zccWidthRecord::zccWidthRecord;

    uint16_t TypeCode() const override { return 2009; }
    size_t Size() const override { return 4 * size_t{GetWidth()}; }
    const zfsGridRect& GetRect() const { return m_rect; }

protected:
    void Read(ByteReader& reader) override;

private:
    zfsGridRect m_rect;
};

// Values x and y, then the u16 number of a picture, from 0.
class zfsPicturePlacement : public zccWidthRecord {
public:
    using zccWidthRecord::zccWidthRecord;

    uint16_t TypeCode() const override { return 2000; }
    size_t Size() const override { return 2 * size_t{GetWidth()} + 2; }
    int16_t GetX() const { return m_x; }
    int16_t GetY() const { return m_y; }
    uint16_t GetPicture() const { return m_picture; }

protected:
    void Read(ByteReader& reader) override;

private:
    int16_t m_x = 0;
    int16_t m_y = 0;
    uint16_t m_picture = 0;
};

// u16 resolution, u16 width, u16 height, then one bit for each pixel in rows of whole 16-bit words. The first word is
// no identifier (a picture is known by its place in the list) but the pixels per inch by which the device scales it.
class zfsPictureRecord : public zfdVarRecord {
public:
    static constexpr size_t RowSize(size_t pixels) { return (pixels + 15) / 16 * 2; }

    uint16_t TypeCode() const override { return 2001; }
    uint16_t GetResolution() const { return m_resolution; }
    uint16_t GetPixelWidth() const { return m_width; }
    uint16_t GetPixelHeight() const { return m_height; }
    ByteSpan GetBits() const { return m_bits; }

protected:
    void Read(ByteReader& reader) override;

private:
    uint16_t m_resolution = 0;
    uint16_t m_width = 0;
    uint16_t m_height = 0;
    ByteSpan m_bits;
};

struct zfsLineStyle {
    uint8_t widthCode = 0;
    uint8_t dashes = 0; // 0 is a solid line
    uint8_t shade = 0;
};

struct zfsGridLine {
    int x = 0;
    int y = 0;
    int length = 0;
    bool halfStart = false; // starts in the middle of its first cell
    bool halfEnd = false;
    zfsLineStyle style;
};

// Values x, y and length; a byte with the width code in its high nibble and the dashes in its low one; a byte that says
// which ends fill their cell; the shade.
class zfsLineRecord : public zccWidthRecord {
public:
    static constexpr uint8_t kFullStart = 0x80;
    static constexpr uint8_t kFullEnd = 0x08;

    using zccWidthRecord::zccWidthRecord;

    uint16_t TypeCode() const override { return 2002; }
    size_t Size() const override { return 3 * size_t{GetWidth()} + 3; }
    const zfsGridLine& GetLine() const { return m_line; }

protected:
    void Read(ByteReader& reader) override;

private:
    zfsGridLine m_line;
};

// A rectangle, a byte whose high nibble holds insets that nothing draws, and the shade.
class zfsAreaRecord : public zfsTextRectRecord {
public:
    using zfsTextRectRecord::zfsTextRectRecord;

    uint16_t TypeCode() const override { return 2004; }
    size_t Size() const override { return zfsTextRectRecord::Size() + 2; }
    uint8_t GetInsets() const { return m_insets; }
    uint8_t GetShade() const { return m_shade; }

protected:
    void Read(ByteReader& reader) override;

private:
    uint8_t m_insets = 0;
    uint8_t m_shade = 0;
};

// The number of a zfsBlock9110Record, from 0.
class zfsSectionWordRecord : public zccShortRecord {
public:
    uint16_t TypeCode() const override { return 2007; }
};

// Some rows of a table line: the rectangle of them all; the gap between two rows (value); u16 line, first row and last
// row; a flags byte; the section. The boxes of the line's fields count from the corner of their row.
class zfsBlock9110Record : public zfsTextRectRecord {
public:
    static constexpr uint8_t kStacked = 0x01;   // else side by side
    static constexpr uint8_t kContinued = 0x02; // a window on a table that goes on over further pages

    using zfsTextRectRecord::zfsTextRectRecord;

    uint16_t TypeCode() const override { return 2008; }
    size_t Size() const override { return 5 * size_t{GetWidth()} + 8; }
    int16_t GetGap() const { return m_gap; }
    uint16_t GetLine() const { return m_line; }
    uint16_t GetFirstRow() const { return m_firstRow; }
    uint16_t GetLastRow() const { return m_lastRow; }
    bool IsStacked() const { return (m_flags & kStacked) != 0; }
    bool IsContinued() const { return (m_flags & kContinued) != 0; }
    uint8_t GetSection() const { return m_section; }

    // A record shows its rows first to last, continued or not; a continued table moves them by its row offset.
    int GetShownRows() const { return std::max(m_lastRow - m_firstRow + 1, 0); }
    // The rows of the whole table: of a continued one all the rows of its line, which run on over further pages; of any
    // other the rows that this record shows.
    int GetTableRows(uint16_t rowsOfLine) const { return IsContinued() ? rowsOfLine : GetShownRows(); }
    // Nothing for a row that this record does not place. The offset applies to a continued table only.
    std::optional<zfsGridRect> PlaceCell(const zccBoxRecord& box, uint16_t row, uint16_t rowOffset = 0) const;

protected:
    void Read(ByteReader& reader) override;

private:
    int16_t m_gap = 0;
    uint16_t m_line = 0;
    uint16_t m_firstRow = 0;
    uint16_t m_lastRow = 0;
    uint8_t m_flags = 0;
    uint8_t m_section = 0;
};

// What continuation pages repeat of a table: the rectangle of its first row, the height of the heading above that
// (value), and the u16 line.
class zfsBlock9135Record : public zfsTextRectRecord {
public:
    using zfsTextRectRecord::zfsTextRectRecord;

    uint16_t TypeCode() const override { return 2015; }
    size_t Size() const override { return 5 * size_t{GetWidth()} + 2; }
    int16_t GetHeadingHeight() const { return m_headingHeight; }
    uint16_t GetLine() const { return m_line; }

protected:
    void Read(ByteReader& reader) override;

private:
    int16_t m_headingHeight = 0;
    uint16_t m_line = 0;
};

enum class zfsTextAlignment : uint8_t { Left = 0, Right = 1, Centred = 2, Justified = 3 };
enum class zfsTextFill : uint8_t { None = 0, Dots = 1, DotsAndMark = 2 };

// Characters of one font.
struct zfsTextRun {
    uint8_t font = 0;
    std::string_view text;

    bool operator==(const zfsTextRun&) const = default;
};

//     +0  the font of the first part
//     +1  bits 7-6 alignment, bits 5-4 fill, bit 3 the text is a single part
//     +2  the shade; not a font, since every part brings its own and the device needs a colour as well
//     +3  the length, or 0 and a u16 length; then the text
//
// A zero byte ends a part, and the byte after it is the font of the next.
class zfsLayoutTextRecord : public zfdVarRecord {
public:
    static constexpr int kAlignmentShift = 6;
    static constexpr int kFillShift = 4;
    static constexpr uint8_t kSinglePart = 0x08;

    uint16_t TypeCode() const override { return 2010; }
    uint8_t GetFont() const { return m_font; }
    zfsTextAlignment GetAlignment() const { return static_cast<zfsTextAlignment>(m_format >> kAlignmentShift); }
    zfsTextFill GetFill() const { return static_cast<zfsTextFill>(m_format >> kFillShift & 3); }
    bool IsSinglePart() const { return (m_format & kSinglePart) != 0; }
    uint8_t GetShade() const { return m_shade; }

    std::vector<zfsTextRun> GetParts() const;
    // False after the last part.
    bool NextPart(zfsTextRun& part) { return TakePart(m_next, part); }

protected:
    void Read(ByteReader& reader) override;

private:
    bool TakePart(size_t& position, zfsTextRun& part) const;

    uint8_t m_font = 0;
    uint8_t m_format = 0;
    uint8_t m_shade = 0;
    std::string_view m_text;
    size_t m_next = 0;
};

// u16 height in rows, u16 condition.
class zfsBlock9125Entry : public zfdFixedRecord {
public:
    static constexpr uint16_t kAlways = 0;
    static constexpr uint16_t kCollapsible = 1; // a section of any other condition is never shown

    uint16_t TypeCode() const override { return 2012; }
    size_t Size() const override { return 4; }
    uint16_t GetHeight() const { return m_height; }
    uint16_t GetCondition() const { return m_condition; }
    bool IsShown(bool showCollapsible) const {
        return m_condition == kAlways || (m_condition == kCollapsible && showCollapsible);
    }

protected:
    void Read(ByteReader& reader) override;

private:
    uint16_t m_height = 0;
    uint16_t m_condition = kAlways;
};

// A printed page, seven u16: its kind with the landscape bit, height, width, and the left, top, right and bottom
// margin.
class zfsBlock9125PageRecord : public zfdFixedRecord {
public:
    static constexpr uint16_t kLandscape = 0x4000;

    uint16_t TypeCode() const override { return 2013; }
    size_t Size() const override { return sizeof(m_words); }
    bool IsLandscape() const { return (m_words[0] & kLandscape) != 0; }
    // 0 centres the page on the paper; every other kind keeps its left margin.
    uint16_t GetKind() const { return m_words[0] & ~kLandscape; }
    uint16_t GetHeight() const { return m_words[1]; }
    uint16_t GetWidth() const { return m_words[2]; }
    uint16_t GetLeft() const { return m_words[3]; }
    uint16_t GetTop() const { return m_words[4]; }
    uint16_t GetRight() const { return m_words[5]; }
    uint16_t GetBottom() const { return m_words[6]; }

protected:
    void Read(ByteReader& reader) override;

private:
    uint16_t m_words[7] = {};
};
