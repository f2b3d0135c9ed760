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

std::optional<zweFieldPositionState::Search> zweFieldPositionState::SearchFor(uint16_t moveKind, uint16_t field,
                                                                              uint16_t autoCursor) {
    if (moveKind == kMoveMarked)
        return Search{kMoveReading, true, false};
    if (moveKind != kMoveAutoCursor)
        return Search{moveKind, false, false};
    // The engine's option: 0 Tab, 1 Tab only from outside any field, 2 Tab over input fields; otherwise no move.
    if (autoCursor == 0 || (autoCursor == 1 && field == 0))
        return Search{kMoveTab, false, false};
    if (autoCursor == 2)
        return Search{kMoveTab, false, true};
    return std::nullopt;
}

bool zweFieldPositionState::Qualifies(const Search& search, const zweFieldPosition& at) const {
    int left = 0, top = 0, width = 0, height = 0;
    if (m_workLayout->GetFieldRect(at.field, at.row, left, top, width, height) != kStatusOk || width <= 0 ||
        height <= 0)
        return false;
    // A marked search passes over values that need no attention.
    if (search.markedOnly && m_workForm->CanEnterField(at.field, at.row))
        return false;
    if (search.inputOnly) {
        const zfdFieldRecord* record = m_workDefinition->GetFieldRecord(at.field);
        const zfsFieldCell* cell = m_workForm->FindCell(at.field, at.row, true);
        if (!record || !record->Has(zfdFieldRecord::kInput) || (cell && cell->IsPurelyCalculated()))
            return false;
    }
    return true;
}

zccStatus zweFieldPositionState::FindNextEntryField(uint16_t moveKind, uint16_t field, uint16_t row,
                                                    uint16_t& foundField, uint16_t& foundRow, bool backward, int units,
                                                    bool stopAtEnd, uint16_t autoCursor) {
    foundField = field;
    foundRow = row;
    const std::optional<Search> search = SearchFor(moveKind, field, autoCursor);
    if (!search)
        return kStatusOk;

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
    const auto answer = [&](zccStatus status) {
        foundField = at.field;
        foundRow = at.row;
        return status;
    };
    bool wrapped = false;
    // Every step either accepts a field or moves on; the number of places bounds the walk.
    const size_t limit = 4u * m_workDefinition->GetFieldCount() + 16;
    for (size_t steps = 0; steps < limit; ++steps) {
        zweFieldPosition next;
        zccStatus status = navigator.Move(GeometryKind(search->kind), at, next, backward, units);
        if (status == kStatusNoNextField || (status == kStatusOk && next == at && search->kind != kMovePage)) {
            next = {};
            status = kStatusOk;
        }
        if (status != kStatusOk)
            return answer(status);
        if (search->kind == kMovePage)
            return (at = next, answer(kStatusOk));
        if (next.field == 0) {
            // Past the end: there, once round from the start, or nowhere.
            if (stopAtEnd)
                return (at = next, answer(kStatusOk));
            if (!search->markedOnly || wrapped)
                return answer(kStatusNoNextField);
            wrapped = true;
            at = {};
            continue;
        }
        at = next;
        if (at.field == field && at.row == row) {
            // Back where the search began.
            const bool noneMarked = search->markedOnly && m_workForm->CanEnterField(at.field, at.row);
            return noneMarked ? kStatusNoNextField : answer(kStatusOk);
        }
        if (Qualifies(*search, at))
            return answer(kStatusOk);
    }
    return answer(kStatusNoNextField);
}
