// Writes a layout as the blocks that formdefs/zfsLayoutBlocks.h reads. Values are one byte wide.

#include "tools/formc/layout.h"

#include "tools/formc/records.h"

#include <tuple>

namespace formc {
namespace {

constexpr size_t kValueWidth = 1;
constexpr size_t kSideMargin = 4;
constexpr size_t kTopMargin = 2;
constexpr uint8_t kBoxIsFramed = 0x01;

using Navigation = zfsBlock9140View;

ByteWriter Values(std::initializer_list<int> values) {
    ByteWriter record;
    for (const int value : values)
        record.U8(static_cast<uint32_t>(value));
    return record;
}

ByteWriter Rect(const zfsGridRect& rect) {
    return Values({rect.x, rect.y, rect.width, rect.height});
}

Bytes EncodeLine(const zfsGridLine& line) {
    const int ends = (line.halfStart ? 0 : zfsLineRecord::kFullStart) | (line.halfEnd ? 0 : zfsLineRecord::kFullEnd);
    return Values({line.x, line.y, line.length, line.style.widthCode << 4 | line.style.dashes, ends, line.style.shade})
        .Data();
}

Bytes EncodeText(const LayoutText& text) {
    std::string characters = text.runs.front().text;
    for (size_t i = 1; i < text.runs.size(); ++i)
        characters += std::string{'\0', static_cast<char>(text.runs[i].font)} + text.runs[i].text;
    const int format = static_cast<int>(text.alignment) << zfsLayoutTextRecord::kAlignmentShift |
                       static_cast<int>(text.fill) << zfsLayoutTextRecord::kFillShift |
                       (text.runs.size() == 1 ? zfsLayoutTextRecord::kSinglePart : 0);
    ByteWriter record = Values({text.runs.front().font, format, 0});
    const auto length = static_cast<uint32_t>(characters.size());
    if (length > UINT8_MAX)
        record.U8(0).U16(length);
    else
        record.U8(length);
    return record.Text(characters).Data();
}

// Turns the sections into records, and collects what they refer to by number or offset.
class SectionWriter {
public:
    void Add(const LayoutSection& section) {
        const Bytes none = RecordList({});
        ByteWriter record;
        record.Append(ListOf(section.verticalLines, EncodeLine)).Append(ListOf(section.horizontalLines, EncodeLine));
        record.Append(none).Append(ListOf(section.rules, EncodeLine)).Append(none);
        record.Append(
            ListOf(section.areas, [](const LayoutArea& area) { return Rect(area.rect).U8(0).U8(area.shade).Data(); }));
        record.Append(ListOf(section.pictures, [&](const LayoutPicture& picture) { return AddPicture(picture); }));
        record.Append(section.texts.empty() ? none : RecordList({AddTextGroup(section.texts)}));
        record.Append(NumberList(section.fields));
        record.Append(ListOf(section.tables, [&](const LayoutTable& table) { return AddTable(table); }));
        sections.push_back(record.Data());
    }

    std::vector<Bytes> sections;
    std::vector<Bytes> pictures;
    std::vector<Bytes> texts;
    std::vector<Bytes> tables;
    std::vector<Bytes> continuations;

private:
    Bytes AddPicture(const LayoutPicture& picture) {
        pictures.push_back(picture.record);
        return Values({picture.x, picture.y}).Append(Words({pictures.size() - 1})).Data();
    }

    Bytes AddTextGroup(const std::vector<LayoutText>& group) {
        ByteWriter record;
        record.Append(Words({0, m_textOffset, 0}));
        for (const LayoutText& text : group)
            m_textOffset += texts.emplace_back(EncodeText(text)).size();
        return record.Append(ListOf(group, [](const LayoutText& text) { return Rect(text.rect).Data(); })).Data();
    }

    Bytes AddTable(const LayoutTable& table) {
        const int flags = (table.stacked ? zfsBlock9110Record::kStacked : 0) |
                          (table.IsContinued() ? zfsBlock9110Record::kContinued : 0);
        const uint16_t line = table.line->index;
        tables.push_back(
            Rect(table.rect).U8(table.gap).U16(line).U16(1).U16(table.rows).U8(flags).U8(sections.size()).Data());
        if (table.IsContinued()) {
            const zfsGridRect firstRow{table.rect.x, table.rect.y, table.rect.width, table.rect.height / table.rows};
            continuations.push_back(Rect(firstRow).U8(table.headingHeight).U16(line).Data());
        }
        return Words({tables.size() - 1});
    }

    size_t m_textOffset = sizeof(uint16_t);
};

Bytes EncodeHeader(const Layout& layout) {
    ByteWriter header;
    header.Append(Words({zfsBlock9125View::kLayoutKind, kColumnsPerInch, kRowsPerInch, kValueWidth, kPageWidth, 0}));
    header.Append(ListOf(layout.sections, [](const LayoutSection& section) {
        const uint16_t condition = section.collapsible ? zfsBlock9125Entry::kCollapsible : zfsBlock9125Entry::kAlways;
        return Words({static_cast<size_t>(section.height), condition});
    }));
    header.Append(ListOf(layout.pages, [](const LayoutPage& page) {
        const size_t kind = page.kind | (page.landscape ? zfsBlock9125PageRecord::kLandscape : 0);
        return Words(
            {kind, static_cast<size_t>(page.height), kPageWidth, kSideMargin, kTopMargin, kSideMargin, kTopMargin});
    }));
    return header.Data();
}

// A field that is not shown still has its record, a box without size.
Bytes EncodeBoxes(const Definition& form, const Layout& layout) {
    return ListOf(form.fields, [&](const Field& field) {
        const bool shown = layout.boxes.contains(field.index);
        const LayoutBox box = shown ? layout.boxes.at(field.index) : LayoutBox();
        return Rect(box.rect).U8(box.font).U8(shown ? kBoxIsFramed : 0).U8(box.section).Data();
    });
}

// A box or a table cell, as the cursor meets it.
struct Stop {
    uint16_t field = 0;
    int width = 0;
    const LayoutTable* table = nullptr;
    int row = 0;
};

using Stops = std::map<std::tuple<size_t, int, int>, Stop>; // by section, y and x

void AddCells(const Layout& layout, const LayoutTable& table, Stops& stops) {
    const auto end = layout.boxes.upper_bound(table.line->lastField);
    for (auto column = layout.boxes.lower_bound(table.line->firstField); column != end; ++column) {
        const auto& [field, box] = *column;
        for (int k = 0; k < table.rows; ++k) {
            const int x = table.rect.x + box.rect.x + (table.stacked ? 0 : k * (box.rect.width + table.gap));
            const int y = table.rect.y + box.rect.y + (table.stacked ? k * (box.rect.height + table.gap) : 0);
            stops[{box.section, y, x}] = {field, box.rect.width, &table, k + 1};
        }
    }
}

Stops CollectStops(const Layout& layout) {
    Stops stops;
    for (const LayoutSection& section : layout.sections) {
        for (const uint16_t field : section.fields) {
            const LayoutBox& box = layout.boxes.at(field);
            stops[{box.section, box.rect.y, box.rect.x}] = {field, box.rect.width};
        }
        for (const LayoutTable& table : section.tables)
            AddCells(layout, table, stops);
    }
    return stops;
}

class NavigationWriter {
public:
    explicit NavigationWriter(const Layout& layout) {
        const Stops stops = CollectStops(layout);
        for (const auto& [place, stop] : stops) {
            if (stop.table)
                m_cellIndexes[{stop.field, stop.row}] = 0;
        }
        size_t cellIndex = 0;
        for (auto& [cell, index] : m_cellIndexes)
            index = cellIndex++;

        std::optional<std::pair<size_t, int>> screenRow;
        for (const auto& [place, stop] : stops) {
            const auto [section, y, x] = place;
            const bool collapsible = layout.sections[section].collapsible;
            if (screenRow != std::pair(section, y))
                AddGroup(collapsible);
            screenRow = {section, y};
            AddEntry(stop, x, collapsible);
        }
    }

    Bytes Encode() const {
        const std::vector<Bytes> tables[Navigation::kTableCount] = {InKeyOrder(m_keys), InKeyOrder(m_cells), m_groups,
                                                                    m_entries};
        ByteWriter block;
        block.Zeros(Navigation::kHeaderSize).PatchU16(Navigation::kVersionOffset, Navigation::kVersion);
        for (size_t table = 0; table < Navigation::kTableCount; ++table) {
            block.PatchU16(Navigation::CountOffset(table), tables[table].size());
            block.PatchU16(Navigation::StartOffset(table), block.Size());
            for (const Bytes& record : tables[table])
                block.Append(record);
        }
        return block.Data();
    }

private:
    using Cell = std::pair<uint16_t, int>; // field, row

    void AddGroup(bool collapsible) {
        m_groups.push_back(
            Values({0, 0, 0, 0, 0, collapsible ? Navigation::kGroupCollapsible : 0}).U16(m_entries.size()).Data());
    }

    void AddEntry(const Stop& stop, int x, bool collapsible) {
        int flags = (stop.table ? Navigation::kEntryCell : Navigation::kEntryField) |
                    (collapsible ? Navigation::kEntryCollapsible : 0);
        int pageEdge = 0;
        size_t target = stop.field;
        if (const LayoutTable* table = stop.table) {
            const int rowsPerPage = table->IsContinued() ? table->rows : 0;
            flags |= table->IsContinued() ? Navigation::kEntryContinued : 0;
            pageEdge = stop.row == 1 ? rowsPerPage : stop.row == table->rows ? -rowsPerPage : 0;
            target = m_cellIndexes.at({stop.field, stop.row});
            ByteWriter cell;
            cell.U16(stop.field).U16(stop.row).U16(table->line->index).U16(table->rows).U8(rowsPerPage).U8(0);
            m_cells[{stop.field, stop.row}] = cell.U16(m_entries.size()).Data();
        } else {
            m_keys[stop.field] = Words({stop.field, m_entries.size()});
        }
        ByteWriter entry;
        entry.U16(x).U16(x + stop.width - 1).U8(flags).U8(pageEdge).U16(m_groups.size() - 1).U16(target);
        m_entries.push_back(entry.Data());
    }

    std::map<Cell, size_t> m_cellIndexes;
    std::map<uint16_t, Bytes> m_keys;
    std::map<Cell, Bytes> m_cells;
    std::vector<Bytes> m_groups;
    std::vector<Bytes> m_entries;
};

} // namespace

// Empty lists are written too: painting takes a missing block for a failure.
void AddLayoutBlocks(Definition& form, const Layout& layout, uint16_t variant) {
    using namespace zfdBlockType;
    SectionWriter writer;
    for (const LayoutSection& section : layout.sections)
        writer.Add(section);
    const auto add = [&](uint16_t type, Bytes data) { form.AddBlock(AddBaseOffset(type, variant), std::move(data)); };
    add(kLayoutPictures, IndexedRecordList(writer.pictures));
    add(kLayoutBoxes, EncodeBoxes(form, layout));
    add(kLayoutTables, RecordList(writer.tables));
    add(kLayoutTexts, RecordList(writer.texts));
    add(kLayoutSections, IndexedRecordList(writer.sections));
    add(kLayoutHeader, EncodeHeader(layout));
    add(kLayoutContinuations, RecordList(writer.continuations));
    if (variant == zfsLayoutVariant::kScreen)
        add(kLayoutNavigation, NavigationWriter(layout).Encode());
}

} // namespace formc
