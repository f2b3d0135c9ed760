#pragma once

// Binds one form to one output device in the layout of its paper form, read from the layout blocks of its definition
// (formdefs/zfsLayoutBlocks.h; formdefs/README.md says how the blocks are read). It answers where fields and tables
// lie, which field is under a point, and paints what lies in a rectangle.
//
// Sections are laid out top to bottom; a hidden one (a worksheet part while the form set folds them away, or a kind
// other than 0 and 1) takes no room, so every section offset is the sum of the heights of the shown sections before
// it. One table line at a time is "current": the one whose row the user edits. A continued table shows its rows moved
// by the row offset of that line, and only while it is current.
//
// Painting keeps no state beyond one call; the blocks are loaded by each painter and released before it returns.

#include "formdefs/zfdTables.h"
#include "formdefs/zfsLayoutBlocks.h"
#include "formview/zweOutputDevice.h"
#include "returndata/zfsValueCell.h"

#include <functional>
#include <optional>
#include <string>

class zfsForm;
class zfdFormDef;

// Device rectangles of the table operations, in this order.
struct zweDeviceRect {
    int16_t top = 0;
    int16_t left = 0;
    int16_t bottom = 0;
    int16_t right = 0;

    bool operator==(const zweDeviceRect&) const = default;
};

// The clip rectangle of one paint, in form units.
struct zweClipRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The sections and their records of one paint.
struct zwePaintBlocks;

class zweFormLayout : public zccEngineObject {
public:
    using FieldRectCallback =
        std::function<zccStatus(uint16_t field, uint16_t row, int left, int top, int right, int bottom)>;

    zweFormLayout(zccStatus& status, zfsForm* form, bool preferPrint);
    explicit zweFormLayout(zccStatus& status);
    ~zweFormLayout() override = default;

    virtual bool IsPrinting() const { return false; }

    // Answers the form attached before.
    zfsForm* AttachForm(zccStatus& status, zfsForm* form, bool preferPrint, bool screenOnly = false);
    zweOutputDevice* SetDevice(zccStatus& status, zweOutputDevice* device);
    zfsForm* GetForm() const { return m_form; }
    const zfdFormDef* GetFormDef() const { return m_definition; }
    zweOutputDevice* GetDevice() const { return m_device; }
    uint16_t GetVariant() const { return m_variant; }
    uint16_t GetValueWidth() const { return m_valueWidth; }
    zccStatus GetShowCollapsible(bool& value) const;

    zccStatus SetCurrentRow(uint16_t line, bool on);
    bool IsCurrentRowTable(uint16_t line) const { return m_currentLine >= 0 && m_currentLine == line; }
    zccStatus SetRowOffset(uint16_t line, uint16_t offset);
    zccStatus GetRowOffset(uint16_t line, uint16_t& offset) const;

    zccStatus GetFormExtent(int& width, int& height) const;
    zccStatus HitTest(int x, int y, uint16_t& field, uint16_t& row) const;
    // Right and bottom are the last pixels inside.
    zccStatus EnumFieldRects(const FieldRectCallback& callback) const;
    zccStatus GetSectionOffset(size_t section, int& offset, bool& shown) const;
    zccStatus MapFormRect(int x, int y, int width, int height, zweDeviceRect& rect) const;
    zccStatus FindTableRecord(uint16_t line, zfsBlock9110Record& record) const;
    zccStatus FindContinuationRecord(uint16_t line, zfsBlock9135Record& record) const;
    zccStatus GetTableRowCount(uint16_t line, uint16_t& count) const;
    zccStatus GetRowSize(uint16_t line, int& width, int& height) const;
    zccStatus GetTableHeadingRect(uint16_t line, zweDeviceRect& rect) const;
    zccStatus GetTableRect(uint16_t line, zweDeviceRect& rect) const;
    zccStatus GetRowRect(uint16_t line, uint16_t row, zweDeviceRect& rect) const;

    // The rectangle is in device units. A changed-values pass paints field boxes and table cells alone.
    zccStatus PaintArea(int left, int top, int right, int bottom, bool changedOnly, bool drawButtons);
    zccStatus PaintSection(const zweClipRect& clip, const zfsLayoutSection& section, int offset,
                           zweOutputDevice& device, bool screen);
    zccStatus PaintFields(const zweClipRect& clip, const zfsLayoutSection& section, int offset, zweOutputDevice& device,
                          bool screen, bool drawButtons);
    zccStatus PaintShades(const zfsLayoutSection& section, int offset, zweOutputDevice& device);
    zccStatus PaintPictures(const zfsLayoutSection& section, int offset, zweOutputDevice& device);
    zccStatus PaintTexts(const zfsLayoutSection& section, int offset, zweOutputDevice& device);
    zccStatus PaintFieldBoxes(const zfsLayoutSection& section, int offset, zweOutputDevice& device, bool screen,
                              bool drawButtons);
    zccStatus PaintTables(const zfsLayoutSection& section, int offset, zweOutputDevice& device, bool screen,
                          bool drawButtons);
    zccStatus PaintLines(const zfsLayoutSection& section, zfsSectionPart part, int offset, zweOutputDevice& device);
    zccStatus PaintMarks(const zfsLayoutSection&, int, zweOutputDevice&) { return kStatusOk; }

    bool Intersects(int x, int y, int width, int height) const;
    static bool IsTypeDrawn(bool inTable, bool drawButtons, uint8_t type);
    void SetClip(const zweClipRect& clip) { m_clip = clip; }

    // None when no row of the range has a value.
    zfsValuePtr SumFieldRows(uint16_t field, uint16_t firstRow, uint16_t lastRow) const;
    zccStatus LineHasSummableField(uint16_t line, bool& flag) const;
    zccStatus GetCarryLabel(uint16_t line, std::string& text, uint16_t& font) const;
    zccStatus GetContinuationName(uint16_t line, std::string& text) const;
    zccStatus GetLineTitle(uint16_t line, std::string& text) const;
    zccStatus DrawLabel(std::string_view text, int x, int y, uint16_t font, zfsTextAlignment alignment, int width,
                        bool pass);
    zccStatus DrawRule(int x, int y, int length, uint16_t widthCode, bool dashed);

protected:
    // Where a field lies in form units, in its section, and the section; for a continued table the line whose row
    // offset moved it.
    struct Placed {
        zfsGridRect rect;
        size_t section = 0;
        std::optional<uint16_t> continuedLine;
    };
    zccStatus PlaceField(uint16_t field, uint16_t row, Placed& placed) const;
    // A field box, or a cell of a table, in form units from the top of the form.
    struct FieldPlace {
        uint16_t field = 0;
        uint16_t row = 0; // as the form counts it; 0 outside tables
        zfsGridRect rect;
        bool onLine = false; // a box of a field that belongs to a table line
    };
    using SectionFilter = std::function<bool(int top, int height)>;
    using FieldPlaceVisitor = std::function<bool(const FieldPlace&)>;
    // The field boxes, then the table cells, of each shown section that the filter takes (its top and height in form
    // units), in the order they are painted, while the visitor answers true. Boxes without area are left out.
    zccStatus WalkFieldPlaces(const SectionFilter& wanted, const FieldPlaceVisitor& visit) const;
    zccStatus PlaceRecord(const zfsGridRect& rect, size_t section, zweDeviceRect& out) const;
    // The text of a field's cell as painted, and its flags.
    void FieldText(uint16_t field, uint16_t row, const zfdFieldRecord& record, bool screen, bool inTable,
                   std::optional<std::string>& text, uint16_t& cellFlags, uint8_t& valueFlags) const;
    void CutToMaximumLength(uint16_t field, std::optional<std::string>& text) const;
    zccStatus DrawField(zweOutputDevice& device, const zfsGridRect& cells, const zccBoxRecord& box,
                        const zfdFieldRecord& record, const std::optional<std::string>& text, uint16_t cellFlags,
                        uint8_t valueFlags, bool screen);

    zfsForm* m_form = nullptr;
    const zfdFormDef* m_definition = nullptr;
    zweOutputDevice* m_device = nullptr;
    uint16_t m_valueWidth = 1;
    int16_t m_unitsX = 1;
    int16_t m_unitsY = 1;
    int m_pageWidth = 0;
    bool m_noInset = false;
    uint16_t m_variant = zfsLayoutVariant::kScreen;
    int32_t m_currentLine = -1;
    uint16_t m_rowOffset = 0;
    zweClipRect m_clip;
    int m_clipThickness = 1;
};
