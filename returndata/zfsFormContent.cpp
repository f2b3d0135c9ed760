// Whether a form holds anything worth keeping.

#include "returndata/zfsForm.h"

#include <algorithm>

namespace {

template <typename Predicate>
bool AnyCell(const zfsFieldCellTable& cells, Predicate matches) {
    for (uint16_t number = 0; number < cells.GetCount(); ++number) {
        if (matches(*cells.CellAt(number)))
            return true;
    }
    return false;
}

bool IsUsersOwn(const zfsFieldCell& cell) {
    return (cell.HasValue() && !cell.HasFlags(kCellCalculated)) || cell.HasFlags(kCellOverridden);
}

} // namespace

bool zfsForm::IsPorSet() const {
    if (m_markerField == 0)
        m_markerField = FindField(kMarkerFieldName);
    const zfsFieldCell* marker = FindCell(m_markerField);
    return marker && marker->GetValue().GetPayload() != 0;
}

bool zfsForm::HasNoMarkedValues() const {
    return !AnyCell(m_cells, [](const zfsFieldCell& cell) {
        return (cell.GetValue().GetFlags() & (kValueEstimated | kValueInError)) != 0;
    });
}

bool zfsForm::HasMarkedCellsInTree() const {
    return AnyCell(m_cells, IsUsersOwn) || std::ranges::any_of(m_children, &zfsForm::HasMarkedCellsInTree);
}

bool zfsForm::HasEnteredData(bool ignoreTitle) const {
    uint16_t ignored = 0;
    if (ignoreTitle)
        ignored = IsItemization() ? FindField(kParentTitleFieldName) : GetTitleFieldIndex();
    return AnyCell(m_cells, [&](const zfsFieldCell& cell) {
        return cell.GetFieldIndex() != ignored && (IsUsersOwn(cell) || cell.HasFlags(kCellItemized));
    });
}

bool zfsForm::IsEmptyTree() const {
    const auto standsEmpty = [](const zfsForm* child) {
        return child->HasDefinitionFlag(zfdFormFlag::kHidden) && child->IsEmptyTree();
    };
    return !(m_state & kStateLeadForm) && std::ranges::all_of(m_children, standsEmpty) && !IsPorSet() &&
           AllRecordsPersistent() && !HasMarkedCellsInTree();
}

zfsDataSummary zfsForm::HasDataSummary() const {
    if (m_state & kStateLeadForm)
        return {false, zfsDataSummary::kLeadForm};
    zfsDataSummary summary;
    for (const zfsForm* child : m_children) {
        summary.flags |= zfsDataSummary::kHasChildren;
        if (child->IsItemization()) {
            summary.flags |= zfsDataSummary::kHasItemizations;
        } else if (!child->HasDefinitionFlag(zfdFormFlag::kHidden) && !child->IsEmptyTree()) {
            summary.flags |= zfsDataSummary::kHasActiveChild;
            summary.empty = false;
            break;
        }
    }
    return summary;
}
