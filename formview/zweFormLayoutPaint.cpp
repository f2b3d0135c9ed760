// Painting of zweFormLayout: a section's items in a fixed order, field boxes with their values, and tables with the
// carry row of a continued table, which shows the sum of the rows that follow on further pages.

#include "formview/zweFormLayout.h"

#include "calc/operators.h"
#include "formdefs/zccTextListHandle.h"
#include "formdefs/zfdFieldBlocks.h"
#include "formdefs/zfdFormDef.h"
#include "formdefs/zfdFormSetDef.h"
#include "formview/formviewconstants.h"
#include "formview/zweFormUnitDevice.h"
#include "returndata/zfsFieldCell.h"
#include "returndata/zfsFieldType.h"
#include "returndata/zfsForm.h"
#include "returndata/zfsFormSet.h"

#include <algorithm>
#include <climits>

namespace {

// Item numbers in the start-form text list from which GetCarryLabel takes the carry row's label,
// one for the screen and one for printing. A %s marker is replaced in the printing item alone.
constexpr uint16_t kCarryLabelScreenItem = 4;
constexpr uint16_t kCarryLabelPrintItem = 5;
// The gap between the table's left edge and its first summed column must exceed this for a label
// to be drawn: a gap of 4 leaves it out, 5 draws it.
constexpr int kMinCarryLabelWidth = 4;
constexpr int kLabelRightEdgeNarrow = 72;
constexpr int kLabelRightEdgeWide = 300;

// Keeps the first real failure and the strongest text notice.
class StatusCollector {
public:
    // The two text notices are kept as flags and do not count as failures, so a text that had to
    // shrink does not stop PaintArea. Among real failures the first one stays, because later ones
    // find m_failure already set.
    void Add(zccStatus status) {
        if (status == kStatusTextTooWide)
            m_sawTooWide = true;
        else if (status == kStatusTextShrunk)
            m_sawShrunk = true;
        else if (status != kStatusOk && m_failure == kStatusOk)
            m_failure = status;
    }
    bool Failed() const { return m_failure != kStatusOk; }
    zccStatus Result() const {
        // Severity decides here, not the order of arrival: a failure hides both notices, and too
        // wide hides shrunk. The bare test of m_failure relies on kStatusOk being zero.
        return m_failure ? m_failure : m_sawTooWide ? kStatusTextTooWide : m_sawShrunk ? kStatusTextShrunk : kStatusOk;
    }

private:
    zccStatus m_failure = kStatusOk;
    bool m_sawTooWide = false;
    bool m_sawShrunk = false;
};

// Holds the form's cells and definition for one painter.
class FormLock {
public:
    // The definition is locked after the cells, and not at all if the cells could not be locked.
    // When just the second lock fails, GetStatus reports that and the destructor still releases
    // the cells, so a caller can simply return on a bad status.
    explicit FormLock(zfsForm& form) : m_form(form) {
        m_status = form.LockCells();
        m_cellsLocked = m_status == kStatusOk;
        if (m_cellsLocked)
            m_status = form.LockDefinition();
        m_definitionLocked = m_cellsLocked && m_status == kStatusOk;
    }
    // A copy would release the same locks a second time when it is destroyed.
    FormLock(const FormLock&) = delete;
    FormLock& operator=(const FormLock&) = delete;
    // Locks are released in the reverse order of taking them, and each flag makes sure that a lock
    // which was not obtained is not released.
    ~FormLock() {
        if (m_definitionLocked)
            m_form.UnlockDefinition();
        if (m_cellsLocked)
            m_form.UnlockCells();
    }
    zccStatus GetStatus() const { return m_status; }

private:
    zfsForm& m_form;
    zccStatus m_status = kStatusOk;
    bool m_cellsLocked = false;
    bool m_definitionLocked = false;
};

} // namespace

bool zweFormLayout::Intersects(int x, int y, int width, int height) const {
    // Touching edges count as an overlap. With a clip that starts at 10, a box at x 5 with width 5
    // ends at 10 and is kept, while one of width 4 is dropped. Boxes without width or height can
    // still be hit.
    return !(m_clip.right < x || x + width < m_clip.left || m_clip.bottom < y || y + height < m_clip.top);
}

// The painters ask this before they fetch a field's text, so a type that is left out costs no
// formatting or summing.
bool zweFormLayout::IsTypeDrawn(bool inTable, bool drawButtons, uint8_t type) {
    if (type == kTypeOneChoiceGroup || type == kTypeMultiChoiceGroup)
        return !inTable;
    if (type == kTypeButton)
        return drawButtons;
    return true;
}

// Takes the area in device coordinates and walks the sections from the top, adding up their
// heights in form units. Entry i of the header block tells whether section i is shown and how high
// it is, and record i of the other block holds its contents. With changedOnly, just field boxes
// and tables are repainted, not shades, pictures, texts, lines or marks.
zccStatus zweFormLayout::PaintArea(int left, int top, int right, int bottom, bool changedOnly, bool drawButtons) {
    bool showCollapsible = false;
    if (!m_definition || GetShowCollapsible(showCollapsible) != kStatusOk || !m_device)
        return kStatusItemMissing;
    int clipLeft = 0;
    int clipTop = 0;
    int clipRight = 0;
    int clipBottom = 0;
    m_device->UnmapPoint(left, top, clipLeft, clipTop);
    m_device->UnmapPoint(right, bottom, clipRight, clipBottom);
    // The clip is one form unit larger on each side than the converted area, so an item that ends
    // one unit outside it is still painted.
    const zweClipRect clip{clipLeft - 1, clipTop - 1, clipRight + 1, clipBottom + 1};
    m_clip = clip;
    m_clipThickness = 1;

    zccStatus status = kStatusOk;
    zfsBlock9125View header(status, m_definition, m_variant);
    zfdFixedRecordArray entries;
    if (status == kStatusOk)
        status = header.Load();
    if (status == kStatusOk)
        status = header.CopyEntriesTo(entries);
    zfsBlock9120View records(m_definition, m_variant);
    if (status == kStatusOk)
        status = records.Load();
    if (status != kStatusOk)
        return status;
    StatusCollector result;
    int offset = 0;
    zfsBlock9125Entry entry;
    for (size_t i = 0; i < entries.GetCount(); ++i) {
        entries.ReadRecord(i, entry);
        // A hidden section is skipped before offset grows, so the sections below it move up and
        // leave no gap.
        if (!entry.IsShown(showCollapsible))
            continue;
        const int sectionBottom = m_device->MapY(offset + entry.GetHeight());
        // A section that ends above the area is not painted, but its height is still added to
        // offset below. Otherwise the later sections would land too high.
        if (top < sectionBottom) {
            zfsLayoutSection section(m_valueWidth);
            zccStatus painted = records.GetRecord(i, section);
            if (painted == kStatusOk) {
                painted = changedOnly ? PaintFields(clip, section, offset, *m_device, true, drawButtons)
                                      : PaintSection(clip, section, offset, *m_device, true);
            }
            result.Add(painted);
            if (result.Failed())
                break;
        }
        // Sections follow each other downwards, so nothing after this one can reach the area. If
        // MapY left units as they are, heights 20, 30 and 40 with a bottom of 45 would stop after
        // the second section, since 45 < 50.
        if (bottom < sectionBottom)
            break;
        offset += entry.GetHeight();
    }
    return result.Result();
}

// Every pass runs even if an earlier one fails, so a picture that cannot be loaded does not cost
// the section its texts or lines. The calls run from back to front: shades come first, and lines
// and marks are drawn over the fields.
zccStatus zweFormLayout::PaintSection(const zweClipRect& clip, const zfsLayoutSection& section, int offset,
                                      zweOutputDevice& device, bool screen) {
    m_clip = clip;
    const zccStatus shades = PaintShades(section, offset, device);
    const zccStatus pictures = PaintPictures(section, offset, device);
    const zccStatus texts = PaintTexts(section, offset, device);
    const zccStatus fields = PaintFields(clip, section, offset, device, screen, true);
    const zccStatus lines[] = {PaintLines(section, zfsSectionPart::VerticalEdgeLines, offset, device),
                               PaintLines(section, zfsSectionPart::HorizontalEdgeLines, offset, device),
                               PaintLines(section, zfsSectionPart::VerticalMidLines, offset, device),
                               PaintLines(section, zfsSectionPart::HorizontalMidLines, offset, device)};
    const zccStatus marks = PaintMarks(section, offset, device);
    // This list sets which failure is reported when several passes fail. It differs from the
    // painting order: pictures are painted second but reported last.
    for (const zccStatus status : {shades, lines[0], lines[1], lines[2], lines[3], marks, texts, fields, pictures}) {
        if (status != kStatusOk)
            return status;
    }
    return kStatusOk;
}

// Tables are painted even if the field boxes failed, and the boxes' failure is then the one
// returned. The clip is stored here as well because PaintArea calls this directly, and the
// painters below read it through Intersects.
zccStatus zweFormLayout::PaintFields(const zweClipRect& clip, const zfsLayoutSection& section, int offset,
                                     zweOutputDevice& device, bool screen, bool drawButtons) {
    m_clip = clip;
    const zccStatus boxes = PaintFieldBoxes(section, offset, device, screen, drawButtons);
    const zccStatus tables = PaintTables(section, offset, device, screen, drawButtons);
    return boxes != kStatusOk ? boxes : tables;
}

zccStatus zweFormLayout::PaintShades(const zfsLayoutSection& section, int offset, zweOutputDevice& device) {
    zweFormUnitDevice grid(device);
    zfdFixedRecordArray areas;
    section.VisitPart(areas, zfsSectionPart::Areas);
    for (zfsAreaRecord area(m_valueWidth); areas.Next(area);) {
        zfsGridRect rect = area.GetRect();
        // Stored positions count from the top of the section. The offset has to be added before
        // the clip test, which works with positions in the whole form.
        rect.y += offset;
        if (Intersects(rect.x, rect.y, rect.width, rect.height))
            DrawArea(grid, rect, area.GetShade());
    }
    return kStatusOk;
}

zccStatus zweFormLayout::PaintPictures(const zfsLayoutSection& section, int offset, zweOutputDevice& device) {
    zfdFixedRecordArray places;
    section.VisitPart(places, zfsSectionPart::Pictures);
    // The picture block is loaded just for sections that place a picture, so a section without
    // pictures paints even if that block cannot be loaded.
    if (places.GetCount() == 0)
        return kStatusOk;
    zfsBlock9100View pictures(m_definition, m_variant);
    if (const zccStatus status = pictures.Load())
        return status;
    zweFormUnitDevice grid(device);
    for (zfsPicturePlacement place(m_valueWidth); places.Next(place);) {
        zfsPictureRecord picture;
        if (const zccStatus status = pictures.GetRecord(place.GetPicture(), picture))
            return status;
        if (!Intersects(place.GetX(), place.GetY() + offset, picture.GetPixelWidth(), picture.GetPixelHeight()))
            continue;
        // A text notice lets the remaining pictures go on, while any other status ends the pass.
        if (const zccStatus status = DrawPicture(grid, place.GetX(), place.GetY() + offset, picture);
            status != kStatusOk && !IsTextNotice(status))
            return status;
    }
    return kStatusOk;
}

zccStatus zweFormLayout::PaintTexts(const zfsLayoutSection& section, int offset, zweOutputDevice& device) {
    zweFormUnitDevice grid(device);
    zfsLayoutTextCursor cursor(m_definition, m_valueWidth, m_variant);
    const zccStatus first = cursor.Start(section.Part(zfsSectionPart::Texts));
    if (first != kStatusOk)
        return first;
    zfsTextRectRecord rect(m_valueWidth);
    zfsLayoutTextRecord text;
    zccStatus status = kStatusOk;
    while (cursor.Next(rect, text)) {
        zfsGridRect cells = rect.GetRect();
        cells.y += offset;
        if (!Intersects(cells.x, cells.y, cells.width, cells.height))
            continue;
        const std::vector<zfsTextRun> runs = text.GetParts();
        // Checked after the clip test, so a text with too many runs goes unreported as long as it
        // lies outside the clip. Texts drawn before it stay on the device.
        if (runs.size() > kMaxTextRuns)
            return kStatusTooManyRuns;
        const zccStatus drawn =
            DrawText(grid, cells, {runs, text.GetAlignment(), text.GetFill(), !m_noInset, true, text.GetShade()});
        if (drawn != kStatusOk && !IsTextNotice(drawn)) {
            status = drawn;
            break;
        }
    }
    // A later group of another text block only ends the texts; a text that lies outside its block is damage.
    if (status == kStatusOk && cursor.GetStatus() == kStatusNoDataToAttach)
        status = kStatusNoDataToAttach;
    return status;
}

zccStatus zweFormLayout::PaintLines(const zfsLayoutSection& section, zfsSectionPart part, int offset,
                                    zweOutputDevice& device) {
    zweFormUnitDevice grid(device);
    zfdFixedRecordArray lines;
    section.VisitPart(lines, part);
    // A line record has one length, and the part tells whether it runs down or across. The clip
    // test uses m_clipThickness for the other dimension.
    const bool vertical = part == zfsSectionPart::VerticalEdgeLines || part == zfsSectionPart::VerticalMidLines;
    using Draw = zccStatus (*)(zfsGridDevice&, zfsGridLine);
    Draw draw = nullptr;
    switch (part) {
    case zfsSectionPart::VerticalEdgeLines:
        draw = DrawVerticalLineEdge;
        break;
    case zfsSectionPart::HorizontalEdgeLines:
        draw = DrawHorizontalLineEdge;
        break;
    case zfsSectionPart::VerticalMidLines:
        draw = DrawVerticalLineMid;
        break;
    default:
        draw = DrawHorizontalLineMid;
        break;
    }
    for (zfsLineRecord record(m_valueWidth); lines.Next(record);) {
        zfsGridLine line = record.GetLine();
        line.y += offset;
        const bool visible = vertical ? Intersects(line.x, line.y, m_clipThickness, line.length)
                                      : Intersects(line.x, line.y, line.length, m_clipThickness);
        if (visible)
            draw(grid, line);
    }
    return kStatusOk;
}

// The outputs are cleared first because the callers reuse the same variables from field to field.
// Without this, a field that has no cell would show the text and flags of the one before it.
void zweFormLayout::FieldText(uint16_t field, uint16_t row, const zfdFieldRecord& record, bool screen, bool inTable,
                              std::optional<std::string>& text, uint16_t& cellFlags, uint8_t& valueFlags) const {
    text.reset();
    cellFlags = 0;
    valueFlags = 0;
    const zfsFieldCell* cell = m_form->FindCell(field, row);
    if (cell) {
        cellFlags = cell->GetFlags();
        valueFlags = cell->GetValue().GetFlags();
        if (cell->HasValue()) {
            zccString formatted;
            if (FormatFieldValue(formatted, kFormatDisplay, *cell, *m_form) == kStatusOk)
                text = std::string(formatted.CStr());
        }
    }
    // Printing fills in a zero for fields that ask for it. Outside tables any missing text becomes
    // "0". In a table this happens just where no cell exists, so a cell that exists without a
    // value stays blank.
    if (IsPrinting() && record.Has(zfdFieldRecord::kPrintZero) && !text && (!inTable || !cell))
        text = "0";
    if (!screen && record.type == kTypeText)
        CutToMaximumLength(field, text);
}

// The text stays as it is when the limits cannot be loaded, the field has no record, or the record
// has no number. With a limit of 5, "Johnson" becomes "Johns" and a text of five bytes or fewer is
// unchanged.
void zweFormLayout::CutToMaximumLength(uint16_t field, std::optional<std::string>& text) const {
    if (!text)
        return;
    zfsBlock2160View limits(m_definition);
    zfsBlock2160Record record;
    if (limits.Load() != kStatusOk || limits.GetRecord(field, record) != kStatusOk)
        return;
    if (const auto length = record.GetOptionalNumber(); length && *length < text->size())
        text->resize(*length);
}

zccStatus zweFormLayout::DrawField(zweOutputDevice& device, const zfsGridRect& cells, const zccBoxRecord& box,
                                   const zfdFieldRecord& record, const std::optional<std::string>& text,
                                   uint16_t cellFlags, uint8_t valueFlags, bool screen) {
    zweFormUnitDevice grid(device);
    const uint16_t font = box.GetFont().GetNumber();
    // Tested before the number is narrowed to eight bits below. An unknown font is refused here,
    // whereas DrawLabel caps it.
    if (font >= kFontCount)
        return kStatusDeviceFailed;
    // The field gets a view of the caller's string, not a copy, so that string has to live until
    // the drawing call returns. A missing text is passed on as nullopt and stays distinct from an
    // empty one.
    zfsGridField field{box.Flag0(),
                       static_cast<uint8_t>(font),
                       record.type,
                       cellFlags,
                       valueFlags,
                       static_cast<zfsTextAlignment>(FieldTypeClass(record.type)),
                       text ? std::optional<std::string_view>(*text) : std::nullopt,
                       screen};
    // The leading :: picks the free function; without it the name would resolve to this member.
    return ::DrawField(grid, cells, field);
}

zccStatus zweFormLayout::PaintFieldBoxes(const zfsLayoutSection& section, int offset, zweOutputDevice& device,
                                         bool screen, bool drawButtons) {
    if (!m_form || !m_definition)
        return kStatusItemMissing;
    // Held until the method returns, because the field records and cells are read while the boxes
    // are drawn.
    const FormLock lock(*m_form);
    if (lock.GetStatus() != kStatusOk)
        return lock.GetStatus();
    zccBoxListHandle boxes(m_definition, m_variant);
    if (const zccStatus status = boxes.Load())
        return status;
    zfdFixedRecordArray numbers;
    section.VisitPart(numbers, zfsSectionPart::Fields);
    zccBoxRecord box(m_valueWidth);
    std::optional<std::string> text;
    for (zccShortRecord number; numbers.Next(number);) {
        const uint16_t field = number.GetValue();
        if (const zccStatus status = boxes.GetBox(field, box))
            return status;
        const zfsGridRect cells{box.GetX(), box.GetY() + offset, box.GetBoxWidth(), box.GetBoxHeight()};
        // The clip test comes before the record lookup and the formatting, so a field outside the
        // area costs no more than finding its box.
        if (!Intersects(cells.x, cells.y, cells.width, cells.height))
            continue;
        const zfdFieldRecord* record = m_definition->GetFieldRecord(field);
        if (!record)
            return kStatusFieldNotInLayout;
        if (!IsTypeDrawn(false, drawButtons, record->type))
            continue;
        uint16_t cellFlags = 0;
        uint8_t valueFlags = 0;
        FieldText(field, 0, *record, screen, false, text, cellFlags, valueFlags);
        const zccStatus status = DrawField(device, cells, box, *record, text, cellFlags, valueFlags, screen);
        if (status != kStatusOk && !IsTextNotice(status))
            return status;
    }
    return kStatusOk;
}

// Works through each table column by column and, within a column, row by row. The carry label
// comes after all columns, because its width depends on the leftmost summed column, which is not
// known earlier.
zccStatus zweFormLayout::PaintTables(const zfsLayoutSection& section, int offset, zweOutputDevice& device, bool screen,
                                     bool drawButtons) {
    if (!m_form || !m_definition)
        return kStatusItemMissing;
    zfdFixedRecordArray numbers;
    section.VisitPart(numbers, zfsSectionPart::Tables);
    // Returning here keeps a section without tables from locking the form and loading two blocks
    // for nothing.
    if (numbers.GetCount() == 0)
        return kStatusOk;
    const FormLock lock(*m_form);
    if (lock.GetStatus() != kStatusOk)
        return lock.GetStatus();
    zfsBlock9110View tables(m_definition, m_variant);
    zccBoxListHandle boxes(m_definition, m_variant);
    for (zccResourceHandle* block : std::initializer_list<zccResourceHandle*>{&tables, &boxes}) {
        if (const zccStatus status = block->Load())
            return status;
    }
    zfsBlock9110Record table(m_valueWidth);
    zccBoxRecord box(m_valueWidth);
    std::optional<std::string> text;
    for (zfsSectionWordRecord number; numbers.Next(number);) {
        if (const zccStatus status = tables.GetRecord(number.GetValue(), table))
            return status;
        const zfsGridRect& area = table.GetRect();
        if (!Intersects(area.x, area.y + offset, area.width, area.height))
            continue;
        const uint16_t lineNumber = table.GetLine();
        const zfdLineRecord* line = m_definition->GetLineRecord(lineNumber);
        if (!line)
            return kStatusNoTableRecord;
        int first = table.GetFirstRow();
        int last = table.GetLastRow();
        std::optional<int> carryRow;
        uint16_t used = 0;
        uint16_t rowOffset = 0;
        // The stored rows are those of the table's first part, and the row offset shifts them for
        // later parts: rows 1 to 10 with an offset of 9 become 10 to 19.
        if (table.IsContinued()) {
            GetRowOffset(lineNumber, rowOffset);
            first += rowOffset;
            last += rowOffset;
            // A table for which IsCurrentRowTable holds gets no carry row. carryRow then stays
            // empty, which also skips the label step after the columns.
            if (!IsCurrentRowTable(lineNumber)) {
                zccStatus status = kStatusOk;
                used = m_form->GetRowCount(status, lineNumber);
                if (last - first + 1 < used)
                    carryRow = last;
            }
        }
        int carryTop = INT_MAX;
        int carryHeight = 0;
        int carryLeft = INT_MAX;
        // The test for 0 covers a line without fields. It also ends the loop if lastField is
        // 65535, where the increment wraps to 0.
        for (uint16_t field = line->firstField; field != 0 && field <= line->lastField; ++field) {
            if (const zccStatus status = boxes.GetBox(field, box))
                return status;
            const zfdFieldRecord* record = m_definition->GetFieldRecord(field);
            if (!record)
                return kStatusFieldNotInLayout;
            // LineHasSummableField uses the same two conditions. Change both together, or its
            // answer will no longer match the sums painted here.
            const bool summable = record->Has(zfdFieldRecord::kSummable) && record->type > kTypeCheckMark;
            for (int row = first; row <= last; ++row) {
                const auto cell = table.PlaceCell(box, static_cast<uint16_t>(row), rowOffset);
                if (box.GetBoxWidth() <= 0 || !cell)
                    continue;
                const zfsGridRect cells{cell->x, cell->y + offset, cell->width, cell->height};
                const bool visible = Intersects(cells.x, cells.y, cells.width, cells.height);
                const bool isCarry = carryRow && row == *carryRow;
                // Cells of the carry row go on even when they lie outside the clip, since the
                // label is placed by their positions. If they were skipped, repainting a small
                // area could put the label in the wrong place.
                if ((!visible && !isCarry) || !IsTypeDrawn(true, drawButtons, record->type))
                    continue;
                uint16_t cellFlags = 0;
                uint8_t valueFlags = 0;
                if (isCarry) {
                    if (cells.y < carryTop) {
                        carryTop = cells.y;
                        carryHeight = cells.height;
                    }
                    // A column that is not summed stays blank in the carry row, as text would
                    // otherwise still hold the value of the cell drawn before.
                    text.reset();
                    if (summable) {
                        carryLeft = std::min(carryLeft, cells.x);
                        // Adding up the rows is left out for a cell that will not be drawn; its
                        // position has already been taken into account.
                        if (visible) {
                            // The sum begins with the carry row itself, because that row's own
                            // values are not shown here. With carry row 10 and 25 used rows, rows
                            // 10 to 25 are added.
                            const zfsValuePtr sum = SumFieldRows(field, static_cast<uint16_t>(row), used);
                            zccString formatted;
                            if (sum && sum->Format(formatted, kFormatDisplay) == kStatusOk)
                                text = std::string(formatted.CStr());
                        }
                    }
                    if (!screen && record->type == kTypeText)
                        CutToMaximumLength(field, text);
                } else {
                    FieldText(field, static_cast<uint16_t>(row), *record, screen, true, text, cellFlags, valueFlags);
                }
                if (!visible)
                    continue;
                const zccStatus status = DrawField(device, cells, box, *record, text, cellFlags, valueFlags, screen);
                if (status != kStatusOk && !IsTextNotice(status))
                    return status;
            }
        }
        // carryLeft is still INT_MAX if no summed column was placed. There is nothing to label
        // then, and the width computed from it below would be meaningless.
        if (!carryRow || carryLeft == INT_MAX)
            continue;
        std::string label;
        uint16_t font = 0;
        GetCarryLabel(lineNumber, label, font);
        if (label.empty() || carryLeft - area.x <= kMinCarryLabelWidth)
            continue;
        zweFormUnitDevice grid(device);
        const zfsTextRun run{static_cast<uint8_t>(font), label};
        const zccStatus status = ::DrawText(grid, {area.x, carryTop, carryLeft - area.x, carryHeight},
                                            {{&run, 1}, zfsTextAlignment::Left, zfsTextFill::None, true, screen, 0});
        if (status != kStatusOk && !IsTextNotice(status))
            return status;
    }
    return kStatusOk;
}

// Returns null when no row in the range has a value or when firstRow lies after lastRow.
// PaintTables then leaves the cell blank instead of showing a zero.
zfsValuePtr zweFormLayout::SumFieldRows(uint16_t field, uint16_t firstRow, uint16_t lastRow) const {
    zfsValuePtr sum;
    if (!m_form)
        return sum;
    // The counter is wider than the row numbers, because a 16-bit one would wrap to 0 after row
    // 65535 and the loop would not end.
    for (uint32_t row = firstRow; row <= lastRow; ++row) {
        zccStatus status = kStatusOk;
        const zfsValuePtr value = m_form->GetFieldValue(status, field, static_cast<uint16_t>(row));
        if (!value)
            continue;
        zccStatus added = kStatusOk;
        // The first value found goes through the one-operand form of Add to start the sum, and
        // later values are added to that result.
        sum = sum ? CalcArith(added, zCalcArithOp::Add, sum.get(), value.get())
                  : CalcArith(added, zCalcArithOp::Add, value.get());
    }
    return sum;
}

zccStatus zweFormLayout::LineHasSummableField(uint16_t line, bool& flag) const {
    if (!m_form || !m_definition)
        return kStatusItemMissing;
    const zfdTableLock lock(*m_definition);
    const zfdLineRecord* record = m_definition->GetLineRecord(line);
    if (!record)
        return kStatusNoTableRecord;
    // The flag is written just from here on, so after an error status the caller still has its old
    // value.
    flag = false;
    for (uint16_t field = record->firstField; field != 0 && field <= record->lastField; ++field) {
        const zfdFieldRecord* fieldRecord = m_definition->GetFieldRecord(field);
        flag |= fieldRecord && fieldRecord->Has(zfdFieldRecord::kSummable) && fieldRecord->type > kTypeCheckMark;
    }
    return kStatusOk;
}

// A label that cannot be read is not an error: the text comes back empty with kStatusOk.
// PaintTables relies on this, ignoring the status and testing the text.
zccStatus zweFormLayout::GetCarryLabel(uint16_t line, std::string& text, uint16_t& font) const {
    text.clear();
    if (!m_form || !m_definition || !m_form->GetFormSet() || !m_form->GetFormSet()->GetDefinition())
        return kStatusItemMissing;
    const bool printing = IsPrinting();
    font = printing ? (m_variant == zfsLayoutVariant::kPrint ? 1 : kPrintedCarryLabelFont) : kCarryLabelFont;
    zccTextListHandle list(m_form->GetFormSet()->GetDefinition(), zfdBlockType::kStartForm);
    zccString item;
    if (list.Load() != kStatusOk ||
        list.GetString(printing ? kCarryLabelPrintItem : kCarryLabelScreenItem, item) != kStatusOk)
        return kStatusOk;
    text = item.CStr();
    // The marker is two characters long and gives way to the table's name when printing, so "Sum
    // %s" with the name "A" becomes "Sum A".
    if (const size_t at = text.find("%s"); printing && at != std::string::npos) {
        std::string name;
        // Without a name the whole label is dropped, so that no raw %s is printed.
        if (GetContinuationName(line, name) != kStatusOk) {
            text.clear();
            return kStatusOk;
        }
        text.replace(at, 2, name);
    }
    return kStatusOk;
}

// Prefers the name stored for the line in the names block. If that is missing or empty, the key of
// the line record is used instead.
zccStatus zweFormLayout::GetContinuationName(uint16_t line, std::string& text) const {
    if (!m_form || !m_definition)
        return kStatusItemMissing;
    text.clear();
    zfdFieldBlock2101 names(m_definition);
    zccCountedText name;
    if (names.Load() == kStatusOk && names.FindByField(line, name) == kStatusOk)
        text = std::string(name.View());
    if (!text.empty())
        return kStatusOk;
    // The record is read under this lock, and its key is turned into the caller's own string
    // before the lock ends.
    const zfdTableLock lock(*m_definition);
    const zfdLineRecord* record = m_definition->GetLineRecord(line);
    if (!record)
        return kStatusNameNotFound;
    text = record->key.ToText();
    return kStatusOk;
}

zccStatus zweFormLayout::GetLineTitle(uint16_t line, std::string& text) const {
    if (!m_form || !m_definition)
        return kStatusItemMissing;
    text.clear();
    zfdFieldBlock4121 titles(m_definition);
    zccCountedText title;
    if (titles.Load() == kStatusOk && titles.FindByField(line, title) == kStatusOk)
        text = std::string(title.View());
    // The first %t is replaced by the copy title, for example "Part %t" with "B" gives "Part B".
    // If the copy title cannot be obtained, the marker stays in the text and the status is still
    // kStatusOk.
    if (const size_t at = text.find("%t"); at != std::string::npos) {
        zccStatus status = kStatusOk;
        const zccString copyTitle = m_form->GetCopyTitle(status);
        if (status == kStatusOk)
            text.replace(at, 2, copyTitle.CStr());
    }
    return kStatusOk;
}

// Font numbers are capped at the last entry of the table, not at 254: a larger one would name no font.
zccStatus zweFormLayout::DrawLabel(std::string_view text, int x, int y, uint16_t font, zfsTextAlignment alignment,
                                   int width, bool pass) {
    if (text.empty() || !m_device)
        return kStatusOk;
    // For right-aligned text without a width, x is the right edge: x 50 becomes a box from 0 to
    // 50, and the text ends where the caller asked.
    if (width == 0 && alignment == zfsTextAlignment::Right) {
        width = x;
        x = 0;
    } else if (width == 0) {
        // Other text without a width gets the space up to a fixed right edge. With m_valueWidth 1
        // and x 12 that is 72 - 12 = 60.
        width = (m_valueWidth == 1 ? kLabelRightEdgeNarrow : kLabelRightEdgeWide) - x;
    }
    const int height = m_valueWidth == 2 ? 10 : 1;
    const zfsTextRun run{static_cast<uint8_t>(std::min<uint16_t>(font, kFontCount - 1)), text};
    zweFormUnitDevice grid(*m_device);
    const zccStatus status =
        ::DrawText(grid, {x, y, width, height}, {{&run, 1}, alignment, zfsTextFill::None, !m_noInset, pass, 0});
    // Callers do not hear of text that was shrunk or too wide; only real failures are passed on.
    return IsTextNotice(status) ? kStatusOk : status;
}

zccStatus zweFormLayout::DrawRule(int x, int y, int length, uint16_t widthCode, bool dashed) {
    // Without a device there is nothing to draw on, and this counts as success, as it does in
    // DrawLabel.
    if (!m_device)
        return kStatusOk;
    zweFormUnitDevice grid(*m_device);
    zfsGridLine line{x, y, length, false, false, {static_cast<uint8_t>(widthCode), static_cast<uint8_t>(dashed), 0}};
    return DrawHorizontalLineMid(grid, line);
}
