#include "formview/zfmNavAwareTargets.h"

#include "formview/zfmFormHost.h"
#include "foundation/zccResString.h"
#include "platform/win/constants.h"
#include "returndata/zfsFieldCell.h"
#include "returndata/zfsForm.h"

namespace {

// The field-cell flag of values brought in through the link feature.
constexpr uint16_t kLinkedValueFlag = 0x80;
constexpr uint16_t kStrRemoveLinkedItemization = 20502;

} // namespace

bool zfmEditItemizationLinked::HoldsLinkedValue(const zfsForm& itemization) {
    const zfsForm* parent = itemization.GetParentForm();
    const uint16_t field = itemization.GetParentField();
    if (!parent || field == 0)
        return false;
    const zfsFieldCell* cell = parent->FindCell(field, itemization.GetParentRow());
    return cell && (GetFieldCellFlags(*cell) & kLinkedValueFlag);
}

BOOL zfmEditItemizationLinked::RemoveItemization(zfsForm& itemization) {
    if (HoldsLinkedValue(itemization)) {
        const zccResString question(kStrRemoveLinkedItemization);
        if (m_host.Ask(question.CStr(), nullptr, MB_ICONEXCLAMATION | MB_YESNO | MB_DEFBUTTON2) != IDYES)
            return FALSE;
        // Unlinking keeps the value and forgets where it came from.
        if (zfsFieldCell* cell =
                itemization.GetParentForm()->FindCell(itemization.GetParentField(), itemization.GetParentRow()))
            cell->SetFlags(static_cast<uint16_t>(cell->GetFlags() & ~kLinkedValueFlag));
    }
    return zfmEditItemization::RemoveItemization(itemization);
}
