/*
 * Puts a question before the removal of an itemization whose parent field was imported; a declined
 * question returns FALSE and leaves the itemization in place.
 */
#include "formview/zfmNavAwareTargets.h"

#include "formview/ztfImportedAmounts.h"

bool zfmEditItemizationLinked::HoldsLinkedValue(const zfsForm& itemization) {
    return ztfImportedAmounts::IsParentFieldImported(itemization);
}

BOOL zfmEditItemizationLinked::RemoveItemization(zfsForm& itemization) {
    if (HoldsLinkedValue(itemization) &&
        !ztfImportedAmounts::ConfirmRemoveImported(ztfImportedAmounts::HostAsk(m_host), itemization))
        return FALSE;
    return zfmEditItemization::RemoveItemization(itemization);
}
