/*
 * Opens the itemization of a field, creating that form first when the field has none. GetContext
 * supplies host, form, field and row; the enabling check and the command each ask it afresh, so
 * they judge the field as it stands at that moment. Creation runs through the definition lookup,
 * the cell's flags and the confirmations, and a missing definition or a refusal ends it before a
 * form is made. The window's version wraps this: it settles the open editor before and activates
 * the field again afterwards.
 */
#include "formview/zfmFieldCmdTarget.h"

#include "formview/formcommandids.h"
#include "formview/formviewconstants.h"
#include "formview/zfmFormHost.h"
#include "formview/ztfImportedAmounts.h"
#include "formview/zweFormEditorWnd.h"
#include "returndata/zfsForm.h"

#include <cassert>

namespace {

constexpr char kItemizeCaption[] = "ITEMIZE";
constexpr char kCalculatedQuestion[] = "Calculated. Itemize anyway?";
constexpr char kNoItemizationForm[] = "No Itemization form defined for this field!!";

// A form window that offers commands shows a form.
zfsForm& FormOf(zweFormEditorWnd& window) {
    assert(window.GetForm());
    return *window.GetForm();
}

} // namespace

BEGIN_MESSAGE_MAP(zfmFieldCmdTarget, zafCmdTarget)
    ON_COMMAND(kCmdItemize, OnItemize)
    ON_UPDATE_COMMAND_UI(kCmdItemize, OnUpdateItemize)
END_MESSAGE_MAP()

BOOL zfmFieldCmdTarget::HasItemization() {
    zfmFormHost* host = nullptr;
    zfsForm* form = nullptr;
    uint16_t field = 0;
    uint16_t row = 0;
    GetContext(host, form, field, row);
    // A form that is itself an itemization is turned down here, so itemizations do not nest
    // through this command.
    if (!host || !form || form->IsItemization())
        return FALSE;
    zccStatus status = kStatusOk;
    const bool itemized = form->IsItemizedField(status, field, row);
    return status == kStatusOk && itemized;
}

void zfmFieldCmdTarget::OnUpdateItemize(CCmdUI* item) {
    item->Enable(HasItemization());
}

void zfmFieldCmdTarget::ShowItemization(zfmFormHost& host, zfsForm& itemization) {
    host.ShowItemization(itemization);
}

// The two questions are independent: a cell with both flags gets both, the calculated one first,
// and one refusal is enough to stop. With neither flag the answer is TRUE unasked.
BOOL zfmFieldCmdTarget::ConfirmCalculated(uint16_t cellFlags, zfmFormHost& host, zfsForm& form, uint16_t field) {
    if ((cellFlags & kCellCalculated) &&
        host.Ask(kCalculatedQuestion, kItemizeCaption, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return FALSE;
    if ((cellFlags & kCellFlagFinanceProgram) &&
        !ztfImportedAmounts::ConfirmItemize(ztfImportedAmounts::HostAsk(host), form, field))
        return FALSE;
    return TRUE;
}

// Null covers a failed lock, a field without a record, a field that names no itemization form, and
// a name the form set does not know. The lock is held until the return, so the definition is read
// under it.
zfdFormDef* zfmFieldCmdTarget::FindItemizationFormDef(zfsForm& form, uint16_t field) {
    zccStatus status = kStatusOk;
    const zfsDefinitionLock lock(status, form);
    if (status != kStatusOk || !form.GetDefinition()->GetFieldRecord(field))
        return nullptr;
    zccNameKey name;
    if (form.GetDefinition()->GetItemizationFormName(field, name) != kStatusOk)
        return nullptr;
    return form.GetFormSet()->FindFormDef(name);
}

void zfmFieldCmdTarget::OnItemize() {
    // Tested here too, so that running the command does not rely on the menu item having been
    // disabled.
    if (!HasItemization())
        return;
    zfmFormHost* host = nullptr;
    zfsForm* form = nullptr;
    uint16_t field = 0;
    uint16_t row = 0;
    GetContext(host, form, field, row);
    if (!host || !form)
        return;
    zfsForm* itemization = form->FindItemizationForm(field, row);
    // An itemization that already exists opens without questions; the definition and the
    // confirmations matter only for a new one.
    if (!itemization) {
        const zfdFormDef* definition = FindItemizationFormDef(*form, field);
        if (!definition) {
            host->Ask(kNoItemizationForm, kItemizeCaption, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        uint16_t cellFlags = 0;
        zccStatus status = kStatusOk;
        {
            // The block releases the lock before a message box can wait for the user. A failed
            // lock or a missing cell leaves the flags at 0, which asks nothing.
            const zfsCellLock lock(status, *form);
            if (const zfsFieldCell* cell = status == kStatusOk ? form->FindCell(field, row, true) : nullptr)
                cellFlags = GetFieldCellFlags(*cell);
        }
        if (!ConfirmCalculated(cellFlags, *host, *form, field))
            return;
        status = kStatusOk;
        itemization = zfsForm::zfsFormForParentField(status, *form, definition->GetName(), field, row);
        if (status != kStatusOk || !itemization)
            return;
    }
    ShowItemization(*host, *itemization);
}

void GetCursorContext(zfmFormHost& windowHost, zfsForm& windowForm, zfmFormHost*& host, zfsForm*& form, uint16_t& field,
                      uint16_t& row) {
    host = &windowHost;
    form = &windowForm;
    // Host and form stay set in this case, so only field 0 tells that the cursor stands on no
    // field.
    if (windowForm.GetCursor(field, row) != kStatusOk)
        field = row = 0;
}

void zfmFieldItemizeCmd::GetContext(zfmFormHost*& host, zfsForm*& form, uint16_t& field, uint16_t& row) {
    GetCursorContext(m_host, m_form, host, form, field, row);
}

zfmFieldItemizeCmd::zfmFieldItemizeCmd(zfmFormHost& host, zweFormEditorWnd& window, const char* targetName)
    : zfmFieldCmdTarget(targetName), m_host(host), m_form(FormOf(window)), m_window(&window) {}

void zfmFieldItemizeCmd::OnItemize() {
    zweFormEditor* editor = m_window ? m_window->GetFormEditor() : nullptr;
    if (editor && !editor->CanLeaveEditor())
        return;
    zfmFieldCmdTarget::OnItemize();
    if (!editor)
        return;
    uint16_t field = 0;
    uint16_t row = 0;
    // Reached however the base command ended, refusals included, because the editor was already
    // asked to let go. Field 0 leaves nothing to activate.
    m_window->GetCurrentField(field, row);
    if (field != 0)
        editor->ActivateField(field, row, true, true);
}
