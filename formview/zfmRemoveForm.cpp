/*
 * Checks whether a form may be removed, asks the user and then deletes it with all forms below it.
 * The menu command and other callers meet in ConfirmAndRemove, which calls
 * DeleteFormWithDependents once nothing stands against it. The latter makes no checks and asks
 * nothing, so a direct caller must have decided already.
 */
#include "formview/zfmRemoveForm.h"

#include "formview/formcommandids.h"
#include "formview/zfmFormHost.h"
#include "foundation/zccResString.h"
#include "returndata/zfsForm.h"
#include "shell/shellconstants.h"

#include <cassert>
#include <vector>

namespace {

// What keeps the form in the return; 0 when it may go.
uint16_t ReasonsToKeep(const zfsForm& form, uint16_t& flags) {
    const zfsDataSummary summary = form.HasDataSummary();
    // Handed out even when the result is 0, because the caller still needs the itemization flag to
    // choose its question.
    flags = summary.flags;
    return summary.empty ? 0 : summary.flags;
}

// Every form below the form in the order they were attached, parents before their children.
void CollectDescendants(const zfsForm& form, std::vector<zfsForm*>& forms) {
    for (zfsForm* child : form.GetChildren()) {
        // With children B and D, and C below B, the order is B, C, D.
        forms.push_back(child);
        CollectDescendants(*child, forms);
    }
}

} // namespace

BEGIN_MESSAGE_MAP(zfmRemoveForm, zafCmdTarget)
    ON_COMMAND(kCmdRemoveForm, OnRemove)
    ON_UPDATE_COMMAND_UI(kCmdRemoveForm, OnUpdateRemove)
END_MESSAGE_MAP()

void zfmRemoveForm::OnRemove() {
    if (zfsForm* form = m_host.GetCurrentForm())
        ConfirmAndRemove(*form, TRUE);
}

zccString zfmRemoveForm::MenuText() const {
    zccString title;
    const zfsForm* form = m_host.GetCurrentForm();
    if (form && form->GetDefinition()) {
        title = form->GetDefinition()->GetTitle();
        title.TrimRight();
        // A single ampersand in a menu text would mark a shortcut key and vanish from the title.
        title.DoubleAmpersands();
    }
    zccString text = zccResString(kStrRemoveMenuText);
    // The copy is the source while text itself is overwritten. Without a current form the
    // placeholder is replaced by an empty title.
    text.AssignReplaced(zccString(text), "%1", title);
    return text;
}

void zfmRemoveForm::OnUpdateRemove(CCmdUI* item) {
    item->SetText(MenuText().CStr());
    item->Enable(m_host.GetCurrentForm() != nullptr);
}

BOOL zfmRemoveForm::ConfirmAndRemove(zfsForm& form, BOOL ask) {
    const zccString caption = zccResString(kStrRemoveCaption);
    uint16_t flags = 0;
    if (const uint16_t reasons = ReasonsToKeep(form, flags); reasons != 0) {
        // The first match wins: a form that is fixed and also has active children is reported as
        // one that can't be removed.
        const uint16_t textId = (reasons & kRemoveFixed)            ? kStrCannotRemove
                                : (reasons & kRemoveActiveChildren) ? kStrConnectedForms
                                                                    : kStrCommandNotPossible;
        m_host.Ask(zccResString(textId).CStr(), caption.CStr(), MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    if (ask) {
        zccString question;
        if (flags & kRemoveItemizations) {
            zccString title = form.GetDefinition() ? form.GetDefinition()->GetLongTitle() : zccString();
            title.TrimRight();
            // The long title is preferred; the short one steps in when it is blank after trimming.
            if (title.IsEmpty() && form.GetDefinition())
                title = form.GetDefinition()->GetTitle();
            question = zccResString(kStrConfirmRemoveItemized);
            question += title;
        } else {
            question = zccResString(kStrConfirmRemove);
        }
        if (m_host.Ask(question.CStr(), caption.CStr(), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return FALSE;
    }
    DeleteFormWithDependents(form);
    return TRUE;
}

void zfmRemoveForm::DeleteFormWithDependents(zfsForm& form) {
    // Read now, since the form can't be asked once it is deleted. For a form that is no
    // itemization it stays null and no change notice follows.
    zfsForm* parent = form.IsItemization() ? form.GetParentForm() : nullptr;
    std::vector<zfsForm*> children;
    CollectDescendants(form, children);
    // Backwards, so that children come before their parents: B, C, D is handled as D, C, B, and
    // the form itself comes last. The loop deletes nothing, so the pointers stay valid throughout.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        m_host.CloseWindowOf(**child);
        m_host.Notify(kMsgFormTouched, *child, false);
    }
    m_host.CloseWindowOf(form);
    m_host.Notify(kMsgFormTouched, &form, false);
    // The form set lets go of the form and all below it, and the calculation of their items.
    delete &form;
    // Sent after the deletion, so that views of the parent see it without the itemization.
    if (parent)
        m_host.Notify(kMsgFormChanged, parent, false);
}

zccStatus DeleteForm(zfsForm& form, zfmRemoveForm& removeTarget) {
    removeTarget.DeleteFormWithDependents(form);
    return kStatusOk;
}
