#include "formview/zweFormLayout.h"

#include "formdefs/zfdFormDef.h"
#include "formview/formviewconstants.h"
#include "returndata/zfsForm.h"
#include "returndata/zfsFormSet.h"

#include <algorithm>

namespace {

// A rectangle of form units on the device; right and bottom lie just outside.
struct MappedRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

MappedRect Mapped(const zweDeviceMapping& device, const zfsGridRect& rect) {
    MappedRect mapped;
    device.MapPoint(rect.x, rect.y, mapped.left, mapped.top);
    device.MapPoint(rect.x + rect.width, rect.y + rect.height, mapped.right, mapped.bottom);
    return mapped;
}

// The section table of a layout, loaded for as long as it lives.
class SectionTable {
public:
    SectionTable(const zfdFormDef* definition, uint16_t variant) : m_header(m_status, definition, variant) {
        if (m_status == kStatusOk)
            m_status = m_header.Load();
        if (m_status == kStatusOk)
            m_status = m_header.CopyEntriesTo(m_entries);
    }

    zccStatus GetStatus() const { return m_status; }
    size_t Count() const { return m_status == kStatusOk ? m_entries.GetCount() : 0; }
    zfsBlock9125Entry Entry(size_t index) const {
        zfsBlock9125Entry entry;
        m_entries.ReadRecord(index, entry);
        return entry;
    }

private:
    zccStatus m_status = kStatusOk;
    zfsBlock9125View m_header;
    zfdFixedRecordArray m_entries;
};

// The record of a line in a block whose records each name their line.
template <typename View, typename Record>
zccStatus FindLineRecord(const zfdFormDef* definition, uint16_t variant, uint16_t valueWidth, uint16_t line,
                         Record& record) {
    if (!definition)
        return kStatusItemMissing;
    View records(definition, variant);
    if (const zccStatus status = records.Load())
        return status;
    Record candidate(valueWidth);
    // The records lie one after the other and only a block cut short stops one from reading, so none after the first
    // unreadable one reads either: a damaged count must not make every lookup walk thousands of missing records.
    for (size_t i = 0; i < records.Count() && records.GetRecord(i, candidate) == kStatusOk; ++i) {
        if (candidate.GetLine() == line) {
            record = candidate;
            return kStatusOk;
        }
    }
    return kStatusNoTableRecord;
}

} // namespace

zweFormLayout::zweFormLayout(zccStatus& status, zfsForm* form, bool preferPrint) {
    if (form)
        AttachForm(status, form, preferPrint, false);
}

zweFormLayout::zweFormLayout(zccStatus&) {}

zfsForm* zweFormLayout::AttachForm(zccStatus& status, zfsForm* form, bool preferPrint, bool screenOnly) {
    zfsForm* const previous = m_form;
    m_currentLine = -1;
    m_rowOffset = 0;
    m_form = nullptr;
    m_definition = nullptr;
    if (!form || !form->GetDefinition()) {
        status = kStatusItemMissing;
        return previous;
    }
    const zfdFormDef* definition = form->GetDefinition();
    static constexpr uint16_t kPrintFirst[] = {zfsLayoutVariant::kPrint, zfsLayoutVariant::kScreen};
    const std::span<const uint16_t> candidates =
        !screenOnly && preferPrint ? std::span<const uint16_t>(kPrintFirst) : std::span(kPrintFirst).last(1);
    zccStatus result = kStatusNoSuchResource;
    for (const uint16_t variant : candidates) {
        zccStatus loaded = kStatusOk;
        const zfsBlock9125View header(loaded, definition, variant);
        if (loaded == kStatusNoSuchResource)
            continue;
        result = loaded;
        if (loaded == kStatusOk) {
            m_variant = variant;
            m_form = form;
            m_definition = definition;
            m_valueWidth = header.GetValueWidth();
            m_unitsX = static_cast<int16_t>(header.GetUnitsPerInchX());
            m_unitsY = static_cast<int16_t>(header.GetUnitsPerInchY());
            m_pageWidth = header.GetFormWidth();
            m_noInset = !header.HasTextInset();
            if (m_device)
                result = m_device->SetSourceResolution(m_unitsX, m_unitsY);
        }
        break;
    }
    if (result != kStatusOk) {
        m_form = nullptr;
        m_definition = nullptr;
        status = result;
    }
    return previous;
}

zweOutputDevice* zweFormLayout::SetDevice(zccStatus& status, zweOutputDevice* device) {
    zweOutputDevice* const previous = m_device;
    m_device = device;
    if (m_device && m_form) {
        if (const zccStatus result = m_device->SetSourceResolution(m_unitsX, m_unitsY)) {
            m_device = nullptr;
            status = result;
        }
    }
    return previous;
}

zccStatus zweFormLayout::GetShowCollapsible(bool& value) const {
    if (!m_form || !m_form->GetFormSet())
        return kStatusItemMissing;
    value = m_form->GetFormSet()->GetShowCollapsibleWorksheets();
    return kStatusOk;
}

zccStatus zweFormLayout::SetCurrentRow(uint16_t line, bool on) {
    if (!on) {
        m_currentLine = -1;
        m_rowOffset = 0;
    } else if (m_currentLine != line) {
        SetCurrentRow(line, false);
        m_currentLine = line;
    }
    return kStatusOk;
}

zccStatus zweFormLayout::SetRowOffset(uint16_t line, uint16_t offset) {
    if (!IsCurrentRowTable(line))
        return kStatusDeviceFailed;
    m_rowOffset = offset;
    return kStatusOk;
}

zccStatus zweFormLayout::GetRowOffset(uint16_t line, uint16_t& offset) const {
    offset = IsCurrentRowTable(line) ? m_rowOffset : 0;
    return kStatusOk;
}

zccStatus zweFormLayout::GetSectionOffset(size_t section, int& offset, bool& shown) const {
    bool showCollapsible = false;
    if (const zccStatus status = GetShowCollapsible(showCollapsible))
        return status;
    const SectionTable sections(m_definition, m_variant);
    if (sections.GetStatus() != kStatusOk)
        return sections.GetStatus();
    if (section >= sections.Count())
        return kStatusFieldNotInLayout;
    offset = 0;
    for (size_t i = 0; i < section; ++i) {
        const zfsBlock9125Entry entry = sections.Entry(i);
        offset += entry.IsShown(showCollapsible) ? entry.GetHeight() : 0;
    }
    shown = sections.Entry(section).IsShown(showCollapsible);
    return kStatusOk;
}

zccStatus zweFormLayout::MapFormRect(int x, int y, int width, int height, zweDeviceRect& rect) const {
    if (!m_device)
        return kStatusItemMissing;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    m_device->MapPoint(x, y, left, top);
    m_device->MapPoint(x + width, y + height, right, bottom);
    rect = {static_cast<int16_t>(top), static_cast<int16_t>(left), static_cast<int16_t>(bottom),
            static_cast<int16_t>(right)};
    return kStatusOk;
}

zccStatus zweFormLayout::PlaceRecord(const zfsGridRect& rect, size_t section, zweDeviceRect& out) const {
    int offset = 0;
    bool shown = false;
    if (const zccStatus status = GetSectionOffset(section, offset, shown))
        return status;
    if (!shown)
        return kStatusHiddenPlace;
    return MapFormRect(rect.x, rect.y + offset, rect.width, rect.height, out);
}

zccStatus zweFormLayout::GetFormExtent(int& width, int& height) const {
    bool showCollapsible = false;
    if (!m_definition || GetShowCollapsible(showCollapsible) != kStatusOk || !m_device)
        return kStatusItemMissing;
    const SectionTable sections(m_definition, m_variant);
    if (sections.GetStatus() != kStatusOk)
        return sections.GetStatus();
    int total = 0;
    for (size_t i = 0; i < sections.Count(); ++i) {
        const zfsBlock9125Entry entry = sections.Entry(i);
        total += entry.IsShown(showCollapsible) ? entry.GetHeight() : 0;
    }
    width = m_device->MapX(m_pageWidth) - m_device->MapX(0);
    height = m_device->MapY(total) - m_device->MapY(0);
    return kStatusOk;
}

zccStatus zweFormLayout::FindTableRecord(uint16_t line, zfsBlock9110Record& record) const {
    return FindLineRecord<zfsBlock9110View>(m_definition, m_variant, m_valueWidth, line, record);
}

zccStatus zweFormLayout::FindContinuationRecord(uint16_t line, zfsBlock9135Record& record) const {
    return FindLineRecord<zfsBlock9135View>(m_definition, m_variant, m_valueWidth, line, record);
}

// The line's row count is asked only of a continued table.
zccStatus zweFormLayout::GetTableRowCount(uint16_t line, uint16_t& count) const {
    zfsBlock9110Record record(m_valueWidth);
    if (const zccStatus status = FindTableRecord(line, record))
        return status;
    uint16_t rowsOfLine = 0;
    if (record.IsContinued()) {
        const zfdTableLock lock(*m_definition);
        const zfdLineRecord* lineRecord = m_definition->GetLineRecord(line);
        if (!lineRecord)
            return kStatusNoTableRecord;
        rowsOfLine = lineRecord->rowCount;
        if (rowsOfLine == zfdLineRecord::kUnlimitedRows) {
            zccStatus status = kStatusOk;
            rowsOfLine = std::max<uint16_t>(m_form->GetRowCount(status, line), 1);
        }
    }
    count = static_cast<uint16_t>(record.GetTableRows(rowsOfLine));
    return kStatusOk;
}

zccStatus zweFormLayout::GetRowSize(uint16_t line, int& width, int& height) const {
    zfsBlock9110Record record(m_valueWidth);
    if (const zccStatus status = FindTableRecord(line, record))
        return status;
    if (record.IsContinued()) {
        zfsBlock9135Record continuation(m_valueWidth);
        if (const zccStatus status = FindContinuationRecord(line, continuation))
            return status;
        width = continuation.GetRect().width;
        height = continuation.GetRect().height;
        return kStatusOk;
    }
    const int rows = record.GetShownRows();
    if (rows <= 0)
        return kStatusHiddenPlace;
    width = record.IsStacked() ? record.GetRect().width : record.GetRect().width / rows;
    height = record.IsStacked() ? record.GetRect().height / rows : record.GetRect().height;
    return kStatusOk;
}

zccStatus zweFormLayout::GetTableHeadingRect(uint16_t line, zweDeviceRect& rect) const {
    rect = {};
    zfsBlock9135Record continuation(m_valueWidth);
    if (FindContinuationRecord(line, continuation) != kStatusOk)
        return kStatusOk;
    zfsBlock9110Record record(m_valueWidth);
    if (const zccStatus status = FindTableRecord(line, record))
        return status;
    const zfsGridRect& row = continuation.GetRect();
    return PlaceRecord({row.x, row.y - continuation.GetHeadingHeight(), row.width, continuation.GetHeadingHeight()},
                       record.GetSection(), rect);
}

zccStatus zweFormLayout::GetTableRect(uint16_t line, zweDeviceRect& rect) const {
    zfsBlock9110Record record(m_valueWidth);
    if (const zccStatus status = FindTableRecord(line, record))
        return status;
    zfsGridRect grid = record.GetRect();
    if (record.IsContinued()) {
        zfsBlock9135Record continuation(m_valueWidth);
        if (const zccStatus status = FindContinuationRecord(line, continuation))
            return status;
        const zfsGridRect& row = continuation.GetRect();
        grid = {row.x, row.y, row.width, row.height * record.GetShownRows()};
    }
    return PlaceRecord(grid, record.GetSection(), rect);
}

zccStatus zweFormLayout::GetRowRect(uint16_t line, uint16_t row, zweDeviceRect& rect) const {
    if (!m_definition)
        return kStatusItemMissing;
    zfsBlock9110View tables(m_definition, m_variant);
    if (const zccStatus status = tables.Load())
        return status;
    zfsBlock9110Record record(m_valueWidth);
    // As in FindLineRecord: no record after the first unreadable one reads.
    for (size_t i = 0; i < tables.Count() && tables.GetRecord(i, record) == kStatusOk; ++i) {
        if (record.GetLine() != line)
            continue;
        if (record.IsContinued()) {
            zfsBlock9135Record continuation(m_valueWidth);
            if (const zccStatus status = FindContinuationRecord(line, continuation))
                return status;
            uint16_t offset = 0;
            GetRowOffset(line, offset);
            const zfsGridRect& first = continuation.GetRect();
            const int shift = row < 2 ? 0 : (row - 1 - offset) * first.height;
            return PlaceRecord({first.x, first.y + shift, first.width, first.height}, record.GetSection(), rect);
        }
        if (row < record.GetFirstRow() || row > record.GetLastRow())
            continue;
        int width = 0;
        int height = 0;
        if (const zccStatus status = GetRowSize(line, width, height))
            return status;
        const int k = row - record.GetFirstRow();
        const zfsGridRect& table = record.GetRect();
        const zfsGridRect grid = record.IsStacked() ? zfsGridRect{table.x, table.y + k * height, table.width, height}
                                                    : zfsGridRect{table.x + k * width, table.y, width, table.height};
        return PlaceRecord(grid, record.GetSection(), rect);
    }
    return kStatusHiddenPlace;
}

zccStatus zweFormLayout::PlaceField(uint16_t field, uint16_t row, Placed& placed) const {
    if (field == 0)
        return kStatusFieldNotInLayout;
    if (!m_definition)
        return kStatusItemMissing;
    zccBoxListHandle boxes(m_definition, m_variant);
    if (const zccStatus status = boxes.Load())
        return status;
    zccBoxRecord box(m_valueWidth);
    if (boxes.GetBox(field, box) != kStatusOk)
        return kStatusFieldNotInLayout;
    placed = {{box.GetX(), box.GetY(), box.GetBoxWidth(), box.GetBoxHeight()}, box.GetSection(), std::nullopt};
    if (row == 0)
        return kStatusOk;
    const zfdTableLock lock(*m_definition);
    const uint16_t line = m_definition->FindLineOfField(field);
    if (line == 0)
        return kStatusFieldNotInLayout;
    zfsBlock9110View tables(m_definition, m_variant);
    if (const zccStatus status = tables.Load())
        return status;
    zfsBlock9110Record record(m_valueWidth);
    // As in FindLineRecord: no record after the first unreadable one reads.
    for (size_t i = 0; i < tables.Count() && tables.GetRecord(i, record) == kStatusOk; ++i) {
        if (record.GetLine() != line)
            continue;
        uint16_t offset = 0;
        GetRowOffset(line, offset);
        if (const auto cell = record.PlaceCell(box, row, offset)) {
            placed = {*cell, record.GetSection(), record.IsContinued() ? std::optional(line) : std::nullopt};
            return kStatusOk;
        }
    }
    return kStatusFieldNotInLayout;
}

zccStatus zweFormLayout::WalkFieldPlaces(const SectionFilter& wanted, const FieldPlaceVisitor& visit) const {
    bool showCollapsible = false;
    if (!m_device || !m_definition || GetShowCollapsible(showCollapsible) != kStatusOk)
        return kStatusItemMissing;
    const SectionTable sections(m_definition, m_variant);
    if (sections.GetStatus() != kStatusOk)
        return sections.GetStatus();
    zfsBlock9120View records(m_definition, m_variant);
    zccBoxListHandle boxes(m_definition, m_variant);
    zfsBlock9110View tables(m_definition, m_variant);
    for (zccResourceHandle* block : std::initializer_list<zccResourceHandle*>{&records, &boxes, &tables}) {
        if (const zccStatus status = block->Load())
            return status;
    }
    const zfdTableLock lock(*m_definition);
    const auto hasArea = [](const zccBoxRecord& box) { return box.GetBoxWidth() > 0 && box.GetBoxHeight() > 0; };
    int offset = 0;
    for (size_t i = 0; i < sections.Count(); ++i) {
        const zfsBlock9125Entry entry = sections.Entry(i);
        if (!entry.IsShown(showCollapsible))
            continue;
        const int top = std::exchange(offset, offset + entry.GetHeight());
        if (!wanted(top, entry.GetHeight()))
            continue;
        zfsLayoutSection section(m_valueWidth);
        if (const zccStatus status = records.GetRecord(i, section))
            return status;
        zfdFixedRecordArray numbers;
        section.VisitPart(numbers, zfsSectionPart::Fields);
        zccBoxRecord box(m_valueWidth);
        for (zccShortRecord number; numbers.Next(number);) {
            const uint16_t field = number.GetValue();
            if (boxes.GetBox(field, box) != kStatusOk || !hasArea(box))
                continue;
            const zfdFieldRecord* record = m_definition->GetFieldRecord(field);
            const FieldPlace place{field,
                                   0,
                                   {box.GetX(), box.GetY() + top, box.GetBoxWidth(), box.GetBoxHeight()},
                                   record && record->Has(zfdFieldRecord::kOnLine)};
            if (!visit(place))
                return kStatusOk;
        }
        section.VisitPart(numbers, zfsSectionPart::Tables);
        zfsBlock9110Record table(m_valueWidth);
        for (zfsSectionWordRecord number; numbers.Next(number);) {
            const zfdLineRecord* line = tables.GetRecord(number.GetValue(), table) == kStatusOk
                                            ? m_definition->GetLineRecord(table.GetLine())
                                            : nullptr;
            if (!line)
                continue;
            uint16_t rowOffset = 0;
            GetRowOffset(table.GetLine(), rowOffset);
            const int shift = table.IsContinued() ? rowOffset : 0;
            for (uint16_t f = line->firstField; f != 0 && f <= line->lastField; ++f) {
                if (boxes.GetBox(f, box) != kStatusOk || !hasArea(box))
                    continue;
                for (int r = table.GetFirstRow() + shift; r <= table.GetLastRow() + shift; ++r) {
                    const auto row = static_cast<uint16_t>(r);
                    const auto cell = table.PlaceCell(box, row, rowOffset);
                    if (!cell)
                        continue;
                    if (!visit({f, row, {cell->x, cell->y + top, cell->width, cell->height}}))
                        return kStatusOk;
                }
            }
        }
    }
    return kStatusOk;
}

zccStatus zweFormLayout::HitTest(int x, int y, uint16_t& field, uint16_t& row) const {
    // Only the first section that reaches below the point can hold it.
    bool passed = false;
    const auto below = [&](int top, int height) {
        return !passed && y < m_device->MapY(top + height) && (passed = true);
    };
    bool found = false;
    const zccStatus status = WalkFieldPlaces(below, [&](const FieldPlace& place) {
        const MappedRect rect = Mapped(*m_device, place.rect);
        if (place.onLine || x < rect.left || x >= rect.right || y < rect.top || y >= rect.bottom)
            return true;
        field = place.field;
        row = place.row;
        found = true;
        return false;
    });
    if (status != kStatusOk)
        return status;
    return found ? kStatusOk : kStatusNoFieldAtPoint;
}

zccStatus zweFormLayout::EnumFieldRects(const FieldRectCallback& callback) const {
    zccStatus answer = kStatusOk;
    const zccStatus status = WalkFieldPlaces([](int, int) { return true; },
                                             [&](const FieldPlace& place) {
                                                 const MappedRect rect = Mapped(*m_device, place.rect);
                                                 answer = callback(place.field, place.row, rect.left, rect.top,
                                                                   rect.right - 1, rect.bottom - 1);
                                                 return answer == kStatusOk;
                                             });
    return status != kStatusOk ? status : answer;
}
