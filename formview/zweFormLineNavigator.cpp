/*
 * Moves from one stop on a form to the next and tells the caller what it has reached: a table
 * line, group head, group member, link, button or plain field. Bind has to come first, since it
 * ties the filter, the cursor and the row table to one layout. StepInOrder then asks the row table
 * for the next stop, while StepLine asks the cursor and StepLineAt sets the filter's masks before
 * doing the same. The cursor gets its row counts by calling back into GetRowsToShow.
 */
#include "formview/zweFormLineNavigator.h"

#include "formdefs/zfdFormDef.h"
#include "formview/formviewconstants.h"
#include "formview/zweFormLayout.h"
#include "returndata/zfsForm.h"

#include <algorithm>

namespace {

uint16_t KindOfType(uint8_t type) {
    switch (type) {
    case zfdFieldType::kOneChoiceGroup:
    case zfdFieldType::kSeveralChoiceGroup:
        return kPlaceGroupHead;
    case zfdFieldType::kCheckMark:
        return kPlaceGroupMember;
    case zfdFieldType::kLink:
        return kPlaceLink;
    case zfdFieldType::kButton:
        return kPlaceButton;
    default:
        return kPlaceField;
    }
}

} // namespace

// Keeps a pointer to the layout, so the layout has to outlive this object. The form is fetched
// once, so Bind must be called again if the layout gets another form.
void zweFormLineNavigator::Bind(zweFormLayout& layout, bool flag) {
    m_layout = &layout;
    m_form = layout.GetForm();
    m_filter.Bind(layout, 0, 0, !flag);
    m_cursor.Bind(layout, m_filter);
    m_rowTable.Bind(layout);
}

zccStatus zweFormLineNavigator::StepInOrder(uint16_t field, uint16_t row, uint16_t line, zweNavDirection direction,
                                            bool& moved, zweLinePosition& position) {
    zweNavKind kind = zweNavKind::NoMove;
    uint16_t nextField = 0;
    uint16_t nextLine = 0;
    if (const zccStatus status = m_rowTable.StepFrom(kind, nextField, nextLine, direction, field, row, line))
        return status;
    if (kind == zweNavKind::TableLine) {
        moved = true;
        position = {kPlaceTableLine, nextLine, 0, 0, 0};
    } else if (kind == zweNavKind::PlainField) {
        // Set before the field is classified, so moved can be true although an error is returned.
        // Check the status first.
        moved = true;
        return ClassifyField(nextField, 0, position);
    } else if (kind == zweNavKind::NoMove) {
        moved = false;
    }
    return kStatusOk;
}

uint16_t zweFormLineNavigator::Cursor::GetGroupRowCount(uint16_t line) {
    uint16_t rows = 0;
    // The status is dropped; a missing form or line simply counts as 0 rows.
    m_navigator.GetRowsToShow(line, rows, false);
    return rows;
}

zccStatus zweFormLineNavigator::StepLine(uint16_t field, uint16_t row, bool backward, bool& found,
                                         zweLinePosition& position, zweTableEntry& entry) {
    found = false;
    if (!m_form || !m_form->GetDefinition())
        return kStatusNullArgument;
    std::optional<zfdLineStop> stop;
    zccStatus status = kStatusOk;
    // Field 0 with row 0 means there is no current stop, so the search starts at the last or first
    // one, depending on direction.
    if (field == 0 && row == 0)
        status = backward ? m_cursor.Last(stop) : m_cursor.First(stop);
    else
        status = backward ? m_cursor.Prev(field, row, stop) : m_cursor.Next(field, row, stop);
    if (status != kStatusOk || !stop)
        return status;
    found = true;
    // For a table the position names just the line, and the exact field and row go into entry. For
    // other stops entry is left untouched.
    if (stop->line != 0) {
        position = {kPlaceTableLine, stop->line, 0, 0, 0};
        entry = {stop->mainField, stop->field, stop->row};
        return kStatusOk;
    }
    zccStatus typeStatus = kStatusOk;
    const uint8_t type = m_form->GetFieldType(typeStatus, stop->field);
    position = {KindOfType(type), 0, stop->mainField, stop->field, stop->row};
    return typeStatus;
}

zccStatus zweFormLineNavigator::ClassifyField(uint16_t field, uint16_t row, zweLinePosition& position) {
    if (!m_form || !m_form->GetDefinition())
        return kStatusNullArgument;
    const zfdFormDef& definition = *m_form->GetDefinition();
    const zfdTableLock lock(definition);
    if (lock.GetStatus() != kStatusOk)
        return lock.GetStatus();
    const zfdFieldRecord* record = definition.GetFieldRecord(field);
    if (!record)
        return kStatusFieldNotInLayout;
    if (record->Has(zfdFieldRecord::kOnLine)) {
        position = {kPlaceTableLine, definition.FindLineOfField(field), 0, 0, 0};
        return kStatusOk;
    }
    uint16_t head = 0;
    const uint16_t kind = KindOfType(record->type);
    if (kind == kPlaceGroupHead) {
        head = field;
    } else if (kind == kPlaceGroupMember) {
        head = field;
        // Walks back over the check marks to the field before them, which is the group's head:
        // with marks 8 to 10 after head 7, field 10 leads to 7.
        while (head > 1 && definition.GetFieldRecord(head)->type == zfdFieldType::kCheckMark)
            --head;
    }
    position = {kind, 0, head, field, row};
    return kStatusOk;
}

zccStatus zweFormLineNavigator::StepLineAt(uint8_t valueMask, uint16_t cellMask, uint16_t field, uint16_t row,
                                           bool backward, bool& found, zweLinePosition& position,
                                           zweTableEntry& entry) {
    // The masks are not reset afterwards, so they also apply to later calls of StepLine.
    m_filter.SetMasks(valueMask, cellMask);
    return StepLine(field, row, backward, found, position, entry);
}

zccStatus zweFormLineNavigator::GetRowsToShow(uint16_t line, uint16_t& rows, bool withLayout) {
    rows = 0;
    if (!m_form || !m_form->GetDefinition())
        return kStatusNullArgument;
    const zfdFormDef& definition = *m_form->GetDefinition();
    uint16_t limit = 0;
    {
        // The limit is copied out within this block, so that the table lock is released before the
        // form is asked for its rows.
        const zfdTableLock lock(definition);
        if (lock.GetStatus() != kStatusOk)
            return lock.GetStatus();
        const zfdLineRecord* record = definition.GetLineRecord(line);
        if (!record)
            return kStatusFieldNotInLayout;
        limit = record->rowCount;
    }
    zccStatus status = kStatusOk;
    rows = m_form->GetRowCount(status, line);
    if (status != kStatusOk)
        return status;
    // One empty row is offered for new input unless the table is full: with a limit of 5, 3 rows
    // become 4 and 5 stay 5.
    if (limit == zfdLineRecord::kUnlimitedRows || rows < limit)
        ++rows;
    if (withLayout && m_layout) {
        uint16_t offset = 0;
        uint16_t shown = 0;
        m_layout->GetRowOffset(line, offset);
        if ((status = m_layout->GetTableRowCount(line, shown)) != kStatusOk)
            return status;
        // Covers the rows the layout displays as well: offset 10 with 8 shown rows gives 18, even
        // if just 4 were counted.
        rows = std::max<uint16_t>(rows, static_cast<uint16_t>(offset + shown));
    }
    return kStatusOk;
}
