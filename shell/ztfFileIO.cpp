/*
 * Runs the creating, opening, saving and closing of returns, with the dialogs, questions and
 * messages around them. The base class holds the flows, ztfFileIO makes and finds the documents,
 * and ztfReturnFileIO starts the flows from menu commands and reports how they ended. A status
 * travels through each flow: a step given a failed one does nothing, and FALSE with an ok status
 * means that the user declined. When one document replaces another, the user is asked about the
 * old one first, the new one is built next, and only then is the old one deleted and the new one
 * made current.
 */
#include "shell/ztfFileIO.h"

#include "formdefs/zfdCatalog.h"
#include "platform/kernel/files.h"
#include "returndata/zfsFormSet.h"
#include "returndata/zfsProductContext.h"
#include "returndata/zfsReturnFile.h"
#include "shell/documentids.h"
#include "shell/shellconstants.h"
#include "shell/zafAppBase.h"
#include "shell/zafFileDialog.h"
#include "shell/zafNavigatorState.h"
#include "shell/ztfDocument.h"
#include "shell/ztfMessage.h"
#include "shell/ztfSourceImage.h"

#include <sys/stat.h>

namespace {

constexpr char kFederal[] = "Federal";

struct ErrorText {
    zccStatus status;
    UINT text;
};
// Pairs a status with the string resource that explains it. A status without a row gets
// kIdsUnreadable from FileErrorTextId.
constexpr ErrorText kErrorTexts[] = {
    {kStatusWriteError, 9027},
    {kStatusFileNotFound, 9019},
    {kStatusAccessDenied, 9020},
    {kStatusInvalidDrive, 9021},
    {kStatusWriteProtected, 9022},
    {kStatusDriveNotReady, 9023},
    {kStatusUnknownMedium, 9024},
    {kStatusSharingViolation, 9025},
    {kStatusOtherProgramVersion, 9026},
    {kStatusPasswordCancelled, kIdsPasswordCancelled},
    {kStatusFileReplaced, kIdsFileReplaced},
    {kStatusPathIsLink, kIdsPathIsLink},
};

// lstat does not follow links, so a link counts as existing even when its target is gone. A path
// that cannot be examined for any reason counts as free.
bool Exists(const CString& path) {
    struct stat info;
    return lstat(NativePath(path.Text()).c_str(), &info) == 0;
}

// Needs an application to exist; GetCurrentDocument and ChooseFormSet test GetAppBase before they
// call it.
zafAppBase& App() {
    return *GetAppBase();
}

} // namespace

// ---- ztfFileIOBase

ztfFileIOBase::ztfFileIOBase(uint16_t filterId, uint16_t defaultExtensionId, uint16_t saveTitleId, uint16_t openTitleId,
                             DWORD dialogFlags, uint16_t defaultNameId, BOOL closeCurrent, uint16_t saveQuestionId,
                             zccStreamMode streamMode, const char* name)
    : zafCmdTarget(name),
      m_filterId(filterId),
      m_defaultExtensionId(defaultExtensionId),
      m_saveTitleId(saveTitleId),
      m_openTitleId(openTitleId),
      m_dialogFlags(dialogFlags),
      m_streamMode(streamMode),
      m_defaultNameId(defaultNameId),
      m_closeCurrent(closeCurrent),
      m_saveQuestionId(saveQuestionId) {}

// Takes effect with the next file dialog. The dialog flags and the default name stay as
// constructed.
void ztfFileIOBase::SetDialogStrings(uint16_t filterId, uint16_t defaultExtensionId, uint16_t saveTitleId,
                                     uint16_t openTitleId) {
    m_filterId = filterId;
    m_defaultExtensionId = defaultExtensionId;
    m_saveTitleId = saveTitleId;
    m_openTitleId = openTitleId;
}

// Decides whether Save has to ask for a name and whether the dialog proposes the default one.
BOOL ztfFileIOBase::IsUntitled(const ztfDocument& document) {
    return document.GetFileTitle().Length() == 0;
}

BOOL ztfFileIOBase::Save(zccStatus& status, ztfDocument* document) {
    if (status != kStatusOk || !document)
        return FALSE;
    if (IsUntitled(*document))
        return SaveAs(status, document);
    return SafeSave(status, document);
}

// Writes to the path the document already has, without a question. No return stands between the
// two cursor calls, so the wait cursor is taken back after a failure too.
BOOL ztfFileIOBase::SafeSave(zccStatus& status, ztfDocument* document) {
    if (status != kStatusOk || !document)
        return FALSE;
    App().DoWaitCursor(1);
    status = document->SaveTo(document->GetPathName(), m_streamMode);
    App().DoWaitCursor(-1);
    return status == kStatusOk;
}

BOOL ztfFileIOBase::SaveAs(zccStatus& status, ztfDocument* document) {
    if (status != kStatusOk || !document)
        return FALSE;
    CString name;
    if (IsUntitled(*document))
        GetDefaultName(name);
    // No to the overwrite question opens the dialog again with the name just chosen. Leaving the
    // dialog ends the loop with FALSE and an ok status, which callers take as a cancel and not as
    // an error.
    for (;;) {
        if (!RunFileDialog(status, name, FALSE))
            return FALSE;
        if (!Exists(name) || AskOverwrite(name))
            break;
    }
    App().DoWaitCursor(1);
    // The document takes the name only when the save succeeds; a failed one leaves it as it was.
    status = document->SaveTo(zccString(name.Text()), m_streamMode);
    App().DoWaitCursor(-1);
    return status == kStatusOk;
}

// Closes nothing itself: it settles what happens to unsaved changes, and TRUE means that the
// document may now be released.
BOOL ztfFileIOBase::CloseDocument(zccStatus& status, ztfDocument* document) {
    if (status != kStatusOk || !document)
        return FALSE;
    if (!document->QueryStore())
        return TRUE;
    const BOOL yes = AskSave(status, document->GetFileTitle());
    if (status == kStatusCancelledByUser) {
        // The cancel is turned into FALSE with an ok status, so the flow stops and no error
        // message follows.
        status = kStatusOk;
        return FALSE;
    }
    // A failed save gives FALSE and keeps its status, so the document stays open with its changes.
    if (yes)
        return Save(status, document);
    // Reached after No. The document's own mark is the one a changed password sets, so this tells
    // the user that the password stays as it was; edited values alone mark only the return and
    // bring no message.
    if (document->IsModified())
        ztfMessage(zccResString(kIdsPasswordNotChanged), MB_ICONEXCLAMATION | MB_OK, m_saveTitleId);
    return TRUE;
}

// No and Cancel both return FALSE; only the status tells them apart, so the caller must test it
// before it acts on the result.
BOOL ztfFileIOBase::AskSave(zccStatus& status, const zccString& fileTitle) {
    const int answer = ztfMessage(zccResString(m_saveQuestionId), MB_ICONEXCLAMATION | MB_YESNOCANCEL, -1, fileTitle);
    if (answer == IDCANCEL)
        status = kStatusCancelledByUser;
    return answer == IDYES;
}

BOOL ztfFileIOBase::AskOverwrite(const CString& path) {
    // MB_DEFBUTTON2 puts the default on No, so that pressing Enter does not overwrite a file.
    return ztfMessage(zccResString(kIdsOverwriteQuestion), MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2, -1,
                      zccString(path.Text())) == IDYES;
}

void ztfFileIOBase::GetDefaultName(CString& name) {
    if (m_defaultName.IsEmpty())
        m_defaultName.LoadString(m_defaultNameId);
    name = m_defaultName;
}

BOOL ztfFileIOBase::New(zccStatus& status, ztfDocument*& document) {
    if (status != kStatusOk)
        return FALSE;
    ztfDocument* previous = GetCurrentDocument(status);
    // Only asks, or saves. The previous document stays alive until the new one exists, so a failed
    // creation leaves the user with the old one.
    if (m_closeCurrent && previous && !CloseDocument(status, previous))
        return FALSE;
    // Keeps ReportError from naming a file that was opened earlier.
    m_openedName = "";
    document = CreateDocument(status, "", nullptr);
    // Creation can fail with a document already built, which is then deleted here. No document and
    // an ok status also gives FALSE.
    if (status != kStatusOk || !document) {
        delete document;
        document = nullptr;
        return FALSE;
    }
    // Having nothing to release counts as released.
    const BOOL released = !m_closeCurrent || !previous || ReleaseDocument(status, previous);
    // Comes after the release because the old document's destructor detaches its form set from the
    // application, which must not happen once the new one is attached.
    MakeCurrent(document);
    return released;
}

// A null path brings up the file dialog; an empty one does not and is used as it is. On a cancel
// the document pointer is left untouched.
void ztfFileIOBase::Open(zccStatus& status, ztfDocument*& document, const char* path) {
    if (status != kStatusOk)
        return;
    ztfDocument* previous = GetCurrentDocument(status);
    // Asked before the file dialog. Answering No loses nothing yet: if the dialog is then
    // cancelled or the load fails, the old document is still open with its changes.
    if (m_closeCurrent && previous && !CloseDocument(status, previous))
        return;
    m_openedName = "";
    CString name = path ? path : "";
    if (!path && !RunFileDialog(status, name, TRUE))
        return;
    // Remembered for the message about a damaged file in ReportError.
    m_openedName = name;
    OpenChosen(status, document, name);
}

// The document pointer must be null on entry, because a failed read deletes whatever it holds.
void ztfFileIOBase::OpenChosen(zccStatus& status, ztfDocument*& document, const CString& name) {
    // Fetched before the new document is built, so that it surely means the old one.
    ztfDocument* previous = GetCurrentDocument(status);
    App().DoWaitCursor(1);
    // The file is read once; the document keeps these bytes as its source.
    std::unique_ptr<ztfSourceImage> source = ztfSourceImage::Read(status, zccString(name.Text()));
    // The image still belongs to this method and is freed at its end; ztfDocument makes its own
    // copy of the bytes.
    if (status == kStatusOk)
        document = CreateDocument(status, name, source.get());
    if (status == kStatusOk && document)
        document->OnFileOpened();
    if (status != kStatusOk) {
        delete document;
        document = nullptr;
    } else if (document) {
        // Released only now that the new document has loaded, and before MakeCurrent, for the same
        // reason as in New.
        if (m_closeCurrent && previous)
            ReleaseDocument(status, previous);
        MakeCurrent(document);
    }
    App().DoWaitCursor(-1);
}

// After TRUE the pointer is dangling. After FALSE the document is still open: the user cancelled,
// the save failed, or the status had failed before.
BOOL ztfFileIOBase::CloseAndRelease(zccStatus& status, ztfDocument* document) {
    if (status != kStatusOk || !document || !CloseDocument(status, document))
        return FALSE;
    return ReleaseDocument(status, document);
}

// Deletes without asking; callers settle unsaved changes with CloseDocument first.
BOOL ztfFileIOBase::ReleaseDocument(zccStatus& status, ztfDocument* document) {
    if (status != kStatusOk || !document)
        return FALSE;
    document->Close(FALSE);
    delete document;
    return TRUE;
}

void ztfFileIOBase::MakeCurrent(ztfDocument*) {}

BOOL ztfFileIOBase::RunFileDialog(zccStatus& status, CString& name, BOOL open) {
    if (status != kStatusOk)
        return FALSE;
    // Opening needs a file that exists, saving only a folder that exists.
    zafFileDialog dialog(open, m_filterId, m_defaultExtensionId, open ? m_openTitleId : m_saveTitleId,
                         m_dialogFlags | (open ? OFN_FILEMUSTEXIST : OFN_PATHMUSTEXIST));
    const BOOL chosen = dialog.DoModal(FALSE, name) == IDOK;
    // A cancelled dialog leaves the caller's name as it was.
    if (chosen)
        name = dialog.GetPathName();
    // Repaints at once what the dialog covered, since a load or save may keep the program busy
    // next.
    if (CWnd* main = App().m_pMainWnd)
        main->UpdateWindow();
    return chosen && status == kStatusOk;
}

UINT FileErrorTextId(zccStatus status) {
    UINT text = kIdsUnreadable;
    // Runs through the whole table, so if a status were listed twice its last row would win.
    for (const ErrorText& entry : kErrorTexts) {
        if (entry.status == status)
            text = entry.text;
    }
    return text;
}

void ztfFileIOBase::ReportError(zccStatus status, UINT captionId) {
    // A cancel was the user's own choice and needs no message.
    if (status == kStatusOk || status == kStatusCancelledByUser)
        return;
    const UINT text = FileErrorTextId(status);
    // A file that was opened and could not be read is damaged or no return: a restart would not help, the name does.
    if (text == kIdsUnreadable && captionId == kIdsCaptionOpen && !m_openedName.IsEmpty()) {
        std::string message = zccResString(kIdsDamagedFile).ToStdString();
        // "Cannot read %1" with the opened name "a.dat" becomes "Cannot read a.dat"; a text
        // without "%1" is shown unchanged.
        if (const size_t at = message.find("%1"); at != std::string::npos)
            message.replace(at, 2, m_openedName.Text());
        ztfMessage(zccString(message), MB_ICONEXCLAMATION | MB_OK, static_cast<int>(captionId));
        return;
    }
    ztfMessage(zccResString(static_cast<uint16_t>(text)), MB_ICONEXCLAMATION | MB_OK, static_cast<int>(captionId));
}

// A target that is no ztfDocument becomes null here, for which CloseDocument answers FALSE and
// leaves the status alone.
BOOL ztfFileIOBase::SaveModified(zccStatus& status, zafDocTarget& document) {
    return CloseDocument(status, dynamic_cast<ztfDocument*>(&document));
}

// The error has already been shown when this returns, so the caller need not report it again. Ok
// does not prove that a document was opened: a cancel ends with ok too.
zccStatus ztfFileIOBase::OpenPath(const char* path) {
    zccStatus status = kStatusOk;
    ztfDocument* document = nullptr;
    Open(status, document, path);
    ReportError(status, kIdsCaptionOpen);
    return status;
}

// ---- ztfFileIO

ztfFileIO::ztfFileIO(uint16_t filterId, uint16_t defaultExtensionId, uint16_t saveTitleId, uint16_t openTitleId,
                     DWORD dialogFlags, uint16_t defaultNameId, BOOL closeCurrent)
    : ztfFileIOBase(filterId, defaultExtensionId, saveTitleId, openTitleId, dialogFlags, defaultNameId, closeCurrent,
                    kIdsSaveQuestion, zccStreamMode::Binary, kName) {}

ztfDocument* ztfFileIO::CreateDocument(zccStatus& status, const char* path, zccStream* source) {
    // A waiting definition makes a new return. Without one the path and source go to OpenReturn,
    // which after a plain New are an empty path and null.
    zafDocTarget* document =
        m_newDefinition ? App().NewReturn(status, path, m_newDefinition) : App().OpenReturn(status, path, source);
    // Used up by one creation, so that the next open is not taken for a new return.
    m_newDefinition = nullptr;
    auto* result = dynamic_cast<ztfDocument*>(document);
    // The callers can work only with a ztfDocument, so any other target is deleted and null
    // returned.
    if (document && !result)
        delete document;
    return result;
}

// Null also stands for a failed status, so a null result alone does not prove that no return is
// open.
ztfDocument* ztfFileIO::GetCurrentDocument(zccStatus& status) {
    return status == kStatusOk && GetAppBase() ? dynamic_cast<ztfDocument*>(App().GetActiveDocument()) : nullptr;
}

ztfDocument* ztfFileIO::NewWithDefinition(zccStatus& status, const zfdFormSetDef& definition) {
    // New has no parameter for the definition, so this member carries it to CreateDocument.
    m_newDefinition = &definition;
    ztfDocument* document = nullptr;
    New(status, document);
    // New can end before CreateDocument, for instance when the user cancels the save question; the
    // definition must not wait for a later call then.
    m_newDefinition = nullptr;
    return document;
}

void ztfFileIO::MakeCurrent(ztfDocument* document) {
    if (document)
        document->NotifyFrame(TRUE);
}

const zfsNamedEntry* ztfFileIO::ChooseFormSet(const zfsNamedList& stored) {
    zfsProductContext* context = GetAppBase() ? App().GetProductContext() : nullptr;
    // The order of the stored list decides, not that of the catalogue: with A and B stored and B
    // and C in the catalogue, B is chosen. The result points into the list and is valid only as
    // long as the list is.
    for (const zfsNamedEntry& entry : stored) {
        for (const zfdFormSetDef* definition :
             context ? context->GetCatalogue()->GetFormSetDefs() : std::vector<zfdFormSetDef*>{}) {
            if (definition->GetNameString().Equals(entry.name))
                return &entry;
        }
    }
    // No stored name is in the catalogue, so the first form set is tried.
    return stored.GetAt(0);
}

// ---- ztfReturnFileIO

BEGIN_MESSAGE_MAP(ztfReturnFileIO, ztfFileIO)
    ON_COMMAND(kCmdNewReturn, OnNew)
    ON_COMMAND(kCmdOpenReturn, OnOpen)
    ON_COMMAND(kCmdSaveReturn, OnSave)
    ON_COMMAND(kCmdSaveReturnAs, OnSaveAs)
    ON_COMMAND(kCmdCloseReturn, OnClose)
    ON_COMMAND_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE4, OnOpenRecent)
    ON_UPDATE_COMMAND_UI(kCmdSaveReturn, OnUpdateSave)
    ON_UPDATE_COMMAND_UI(kCmdSaveReturnAs, OnUpdateSave)
    ON_UPDATE_COMMAND_UI(kCmdCloseReturn, OnUpdateClose)
END_MESSAGE_MAP()

ztfReturnFileIO::ztfReturnFileIO()
    : ztfFileIO(kIdsFilter, kIdsDefaultExtension, kIdsSaveTitle, kIdsOpenTitle, 0, kIdsDefaultName, TRUE) {}

void ztfReturnFileIO::OnNew() {
    // Tells StartNavigator, which runs inside New through MakeCurrent, that this return is new. It
    // is taken back at the end so that later opens follow the form set's own flag.
    m_newReturn = 1;
    SetDialogStrings(kIdsFilter, kIdsDefaultExtension, kIdsSaveTitle, kIdsOpenTitle);
    zccStatus status = kStatusOk;
    const zfdFormSetDef* federal = nullptr;
    int count = 0;
    if (zfsProductContext* context = App().GetProductContext()) {
        for (const zfdFormSetDef* definition : context->GetCatalogue()->GetFormSetDefs()) {
            // The first match is kept and a second ends the search, since the choice is then no
            // longer clear. Federal, State, Federal gives 2 and so a New without a definition.
            if (definition->GetDisplayName().EqualsText(kFederal) && ++count == 1)
                federal = definition;
            if (count == 2)
                break;
        }
    }
    ztfDocument* document = nullptr;
    // federal is set whenever count is 1, so it can be dereferenced here.
    if (count == 1)
        NewWithDefinition(status, *federal);
    else
        New(status, document);
    ReportError(status, kIdsCaptionOpen);
    m_newReturn = 0;
}

BOOL ztfReturnFileIO::StartNavigator(ztfDocument* document) {
    zfsFormSet* formSet = document ? document->GetReturnData() : nullptr;
    // Starts only for a definition with a navigator, and then for a new return or one whose form
    // set is marked as being in it. FALSE leaves the normal display to the caller.
    if (!formSet || !CatalogHasNavigator(formSet->GetDefinition()) || (!m_newReturn && !IsNavigatorActive(formSet)))
        return FALSE;
    // The navigator sets the flag again as it shows its screen.
    SetNavigatorActive(FALSE, formSet);
    document->NotifyFrame(TRUE);
    SendCommandToMainWindow(kCmdNavigatorResume);
    // Starting the navigator is no edit by the user. The marks of return, form set and document
    // are all cleared, as one left set could bring up the save question for an untouched return.
    if (zfsReturnFile* file = document->GetReturnStore())
        file->ClearModified();
    formSet->ClearModified();
    document->ClearModified();
    return TRUE;
}

void ztfReturnFileIO::MakeCurrent(ztfDocument* document) {
    // StartNavigator notifies the frame itself, so the base version runs only when it did not
    // start.
    if (!StartNavigator(document))
        ztfFileIO::MakeCurrent(document);
}

void ztfReturnFileIO::OnOpen() {
    zccStatus status = kStatusOk;
    ztfDocument* document = nullptr;
    Open(status, document, nullptr);
    ReportError(status, kIdsCaptionOpen);
}

void ztfReturnFileIO::OnSave() {
    zccStatus status = kStatusOk;
    ztfDocument* document = GetCurrentDocument(status);
    if (!document) {
        ReportError(status, kIdsCaptionSave);
        return;
    }
    // A failed save of an untitled return opens the dialog again after the message, until it succeeds or is
    // cancelled.
    BOOL saved = FALSE;
    // Save does nothing when given a failed status, hence the reset in each round. A titled return
    // gets one try and one message.
    do {
        status = kStatusOk;
        saved = Save(status, document);
        ReportError(status, kIdsCaptionSave);
    } while (!saved && status != kStatusOk && IsUntitled(*document));
}

void ztfReturnFileIO::OnSaveAs() {
    zccStatus status = kStatusOk;
    ztfDocument* document = GetCurrentDocument(status);
    if (!document)
        return;
    // Unlike OnSave this repeats for a titled return too, since the user can pick another place. A
    // cancelled dialog leaves the status ok and ends the loop.
    do {
        status = kStatusOk;
        SaveAs(status, document);
        ReportError(status, kIdsCaptionSave);
    } while (status != kStatusOk);
}

void ztfReturnFileIO::OnClose() {
    zccStatus status = kStatusOk;
    // A cancelled save question comes back with an ok status, so the report below stays silent and
    // the return stays open.
    if (ztfDocument* document = GetCurrentDocument(status))
        CloseAndRelease(status, document);
    ReportError(status, kIdsCaptionClose);
}

void ztfReturnFileIO::OnOpenRecent(UINT command) {
    const CString path = App().GetRecentFileName(command);
    // A menu entry without a file behind it does nothing.
    if (path.IsEmpty())
        return;
    zccStatus status = kStatusOk;
    ztfDocument* document = nullptr;
    Open(status, document, path);
    ReportError(status, kIdsCaptionOpen);
}

void ztfReturnFileIO::OnUpdateSave(CCmdUI* item) {
    zccStatus status = kStatusOk;
    // Saving is offered for any open return, changed or not, so a new one can be stored before its
    // first edit.
    item->Enable(GetCurrentDocument(status) != nullptr);
}

void ztfReturnFileIO::OnUpdateClose(CCmdUI* item) {
    zccStatus status = kStatusOk;
    item->Enable(GetCurrentDocument(status) != nullptr);
}
