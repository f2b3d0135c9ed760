#include "formview/znvChangeAssociatedFormParent.h"

#include "formview/formcommandids.h"
#include "formview/zfmFormHost.h"
#include "returndata/zfsCopyChooser.h"
#include "returndata/zfsForm.h"
#include "returndata/zfsFormReparent.h"
#include "shell/shellconstants.h"

#include <vector>

namespace {

void CollectDescendants(const zfsForm& form, std::vector<zfsForm*>& forms) {
    for (zfsForm* child : form.GetChildren()) {
        forms.push_back(child);
        CollectDescendants(*child, forms);
    }
}

} // namespace

BEGIN_MESSAGE_MAP(znvChangeAssociatedFormParent, zafCmdTarget)
    ON_COMMAND(kCmdChangeParent, OnChangeParent)
    ON_UPDATE_COMMAND_UI(kCmdChangeParent, OnUpdateChangeParent)
END_MESSAGE_MAP()

void znvChangeAssociatedFormParent::OnUpdateChangeParent(CCmdUI* item) {
    const zfsForm* form = m_host.GetCurrentForm();
    item->Enable(form && form->HasDefinitionFlag(zfdFormFlag::kMayChangeParent));
}

void znvChangeAssociatedFormParent::OnChangeParent() {
    zfsForm* form = m_host.GetCurrentForm();
    std::unique_ptr<zfsCopyChooser> chooser = form ? m_host.MakeCopyChooser() : nullptr;
    if (!chooser)
        return;
    zccStatus status = form->HasDefinitionFlag(zfdFormFlag::kMayChangeParent) ? kStatusOk : kStatusParentFixed;
    zfsFormReparent reparent(*form, *chooser);
    reparent.CollectParents(status);
    // The user chooses first: cancelled, the windows stay as they are.
    zfsForm* parent = status == kStatusOk ? chooser->Apply(status) : nullptr;
    if (status != kStatusOk || !parent)
        return;
    std::vector<zfsForm*> children;
    CollectDescendants(*form, children);
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        m_host.CloseWindowOf(**child);
        m_host.Notify(kMsgFormTouched, *child, false);
    }
    m_host.CloseWindowOf(*form);
    m_host.Notify(kMsgFormTouched, form, false);
    // The moved form, or after a failure the form where it was, opens again.
    zfsForm* moved = reparent.Run(status, parent);
    chooser.reset();
    if (moved)
        m_host.OpenForm(*moved);
}
