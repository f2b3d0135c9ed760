#include "import/zimTransfer.h"

#include "formdefs/zfdFormDef.h"
#include "formdefs/zfdFormSetDef.h"
#include "foundation/zccResString.h"
#include "import/importconstants.h"
#include "import/zimConversionJob.h"
#include "import/zimConversionSource.h"
#include "import/zimFormListCheck.h"
#include "import/zimTransferRequest.h"
#include "import/zimTransferServices.h"
#include "import/zimTransferTypeDialog.h"
#include "import/zimUpdate.h"
#include "platform/kernel/profile.h"
#include "returndata/zfsForm.h"
#include "returndata/zfsFormSet.h"
#include "shell/shellconstants.h"
#include "shell/zafAppBase.h"
#include "shell/zafFileDialog.h"
#include "shell/zafTimedDialog.h"
#include "shell/ztfDocument.h"
#include "shell/ztfMessage.h"

#include <filesystem>
#include <vector>

namespace {

// The form-set kind that takes last year's return.
constexpr const char* kFederalName = "Federal";

bool IsShared(const zfsForm& form) {
    return form.HasDefinitionFlag(zfdFormFlag::kSharedByFormSet) || form.HasDefinitionFlag(zfdFormFlag::kSharedByAll);
}

zccString Text(UINT id) {
    return zccResString(static_cast<uint16_t>(id));
}

} // namespace

BEGIN_MESSAGE_MAP(zimTransfer, zafCmdTarget)
    ON_COMMAND(zimTransferResource::kCmdTransfer, OnCommand)
    ON_UPDATE_COMMAND_UI(zimTransferResource::kCmdTransfer, OnUpdateCommand)
END_MESSAGE_MAP()

zimTransfer::zimTransfer(ztfDocument* document, std::shared_ptr<zimTransferServices> services, uint16_t kind,
                         uint16_t mode, UINT filterId, UINT profileId)
    : zafCmdTarget(zafPriorYearTransfer::kName),
      m_document(document),
      m_services(std::move(services)),
      m_kind(kind),
      m_mode(mode),
      m_filterId(filterId),
      m_profileId(profileId) {}

zimTransfer::~zimTransfer() {
    CloseProgress();
}

void zimTransfer::OnCommand() {
    Run(false, true);
}

void zimTransfer::OnUpdateCommand(CCmdUI* item) {
    const zfsFormSet* formSet = m_document ? m_document->GetReturnData() : nullptr;
    item->Enable(formSet && formSet->GetDefinition() && formSet->GetDefinition()->GetDisplayName() == kFederalName);
}

// A secondary form set is updated from the main one, as the return stands in memory.
zccStatus zimTransfer::RunFromMenu(bool update) {
    if (update)
        return zimUpdate(m_document, m_services).Run() ? kStatusOk : kStatusTransferStopped;
    zimTransfer fromMenu(m_document, m_services, kKindTransfer, kModeIntoOpenReturn,
                         zimTransferResource::kIdsMenuFilter, zimTransferResource::kIdsMenuProfile);
    return fromMenu.Run(false, true) ? kStatusOk : kStatusTransferStopped;
}

void zimTransfer::RunAfterSwitch() {
    zimTransferRequest(m_document, zimTransferRequest::kTransfer, "", true, m_services.get()).Run();
}

bool zimTransfer::ReturnHasEnteredData() const {
    const zfsFormSet* formSet = m_document ? m_document->GetReturnData() : nullptr;
    if (!formSet)
        return false;
    for (const zfsForm* form : formSet->GetForms()) {
        if (!IsShared(*form) && form->HasEnteredData(true))
            return true;
    }
    return false;
}

int zimTransfer::Run(bool quiet, bool reopen) {
    m_quiet = quiet;
    if (!m_document || !m_document->GetReturnData())
        return 0;
    if (m_mode == kModeIntoOpenReturn && m_kind == kKindTransfer && !quiet && ReturnHasEnteredData() &&
        ztfMessage(Text(zimTransferResource::kIdsAskOverwrite), MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION,
                   static_cast<int>(zimTransferResource::kIdsCaption)) != IDYES)
        return 0;
    if (m_kind != kKindTransfer)
        return 0;

    zafFileDialog dialog(TRUE, static_cast<uint16_t>(m_filterId), 0,
                         static_cast<int>(zimTransferResource::kIdsChooseTitle), OFN_FILEMUSTEXIST);
    std::string directory;
    if (GetLastYearDirectory(directory))
        dialog.m_ofn.lpstrInitialDir = directory.c_str();
    if (dialog.DoModal(TRUE, nullptr) != IDOK)
        return 0;
    const std::string path = dialog.GetPathName().Text();
    return path.empty() ? 0 : TransferFromFile(path, reopen);
}

bool zimTransfer::GetLastYearDirectory(std::string& directory) const {
    if (m_profileId == 0)
        return false;
    const std::string found = GetPrivateProfileString(
        Text(zimTransferResource::kIdsInstallSection).CStr(), Text(zimTransferResource::kIdsInstallKey).CStr(),
        Text(zimTransferResource::kIdsInstallDefault).CStr(), Text(m_profileId).CStr());
    std::error_code error;
    if (found.empty() || !std::filesystem::is_directory(found, error))
        return false;
    directory = found;
    return true;
}

// A "{" in the name of a chosen file is just a letter: a DOS business return comes only by its own dialog.
int zimTransfer::TransferFromFile(const std::string& path, bool reopen) {
    uint16_t usKind = 0;
    const bool usFile = IsUsPriorYearFile(path, usKind) && usKind == 0;
    zccStatus status = usFile ? kStatusOk : ReadFirstFormSetName(m_sourceName, path);
    // A file that opens but is no return of this program's kind cannot be transferred.
    if (status != kStatusOk && status != kStatusOpenFailed && status != kStatusOutOfMemory)
        status = kStatusNotTransferable;
    if (status == kStatusOk) {
        m_targetName = m_document->GetReturnData()->GetName();
        if (usFile) {
            status = ConvertIntoReturn(path, reopen);
        } else if ((status = ChooseTransferType(m_entry)) == kStatusOk) {
            if (zafAppBase* app = GetAppBase())
                app->DoWaitCursor(1);
            status = ConvertIntoReturn(path, reopen);
            if (zafAppBase* app = GetAppBase())
                app->DoWaitCursor(-1);
        }
    }
    if (status == kStatusTransferStopped || status == kStatusUserCancelled)
        return 0;

    const zimTransferRequest report(m_document, m_kind, m_services.get());
    report.RefreshViews();
    UINT textId = 0, captionId = 0;
    const int result = report.ReportResult(status, textId, captionId);
    if (result == 1)
        zimConversionSource::MarkImportedBy(zimImportKind::kLastYear);
    if (!m_quiet)
        report.ShowResult(textId, captionId);
    return result;
}

zccStatus zimTransfer::ChooseTransferType(zimProductNames& entry) {
    zccStatus status = kStatusOk;
    const zimFormListCheck list(status, m_sourceName.View(),
                                m_document->GetReturnData()->GetDefinition()->GetNameString().View(), m_kind, false);
    if (status != kStatusOk)
        return status;
    if (list.GetCount() == 0)
        return kStatusNotTransferable;
    if (list.GetCount() == 1)
        return list.GetEntry(0, entry);
    std::vector<zimProductNames> entries(list.GetCount());
    for (uint16_t i = 0; i < list.GetCount(); ++i)
        list.GetEntry(i, entries[i]);
    zimTransferTypeDialog dialog(std::move(entries));
    if (dialog.DoModal() != IDOK)
        return kStatusTransferStopped;
    dialog.GetChoice().CopyTo(entry);
    return kStatusOk;
}

zccStatus zimTransfer::ConvertIntoReturn(const std::string& path, bool reopen) {
    if (!m_document)
        return kStatusOk;
    zfsFormSet* formSet = m_document->GetReturnData();
    if (!formSet)
        return kStatusOutOfMemory;
    uint16_t usKind = 0;
    // Last year's US returns go to a transfer of their own.
    if (IsUsPriorYearFile(path, usKind) && usKind == 0)
        return m_services ? m_services->TransferUsPriorYear(*formSet, path, false) : kStatusNotTransferable;

    zccStatus status = kStatusOk;
    zimConversionJob job(status, *formSet, m_entry, path);
    if (status != kStatusOk)
        return status;
    ShowProgress(m_kind == kKindUpdate);
    status = job.ReadSource();
    if (status == kStatusOk) {
        ClearReturn(*formSet, reopen);
        status = job.Run({}, true);
        if (reopen && m_services)
            m_services->RefreshViews();
    }
    CloseProgress();
    return status;
}

void zimTransfer::ClearReturn(zfsFormSet& formSet, bool reopen) {
    if (m_services)
        m_services->CloseFormWindows();
    std::vector<zfsForm*> doomed;
    for (zfsForm* form : formSet.GetForms()) {
        if (!form->GetParentForm() && !IsShared(*form))
            doomed.push_back(form);
    }
    for (zfsForm* form : doomed) {
        if (zafAppBase* app = GetAppBase())
            app->BroadcastToNotifyWindows(kMsgFormTouched, 0, reinterpret_cast<LPARAM>(form), FALSE);
        delete form;
    }
    if (reopen && m_services)
        m_services->OpenStartForm();
}

void zimTransfer::ShowProgress(bool update) {
    if (m_progress)
        return;
    if (m_services)
        m_services->RedrawMainFrame();
    m_progress = std::make_unique<zafTimedDialog>(
        update ? zimTransferResource::kDlgUpdateProgress : zimTransferResource::kDlgProgress, zimResource::kBmpProgress,
        zimResource::kProgressFrames, nullptr, FALSE);
    if (!m_progress->CreateModeless(nullptr, nullptr)) {
        m_progress.reset();
        return;
    }
    m_progress->CenterWindow();
    m_progress->ShowWindow(SW_SHOW);
    m_progress->PlayOnce(zimResource::kProgressFrameTime);
}

void zimTransfer::CloseProgress() {
    if (m_progress && m_progress->m_hWnd)
        m_progress->DestroyWindow();
    m_progress.reset();
}
