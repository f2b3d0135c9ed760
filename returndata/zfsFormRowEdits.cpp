// Deleting, moving, swapping and sorting the rows of a table.

#include "returndata/zfsForm.h"

#include "returndata/zfsCalcServices.h"

#include <algorithm>

// All that belongs to one cell, on its way to another row.
struct zfsForm::MovedCell {
    zfsValuePtr value;
    uint16_t flags = 0;
    zfsForm* linkedForm = nullptr;
    zfsForm* itemization = nullptr;
};

namespace {

zccStatus RefreshContexts(const zfsFormSet& formSet) {
    zfsCalcServices* calc = formSet.GetCalcServices();
    return calc ? calc->CalcRefreshAllContexts() : kStatusOk;
}

} // namespace

zccStatus zfsForm::DeleteRows(uint16_t line, uint16_t firstRow, uint16_t lastRow) {
    zccStatus status = kStatusOk;
    const zfsDefinitionLock lock(status, *this);
    const zfdLineRecord table = GetTable(status, line);
    const uint16_t rowCount = GetRowCount(status, line);
    if (status != kStatusOk || firstRow == 0 || firstRow > lastRow)
        return status;

    // Deleting a continuation form can renumber the later ones, so they are found beforehand and go from the end.
    std::vector<zfsForm*> laterForms;
    for (unsigned row = lastRow + 1u; row <= rowCount; ++row)
        laterForms.push_back(GetTableRowForm(status, line, row));
    for (uint16_t row = lastRow; row >= firstRow && status == kStatusOk; --row) {
        status = ClearRow(table, row);
        zfsForm* continuation = GetTableRowForm(status, line, row);
        if (continuation && !FindInParentChain(continuation->m_name))
            delete continuation;
    }
    for (size_t i = 0; i < laterForms.size() && status == kStatusOk; ++i) {
        const auto from = static_cast<uint16_t>(lastRow + 1 + i);
        const auto to = static_cast<uint16_t>(firstRow + i);
        status = MoveRow(line, from, to, true);
        if (status == kStatusOk)
            status = MoveContinuationForm(laterForms[i], table, from, to);
    }
    CountChange();
    if (status == kStatusOk)
        status = m_members.NoteLineRow(table.key, rowCount);
    return status == kStatusOk ? RefreshContexts(m_formSet) : status;
}

zccStatus zfsForm::DeleteRowsByName(const zccNameKey& table, uint16_t firstRow, uint16_t lastRow) {
    uint16_t line = 0;
    const zccStatus status = FindLineByName(table, line);
    return status == kStatusOk ? DeleteRows(line, firstRow, lastRow) : status;
}

// Results have been moved or emptied too, and the item behind them may read nothing in this table.
zccStatus zfsForm::QueueRowChange(uint16_t field) {
    zccStatus status = QueueComputingItem(field);
    const uint16_t head = FindGroupHead(status, field);
    return status == kStatusOk ? QueueChange(head != 0 ? head : field) : status;
}

zccStatus zfsForm::ClearRow(const zfdLineRecord& table, uint16_t row) {
    zccStatus status = kStatusOk;
    for (unsigned field = table.firstField; field <= table.lastField && status == kStatusOk; ++field) {
        status = ClearCell(field, row, true);
        if (status == kStatusOk)
            status = QueueRowChange(field);
        else if (status == kStatusNoCell)
            status = kStatusOk;
    }
    return status;
}

zccStatus zfsForm::MoveRow(uint16_t line, uint16_t from, uint16_t to, bool keepForms) {
    zccStatus status = kStatusOk;
    const zfsDefinitionLock lock(status, *this);
    const zfdLineRecord table = GetTable(status, line);
    if (from == to)
        return status;
    for (unsigned field = table.firstField; field <= table.lastField && status == kStatusOk; ++field)
        status = MoveCell(field, from, to);
    zfsForm* continuation = keepForms ? nullptr : GetTableRowForm(status, line, from);
    return status == kStatusOk ? MoveContinuationForm(continuation, table, from, to) : status;
}

zccStatus zfsForm::MoveCell(uint16_t field, uint16_t from, uint16_t to) {
    zccStatus status = kStatusOk;
    MovedCell cell = LiftCell(status, field, from);
    if (!cell.value && !cell.itemization && !(cell.flags & kCellOverridden))
        return status;
    if (status == kStatusOk)
        status = PlaceCell(field, to, std::move(cell));
    zfsFieldCell* old = FindCell(field, from, true);
    return status == kStatusOk && old ? ReleaseCell(*old, true) : status;
}

zfsForm::MovedCell zfsForm::LiftCell(zccStatus& status, uint16_t field, uint16_t row) {
    const zfsFieldCell* cell = FindCell(field, row, true);
    return {GetFieldValue(status, field, row), cell ? cell->GetFlags() : uint16_t{0},
            FindLinkedForm(status, field, row), FindItemizationForm(field, row)};
}

// The group rules stay out of it: a row's groups are moved whole, and half a group would mislead them.
zccStatus zfsForm::PlaceCell(uint16_t field, uint16_t row, MovedCell cell) {
    zccStatus status = kStatusOk;
    if (GetFieldType(status, field) == kTypeLink)
        status = ResetLinkField(field, row, cell.linkedForm);
    if (status == kStatusOk)
        status = SetFieldValue(field, row, std::move(cell.value),
                               {.queueChange = false, .cellFlags = cell.flags, .groupRules = false});
    if (status == kStatusOk && cell.itemization)
        status = cell.itemization->MoveToParentRow(row);
    return status == kStatusOk ? QueueRowChange(field) : status;
}

zccStatus zfsForm::MoveContinuationForm(zfsForm* form, const zfdLineRecord& table, uint16_t from, uint16_t to) {
    if (!form || form->m_copyNumber == to)
        return kStatusOk;
    zccStatus status = form->SetCopyNumber(to);
    if (status == kStatusOk)
        status = form->RestoreLinks();
    if (zfsCalcServices* calc = m_formSet.GetCalcServices(); calc && status == kStatusOk)
        status = calc->CalcAnnounceFormChange(*form);
    CountChange();
    return status == kStatusOk ? m_members.NoteLineRow(table.key, std::max(from, to)) : status;
}

zccStatus zfsForm::SwapRows(uint16_t line, uint16_t first, uint16_t second) {
    zccStatus status = kStatusOk;
    const zfsDefinitionLock lock(status, *this);
    const zfdLineRecord table = GetTable(status, line);
    if (first == second)
        return status;
    for (unsigned field = table.firstField; field <= table.lastField && status == kStatusOk; ++field) {
        MovedCell fromFirst = LiftCell(status, field, first);
        MovedCell fromSecond = LiftCell(status, field, second);
        if (status == kStatusOk)
            status = PlaceCell(field, first, std::move(fromSecond));
        if (status == kStatusOk)
            status = PlaceCell(field, second, std::move(fromFirst));
    }
    zfsForm* firstForm = GetTableRowForm(status, line, first);
    zfsForm* secondForm = GetTableRowForm(status, line, second);
    if (status == kStatusOk)
        status = MoveContinuationForm(firstForm, table, first, second);
    return status == kStatusOk ? MoveContinuationForm(secondForm, table, second, first) : status;
}

// The comparison knows rows only by their numbers, so this is a quicksort whose pivot stays in the lowest row of its
// range until the range is divided.
zccStatus zfsForm::SortRows(uint16_t line, const RowComparison& compare) {
    zccStatus status = kStatusOk;
    std::vector<std::pair<int, int>> ranges{{1, GetRowCount(status, line)}};
    while (!ranges.empty() && status == kStatusOk) {
        const auto [low, high] = ranges.back();
        ranges.pop_back();
        if (low >= high)
            continue;
        int up = low + 1;
        int down = high;
        while (status == kStatusOk) {
            while (up <= high && compare(up, low) <= 0)
                ++up;
            while (down > low && compare(down, low) > 0)
                --down;
            if (up >= down)
                break;
            status = SwapRows(line, up++, down--);
        }
        if (status == kStatusOk)
            status = SwapRows(line, low, down);
        ranges.emplace_back(low, down - 1);
        ranges.emplace_back(down + 1, high);
    }
    return status == kStatusOk ? RefreshContexts(m_formSet) : status;
}
