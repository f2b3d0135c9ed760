/*
 * Answers where the cursor goes from a field or table cell, working on packed records of entries,
 * cells, groups and keys. A public question opens a Query, which refreshes the form and loads the
 * records; the const helpers below it read those records and rely on that Query being alive. A
 * start position is first turned into an entry index, then a step or a search in a neighbouring
 * group picks the target entry, and the target is translated back into a field, line or row.
 * Tables that continue over pages have entries for the shown page only, so rows are mapped onto
 * that page and back.
 */
#include "formview/zweRowTable.h"

#include "formview/formviewconstants.h"
#include "formview/zweFormLayout.h"
#include "returndata/zfsForm.h"

#include <algorithm>

namespace {

// Reads a word stored low byte first: the bytes 0x34, 0x12 give 0x1234. There is no length check,
// so the caller must know that offset + 1 lies inside the record.
uint16_t Word(ByteSpan record, size_t offset) {
    return static_cast<uint16_t>(record[offset] | record[offset + 1] << 8);
}

constexpr size_t kGroupFlags = 5;
constexpr size_t kGroupFirst = 6;

} // namespace

// Keeps the records loaded for the length of one question. The destructor unloads them on each way
// out, so callers can return early; they must test GetStatus() before reading a record.
class zweRowTable::Query {
public:
    explicit Query(zweRowTable& table) : m_table(table) {
        m_status = table.Refresh();
        if (m_status == kStatusOk)
            m_status = table.Load();
    }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;
    ~Query() {
        if (m_table.IsLoaded())
            m_table.Unload();
    }
    zccStatus GetStatus() const { return m_status; }

private:
    zweRowTable& m_table;
    zccStatus m_status;
};

// Clearing the form makes the next Refresh() see a change and set the owner anew, even when the
// new layout shows the same form as the old one.
void zweRowTable::Bind(zweFormLayout& layout) {
    m_layout = &layout;
    m_form = nullptr;
    m_showCollapsible = true;
}

zccStatus zweRowTable::Refresh() {
    if (!m_layout || !m_layout->GetForm())
        return kStatusDeviceFailed;
    // The owner is set only when the form has changed, while the collapsible setting below is read
    // again each time, since it can change under the same form.
    if (m_layout->GetForm() != m_form) {
        m_form = m_layout->GetForm();
        if (!m_layout->GetFormDef())
            return kStatusDeviceFailed;
        SetOwner(m_layout->GetFormDef());
    }
    bool show = false;
    if (const zccStatus status = m_layout->GetShowCollapsible(show))
        return status;
    m_showCollapsible = show;
    return kStatusOk;
}

zweRowTable::Entry zweRowTable::GetEntry(size_t index) const {
    const ByteSpan record = GetRecord(kEntries, index);
    if (record.empty())
        return {};
    // Byte 5 is read as signed because pageEdge carries a direction: TurnPage() takes a negative
    // value as a jump back and a positive one as a jump forward.
    return {Word(record, 0), Word(record, 2), record[4], static_cast<int8_t>(record[5]),
            Word(record, 6), Word(record, 8)};
}

zweRowTable::Cell zweRowTable::GetCell(size_t index) const {
    const ByteSpan record = GetRecord(kCells, index);
    if (record.empty())
        return {};
    return {Word(record, 0), Word(record, 2), Word(record, 4), Word(record, 6), record[8], Word(record, 10)};
}

bool zweRowTable::IsHidden(const Entry& entry) const {
    return !m_showCollapsible && (entry.flags & kEntryCollapsible);
}

bool zweRowTable::IsGroupHidden(size_t group) const {
    const ByteSpan record = GetRecord(kGroups, group);
    // A group index without a record counts as not hidden, which ends the skipping loops in
    // Step().
    return !m_showCollapsible && !record.empty() && (record[kGroupFlags] & kGroupCollapsible);
}

// The stored index is capped at the entry count, and a missing group starts at that count, so a
// loop up to GroupEnd() stays within the entries or does not run.
size_t zweRowTable::GroupFirst(size_t group) const {
    const ByteSpan record = GetRecord(kGroups, group);
    return record.empty() ? GetCount(kEntries) : std::min<size_t>(Word(record, kGroupFirst), GetCount(kEntries));
}

// One past the group's last entry, taken from where the next group starts: with starts 4 and 7 the
// group holds entries 4 to 6. The maximum turns a next group that starts earlier into an empty
// range.
size_t zweRowTable::GroupEnd(size_t group) const {
    return group + 1 < GetCount(kGroups) ? std::max(GroupFirst(group + 1), GroupFirst(group)) : GetCount(kEntries);
}

// Binary search that needs the cells sorted by field. It stops at whichever cell of the field it
// meets first, not at the lowest row, so use the result only for what the field's cells share,
// such as the line and the rows per page.
std::optional<size_t> zweRowTable::CellOfField(uint16_t field) const {
    size_t low = 0;
    size_t high = GetCount(kCells);
    while (low < high) {
        const size_t middle = (low + high) / 2;
        const uint16_t found = GetCell(middle).field;
        if (found == field)
            return middle;
        (found < field ? low : high) = found < field ? middle + 1 : middle;
    }
    return std::nullopt;
}

// Row 0 stands for a field outside tables and is looked up in the keys, sorted by field. Other
// rows are looked up in the cells, sorted by field and then by row. The result is an entry index,
// or -1 when nothing matches.
int zweRowTable::FindEntry(uint16_t field, uint16_t row, uint16_t line) const {
    if (row == 0) {
        size_t low = 0;
        size_t high = GetCount(kKeys);
        while (low < high) {
            const size_t middle = (low + high) / 2;
            const ByteSpan key = GetRecord(kKeys, middle);
            const uint16_t found = Word(key, 0);
            if (found == field)
                return Word(key, 2);
            (found < field ? low : high) = found < field ? middle + 1 : middle;
        }
        return -1;
    }
    uint16_t offset = 0;
    if (!m_layout || m_layout->GetRowOffset(line, offset) != kStatusOk || row <= offset)
        return -1;
    // Cells are numbered from the top of what is shown, so the line's offset comes off first: with
    // offset 2, row 5 is looked up as 3. Rows up to the offset were refused above, which also
    // keeps the subtraction from wrapping.
    const uint16_t shown = static_cast<uint16_t>(row - offset);
    size_t low = 0;
    size_t high = GetCount(kCells);
    while (low < high) {
        const size_t middle = (low + high) / 2;
        const Cell cell = GetCell(middle);
        if (cell.field == field && cell.row == shown)
            return cell.entry;
        const bool before = cell.field < field || (cell.field == field && cell.row < shown);
        (before ? low : high) = before ? middle + 1 : middle;
    }
    return -1;
}

zccStatus zweRowTable::GetUsedRows(uint16_t& rows, size_t entry) const {
    if (GetCount(kEntries) == 0 || entry >= GetCount(kEntries))
        return kStatusBadIndex;
    const Entry found = GetEntry(entry);
    if (!(found.flags & kEntryCell))
        return kStatusBadIndex;
    const Cell cell = GetCell(found.target);
    // Without pages the count stored in the cell is final. With pages the form's row count
    // applies, but at least one full page: 3 rows in use at 10 per page give 10, and 23 give 23,
    // each plus the line's offset.
    if (cell.rowsPerPage == 0) {
        rows = cell.rowCount;
        return kStatusOk;
    }
    zccStatus status = kStatusOk;
    const uint16_t used = m_layout->GetForm()->GetRowCount(status, cell.line);
    uint16_t offset = 0;
    m_layout->GetRowOffset(cell.line, offset);
    rows = static_cast<uint16_t>(std::max<uint16_t>(used, cell.rowsPerPage) + offset);
    return kStatusOk;
}

zccStatus zweRowTable::GetFieldEntry(zweNavKind& kind, bool& collapsible, bool& showCollapsible, uint16_t field,
                                     uint16_t row) {
    const Query query(*this);
    if (query.GetStatus() != kStatusOk)
        return query.GetStatus();
    kind = zweNavKind::NotInTable;
    int entry = -1;
    if (row == 0) {
        entry = FindEntry(field, 0, 0);
    } else if (const auto cell = CellOfField(field)) {
        const Cell found = GetCell(*cell);
        // In a paged table the row may belong to a page that has no entries now, so the entry of
        // the cell found stands in for it. Without pages the exact row must exist.
        entry = found.rowsPerPage != 0 ? found.entry : FindEntry(field, row, found.line);
    }
    showCollapsible = m_showCollapsible;
    if (entry < 0 || static_cast<size_t>(entry) >= GetCount(kEntries))
        return kStatusOk;
    const Entry found = GetEntry(static_cast<size_t>(entry));
    kind = found.flags & kEntryCell ? zweNavKind::TableCell : zweNavKind::PlainField;
    collapsible = (found.flags & kEntryCollapsible) != 0;
    return kStatusOk;
}

zccStatus zweRowTable::GetTableEndCell(zweNavKind& kind, uint16_t& field, uint16_t& row, uint16_t line,
                                       uint16_t which) {
    const Query query(*this);
    if (query.GetStatus() != kStatusOk)
        return query.GetStatus();
    if (which > 1)
        return kStatusDeviceFailed;
    kind = zweNavKind::NotInTable;
    const size_t count = GetCount(kEntries);
    for (size_t step = 0; step < count; ++step) {
        // 0 searches from the front and 1 from the back: with 5 entries, step 0 looks at entry 0
        // or entry 4.
        const size_t index = which == 0 ? step : count - 1 - step;
        const Entry entry = GetEntry(index);
        if (IsHidden(entry) || !(entry.flags & kEntryCell))
            continue;
        const Cell cell = GetCell(entry.target);
        if (cell.line != line)
            continue;
        kind = zweNavKind::TableCell;
        field = cell.field;
        row = cell.row;
        if (which == 1)
            return GetUsedRows(row, index);
        return kStatusOk;
    }
    return kStatusOk;
}

// An entry of -1 is looked up from field, row and line; another value is taken as the starting
// entry. On success it holds the target. The code starts as NoFurther, so the early returns at the
// first or last group or entry report that edge without setting it.
zccStatus zweRowTable::Step(zweStepCode& code, int& entry, zweNavDirection direction, uint16_t field, uint16_t row,
                            uint16_t line) const {
    code = zweStepCode::NoFurther;
    const int count = static_cast<int>(GetCount(kEntries));
    if (count == 0) {
        code = zweStepCode::NotFound;
        return kStatusOk;
    }
    if (entry == -1)
        entry = FindEntry(field, row, line);
    if (entry < 0 || entry >= count) {
        code = zweStepCode::NotFound;
        return kStatusOk;
    }
    const Entry from = GetEntry(static_cast<size_t>(entry));
    // Vertical moves aim at the middle of the starting entry: one from 100 to 180 looks for what
    // lies at 140 in the nearest group that is not hidden.
    const int middle = (from.left + from.right) / 2;
    int group = from.group;
    switch (direction) {
    case zweNavDirection::Up:
        do {
            if (--group < 0)
                return kStatusOk;
        } while (IsGroupHidden(static_cast<size_t>(group)));
        return FindInGroup(code, entry, middle, static_cast<size_t>(group), 1, direction, 0);
    case zweNavDirection::Down:
        do {
            if (++group >= static_cast<int>(GetCount(kGroups)))
                return kStatusOk;
        } while (IsGroupHidden(static_cast<size_t>(group)));
        return FindInGroup(code, entry, middle, static_cast<size_t>(group), 1, direction, 0);
    case zweNavDirection::Previous:
    case zweNavDirection::Next: {
        const int step = direction == zweNavDirection::Next ? 1 : -1;
        int index = entry + step;
        while (index >= 0 && index < count && IsHidden(GetEntry(static_cast<size_t>(index))))
            index += step;
        if (index < 0 || index >= count)
            return kStatusOk;
        entry = index;
        code = zweStepCode::Found;
        return kStatusOk;
    }
    }
    return kStatusOk;
}

// Looks in one group for the entry at a horizontal position, reading the entries as ordered from
// left to right. Mode 0 accepts only an entry that spans the position, mode 1 also the nearest,
// and mode 2 is like 1 but sees only continued cells of the given line. Unless something is found,
// entry keeps its value.
zccStatus zweRowTable::FindInGroup(zweStepCode& code, int& entry, int position, size_t group, int mode,
                                   zweNavDirection direction, uint16_t line) const {
    code = zweStepCode::NotFound;
    if (group >= GetCount(kGroups))
        return kStatusBadIndex;
    std::optional<size_t> leftOf;
    for (size_t index = GroupFirst(group); index < GroupEnd(group); ++index) {
        const Entry candidate = GetEntry(index);
        if (mode == 2 && (!(candidate.flags & kEntryContinued) || GetCell(candidate.target).line != line))
            continue;
        if (candidate.right < position) {
            leftOf = index;
            continue;
        }
        if (candidate.left <= position) {
            code = zweStepCode::Found;
            entry = static_cast<int>(index);
            return kStatusOk;
        }
        if (mode == 0)
            return kStatusOk;
        code = zweStepCode::FoundNearest;
        // The position falls in a gap, or before the first entry. At 140 between entries 0 to 100
        // and 160 to 200, Down takes the left one and other directions the right one; with nothing
        // on the left, the right one is taken.
        entry = static_cast<int>(direction == zweNavDirection::Down && leftOf ? *leftOf : index);
        return kStatusOk;
    }
    if (mode != 0 && leftOf) {
        code = zweStepCode::FoundNearest;
        entry = static_cast<int>(*leftOf);
    }
    return kStatusOk;
}

zccStatus zweRowTable::StepFrom(zweNavKind& kind, uint16_t& field, uint16_t& line, zweNavDirection direction,
                                uint16_t fromField, uint16_t fromRow, uint16_t fromLine) {
    const Query query(*this);
    if (query.GetStatus() != kStatusOk)
        return query.GetStatus();
    zweStepCode code = zweStepCode::NoFurther;
    int entry = -1;
    if (const zccStatus status = Step(code, entry, direction, fromField, fromRow, fromLine))
        return status;
    if (code == zweStepCode::NoFurther) {
        kind = zweNavKind::NoMove;
    } else if (code == zweStepCode::NotFound) {
        kind = zweNavKind::NotInTable;
    } else {
        const Entry target = GetEntry(static_cast<size_t>(entry));
        // The target of an entry has two meanings: a cell index when kEntryCell is set, otherwise
        // a field. A table answers with its line only and leaves field untouched.
        if (target.flags & kEntryCell) {
            kind = zweNavKind::TableLine;
            line = GetCell(target.target).line;
        } else {
            kind = zweNavKind::PlainField;
            field = target.target;
        }
    }
    return kStatusOk;
}

std::optional<zweRowTable::PagePosition> zweRowTable::FindPagePosition(uint16_t field, uint16_t row, uint16_t line,
                                                                       uint16_t offset) const {
    PagePosition position{FindEntry(field, row, line), 0, row};
    if (position.entry == -1 && row > 0) {
        // A row of a later page: the entry of the same place on the page shown.
        const auto cell = CellOfField(field);
        const int perPage = cell ? GetCell(*cell).rowsPerPage : 0;
        const int onPage = row - offset;
        if (perPage == 0 || onPage < 1)
            return std::nullopt;
        // Counting from 0 inside the modulo keeps the last row of a page on that page. With 10 per
        // page and offset 2, row 25 is the 23rd: place 3, 20 rows before, shown row 5. Row 22, the
        // 20th, gets place 10 and not 0.
        const int placeOnPage = (onPage - 1) % perPage + 1;
        position.rowsBefore = onPage - placeOnPage;
        position.shownRow = placeOnPage + offset;
        position.entry = FindEntry(field, static_cast<uint16_t>(position.shownRow), line);
    }
    if (position.entry < 0 || static_cast<size_t>(position.entry) >= GetCount(kEntries))
        return std::nullopt;
    return position;
}

// Picks the group to search next and how far the row numbers shift. Nothing is returned at the
// table's end, its start or a failure; status tells the failure apart and is otherwise left as the
// caller set it.
std::optional<zweRowTable::PageTurn> zweRowTable::TurnPage(const PagePosition& position, zweNavDirection direction,
                                                           zccStatus& status) const {
    const Entry from = GetEntry(static_cast<size_t>(position.entry));
    const int perPage = GetCell(from.target).rowsPerPage;
    const int rowOfTable = position.shownRow + position.rowsBefore;
    PageTurn turn{from.group, 0};
    if (direction == zweNavDirection::Down) {
        uint16_t used = 0;
        if ((status = GetUsedRows(used, static_cast<size_t>(position.entry))) != kStatusOk)
            return std::nullopt;
        // No row lies below the last used one, whether or not it ends its page.
        if (rowOfTable >= used)
            return std::nullopt;
        // A page edge wraps to the other end of the same shown entries. On a page of 10 rows, one
        // group each, a last row with pageEdge -10 goes back 9 groups to the first row and shifts
        // by 10, so row 10 leads to 11. Going up from row 11, pageEdge 10 does the reverse.
        if (from.pageEdge < 0) {
            turn.group += from.pageEdge + 1;
            turn.shift = perPage;
        } else {
            turn.group += 1;
        }
    } else if (from.pageEdge >= 1) {
        if (rowOfTable < 2)
            return std::nullopt;
        turn.group += from.pageEdge - 1;
        turn.shift = -perPage;
    } else {
        turn.group -= 1;
    }
    if (turn.group < 0)
        return std::nullopt;
    return turn;
}

void zweRowTable::AnswerCell(zweNavKind& kind, uint16_t& field, uint16_t& row, zweStepCode code, int reached,
                             uint16_t currentLine, int rowsBefore) const {
    // Field and row are written only when the target is a cell of the current line. A plain field
    // or a cell of another line was reached but stays NoMove, so the caller's values survive.
    kind = code == zweStepCode::NotFound ? zweNavKind::NotInTable : zweNavKind::NoMove;
    if (code == zweStepCode::NoFurther || code == zweStepCode::NotFound)
        return;
    const Entry target = GetEntry(static_cast<size_t>(reached));
    if (!(target.flags & kEntryCell))
        return;
    const Cell cell = GetCell(target.target);
    if (cell.line != currentLine)
        return;
    kind = zweNavKind::TableCell;
    field = cell.field;
    row = static_cast<uint16_t>(cell.row + rowsBefore);
}

zccStatus zweRowTable::MapRowToPage(zweNavKind& kind, uint16_t& field, uint16_t& row, uint16_t currentLine,
                                    zweNavDirection direction, uint16_t fromField, uint16_t fromRow,
                                    uint16_t fromLine) {
    kind = zweNavKind::NotInTable;
    const Query query(*this);
    if (query.GetStatus() != kStatusOk)
        return query.GetStatus();
    if (GetCount(kEntries) == 0)
        return kStatusOk;
    uint16_t offset = 0;
    m_layout->GetRowOffset(currentLine, offset);
    const std::optional<PagePosition> position = FindPagePosition(fromField, fromRow, fromLine, offset);
    if (!position)
        return kStatusOk;
    // Added to a cell's row on the shown page, this gives the row in the whole table, the reverse
    // of what FindPagePosition() took away.
    const int rowsBefore = position->rowsBefore + offset;

    // Within the page, or not within a continued table: the plain step.
    const Entry from = GetEntry(static_cast<size_t>(position->entry));
    const bool vertical = direction == zweNavDirection::Up || direction == zweNavDirection::Down;
    if (fromLine != currentLine || !(from.flags & kEntryContinued) || !vertical) {
        zweStepCode code = zweStepCode::NoFurther;
        int reached = position->entry;
        if (const zccStatus status =
                Step(code, reached, direction, fromField, static_cast<uint16_t>(position->shownRow), fromLine))
            return status;
        AnswerCell(kind, field, row, code, reached, currentLine, rowsBefore);
        return kStatusOk;
    }

    // Up or down in a continued table: the row above or below, on this page or the next.
    zccStatus status = kStatusOk;
    const std::optional<PageTurn> turn = TurnPage(*position, direction, status);
    if (!turn) {
        kind = zweNavKind::NoMove;
        return status;
    }
    zweStepCode code = zweStepCode::NoFurther;
    int reached = position->entry;
    status = FindInGroup(code, reached, (from.left + from.right) / 2, static_cast<size_t>(turn->group), 2, direction,
                         currentLine);
    if (status != kStatusOk)
        return status == kStatusBadIndex ? (kind = zweNavKind::NoMove, kStatusOk) : status;
    // The shift is added here because the cell found belongs to the page now shown: from row 10 of
    // 10 per page, cell row 1 plus 0 rows before plus 10 answers row 11.
    AnswerCell(kind, field, row, code, reached, currentLine, rowsBefore + turn->shift);
    return kStatusOk;
}
