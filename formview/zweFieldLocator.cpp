#include "formview/zweFieldLocator.h"

#include "formdefs/zfdFieldBlocks.h"
#include "formdefs/zfdFormDef.h"
#include "formview/formviewconstants.h"
#include "formview/zweFormHolder.h"
#include "formview/zweFormLayout.h"
#include "formview/zweFormLineNavigator.h"
#include "formview/zweRowComparator.h"
#include "returndata/zfsFieldCell.h"
#include "returndata/zfsForm.h"

namespace {

zfsForm* FormOf(const zweFormHolder* holder) {
    return holder ? holder->GetOwnerForm() : nullptr;
}

} // namespace

zccStatus zweFieldLocator::Init(zweFormHolder& holder, uint16_t line) {
    m_holder = &holder;
    m_line = line;
    m_firstField = m_lastField = m_rowLimit = 0;
    m_hasContinuation = m_rowsRemovable = m_sortable = m_sortColumn = m_rowFrame = 0;
    m_continuation = zccNameKey();
    zfsForm* form = FormOf(m_holder);
    if (!form || !form->GetDefinition() || line == 0)
        return kStatusNullArgument;
    const zfdFormDef& definition = *form->GetDefinition();

    zccNameKey name;
    if (definition.GetLinkedNamesOfLineIndex(line, name) == kStatusOk && !name.IsBlank()) {
        m_hasContinuation = 1;
        m_continuation = name;
    }
    {
        const zfdTableLock lock(definition);
        if (lock.GetStatus() != kStatusOk)
            return lock.GetStatus();
        const zfdLineRecord* record = definition.GetLineRecord(line);
        if (!record)
            return kStatusFieldNotInLayout;
        m_firstField = record->firstField;
        m_lastField = record->lastField;
        m_rowLimit = record->rowCount;
    }

    zfsBlock2165View block(&definition);
    zfsBlock2165Record options;
    zccStatus status = block.Load();
    if (status == kStatusOk)
        status = block.FindByKey(line, options);
    if (status == kStatusNoSuchResource || status == kStatusKeyNotFound)
        return kStatusOk;
    if (status != kStatusOk)
        return status;
    m_rowsRemovable = options.GetRowsRemovable();
    m_rowFrame = options.GetRowFrame();
    m_sortable = options.GetSortable();
    m_sortColumn = m_sortable ? options.GetSortColumn() : 0;
    return kStatusOk;
}

zccStatus zweFieldLocator::GetRowCount(uint16_t& count) const {
    zfsForm* form = FormOf(m_holder);
    if (!form)
        return kStatusNullArgument;
    zccStatus status = kStatusOk;
    count = form->GetRowCount(status, m_line);
    return status;
}

bool zweFieldLocator::IsRowRemovable(uint16_t row, zccStatus& status) const {
    status = kStatusOk;
    zfsForm* form = FormOf(m_holder);
    if (!m_rowsRemovable || !form)
        return false;
    for (uint16_t field = m_firstField; field != 0 && field <= m_lastField; ++field) {
        if (form->FindChildAtField(field, row) || form->FindItemizationForm(field, row))
            return false;
    }
    if (form->GetTableRowForm(status, m_line, row) || status != kStatusOk)
        return false;
    return !form->RowHasCellFlags(status, m_line, row, kCellFromFinanceProgram) && status == kStatusOk;
}

zccStatus zweFieldLocator::RemoveRow(uint16_t row, uint16_t& removedRow, uint16_t& newCount) {
    zfsForm* form = FormOf(m_holder);
    if (!form)
        return kStatusNullArgument;
    zccStatus status = form->DeleteRows(m_line, row, row);
    removedRow = row;
    if (status == kStatusOk)
        status = GetRowCount(newCount);
    return status;
}

zccStatus zweFieldLocator::SortRows() {
    zfsForm* form = FormOf(m_holder);
    if (!form)
        return kStatusNullArgument;
    const zweRowComparator comparator(*form, m_sortColumn);
    return form->SortRows(m_line, [&](uint16_t first, uint16_t second) { return comparator.Compare(first, second); });
}

zccStatus zweFieldLocator::ClassifyCell(uint16_t field, uint16_t row, zweTablePosition& position) const {
    zfsForm* form = FormOf(m_holder);
    if (!form || !form->GetDefinition())
        return kStatusNullArgument;
    const zfdFormDef& definition = *form->GetDefinition();
    const zfdTableLock lock(definition);
    if (lock.GetStatus() != kStatusOk)
        return lock.GetStatus();
    const auto typeOf = [&](uint16_t index) {
        const zfdFieldRecord* record = definition.GetFieldRecord(index);
        return record ? record->type : uint8_t{0};
    };
    const uint8_t type = typeOf(field);
    uint16_t head = 0;
    if (type == zfdFieldType::kOneChoiceGroup || type == zfdFieldType::kSeveralChoiceGroup) {
        head = field;
    } else if (type == zfdFieldType::kCheckMark) {
        head = field;
        while (head > 1 && typeOf(head) == zfdFieldType::kCheckMark)
            --head;
        // A check mark that no head leads counts as a member of a group of its own.
        if (typeOf(head) == zfdFieldType::kCheckMark)
            head = field;
    }
    uint16_t kind = kCellOther;
    if (head != 0)
        kind = head == field && type != zfdFieldType::kCheckMark ? kCellGroupHead : kCellGroupMember;
    else if (type == zfdFieldType::kLink)
        kind = kCellLink;
    else if (type == zfdFieldType::kButton)
        kind = kCellButton;
    position = {kind, head, field, row};
    return kStatusOk;
}

zccStatus zweFieldLocator::StepInTable(uint16_t field, uint16_t row, zweNavDirection direction, bool& moved,
                                       zweTablePosition& position) {
    auto* navigator = dynamic_cast<zweFormLineNavigator*>(m_holder);
    if (!navigator)
        return kStatusNullArgument;
    zweNavKind kind = zweNavKind::NoMove;
    uint16_t nextField = field;
    uint16_t nextRow = row;
    if (const zccStatus status =
            navigator->GetRowTable().MapRowToPage(kind, nextField, nextRow, m_line, direction, field, row, m_line))
        return status;
    if (kind == zweNavKind::TableCell) {
        moved = true;
        return ClassifyCell(nextField, nextRow, position);
    }
    if (kind == zweNavKind::NoMove)
        moved = false;
    return kStatusOk;
}

zccStatus zweActiveTableLocator::Bind(zweFormHolder& holder, uint16_t line) {
    Deactivate();
    const zccStatus status = Init(holder, line);
    if (status == kStatusOk)
        Activate();
    return status;
}

void zweActiveTableLocator::Activate() {
    if (m_active)
        return;
    m_wasCurrent = m_layout.IsCurrentRowTable(m_line);
    m_layout.SetCurrentRow(m_line, true);
    m_active = 1;
}

void zweActiveTableLocator::Deactivate() {
    if (!m_active)
        return;
    m_layout.SetCurrentRow(m_line, m_wasCurrent != 0);
    m_active = 0;
}

zccStatus zweActiveTableLocator::SetFirstVisibleRow(uint16_t row) {
    return m_layout.SetRowOffset(m_line, row > 0 ? static_cast<uint16_t>(row - 1) : 0);
}

uint16_t zweActiveTableLocator::GetFirstVisibleRow() const {
    uint16_t offset = 0;
    m_layout.GetRowOffset(m_line, offset);
    return static_cast<uint16_t>(offset + 1);
}

zccStatus zweActiveTableLocator::GetRowRect(uint16_t row, zweDeviceRect& rect) const {
    return m_layout.GetRowRect(m_line, row, rect);
}

zccStatus zweActiveTableLocator::GetTableRowCount(uint16_t& count) const {
    return m_layout.GetTableRowCount(m_line, count);
}

zccStatus zweActiveTableLocator::GetHeadingRect(zweDeviceRect& rect) const {
    return m_layout.GetTableHeadingRect(m_line, rect);
}

bool zweActiveTableLocator::HasHeading() const {
    zweDeviceRect rect;
    return GetHeadingRect(rect) == kStatusOk && rect.left < rect.right;
}

zccStatus zweActiveTableLocator::GetTableRect(zweDeviceRect& rect) const {
    return m_layout.GetTableRect(m_line, rect);
}
