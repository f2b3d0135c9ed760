#include "import/zimImport.h"

#include "formdefs/zfdFormSetDef.h"
#include "foundation/zccFile.h"
#include "foundation/zccResString.h"
#include "import/importconstants.h"
#include "import/zimConversionSource.h"
#include "import/zimDdeConversation.h"
#include "import/zimImportErrorLogDialog.h"
#include "import/zimImportProgressDialog.h"
#include "import/zimTxfFileDialog.h"
#include "import/zimTxfImportJob.h"
#include "platform/kernel/files.h"
#include "platform/mfc/winapp.h"
#include "returndata/zfsFormSet.h"
#include "shell/ztfDocument.h"
#include "shell/ztfMessage.h"

#include <filesystem>

namespace {

struct FileErrorText {
    zccStatus status;
    UINT text;
};

// The file texts of the document's messages, by the stream's status; anything else is an unreadable file.
constexpr FileErrorText kFileErrorTexts[] = {
    {kStatusFileNotFound, 9019},        {kStatusPathNotFound, 9019},  {kStatusEmptyPath, 9019},
    {kStatusAccessDenied, 9020},        {kStatusInvalidDrive, 9021},  {kStatusWriteProtected, 9022},
    {kStatusDriveNotReady, 9023},       {kStatusUnknownMedium, 9024}, {kStatusSharingViolation, 9025},
    {kStatusOtherProgramVersion, 9026}, {kStatusWriteError, 9027},
};
constexpr UINT kUnreadableText = 9028;

} // namespace

BEGIN_MESSAGE_MAP(zimImport, zafCmdTarget)
    ON_COMMAND(zimResource::kCmdImport, OnImportCommand)
    ON_UPDATE_COMMAND_UI(zimResource::kCmdImport, OnUpdateImportCommand)
    ON_COMMAND(zimResource::kCmdRemoveImported, OnRemoveImported)
    ON_UPDATE_COMMAND_UI(zimResource::kCmdRemoveImported, OnUpdateRemoveImported)
END_MESSAGE_MAP()

zimImport::zimImport(ztfDocument& document, std::unique_ptr<zimImportServices> services)
    : zafCmdTarget(kName), m_document(document), m_services(std::move(services)) {}

zimImport::~zimImport() {
    CloseLink();
}

zfsFormSet* zimImport::FormSet() const {
    return m_document.GetReturnData();
}

zccStatus zimImport::RunAndReport(uint16_t mode) {
    if (mode == kModeLink) {
        m_programPath = FinanceProgramPath();
        if (m_programPath.empty() || !std::filesystem::is_regular_file(NativePath(m_programPath)))
            return kStatusFinanceProgramMissing;
    }
    if (!StartLink(mode)) {
        CloseLink();
        return kStatusNoLink;
    }
    if (const zccStatus status = RunImport(mode))
        return status;
    ztfMessage(zccResString(static_cast<uint16_t>(zimResource::kIdsImportDone)), MB_OK | MB_ICONINFORMATION);
    return kStatusOk;
}

UINT ImportFailureText(zccStatus status) {
    for (const FileErrorText& entry : kFileErrorTexts) {
        if (entry.status == status)
            return entry.text;
    }
    return kUnreadableText;
}

void zimImport::ShowFailure(zccStatus status) const {
    ztfMessage(zccResString(static_cast<uint16_t>(ImportFailureText(status))), MB_OK | MB_ICONSTOP,
               static_cast<int>(zimResource::kIdsImportErrorCaption));
}

zccStatus zimImport::RunImport(uint16_t mode) {
    // A conversation that failed or was cancelled ends the run with its status; its message was shown.
    if (m_shared && m_shared->status != kStatusOk) {
        const zccStatus status = m_shared->status;
        CloseLink();
        return status;
    }
    if (zimConversionSource::WasImportedBy(zimImportKind::kFinanceProgram) &&
        ztfMessage(zccResString(static_cast<uint16_t>(zimResource::kIdsAlreadyImported)),
                   MB_YESNO | MB_ICONEXCLAMATION) != IDYES) {
        CloseLink();
        return kStatusUserCancelled;
    }
    if (mode == kModeFile)
        m_mode = kModeFile;
    if (!m_shared)
        m_shared = std::make_unique<SharedState>();
    if (m_mode == kModeFile) {
        std::string path;
        if (!ChooseTxfFile(path)) {
            CloseLink();
            return kStatusUserCancelled;
        }
        m_shared->fileName = path;
    }
    zfsFormSet* formSet = FormSet();
    if (!formSet) {
        CloseLink();
        return kStatusNoActiveReturn;
    }
    zccStatus status = m_shared->fileName.empty() ? kStatusFileNotFound : kStatusOk;
    if (status == kStatusOk) {
        if (CWnd* main = AfxGetMainWnd())
            main->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME | RDW_ALLCHILDREN);
        zimImportProgressDialog progress;
        progress.Show();
        zimTxfImportJob job(*formSet, m_shared->fileName);
        status = job.Run();
        progress.Close();
        if (m_services)
            m_services->UpdateFormView();
        if (status == kStatusTxfNoRecords || status == kStatusTxfNoHeader)
            ztfMessage(zccResString(static_cast<uint16_t>(zimResource::kIdsNotTxf)), MB_OK | MB_ICONEXCLAMATION);
        if (!job.GetReport().IsEmpty()) {
            zimImportErrorLogDialog log(job.GetReport(), m_services.get());
            if (log.DoModal() == -1)
                ztfMessage(zccResString(static_cast<uint16_t>(zimResource::kIdsNoMemory)), MB_OK | MB_ICONSTOP);
        }
    }
    if (status == kStatusOk)
        zimConversionSource::MarkImportedBy(zimImportKind::kFinanceProgram);
    else if (status != kStatusUserCancelled && status != kStatusTxfNoRecords && status != kStatusTxfNoHeader)
        ShowFailure(status);
    CloseLink();
    return status;
}

zccStatus zimImport::RemoveTxfImportedData() {
    zfsFormSet* formSet = FormSet();
    if (!formSet)
        return kStatusNoActiveReturn;
    zimTxfImportJob job(*formSet);
    if (m_services) {
        zimImportServices& services = *m_services;
        job.SetFormRemover([&services](zfsForm& form) {
            return &form == services.GetStartForm() ? kStatusOk : services.DeleteForm(form);
        });
    }
    BeginWaitCursor();
    zccStatus status = job.RemoveImportedValues(zimLinkKind::kTxf);
    if (m_services)
        m_services->RunPendingRecalc();
    if (status == kStatusOk)
        status = job.VisitAllForms();
    if (m_services)
        m_services->UpdateFormView();
    EndWaitCursor();
    return status;
}

void zimImport::OnImportCommand() {
    static_cast<void>(RunAndReport(kModeFile));
}

void zimImport::OnUpdateImportCommand(CCmdUI* item) {
    const zfsFormSet* formSet = FormSet();
    const zfdFormSetDef* definition = formSet ? formSet->GetDefinition() : nullptr;
    item->Enable(definition && definition->TestFlags(0, zfdFormSetFlag::kImport));
}

void zimImport::OnRemoveImported() {
    if (ztfMessage(zccResString(static_cast<uint16_t>(zimResource::kIdsAskRemoveImported)),
                   MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;
    static_cast<void>(RemoveTxfImportedData());
    ztfMessage(zccResString(static_cast<uint16_t>(zimResource::kIdsRemovedImported)), MB_OK | MB_ICONINFORMATION);
}

void zimImport::OnUpdateRemoveImported(CCmdUI* item) {
    item->Enable(FormSet() != nullptr);
}
