#include "returndata/zfdFormLineCursor.h"

#include "returndata/zfsForm.h"

#include <algorithm>
#include <tuple>

zccStatus zfdLineFilter::Accept(uint16_t, uint16_t, bool& accepted) {
    accepted = true;
    return kStatusOk;
}

void zfdCellFlagFilter::SetMasks(uint8_t valueMask, uint16_t cellMask) {
    m_valueMask = valueMask;
    m_cellMask = cellMask;
}

void zfdCellFlagFilter::SetTarget(zfsForm* form, uint8_t valueMask, uint16_t cellMask) {
    m_form = form;
    SetMasks(valueMask, cellMask);
}

zccStatus zfdCellFlagFilter::Accept(uint16_t field, uint16_t row, bool& accepted) {
    if (!m_form)
        return kStatusNoObject;
    const zfsFieldCell* cell = m_form->FindCell(field, row);
    accepted = (m_cellMask == 0 || (cell && (cell->GetFlags() & m_cellMask))) &&
               (m_valueMask == 0 || (cell && (cell->GetValue().GetFlags() & m_valueMask)));
    return kStatusOk;
}

void zfdFormLineCursor::Init(zfsForm& form, zfdLineFilter* filter) {
    m_form = &form;
    m_filter = filter ? filter : &m_ownFilter;
    m_block.SetOwner(form.GetDefinition());
}

// Runs the operation with the field order loaded and the definition's tables locked.
template <typename Operation>
zccStatus zfdFormLineCursor::WithBlock(Operation operation) {
    zccStatus status = m_block.Load();
    if (status != kStatusOk)
        return status;
    const zfdTableLock lock(*m_form->GetDefinition());
    status = lock.GetStatus() != kStatusOk ? lock.GetStatus() : operation();
    m_block.Unload();
    return status;
}

zccStatus zfdFormLineCursor::First(std::optional<zfdLineStop>& stop) {
    stop.reset();
    return WithBlock([&] { return Step(GoToLine(0, Direction::Forward), Direction::Forward, stop); });
}

zccStatus zfdFormLineCursor::Last(std::optional<zfdLineStop>& stop) {
    stop.reset();
    return WithBlock(
        [&] { return Step(GoToLine(m_block.GetLineCount() - 1, Direction::Backward), Direction::Backward, stop); });
}

zccStatus zfdFormLineCursor::Next(uint16_t field, uint16_t row, std::optional<zfdLineStop>& stop) {
    return StepFrom(field, row, Direction::Forward, stop);
}

zccStatus zfdFormLineCursor::Prev(uint16_t field, uint16_t row, std::optional<zfdLineStop>& stop) {
    return StepFrom(field, row, Direction::Backward, stop);
}

zccStatus zfdFormLineCursor::StepFrom(uint16_t field, uint16_t row, Direction direction,
                                      std::optional<zfdLineStop>& stop) {
    stop.reset();
    return WithBlock([&] {
        const std::optional<Position> start = GoToLineField(field, row);
        return start ? Step(StepField(*start, direction), direction, stop) : kStatusOk;
    });
}

zccStatus zfdFormLineCursor::ComparePositions(uint16_t firstField, uint16_t firstRow, uint16_t secondField,
                                              uint16_t secondRow, int& order) {
    order = 0;
    return WithBlock([&] {
        const auto rank = [this](uint16_t field, uint16_t row) {
            const Position position = GoToLineField(field, row).value_or(Position());
            return std::tuple(position.entry, position.row, position.column);
        };
        order = ThreeWay(rank(firstField, firstRow), rank(secondField, secondRow));
        return kStatusOk;
    });
}

uint16_t zfdFormLineCursor::GetGroupRowCount(uint16_t line) {
    const zfdLineRecord* record = m_form->GetDefinition()->GetLineRecord(line);
    uint16_t rows = record ? record->rowCount : 0;
    if (zccStatus status = kStatusOk; rows == zfdLineRecord::kUnlimitedRows)
        rows = m_form->GetRowCount(status, line);
    return std::max<uint16_t>(rows, 1);
}

auto zfdFormLineCursor::GoToLine(int entry, Direction direction) -> std::optional<Position> {
    const bool forward = direction == Direction::Forward;
    // A group without columns has no position to stop at.
    for (; entry >= 0 && entry < m_block.GetLineCount(); entry += forward ? 1 : -1) {
        const auto index = static_cast<uint16_t>(entry);
        if (m_block.IsSingle(index))
            return Position{index};
        zfsLineGroupRecord group;
        if (!m_block.GetGroup(index, group) || group.GetColumnCount() == 0)
            continue;
        const auto lastColumn = static_cast<uint16_t>(group.GetColumnCount() - 1);
        return forward ? Position{index, 0, 1} : Position{index, lastColumn, GetGroupRowCount(group.GetLine())};
    }
    return std::nullopt;
}

auto zfdFormLineCursor::GoToLineField(uint16_t field, uint16_t row) const -> std::optional<Position> {
    uint16_t column = 0;
    const uint16_t entry = m_block.FindLineEntry(field, row, column);
    if (entry < m_block.GetLineCount() && m_block.IsSingle(entry))
        return Position{entry};
    zfsLineGroupRecord group;
    if (m_block.GetGroup(entry, group) && column < group.GetColumnCount())
        return Position{entry, column, std::max<uint16_t>(row, 1)};
    return std::nullopt;
}

auto zfdFormLineCursor::StepField(Position position, Direction direction) -> std::optional<Position> {
    const bool forward = direction == Direction::Forward;
    if (zfsLineGroupRecord group; m_block.GetGroup(position.entry, group)) {
        const auto lastColumn = static_cast<uint16_t>(group.GetColumnCount() - 1);
        if (forward ? position.column < lastColumn : position.column > 0) {
            position.column += forward ? 1 : -1;
            return position;
        }
        if (forward ? position.row < GetGroupRowCount(group.GetLine()) : position.row > 1) {
            position.column = forward ? 0 : lastColumn;
            position.row += forward ? 1 : -1;
            return position;
        }
    }
    return GoToLine(position.entry + (forward ? 1 : -1), direction);
}

zccStatus zfdFormLineCursor::Step(std::optional<Position> position, Direction direction,
                                  std::optional<zfdLineStop>& stop) {
    for (; position; position = StepField(*position, direction)) {
        uint16_t field = 0;
        uint16_t row = position->row;
        if (zfsLineGroupRecord group; m_block.GetGroup(position->entry, group))
            field = group.GetColumnField(position->column);
        else
            m_block.GetSingle(position->entry, field, row);

        bool accepted = false;
        if (const zccStatus status = m_filter->Accept(field, row, accepted))
            return status;
        if (accepted) {
            stop = Describe(field, row);
            break;
        }
    }
    return kStatusOk;
}

zfdLineStop zfdFormLineCursor::Describe(uint16_t field, uint16_t row) const {
    const zfdFormDef& definition = *m_form->GetDefinition();
    zfdLineStop stop{field, row};
    const zfdFieldRecord* record = definition.GetFieldRecord(field);
    if (!record)
        return stop;
    if (record->Has(zfdFieldRecord::kOnLine))
        stop.line = definition.FindLineOfField(field);
    if (record->type >= zfdFieldType::kOneChoiceGroup && record->type <= zfdFieldType::kCheckMark) {
        stop.mainField = field;
        while (stop.mainField > 0 && definition.GetFieldRecord(stop.mainField)->type == zfdFieldType::kCheckMark)
            --stop.mainField;
    }
    return stop;
}
