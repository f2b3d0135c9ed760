#include "formview/ztfFieldTraceraTarget.h"

#include "formdefs/zfdFieldBlocks.h"
#include "formdefs/zfdKeyedBlocks.h"
#include "formview/formcommandids.h"
#include "formview/formviewconstants.h"
#include "formview/zfmFieldCmdTarget.h"
#include "formview/zfmFormHost.h"
#include "platform/mfc/menu.h"
#include "returndata/zfdProductEnvironment.h"
#include "returndata/zfsCopyChooser.h"
#include "returndata/zfsFieldTarget.h"
#include "returndata/zfsForm.h"
#include "shell/shellconstants.h"

namespace {

// The field's record of the block that names the form, and field, it comes from or links to.
bool FindSourceNames(const zfsForm& form, uint16_t field, zfdNamePairRecord& names) {
    if (field == 0 || !form.GetDefinition())
        return false;
    zfdDefFixedBlock block(form.GetDefinition(), zfdBlockType::kLinkedNames);
    return block.Load() == kStatusOk && block.FindRecordByKey(field, names) == kStatusOk &&
           !names.GetFirstName().IsBlank();
}

} // namespace

BEGIN_MESSAGE_MAP(ztfFieldTraceraTarget, zafCmdTarget)
    ON_COMMAND(kCmdTracera, OnJump)
    ON_UPDATE_COMMAND_UI(kCmdTracera, OnUpdateJump)
END_MESSAGE_MAP()

void ztfFieldTraceraTarget::GetContext(zfmFormHost*& host, zfsForm*& form, uint16_t& field, uint16_t& row) {
    GetCursorContext(m_host, m_form, host, form, field, row);
}

BOOL ztfFieldTraceraTarget::HasSourceField(zccString* title) {
    zfmFormHost* host = nullptr;
    zfsForm* form = nullptr;
    uint16_t field = 0;
    uint16_t row = 0;
    GetContext(host, form, field, row);
    zfdNamePairRecord names;
    if (!form || !FindSourceNames(*form, field, names))
        return FALSE;
    if (title) {
        if (const zfdFormDef* source = form->GetFormSet()->FindFormDef(names.GetFirstName())) {
            *title = source->GetTitle();
            title->TrimRight();
        }
    }
    return TRUE;
}

void ztfFieldTraceraTarget::OnUpdateJump(CCmdUI* item) {
    zccString title;
    const BOOL enabled = HasSourceField(&title);
    item->Enable(enabled);
    // A menu text that ends in "o" names the source form after it.
    if (!enabled || !item->m_pMenu)
        return;
    std::string label = GetMenuString(item->m_pMenu->GetSafeHandle(), item->m_nID, MF_BYCOMMAND);
    const size_t tab = label.find('\t');
    const size_t end = tab == std::string::npos ? label.size() : tab;
    if (end > 0 && label[end - 1] == 'o' && !title.IsEmpty()) {
        label.insert(end, " " + title.ToStdString());
        item->SetText(label.c_str());
    }
}

void ztfFieldTraceraTarget::OnJump() {
    if (!HasSourceField(nullptr))
        return;
    zfmFormHost* host = nullptr;
    zfsForm* form = nullptr;
    uint16_t field = 0;
    uint16_t row = 0;
    GetContext(host, form, field, row);
    if (!host || !form)
        return;
    std::unique_ptr<zfsCopyChooser> chooser = host->MakeCopyChooser();
    if (!chooser)
        return;
    zccStatus status = kStatusOk;
    zfdFormIndex* index = GetProductEnvironment() ? GetProductEnvironment()->GetFormIndex() : nullptr;
    zfsFieldTarget target(*chooser, *form, field, row, index);
    uint16_t sourceField = 0;
    uint16_t sourceRow = 0;
    zfsForm* source = target.GetTargetForm(status, zfsFieldTarget::kAssociatedCopy, sourceField, sourceRow);
    chooser.reset();
    if (source && status == kStatusOk)
        host->OpenForm(*source, sourceField, 0);
}

BEGIN_MESSAGE_MAP(ztfFieldDynamicLinkTarget, zafCmdTarget)
    ON_COMMAND(kCmdFieldLink, OnLink)
    ON_UPDATE_COMMAND_UI(kCmdFieldLink, OnUpdateLink)
END_MESSAGE_MAP()

void ztfFieldDynamicLinkTarget::GetContext(zfmFormHost*& host, zfsForm*& form, uint16_t& field, uint16_t& row) {
    GetCursorContext(m_host, m_form, host, form, field, row);
}

BOOL ztfFieldDynamicLinkTarget::IsLinkField() {
    zfmFormHost* host = nullptr;
    zfsForm* form = nullptr;
    uint16_t field = 0;
    uint16_t row = 0;
    GetContext(host, form, field, row);
    if (!form || field == 0)
        return FALSE;
    zccStatus status = kStatusOk;
    return form->GetFieldType(status, field) == kTypeLink && status == kStatusOk;
}

void ztfFieldDynamicLinkTarget::OnUpdateLink(CCmdUI* item) {
    item->Enable(IsLinkField());
}

void ztfFieldDynamicLinkTarget::OnLink() {
    if (!IsLinkField())
        return;
    zfmFormHost* host = nullptr;
    zfsForm* form = nullptr;
    uint16_t field = 0;
    uint16_t row = 0;
    GetContext(host, form, field, row);
    zfdNamePairRecord names;
    if (!host || !form || !FindSourceNames(*form, field, names))
        return;
    zfdFormDef* linked = form->GetFormSet()->FindFormDef(names.GetFirstName());
    std::unique_ptr<zfsCopyChooser> chooser = linked ? host->MakeCopyChooser() : nullptr;
    if (!chooser)
        return;
    zccStatus status = chooser->BindLinkField(*form->GetFormSet(), *linked, *form, field, row);
    if (status == kStatusOk)
        chooser->Apply(status);
    chooser.reset();
    host->Notify(kMsgFormChanged, form, true);
}
