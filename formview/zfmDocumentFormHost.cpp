/*
 * Carries out for one document what the form commands ask of it, and puts those commands into the
 * document's target list. Finding, opening and closing a form first test whether the document is a
 * ztfReturnDocument. If it is, its form windows do the work; otherwise the form set's current form
 * takes their place. Closing also clears that current form in both cases.
 */
#include "formview/zfmDocumentFormHost.h"

#include "formview/zfmFormsListTarget.h"
#include "formview/zfmNavAwareTargets.h"
#include "formview/zfmRemoveForm.h"
#include "formview/zfmSelectionCommands.h"
#include "formview/zfsCopyRecord.h"
#include "formview/znvChangeAssociatedFormParent.h"
#include "formview/ztfItemizationWnd.h"
#include "formview/ztfReturnDocument.h"
#include "formview/zweFormDialogWnd.h"
#include "formview/zweFormEditorWnd.h"
#include "returndata/zfsCopyChooser.h"
#include "returndata/zfsForm.h"
#include "shell/zafAppBase.h"
#include "shell/ztfDocument.h"
#include "uikit/zafMessageBox.h"

zfsFormSet* zfmDocumentFormHost::GetReturnData() {
    return m_document.GetReturnData();
}

// A return document answers for itself: when it has no current field the result is null, without
// falling back to the form set.
zfsForm* zfmDocumentFormHost::GetCurrentForm() {
    if (auto* returnDocument = dynamic_cast<ztfReturnDocument*>(&m_document)) {
        zfsForm* form = nullptr;
        uint16_t field = 0;
        uint16_t row = 0;
        return returnDocument->GetCurrentField(form, field, row) ? form : nullptr;
    }
    zfsFormSet* formSet = GetReturnData();
    return formSet ? formSet->GetCurrentForm() : nullptr;
}

bool zfmDocumentFormHost::OpenForm(zfsForm& form, uint16_t field, uint16_t row) {
    if (auto* returnDocument = dynamic_cast<ztfReturnDocument*>(&m_document))
        return returnDocument->OpenForm(form, field, row) == kStatusOk;
    form.GetFormSet()->SetCurrentForm(&form);
    // Field 0 keeps the form's own cursor, and the row is then ignored.
    if (field != 0)
        form.SetCursor(field, row);
    return true;
}

void zfmDocumentFormHost::CloseWindowOf(zfsForm& form) {
    if (auto* returnDocument = dynamic_cast<ztfReturnDocument*>(&m_document)) {
        if (zweFormEditorWnd* window = returnDocument->FindFormWindow(form))
            window->DestroyWindow();
    }
    // The form set must not keep a form that goes.
    if (zfsFormSet* formSet = form.GetFormSet(); formSet->GetCurrentForm() == &form)
        formSet->SetCurrentForm(nullptr);
}

void zfmDocumentFormHost::ShowItemization(zfsForm& itemization) {
    ztfItemizationWnd::Run(itemization);
}

// A posted notice is handled after this call returns, so the form must still exist when a receiver
// uses the pointer.
void zfmDocumentFormHost::Notify(UINT message, zfsForm* form, bool post) {
    if (zafAppBase* app = GetAppBase())
        app->BroadcastToNotifyWindows(message, 0, reinterpret_cast<LPARAM>(form), post);
}

std::unique_ptr<zfsCopyChooser> zfmDocumentFormHost::MakeCopyChooser() {
    return std::make_unique<zfsCopyRecord>();
}

int zfmDocumentFormHost::Ask(const char* text, const char* caption, UINT style) {
    // The style is cut to 16 bits: MB_OKCANCEL | MB_ICONQUESTION (0x21) passes whole, while a flag
    // such as MB_TOPMOST (0x40000) would be lost.
    zafMessageBox box{zccString(text), static_cast<uint16_t>(style)};
    if (caption)
        box.SetCaption(zccString(caption));
    return box.DoModal(nullptr);
}

zfmDocumentFormHost* RegisterFormCommands(ztfDocument& document) {
    auto* host = new zfmDocumentFormHost(document);
    zafTargetList& targets = document.GetTargetList();
    // The targets below are built on a reference to the host, so none is added when the host
    // itself could not be.
    if (targets.Add(host) != kStatusOk)
        return nullptr;
    targets.Add(new zfmRemoveFormNavAware(*host));
    targets.Add(new zfmFormsListTarget(*host));
    targets.Add(new zfmSmartWorksheetsNavAware(*host));
    targets.Add(new zfmSelectForm(*host));
    targets.Add(new zfmFormsInUse(*host));
    targets.Add(new ztfWorkSheetTargetNavAware(*host));
    targets.Add(new znvChangeAssociatedFormParent(*host));
    return host;
}
