/*
 * Binds a field status to one row of a field, from a form holder or a form copy, and for link
 * fields goes on to find the form the link leads to. Constructors and load functions take the same
 * path: bind, drop the value that binding hands out, then ask the bound status for link name,
 * field, row and form. The lookup reads what the binding stored, so it must come second. The
 * geometry link binds nothing itself; it reads field and row from a status owned elsewhere, which
 * must outlive it.
 */
#include "formview/zweStatusCells.h"

#include "formview/formviewconstants.h"
#include "formview/zweFormLineNavigator.h"
#include "formview/zweFormPageLayout.h"
#include "returndata/zfsForm.h"

zwePlainStatusCell::zwePlainStatusCell(zccStatus& status, zweFormHolder& holder, uint16_t field, uint16_t row) {
    if (status == kStatusOk)
        status = Load(holder, field, row);
}

zwePlainStatusCell::zwePlainStatusCell(zccStatus& status, zweFormCopy& copy, uint16_t field, uint16_t row) {
    if (status == kStatusOk)
        status = LoadFromCopy(copy, field, row);
}

zccStatus zwePlainStatusCell::Load(zweFormHolder& holder, uint16_t field, uint16_t row) {
    zfsValuePtr value;
    return m_status.Bind(holder, field, row, value);
}

zccStatus zwePlainStatusCell::LoadFromCopy(zweFormCopy& copy, uint16_t field, uint16_t row) {
    zfsValuePtr value;
    return m_status.BindCopy(copy, field, row, value);
}

zccStatus zweDisplayStatusCell::Load(zweFormHolder& holder, uint16_t field, uint16_t row, zccNameKey& linkName,
                                     zfsForm*& linkedForm) {
    zccStatus status = zwePlainStatusCell::Load(holder, field, row);
    // The status goes in by reference, so a failed lookup replaces the kStatusOk of the binding
    // and reaches the caller; after a failed binding this only clears linkedForm.
    FindLinkedForm(status, linkName, linkedForm);
    return status;
}

zccStatus zweDisplayStatusCell::LoadFromCopy(zweFormCopy& copy, uint16_t field, uint16_t row, zccNameKey& linkName,
                                             zfsForm*& linkedForm) {
    zccStatus status = zwePlainStatusCell::LoadFromCopy(copy, field, row);
    FindLinkedForm(status, linkName, linkedForm);
    return status;
}

zweDisplayStatusCell::zweDisplayStatusCell(zccStatus& status, zweFormHolder& holder, uint16_t field, uint16_t row,
                                           zccNameKey& linkName, zfsForm*& linkedForm)
    : zwePlainStatusCell(status, holder, field, row) {
    FindLinkedForm(status, linkName, linkedForm);
}

zweDisplayStatusCell::zweDisplayStatusCell(zccStatus& status, zweFormCopy& copy, uint16_t field, uint16_t row,
                                           zccNameKey& linkName, zfsForm*& linkedForm)
    : zwePlainStatusCell(status, copy, field, row) {
    FindLinkedForm(status, linkName, linkedForm);
}

void zweDisplayStatusCell::FindLinkedForm(zccStatus& status, zccNameKey& linkName, zfsForm*& linkedForm) {
    // Cleared before the status check, so the caller gets null and no stale pointer on failure;
    // linkName is then left as it was.
    linkedForm = nullptr;
    if (status != kStatusOk)
        return;
    m_status.GetLinkName(linkName);
    uint16_t field = 0;
    uint16_t row = 0;
    m_status.GetFieldRow(field, row);
    // A status without a form is no failure here: the result is kStatusOk with a null linkedForm,
    // so callers must test the pointer too.
    if (zfsForm* form = m_status.GetForm())
        linkedForm = form->FindLinkedForm(status, field, row);
}

zccStatus zweGeometryLink::GetFieldRect(zweDeviceRect& rect) const {
    // dynamic_cast turns null into null, so a missing holder, a holder of another class and a
    // layout of another class all end in the one check below.
    auto* navigator = dynamic_cast<zweFormLineNavigator*>(GetFormHolder());
    auto* layout = navigator ? dynamic_cast<zweFormPageLayout*>(navigator->GetLayout()) : nullptr;
    if (!layout)
        return kStatusNullArgument;
    uint16_t field = 0;
    uint16_t row = 0;
    m_target->GetFieldRow(field, row);
    int left = 0, top = 0, width = 0, height = 0;
    if (const zccStatus status = layout->GetFieldRect(field, row, left, top, width, height))
        return status;
    // The order changes from left, top, width, height to top, left, bottom, right: 10, 20, 100, 15
    // becomes {20, 10, 35, 110}.
    rect = {static_cast<int16_t>(top), static_cast<int16_t>(left), static_cast<int16_t>(top + height),
            static_cast<int16_t>(left + width)};
    return kStatusOk;
}
