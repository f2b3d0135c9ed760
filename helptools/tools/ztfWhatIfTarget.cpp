#include "helptools/tools/ztfWhatIfTarget.h"

#include "foundation/zccResString.h"
#include "helptools/tools/toolconstants.h"
#include "helptools/ztfWhatIfStatus.h"
#include "platform/kernel/codepage.h"
#include "platform/mfc/cmdtarget.h"
#include "shell/documentids.h"
#include "shell/zafAppBase.h"
#include "shell/zafFileDialog.h"
#include "shell/ztfDocument.h"
#include "shell/ztfDocumentFile.h"
#include "shell/ztfFileIO.h"
#include "shell/ztfMessage.h"
#include "shell/ztfPassword.h"
#include "uikit/zafTargetList.h"

#include <cctype>
#include <filesystem>
#include <system_error>

namespace {

bool Exists(const std::string& ansiPath) {
    std::error_code error;
    return std::filesystem::exists(AnsiToFileName(ansiPath), error);
}

} // namespace

BEGIN_MESSAGE_MAP(ztfWhatIfTarget, zafCmdTarget)
    ON_COMMAND(kCmdMakeWhatIf, OnMakeWhatIf)
    ON_COMMAND(kCmdMakeReturn, OnMakeReturn)
    ON_UPDATE_COMMAND_UI(kCmdMakeWhatIf, OnUpdateMakeWhatIf)
    ON_UPDATE_COMMAND_UI(kCmdMakeReturn, OnUpdateMakeReturn)
END_MESSAGE_MAP()

ztfWhatIfTarget::ztfWhatIfTarget(ztfDocument* document) : zafCmdTarget(kName), m_document(document) {}

bool ztfWhatIfTarget::IsWhatIf() const {
    return m_document && IsWhatIfReturn(m_document->GetReturnStore());
}

void ztfWhatIfTarget::OnUpdateMakeWhatIf(CCmdUI* item) {
    item->Enable(m_document && !IsWhatIf());
}

void ztfWhatIfTarget::OnUpdateMakeReturn(CCmdUI* item) {
    item->Enable(IsWhatIf());
}

zccString ztfWhatIfTarget::ProposedName(const zccString& path, bool whatIf) {
    std::string name(path.View());
    if (const size_t separator = name.find_last_of("/\\"); separator != std::string::npos)
        name.erase(0, separator + 1);
    const size_t point = name.rfind('.');
    name = (point == std::string::npos ? name : name.substr(0, point)) + "." +
           std::string(zccResString(static_cast<uint16_t>(whatIf ? kIdsWhatIfExtension : kIdsReturnExtension)).View());
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return zccString(name);
}

zccStatus ztfWhatIfTarget::CopyReturn(zfsProductContext& context, const zccString& source, const zccString& target,
                                      bool whatIf) {
    zccStatus status = kStatusOk;
    // The source was open in this program, so a password it has was given already.
    const auto unlocked = [](const zccString& path, const ztfPassword& record) { return record.WasUnlocked(path); };
    ztfDocumentFile copy(status, context, source, unlocked);
    if (status != kStatusOk)
        return status;
    SetWhatIf(whatIf, *copy.GetReturnFile());
    return copy.SaveTo(target);
}

void ztfWhatIfTarget::MakeCopy(bool whatIf) {
    zafAppBase* app = GetAppBase();
    auto* fileIO = app ? app->GetTargetList().Find<ztfFileIOBase>(ztfFileIO::kName) : nullptr;
    zfsProductContext* context = app ? app->GetProductContext() : nullptr;
    if (!fileIO || !context || !m_document)
        return;
    zccStatus status = kStatusOk;
    const BOOL ready = ztfFileIOBase::IsUntitled(*m_document) ? fileIO->SaveAs(status, m_document)
                                                              : fileIO->CloseDocument(status, m_document);
    if (!ready || status != kStatusOk) {
        fileIO->ReportError(status, kIdsWhatIfFailed);
        return;
    }
    const zccString source = m_document->GetPathName();
    // Offered beside the return, where the user looks for it.
    std::string offered(source.View());
    const size_t separator = offered.find_last_of("/\\");
    offered = (separator == std::string::npos ? std::string() : offered.substr(0, separator + 1)) +
              std::string(ProposedName(source, whatIf).View());
    CString name(offered.c_str());
    for (;;) {
        zafFileDialog dialog(FALSE, static_cast<uint16_t>(whatIf ? kIdsWhatIfFilter : kIdsReturnFilter),
                             static_cast<uint16_t>(whatIf ? kIdsWhatIfExtension : kIdsReturnExtension),
                             static_cast<int>(whatIf ? kIdsWhatIfTitle : kIdsReturnSaveTitle), OFN_HIDEREADONLY);
        if (dialog.DoModal(TRUE, name) != IDOK)
            return;
        name = dialog.GetPathName();
        if (!Exists(name.Text()))
            break;
        const zccString question(std::string(zccResString(static_cast<uint16_t>(kIdsOverwriteQuestion)).View()) +
                                 name.Text());
        if (ztfMessage(question, MB_ICONEXCLAMATION | MB_YESNO | MB_DEFBUTTON2) == IDYES)
            break;
    }
    const zccString target(name.Text());
    ztfDocument* document = std::exchange(m_document, nullptr);
    // This target goes with its document: nothing of it is used below.
    fileIO->ReleaseDocument(status, document);
    status = CopyReturn(*context, source, target, whatIf);
    ztfDocument* opened = nullptr;
    if (status == kStatusOk) {
        fileIO->SetDialogStrings(kIdsReturnFilesFilter, whatIf ? kIdsWhatIfExtension : kIdsReturnExtensionLower,
                                 kIdsReturnSaveAsTitle, kIdsReturnOpenTitle);
        fileIO->Open(status, opened, target.CStr());
    }
    if (status != kStatusOk) {
        fileIO->ReportError(status, kIdsWhatIfFailed);
        // The user keeps the return he had.
        zccStatus reopened = kStatusOk;
        fileIO->Open(reopened, opened, source.CStr());
    }
}
