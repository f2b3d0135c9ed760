#include "formview/zweFieldPositionState.h"

#include "formdefs/zfdFormDef.h"
#include "formview/formviewconstants.h"
#include "formview/zweFormPageLayout.h"
#include "platform/kernel/scopedvalue.h"
#include "returndata/zfsFieldCell.h"
#include "returndata/zfsForm.h"

namespace {

zweMoveKind GeometryKind(uint16_t kind) {
    switch (kind) {
    case kMoveVertical:
        return zweMoveKind::Vertical;
    case kMoveReading:
        return zweMoveKind::Reading;
    case kMovePage:
        return zweMoveKind::Page;
    case kMoveEnd:
        return zweMoveKind::End;
    default:
        return zweMoveKind::Tab;
    }
}

} // namespace

zweFieldPositionState::zweFieldPositionState(zfsForm* form, zweFormPageLayout* layout)
    : m_form(form), m_definition(form ? form->GetDefinition() : nullptr), m_layout(layout) {}

zccStatus zweFieldPositionState::FindNextEntryField(uint16_t moveKind, uint16_t field, uint16_t row,
                                                    uint16_t& foundField, uint16_t& foundRow, bool backward, int units,
                                                    bool stopAtEnd, uint16_t autoCursor) {
    foundField = field;
    foundRow = row;
    bool wrap = false;
    bool inputOnly = false;
    if (moveKind == kMoveMarked) {
        moveKind = kMoveReading;
        wrap = true;
    } else if (moveKind == kMoveAutoCursor) {
        if (autoCursor == 0 || (autoCursor == 1 && field == 0)) {
            moveKind = kMoveTab;
        } else if (autoCursor == 2) {
            moveKind = kMoveTab;
            inputOnly = true;
        } else {
            return kStatusOk;
        }
    }

    const ScopedValue form(m_workForm, m_form);
    const ScopedValue definition(m_workDefinition, m_definition);
    const ScopedValue layout(m_workLayout, m_layout);
    if (!m_workForm || !m_workDefinition || !m_workLayout)
        return kStatusOk;
    if (const zccStatus status = m_workLayout->GetFormExtent(m_width, m_height))
        return status;

    const zfdTableLock lock(*m_workDefinition);
    if (lock.GetStatus() != kStatusOk)
        return lock.GetStatus();
    if (m_workDefinition->GetFieldCount() == 0)
        return kStatusNoNextField;

    zweFieldNavigator navigator(*m_workLayout);
    zweFieldPosition at{field, row};
    bool wrapped = false;
    bool accepted = false;
    // Every step either accepts a field or moves on; the number of places bounds the walk.
    const size_t limit = 4u * m_workDefinition->GetFieldCount() + 16;
    for (size_t steps = 0; steps < limit; ++steps) {
        zweFieldPosition next;
        zccStatus status = navigator.Move(GeometryKind(moveKind), at, next, backward, units);
        if (status == kStatusNoNextField || (status == kStatusOk && next == at && moveKind != kMovePage)) {
            next = {};
            status = kStatusOk;
        }
        if (status != kStatusOk) {
            foundField = at.field;
            foundRow = at.row;
            return status;
        }
        if (moveKind == kMovePage) {
            at = next;
            accepted = true;
            break;
        }
        if (next.field == 0) {
            if (stopAtEnd) {
                at = next;
                accepted = true;
                break;
            }
            if (!wrap || wrapped) {
                foundField = at.field;
                foundRow = at.row;
                return kStatusNoNextField;
            }
            wrapped = true;
            at = {};
            continue;
        }
        at = next;
        if (at.field == field && at.row == row) {
            if (wrap && m_workForm->CanEnterField(at.field, at.row))
                return kStatusNoNextField;
            accepted = true;
            break;
        }
        int left = 0, top = 0, width = 0, height = 0;
        if (m_workLayout->GetFieldRect(at.field, at.row, left, top, width, height) != kStatusOk || width <= 0 ||
            height <= 0)
            continue;
        if (wrap && m_workForm->CanEnterField(at.field, at.row))
            continue;
        if (inputOnly) {
            const zfdFieldRecord* record = m_workDefinition->GetFieldRecord(at.field);
            const zfsFieldCell* cell = m_workForm->FindCell(at.field, at.row, true);
            if (!record || !record->Has(zfdFieldRecord::kInput) || (cell && cell->IsPurelyCalculated()))
                continue;
        }
        accepted = true;
        break;
    }
    foundField = at.field;
    foundRow = at.row;
    return accepted ? kStatusOk : kStatusNoNextField;
}
