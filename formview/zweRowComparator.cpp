/*
 * Ranks the cells of two rows in one column, holding the form's cells locked while it reads them.
 */
#include "formview/zweRowComparator.h"

#include "foundation/zccString.h"
#include "returndata/zfsFieldCell.h"
#include "returndata/zfsForm.h"

namespace {

// The range test leans on the order of the type constants: a type inserted between kTypeDate and
// kTypeShortIdNumber would compare as text too.
bool ComparesAsText(uint8_t type) {
    return (type >= kTypeDate && type <= kTypeShortIdNumber) || type == kTypePhoneNumber;
}

} // namespace

int zweRowComparator::Compare(uint16_t firstRow, uint16_t secondRow) const {
    if (m_form.LockCells() != kStatusOk)
        return 0;
    const zfsFieldCell* first = m_form.FindCell(m_column, firstRow);
    const zfsFieldCell* second = m_form.FindCell(m_column, secondRow);
    int order = 0;
    if (!first || !second) {
        order = first ? -1 : second ? 1 : 0;
    } else if (ComparesAsText(first->GetValue().GetType())) {
        zccString firstText;
        zccString secondText;
        // A value that cannot be formatted leaves the order at 0, a tie.
        if (first->GetValue().Format(firstText, kFormatPlain) == kStatusOk &&
            second->GetValue().Format(secondText, kFormatPlain) == kStatusOk)
            order = firstText.CompareTextNoCase(secondText);
    } else {
        order = ThreeWay(first->GetValue().GetPayload(), second->GetValue().GetPayload());
    }
    // No path may return between the lock and here, or the cells stay locked.
    m_form.UnlockCells();
    return order;
}
