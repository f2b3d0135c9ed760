#include "formview/print/zflContinuationPages.h"

#include "formdefs/zccLayoutRecords.h"
#include "formdefs/zccTextListHandle.h"
#include "formdefs/zfdFormDef.h"
#include "formdefs/zfdFormSetDef.h"
#include "formview/print/printconstants.h"
#include "formview/print/zflFormPrintRun.h"
#include "returndata/zfsFieldCell.h"
#include "returndata/zfsForm.h"
#include "returndata/zfsFormSet.h"

#include <algorithm>

namespace {

constexpr int kRuleGap = 4; // the rules, title and name above a block's heading band
constexpr int16_t kEverywhere = 8000;

bool Failed(zccStatus status) {
    return status != kStatusOk && !IsTextNotice(status);
}

// The drawing window of the device mapping for one part of a block; off again when it ends.
class DrawingWindow {
public:
    DrawingWindow(zweOutputDevice& device, int shiftX, int shiftY, int top, int left, int height, int width)
        : m_device(device) {
        device.windowActive = 1;
        device.windowShiftX = static_cast<int16_t>(shiftX);
        device.windowShiftY = static_cast<int16_t>(shiftY);
        device.windowTop = static_cast<int16_t>(top);
        device.windowLeft = static_cast<int16_t>(left);
        device.windowHeight = static_cast<int16_t>(height);
        device.windowWidth = static_cast<int16_t>(width);
    }
    DrawingWindow(const DrawingWindow&) = delete;
    DrawingWindow& operator=(const DrawingWindow&) = delete;
    ~DrawingWindow() { m_device.windowActive = 0; }

    void MoveDown(int rows) { m_device.windowShiftY = static_cast<int16_t>(m_device.windowShiftY + rows); }

private:
    zweOutputDevice& m_device;
};

// Holds a form's cells while its values are read.
class CellLock {
public:
    explicit CellLock(zfsForm& form) : m_form(form), m_status(form.LockCells()) {}
    CellLock(const CellLock&) = delete;
    CellLock& operator=(const CellLock&) = delete;
    ~CellLock() {
        if (m_status == kStatusOk)
            m_form.UnlockCells();
    }
    zccStatus GetStatus() const { return m_status; }

private:
    zfsForm& m_form;
    zccStatus m_status;
};

// The parts of a section that its window shows: without field boxes and tables for the row grid.
zccStatus PaintThroughWindow(zflPrintLayout& layout, const zfsLayoutSection& section, bool withFields) {
    zweOutputDevice& device = *layout.GetDevice();
    const zweClipRect everything{-kEverywhere, -kEverywhere, kEverywhere, kEverywhere};
    layout.SetClip(everything);
    zccStatus statuses[] = {
        layout.PaintShades(section, 0, device),
        layout.PaintTexts(section, 0, device),
        withFields ? layout.PaintFieldBoxes(section, 0, device, true, true) : kStatusOk,
        withFields ? layout.PaintTables(section, 0, device, true, true) : kStatusOk,
        layout.PaintLines(section, zfsSectionPart::VerticalEdgeLines, 0, device),
        layout.PaintLines(section, zfsSectionPart::HorizontalEdgeLines, 0, device),
        layout.PaintLines(section, zfsSectionPart::VerticalMidLines, 0, device),
        layout.PaintLines(section, zfsSectionPart::HorizontalMidLines, 0, device),
        layout.PaintMarks(section, 0, device),
    };
    for (const zccStatus status : statuses) {
        if (Failed(status))
            return status;
    }
    return kStatusOk;
}

zccStatus ReadSectionRecord(const zflPrintLayout& layout, size_t index, zfsLayoutSection& section) {
    zfsBlock9120View records(layout.GetFormDef(), layout.GetVariant());
    if (const zccStatus status = records.Load())
        return status;
    return records.GetRecord(index, section);
}

zccStatus FirstPageRecord(const zflPrintLayout& layout, zfsBlock9125PageRecord& page) {
    zccStatus status = kStatusOk;
    zfsBlock9125View header(status, layout.GetFormDef(), layout.GetVariant());
    zfdFixedRecordArray pages;
    if (status == kStatusOk)
        status = header.Load();
    if (status == kStatusOk)
        status = header.AttachPages(pages);
    if (status == kStatusOk && !pages.ReadRecord(0, page))
        status = kStatusBadIndex;
    return status;
}

// The values of a block's rows, and in its sum row the sums of the summable columns from the table's first continued
// row to the block's last. Cells are placed as the form places its table's rows, from the given top.
zccStatus PrintContinuedRows(zflPrintLayout& layout, const zfsBlock9110Record& table, int y,
                             const zflContinuationBlock& block) {
    zfsForm* form = layout.GetForm();
    const zfdFormDef* definition = layout.GetFormDef();
    const CellLock cells(*form);
    if (cells.GetStatus() != kStatusOk)
        return cells.GetStatus();
    const zfdTableLock lock(*definition);
    const zfdLineRecord* line = definition->GetLineRecord(block.line);
    if (!line)
        return kStatusNoTableRecord;
    zccBoxListHandle boxes(definition, layout.GetVariant());
    if (const zccStatus status = boxes.Load())
        return status;
    zccBoxRecord box(layout.GetValueWidth());
    const uint16_t count = static_cast<uint16_t>(block.rows + (block.sumRow ? 1 : 0));
    for (uint16_t field = line->firstField; field != 0 && field <= line->lastField; ++field) {
        const zfdFieldRecord* record = definition->GetFieldRecord(field);
        if (!record || record->type == kTypeOneChoiceGroup || record->type == kTypeMultiChoiceGroup)
            continue;
        if (const zccStatus status = boxes.GetBox(field, box))
            return status;
        if (box.GetBoxWidth() <= 0)
            continue;
        const int step = table.IsStacked() ? box.GetBoxHeight() + table.GetGap() : box.GetBoxWidth() + table.GetGap();
        for (uint16_t k = 0; k < count; ++k) {
            const uint16_t row = static_cast<uint16_t>(block.firstRow + k);
            const bool isSum = block.sumRow && row == block.sumRow;
            zfsGridRect cells{box.GetX(), y + box.GetY() + (isSum ? 1 : 0), box.GetBoxWidth(), box.GetBoxHeight()};
            (table.IsStacked() ? cells.y : cells.x) += k * step;
            std::optional<std::string> text;
            uint16_t cellFlags = 0;
            uint8_t valueFlags = 0;
            if (isSum) {
                if (!record->Has(zfdFieldRecord::kSummable) || record->type <= kTypeCheckMark)
                    continue;
                const zfsValuePtr sum =
                    layout.SumFieldRows(field, block.tableFirstRow, static_cast<uint16_t>(block.sumRow - 1));
                zccString formatted;
                if (!sum || sum->Format(formatted, kFormatDisplay) != kStatusOk)
                    continue;
                text = std::string(formatted.CStr());
            } else {
                layout.FieldText(field, row, *record, true, true, text, cellFlags, valueFlags);
            }
            if (!layout.Intersects(cells.x, cells.y, cells.width, cells.height))
                continue;
            const zccStatus status =
                layout.DrawField(*layout.GetDevice(), cells, box, *record, text, cellFlags, valueFlags, true);
            if (Failed(status))
                return status;
        }
    }
    return kStatusOk;
}

zccStatus PrintPageHeader(zflPrintLayout& layout, int pageNumber, int height, int width, bool footer) {
    std::string header;
    std::string foot;
    if (const zccStatus status = GetPageHeaderTexts(*layout.GetForm(), header, foot))
        return status;
    zccStatus statuses[] = {
        layout.DrawLabel(header, 0, 0, kPrintedCarryLabelFont, zfsTextAlignment::Left, width, true),
        layout.DrawLabel(std::to_string(pageNumber), width, 0, kPrintedCarryLabelFont, zfsTextAlignment::Right, 0,
                         true),
        footer ? layout.DrawLabel(foot, 0, height - 1, kPrintedCarryLabelFont, zfsTextAlignment::Left, width, true)
               : kStatusOk,
    };
    for (const zccStatus status : statuses) {
        if (Failed(status))
            return status;
    }
    return kStatusOk;
}

zccStatus PrintBlock(zflFormPrintRun& run, const zflContinuationBlock& block, int& usableWidth) {
    zflPrintLayout& layout = run.Layout();
    if (const zccStatus status = layout.AttachScreenForm(block.form))
        return status;
    zfsLayoutSection section(layout.GetValueWidth());
    zfsBlock9135Record record(layout.GetValueWidth());
    zfsBlock9110Record table(layout.GetValueWidth());
    int rowWidth = 0;
    int rowHeight = 0;
    for (const zccStatus status :
         {ReadSectionRecord(layout, block.section, section), layout.FindContinuationRecord(block.line, record),
          layout.FindTableRecord(block.line, table), layout.GetRowSize(block.line, rowWidth, rowHeight)}) {
        if (status != kStatusOk)
            return status;
    }
    int printableWidth = 0;
    int printableHeight = 0;
    run.Device().GetPrintableExtent(printableWidth, printableHeight);
    const int width = std::min(printableWidth, layout.GetPageWidth());
    usableWidth = width;
    const zfsGridRect& rect = record.GetRect();
    const int heading = record.GetHeadingHeight();
    std::string title;
    std::string name;
    layout.GetLineTitle(block.line, title);
    layout.GetContinuationName(block.line, name);
    zccStatus statuses[] = {
        layout.DrawRule(0, block.top, width, block.continued ? kThinRuleWeight : kFirstRuleWeight, false),
        layout.DrawRule(0, block.top + 3, width, kThinRuleWeight, false),
        layout.DrawLabel(title, 0, block.top + 1, kPrintedCarryLabelFont, zfsTextAlignment::Left, width, true),
        layout.DrawLabel(name, 0, block.top + 2, kContinuationLabelFont, zfsTextAlignment::Left, width, true),
        block.sumRow ? layout.DrawRule(0, block.bottom - rowHeight - 1, rowWidth, kFirstRuleWeight, false) : kStatusOk,
        block.continued ? layout.DrawLabel(kContinuedMarker, width, block.top + 1, kPrintedCarryLabelFont,
                                           zfsTextAlignment::Right, 0, true)
                        : kStatusOk,
    };
    for (const zccStatus status : statuses) {
        if (Failed(status))
            return status;
    }
    const int shiftY = block.top - rect.y + heading + kRuleGap;
    {
        const bool hasHeading = heading > 0;
        const DrawingWindow window(run.Device(), -rect.x, shiftY, hasHeading ? rect.y - heading : rect.y - 1, rect.x,
                                   hasHeading ? heading : 1, rect.width);
        const zccStatus status =
            hasHeading ? PaintThroughWindow(layout, section, true)
                       : layout.PaintLines(section, zfsSectionPart::HorizontalEdgeLines, 0, *layout.GetDevice());
        if (Failed(status))
            return status;
    }
    const uint16_t gridRows = static_cast<uint16_t>(block.rows + (block.sumRow ? 1 : 0));
    if (gridRows > 0) {
        DrawingWindow window(run.Device(), -rect.x, shiftY, rect.y, rect.x, rect.height, rect.width);
        for (uint16_t k = 0; k < gridRows; ++k) {
            if (block.sumRow && k == block.rows)
                window.MoveDown(1);
            if (const zccStatus status = PaintThroughWindow(layout, section, false))
                return status;
            window.MoveDown(rect.height);
        }
    }
    const DrawingWindow values(run.Device(), table.GetRect().x - rect.x, 0, -kEverywhere, -kEverywhere, 2 * kEverywhere,
                               2 * kEverywhere);
    layout.SetClip({-kEverywhere, -kEverywhere, kEverywhere, kEverywhere});
    return PrintContinuedRows(layout, table, block.top + heading + kRuleGap, block);
}

zccStatus PrintContinuationPage(zflFormPrintRun& run, uint16_t page, const std::vector<zflContinuationBlock>& blocks,
                                bool footer) {
    const auto onPage = [page](const zflContinuationBlock& block) { return block.page == page; };
    const auto first = std::ranges::find_if(blocks, onPage);
    if (first == blocks.end())
        return kStatusNotSupported;
    zflPrintLayout& layout = run.Layout();
    zweOutputDevice& device = run.Device();
    if (const zccStatus status = layout.AttachScreenForm(first->form))
        return status;
    bool portrait = true;
    if (const zccStatus status = GetFormPagePortrait(layout, 1, portrait))
        return status;
    zfsBlock9125PageRecord firstPage;
    if (const zccStatus status = FirstPageRecord(layout, firstPage))
        return status;
    if (const zccStatus status = device.ResetDevice(portrait))
        return status;
    if (const zccStatus status = device.StartPage())
        return run.CheckCancel() ? run.CheckCancel() : status;
    for (bool firstBand = true;; firstBand = false) {
        if (const zccStatus status = run.CheckCancel())
            return status;
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        bool done = false;
        if (const zccStatus status = device.NextBand(left, top, right, bottom, done))
            return run.CheckCancel() ? run.CheckCancel() : status;
        if (done)
            break;
        if (const zccStatus status = layout.AttachScreenForm(first->form))
            return status;
        if (firstBand) {
            if (const zccStatus status =
                    run.PlaceSheet(firstPage, layout.GetPageWidth(), first->printableHeight, false))
                return status;
        }
        int width = 0;
        for (auto block = first; block != blocks.end() && block->page == page; ++block) {
            layout.SetClip(run.BandClip(left, top, right, bottom));
            if (const zccStatus status = PrintBlock(run, *block, width))
                return status;
        }
        if (const zccStatus status = layout.AttachScreenForm(first->form))
            return status;
        layout.SetClip(run.BandClip(left, top, right, bottom));
        if (const zccStatus status = PrintPageHeader(layout, page + 1, first->printableHeight, width, footer))
            return status;
    }
    if (const zccStatus status = device.EndPage())
        return run.CheckCancel() ? run.CheckCancel() : status;
    return kStatusOk;
}

} // namespace

zflLayoutKey GetLayoutKey(const zflPrintLayout& layout) {
    zccStatus status = kStatusOk;
    const zfsBlock9125View header(status, layout.GetFormDef(), layout.GetVariant());
    return {header.GetUnitsPerInchX(), header.GetUnitsPerInchY(), header.GetValueWidth(), header.GetFormWidth(),
            static_cast<uint16_t>(header.HasTextInset() ? 0 : 1)};
}

zccStatus GetPageHeaderTexts(const zfsForm& form, std::string& header, std::string& footer) {
    header.clear();
    footer.clear();
    const zfsFormSet* formSet = form.GetFormSet();
    if (!formSet || !formSet->GetDefinition() || !form.GetDefinition())
        return kStatusNotSupported;
    zccTextListHandle list(formSet->GetDefinition(), zfdBlockType::kPrintModuleTexts);
    if (list.Load() != kStatusOk)
        return kStatusOk;
    zccString formName;
    zccString fieldName;
    zccString foot;
    if (list.GetString(kPrintTextFooter, foot) == kStatusOk)
        footer = foot.CStr();
    if (list.GetString(kPrintTextHeaderForm, formName) != kStatusOk ||
        list.GetString(kPrintTextHeaderField, fieldName) != kStatusOk || formName.IsEmpty() || fieldName.IsEmpty())
        return kStatusOk;
    zfsForm* source = formSet->FindForm(zccNameKey(formName.CStr()), 0);
    if (!source)
        return kStatusOk;
    zccStatus status = kStatusOk;
    const zfsFieldCell* cell = source->FindCellByName(status, zccNameKey(fieldName.CStr()), 0);
    if (status != kStatusOk || !cell)
        return status == kStatusNameNotFound ? kStatusOk : status;
    zccString value;
    if (cell->HasValue() && FormatFieldValue(value, kFormatDisplay, *cell, *source) == kStatusOk)
        header = value.CStr();
    return kStatusOk;
}

zccStatus PlaceContinuationBlocks(zflContinuationScan& scan, int reservedLines, zflFormPrintRun& run,
                                  std::vector<zflContinuationBlock>& blocks) {
    zflPrintLayout& layout = run.Layout();
    zccStatus result = kStatusOk;
    while (scan.HasPending()) {
        const zflContinuedTable table = scan.GetPending();
        if (const zccStatus status = scan.FindNext())
            return status;
        if (const zccStatus status = layout.AttachScreenForm(table.form)) {
            result = status;
            continue;
        }
        result = kStatusOk;
        zfsBlock9135Record record(layout.GetValueWidth());
        int rowWidth = 0;
        int rowHeight = 0;
        bool summable = false;
        int printableWidth = 0;
        int height = 0;
        for (const zccStatus status :
             {layout.FindContinuationRecord(table.line, record), layout.GetRowSize(table.line, rowWidth, rowHeight),
              layout.LineHasSummableField(table.line, summable),
              run.Device().GetPrintableExtent(printableWidth, height)}) {
            if (status != kStatusOk)
                return status;
        }
        const int heading = record.GetHeadingHeight();
        const zflLayoutKey key = GetLayoutKey(layout);
        uint16_t page = 0;
        int top = 1;
        int room = height - reservedLines - 1;
        if (!blocks.empty()) {
            const zflContinuationBlock& newest = blocks.back();
            page = static_cast<uint16_t>(newest.page + 1);
            if (newest.key == key && height - (newest.bottom + 1) - reservedLines >= heading + rowHeight + kRuleGap) {
                page = newest.page;
                top = newest.bottom + 1;
                room = height - top - reservedLines;
            }
        }
        int remaining = table.usedRows - table.firstRow + 1;
        uint16_t row = table.firstRow;
        bool sumDue = summable;
        bool continued = false;
        while (remaining > 0 || sumDue) {
            const int fit = rowHeight > 0 ? std::max((room - heading - kRuleGap) / rowHeight, 0) : 0;
            const int take = std::min(fit, remaining);
            int blockHeight = heading + take * rowHeight + kRuleGap;
            uint16_t sumRow = 0;
            if (remaining - take == 0 && sumDue && room >= blockHeight + rowHeight + 1) {
                blockHeight += rowHeight + 1;
                sumRow = table.usedRows + 1;
                sumDue = false;
            }
            // Nothing placed on a fresh page: no later page has more room.
            if (take == 0 && sumRow == 0 && top == 1)
                return kStatusNoPlacement;
            if (take > 0 || sumRow != 0) {
                blocks.push_back({table.form, table.section, table.line, page, key, height, top, top + blockHeight,
                                  continued, row, static_cast<uint16_t>(take), table.firstRow, sumRow});
                continued = true;
            }
            remaining -= take;
            row = static_cast<uint16_t>(row + take);
            if (remaining > 0 || sumDue) {
                ++page;
                top = 1;
                room = height - reservedLines - 1;
            }
        }
    }
    return result;
}

zccStatus PrintContinuations(std::span<zfsForm* const> forms, bool forward, zflContinuationVariant variant,
                             uint16_t filter, zflFormPrintRun& run) {
    zflContinuationScan scan(forms, variant, filter, run.Layout());
    scan.Reset();
    if (const zccStatus status = scan.FindNext())
        return status;
    std::vector<zflContinuationBlock> blocks;
    const int reserved = variant == zflContinuationVariant::Body ? kBodyReservedLines : kWorksheetReservedLines;
    if (const zccStatus status = PlaceContinuationBlocks(scan, reserved, run, blocks))
        return status;
    if (blocks.empty())
        return kStatusOk;
    const uint16_t pages = static_cast<uint16_t>(blocks.back().page + 1);
    const bool footer = variant == zflContinuationVariant::Worksheet;
    for (uint16_t i = 0; i < pages; ++i) {
        if (const zccStatus status = PrintContinuationPage(run, forward ? i : pages - 1 - i, blocks, footer))
            return status;
    }
    return kStatusOk;
}
