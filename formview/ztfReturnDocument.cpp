#include "formview/ztfReturnDocument.h"

#include "formdefs/blocktypes.h"
#include "formdefs/zccTextListHandle.h"
#include "formdefs/zfdFormSetDef.h"
#include "formview/zfmFormWindowCommands.h"
#include "formview/zweFormEditorWnd.h"
#include "returndata/zfsCopyChooser.h"
#include "returndata/zfsForm.h"
#include "returndata/zfsFormSet.h"
#include "shell/shellconstants.h"

#include <new>

ztfReturnDocument::ztfReturnDocument(zccStatus& status, const char* path, const zfdFormSetDef& definition)
    : ztfTaxDocument(status, path, definition) {}

ztfReturnDocument::ztfReturnDocument(zccStatus& status, zccStream& source, const char* path)
    : ztfTaxDocument(status, source, path) {}

ztfReturnDocument::~ztfReturnDocument() {
    // Its owner goes with the document's targets, which the base deletes after this.
    m_openRedirect = {};
    DestroyAllWindows();
}

zfsForm* ztfReturnDocument::GetStartForm() const {
    zfsFormSet* formSet = GetReturnData();
    if (!formSet)
        return nullptr;
    if (zfsForm* current = formSet->GetCurrentForm())
        return current;
    // The first text of the set's start-form list names the form that a new window shows first; it is made when
    // the return does not have it yet.
    zccTextListHandle names(formSet->GetDefinition(), zfdBlockType::kStartForm);
    if (names.Load() != kStatusOk)
        return nullptr;
    zfdFormDef* definition = formSet->FindFormDef(names.GetName(0));
    if (!definition)
        return nullptr;
    zfsCopyChooser chooser;
    if (chooser.AddCandidate(*formSet, *definition) != kStatusOk)
        return nullptr;
    zfsProgramMadeScope programMade(*formSet);
    zccStatus status = kStatusOk;
    zfsForm* form = chooser.Apply(status);
    return status == kStatusOk ? form : nullptr;
}

zweFormEditorWnd* ztfReturnDocument::FindFormWindow(const zfsForm& form) const {
    zafWindowIterator windows(*this);
    for (zafTargetWnd* window = windows.First(); window; window = windows.Next())
        if (auto* formWindow = dynamic_cast<zweFormEditorWnd*>(window); formWindow && formWindow->GetForm() == &form)
            return formWindow;
    return nullptr;
}

zweFormEditorWnd* ztfReturnDocument::CreateFormWindow(zfsForm* form) {
    if (!form)
        return nullptr;
    auto* window = new (std::nothrow) zweFormEditorWnd(this, form);
    if (window)
        RegisterFormWindowCommands(*window, *this);
    return window;
}

zccStatus ztfReturnDocument::OpenForm(zfsForm& form, uint16_t field, uint16_t row) {
    // A jump to a field needs a window that can show the field; only the form as a whole goes elsewhere.
    if (field == 0 && m_openRedirect && m_openRedirect(form))
        return kStatusOk;
    if (zweFormEditorWnd* open = FindFormWindow(form)) {
        if (CWnd* host = open->GetHost()) {
            if (host->IsIconic())
                host->ShowWindow(SW_RESTORE);
            if (auto* child = dynamic_cast<CMDIChildWnd*>(host))
                child->MDIActivate();
        }
        if (field != 0)
            open->GoToField(field, row, true, false);
        return kStatusOk;
    }
    if (field != 0)
        form.SetCursor(field, row);
    zweFormEditorWnd* window = CreateFormWindow(&form);
    if (!window)
        return kStatusOutOfMemory;
    // A frame that could not be made deletes the window it was to host.
    return AttachWindowFrame(window, kHostMdiChild, nullptr);
}

BOOL ztfReturnDocument::GetCurrentField(zfsForm*& form, uint16_t& field, uint16_t& row) const {
    form = nullptr;
    field = row = 0;
    auto* window = dynamic_cast<zweFormEditorWnd*>(GetActiveWindow());
    if (!window)
        return FALSE;
    form = window->GetForm();
    window->GetCurrentField(field, row);
    return form != nullptr;
}
