/*
 * Ties one open return to the shell: builds it from a definition or from a file's bytes, attaches
 * its form set to the product context and the application, and detaches it again before the memory
 * goes. The file work is passed on to m_file, and the steps around it happen here: recalculation
 * and the password command before a save, path and mark after it, the save question before a
 * change of form set. m_file stays null when construction finds no product context, so saving,
 * switching and dropping test it first. Windows must be gone and the form set detached before a
 * form set is deleted.
 */
#include "shell/ztfDocument.h"

#include "foundation/zccResString.h"
#include "returndata/zfsForm.h"
#include "returndata/zfsFormSet.h"
#include "returndata/zfsProductContext.h"
#include "returndata/zfsReturnFile.h"
#include "shell/documentids.h"
#include "shell/shellconstants.h"
#include "shell/zafIdleRecalc.h"
#include "shell/zafProductApp.h"
#include "shell/ztfFileIO.h"
#include "shell/ztfMessage.h"
#include "shell/ztfPassword.h"
#include "shell/ztfPwCmd.h"

namespace {

constexpr char kDocumentName[] = "ztfDocument";

// An error already in the status is kept; only an ok status becomes kStatusNoObject. A null result
// therefore never comes with an ok status, and callers need to test only the status before they
// use the pointer.
zfsProductContext* Context(zccStatus& status) {
    zfsProductContext* context = GetProductApp() ? GetProductApp()->GetProductContext() : nullptr;
    if (!context && status == kStatusOk)
        status = kStatusNoObject;
    return context;
}

// The name as the messages show it: up to the first blank.
std::string ShownName(const zccNameKey& name) {
    const std::string text = name.ToText();
    // Without a blank, find gives npos and substr returns the whole text: "ABC 2" is shown as
    // "ABC", "ABC" stays "ABC".
    return text.substr(0, text.find(' '));
}

} // namespace

ztfDocument::ztfDocument(zccStatus& status, const char* path, const zfdFormSetDef& definition)
    : zafDocTarget(status, kDocumentName, path) {
    // The condition tests the status, not the pointer, so an error from the base class also leaves
    // m_file null.
    if (zfsProductContext* context = Context(status); status == kStatusOk)
        m_file = std::make_unique<ztfDocumentFile>(status, *context, const_cast<zfdFormSetDef&>(definition));
}

ztfDocument::ztfDocument(zccStatus& status, zccStream& source, const char* path)
    : zafDocTarget(status, kDocumentName, path) {
    zfsProductContext* context = Context(status);
    if (status != kStatusOk)
        return;
    // The prompt runs on a password target of this document, which is not registered yet.
    const auto askPassword = [this](const zccString& file, const ztfPassword& record) {
        // The prompt lives only for this call. When it returns false, the load ends with
        // kStatusPasswordCancelled.
        ztfPwCmd prompt(this);
        prompt.PrepareEntry(file, record);
        prompt.OnEnter();
        return prompt.IsAccepted() != 0;
    };
    const auto choose = [](const zfsNamedList& stored) { return ztfFileIO::ChooseFormSet(stored); };
    // The file is read once and its bytes kept as the source; a caller that read it hands them over.
    if (auto* image = dynamic_cast<ztfSourceImage*>(&source)) {
        // The bytes are copied because the caller goes on owning its image and may free it after
        // this constructor. The identity goes along so that a later save can tell whether another
        // file was put at the path.
        auto copy = std::make_unique<ztfSourceImage>(
            zccString(path ? path : ""), Bytes(image->Contents().begin(), image->Contents().end()), image->Identity());
        m_file = std::make_unique<ztfDocumentFile>(status, *context, std::move(copy), askPassword, choose);
    } else {
        // The bytes of any other kind of stream are not used; the file is read by its path
        // instead.
        m_file = std::make_unique<ztfDocumentFile>(status, *context, zccString(path ? path : ""), askPassword, choose);
    }
    // A load that lost forms or fields is still usable: the user sees the message and the status
    // becomes ok. Other errors pass through to the caller.
    status = ReportConversionLoss(status, m_file->GetLossName(), TRUE);
}

// Goes from the outside in: windows, then the application's link to the form set, then the
// context's active return, and the return itself last, since the others refer to it.
ztfDocument::~ztfDocument() {
    DestroyAllWindows();
    if (zfsFormSet* formSet = GetReturnData()) {
        if (zafProductApp* app = GetProductApp())
            app->AttachReturnData(formSet, FALSE);
    }
    // Another document's return may be the active one by now, and it must stay so.
    if (zfsReturnFile* file = GetReturnStore(); file && file->GetProductContext().GetActiveReturn() == file)
        file->GetProductContext().SetActiveReturn(nullptr);
    m_file.reset();
}

zccStatus ztfDocument::SaveTo(const zccString& path, zccStreamMode mode) {
    if (!m_file)
        return kStatusNoObject;
    zccStatus status = kStatusOk;
    // Values still waiting for recalculation would otherwise be written as they were before it.
    zafRecalcJob job;
    if (!job.IsComplete())
        RunPendingRecalc(status, kBusyWindowThreshold, kIdsComputing, kBusyWindowMinimumTime, &job);
    // Sent before the write, so that a password decided on now goes into the file with this save.
    if (ztfPassword* password = GetPasswordRecord(); password && password->GetState() == ztfPassword::kUndecided)
        SendCommandToMainWindow(kCmdSetupPassword);
    status = m_file->SaveTo(path, mode);
    if (status != kStatusOk)
        return status;
    // Differs when the save came from a file dialog; a plain save passes the document's own path
    // and skips this.
    if (!GetPathName().Equals(path))
        SetPathName(path.CStr());
    // m_file has cleared the marks of the return; this clears the document's own, the other half
    // of QueryStore.
    ClearModified();
    OnFileClosed();
    return kStatusOk;
}

// Deactivating closes the windows and detaches the form set, but m_file still holds it as current,
// so the next activation finds and attaches it again.
zafMenu* ztfDocument::Activate(BOOL activate) {
    if (GetReturnData())
        SetReturnData(GetReturnData(), activate);
    return zafDocTarget::Activate(activate);
}

BOOL ztfDocument::QueryStore() {
    // The return's own mark, and the document's, which a changed password sets.
    return (m_file && m_file->IsModified()) || IsModified();
}

// Looked up by name at each call and not kept. Null when there is no application, or no target of
// that name and type.
ztfFileIOBase* ztfDocument::GetFileIOTarget() const {
    zafAppBase* app = GetAppBase();
    return app ? dynamic_cast<ztfFileIOBase*>(app->GetTargetList().Find(ztfFileIO::kName)) : nullptr;
}

zafDocumentFileIO* ztfDocument::GetFileIO() {
    return GetFileIOTarget();
}

void ztfDocument::OnFileClosed() {
    zafDocTarget::OnFileClosed();
}

zccStatus ztfDocument::OpenForm(zfsForm& form, uint16_t field, uint16_t row) {
    zfsFormSet* formSet = form.GetFormSet();
    if (!formSet)
        return kStatusFormSetNotStored;
    formSet->SetCurrentForm(&form);
    // Field 0 leaves the cursor where it was, and the row is then ignored.
    if (field != 0)
        form.SetCursor(field, row);
    return kStatusOk;
}

zccStatus ztfDocument::SetReturnData(zfsFormSet* formSet, BOOL attach) {
    zfsReturnFile* file = GetReturnStore();
    // Having nothing to attach or detach counts as success, so callers can pass on a null form set
    // untested.
    if (!formSet || !file)
        return kStatusOk;
    zafProductApp* app = GetProductApp();
    if (attach) {
        // A form set of another return is refused before anything has changed.
        if (!file->GetFormSetList().Contains(formSet))
            return kStatusFormSetNotStored;
        file->GetProductContext().SetActiveReturn(file);
        file->SetActiveFormSet(formSet);
        if (app)
            app->AttachReturnData(formSet, TRUE);
        return kStatusOk;
    }
    // Detaching starts with the windows, which show the form set, and ends with the context, which
    // is cleared only if it still points to this return.
    DestroyAllWindows();
    if (app)
        app->AttachReturnData(formSet, FALSE);
    file->SetActiveFormSet(nullptr);
    if (file->GetProductContext().GetActiveReturn() == file)
        file->GetProductContext().SetActiveReturn(nullptr);
    return kStatusOk;
}

zccStatus ztfDocument::SwitchFormSet(zccTextView name) {
    if (!m_file)
        return kStatusNoObject;
    zccStatus status = kStatusOk;
    // Stays true when no question is asked, so that a new return without changes still reaches the
    // save below.
    bool save = true;
    // The return's own modified mark counts: the document's flag alone would miss every edit of a value.
    if (QueryStore()) {
        const bool titled = GetPathName().Length() > 0;
        // Yes saves the changes, No discards them.
        const int answer = titled ? ztfMessage(zccResString(kIdsSaveChanges), MB_ICONQUESTION | MB_YESNOCANCEL, -1, {},
                                               {kIdsSaveButton, kIdsDiscardButton})
                                  : ztfMessage(zccResString(kIdsSaveFirst), MB_ICONQUESTION | MB_OKCANCEL);
        if (answer == IDCANCEL)
            return kStatusCancelledByUser;
        // The box for an untitled return has no No button, so OK means save. With a title, Yes
        // gives true and No gives false.
        save = answer != IDNO;
    }
    // The second test catches a new return that was never written: it may be unmarked, yet the
    // switch would delete its only form set.
    if (save && (QueryStore() || !m_file->HasSource())) {
        ztfFileIOBase* fileIO = GetFileIOTarget();
        // FALSE with an ok status means the user left the file dialog, which has to stop the
        // switch as well.
        if (!fileIO || !fileIO->Save(status, this))
            return status != kStatusOk ? status : kStatusCancelledByUser;
    }
    zfsFormSet* previous = GetReturnData();
    DestroyAllWindows();
    // The switch deletes the previous form set, so nothing may point to it by then.
    SetReturnData(previous, FALSE);
    status = m_file->SwitchFormSet(name);
    status = ReportConversionLoss(status, m_file->GetLossName(), TRUE);
    // After a failed switch the current form set is still the previous one, and this attaches it
    // again.
    SetReturnData(GetReturnData(), TRUE);
    if (status == kStatusOk)
        if (ztfFileIOBase* fileIO = GetFileIOTarget())
            fileIO->MakeCurrent(this);
    return status;
}

zccStatus ztfDocument::DropStoredFormSet(zccTextView name) {
    return m_file ? m_file->DropStoredFormSet(name) : kStatusNoObject;
}

zccStatus ztfDocument::ReportConversionLoss(zccStatus status, const zccNameKey& name, BOOL show) {
    UINT text = 0;
    switch (status) {
    case kStatusNameNotFound:
        text = kIdsFieldNotFound;
        break;
    case kStatusFormDefNotFound:
    case kStatusOtherProgramVersion:
        text = kIdsFormNotFound;
        break;
    case kStatusMarkerMissing:
        text = kIdsDataLost;
        break;
    default:
        // Ok and errors that are no conversion loss pass through unchanged and without a message.
        return status;
    }
    if (show) {
        std::string message = zccResString(static_cast<uint16_t>(text)).ToStdString();
        // Only the first "%s" is replaced: "No form %s" with the name "ABC 2" gives "No form ABC".
        // A text without it is shown as it is.
        if (const size_t at = message.find("%s"); at != std::string::npos)
            message.replace(at, 2, ShownName(name));
        ztfMessage(zccString(message), MB_OK);
    }
    // Also ok when show is FALSE; the loss is then passed over silently.
    return kStatusOk;
}
