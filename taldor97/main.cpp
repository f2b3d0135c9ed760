// Taldor97: the application object is made here, after the platform's own program-wide objects, which must outlive
// it, and the layers above the shell are handed to it.

#include "auditor/zrvCmd.h"
#include "auditor/zrvFindingSource.h"
#include "formview/print/printconstants.h"
#include "formview/print/zflFormsPrintJob.h"
#include "formview/print/zflListPrintJob.h"
#include "formview/zfmDocumentFormHost.h"
#include "formview/zfmRemoveForm.h"
#include "formview/ztfFormsFileIO.h"
#include "formview/ztfReturnDocument.h"
#include "formview/zweFontCheck.h"
#include "formview/zweFormEditorWnd.h"
#include "formview/zweFormViewIterator.h"
#include "foundation/zccResString.h"
#include "helptools/help/zmvMPCIntl.h"
#include "helptools/helpwindow/zhpWinHelpViewer.h"
#include "helptools/letters/zclLetter.h"
#include "helptools/letters/zcmClientLetter.h"
#include "helptools/tools/NetscapeTarget.h"
#include "helptools/tools/zafCalculator.h"
#include "helptools/tools/ztfAssessmentWindow.h"
#include "helptools/tools/ztfWhatIfTarget.h"
#include "helptools/ztfWhatIfStatus.h"
#include "import/importconstants.h"
#include "import/zbwPersistFileData.h"
#include "import/zcvUpdateDataVersion.h"
#include "import/zgiPersistentData.h"
#include "import/zimConversionSource.h"
#include "import/zimImportNavAware.h"
#include "import/zimTransfer.h"
#include "import/zimTransferServices.h"
#include "import/zimUpdate.h"
#include "interview/znvFormSetRecords.h"
#include "navigator/zgdCmdBase.h"
#include "navigator/zgdNavigatorFactory.h"
#include "returndata/zfsForm.h"
#include "returndata/zfsFormSet.h"
#include "shell/shellconstants.h"
#include "shell/zafApp.h"
#include "shell/zafIdleRecalc.h"
#include "shell/zafNavigatorState.h"
#include "shell/zgdPersistentStatus.h"
#include "shell/ztfMessage.h"
#include "usreturn/print1040pc/zusPrintModuleCheck.h"
#include "usreturn/zdxfPath.h"
#include "usreturn/zusPriorYearTransfer.h"

#include <cstdlib>
#include <iostream>

namespace {

// What the import needs of a return document, from the form windows and printing above the shell.
class ImportServices : public zimImportServices {
public:
    ImportServices(ztfReturnDocument& document, zfmDocumentFormHost& host) : m_document(document), m_host(host) {}

    zfsForm* GetStartForm() override {
        const zfsFormSet* formSet = m_document.GetReturnData();
        if (!formSet)
            return nullptr;
        for (zfsForm* form : formSet->GetForms()) {
            if (form->GetState() & kStateLeadForm)
                return form;
        }
        return nullptr;
    }
    bool IsNavigatorActive() override { return ::IsNavigatorActive(m_document.GetReturnData()); }
    zccStatus DeleteForm(zfsForm& form) override {
        auto* remover = m_document.GetTargetList().Find<zfmRemoveForm>(zfmRemoveForm::kName);
        return remover ? ::DeleteForm(form, *remover) : kStatusNoObject;
    }
    void RunPendingRecalc() override {
        zafRecalcJob job;
        ::RunPendingRecalc(job.m_status, kBusyWindowThreshold, zimImport::kIdsComputing, kBusyWindowMinimumTime, &job);
    }
    void UpdateFormView() override { m_host.Notify(kMsgFormChanged, nullptr, false); }
    void Inform(UINT textId) override {
        ztfMessage(zccResString(static_cast<uint16_t>(textId)), MB_OK | MB_ICONINFORMATION);
    }
    zccStatus PrintList(zafNumberedListBox& list, UINT title, const char* documentName, CWnd* parent) override {
        zflListPrintJob job(list, title, kDlgPrintProgress, kBmpPrintAnimation, kPrintAnimationFrames);
        return job.Run(documentName, parent);
    }

private:
    ztfReturnDocument& m_document;
    zfmDocumentFormHost& m_host;
};

// What the transfer of last year's return needs of a return document's windows.
class TransferServices : public zimTransferServices {
public:
    TransferServices(ztfReturnDocument& document, zfmDocumentFormHost& host) : m_document(document), m_host(host) {}

    void CloseFormWindows() override {
        zweFormViewIterator views(m_document);
        while (zweFormEditorWnd* window = views.First())
            window->DestroyWindow();
    }
    void OpenStartForm() override {
        if (zfsForm* form = m_document.GetStartForm())
            m_document.OpenForm(*form);
    }
    void RefreshViews() override {
        zweFormViewIterator views(m_document);
        for (zweFormEditorWnd* window = views.First(); window; window = views.Next()) {
            if (zfsForm* form = window->GetForm())
                m_host.Notify(kMsgFormChanged, form, false);
            window->Invalidate(TRUE);
        }
    }
    void RedrawMainFrame() override {
        if (CWnd* frame = AfxGetMainWnd())
            frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    zccStatus TransferUsPriorYear(zfsFormSet& into, const std::string& path, bool stateReturn) override {
        zccString dataPath(path);
        zccString targetName;
        return RunPriorYearTransfer(&into, dataPath, targetName, false, stateReturn);
    }

private:
    ztfReturnDocument& m_document;
    zfmDocumentFormHost& m_host;
};

void RegisterReturnTargets(zccStatus status, ztfReturnDocument& document) {
    zfmDocumentFormHost* host = nullptr;
    if (status == kStatusOk) {
        host = RegisterFormCommands(document);
        RegisterPrintTargets(document);
    }
    RegisterErrorTargets(document, host);
    if (host) {
        RegisterAuditorTargets(document, *host);
        document.GetTargetList().Add(
            new zimImportNavAware(document, std::make_unique<ImportServices>(document, *host)));
        const auto transferServices = std::make_shared<TransferServices>(document, *host);
        document.GetTargetList().Add(new zimUpdate(&document, transferServices));
        document.GetTargetList().Add(new zimTransfer(&document, transferServices, zimTransfer::kKindTransfer,
                                                     zimTransfer::kModeIntoOpenReturn,
                                                     zimTransferResource::kIdsSteFilter, 0));
    }
    document.GetTargetList().Add(new zcmClientLetter(&document));
    document.GetTargetList().Add(new ztfWhatIfTarget(&document));
    document.GetTargetList().Add(new ztfMultTaxSummary(&document));
    document.GetTargetList().Add(new zmvMPCIntl(&document));
    auto factory = std::make_unique<zgdNavigatorFactory>();
    if (zgdCmdBase* navigator = factory->CreateCommandTarget(document)) {
        navigator->KeepFactory(std::move(factory));
        document.GetTargetList().Add(navigator);
    }
}

} // namespace

int main(int argc, char** argv) {
    // Records of a return that no code of the program makes yet must still be read back.
    static_cast<void>(zgiPersistentData::Info());
    static_cast<void>(zbwPersistFileData::Info());
    static_cast<void>(zimConversionSource::Info());
    static_cast<void>(zdxfPath::Info());
    static_cast<void>(zcvUpdateDataVersion::Info());
    static_cast<void>(zclEntityLetter::Info());
    static_cast<void>(ztfWhatIfStatus::Info());
    static_cast<void>(zgdPersistentStatus::Info());
    zafAppParts parts;
    parts.makeFileIO = [] { return new ztfFormsFileIO; };
    parts.makeCalculator = [] { return new zafCalculator; };
    parts.makeWebLaunch = [](const char* homePage) { return new NetscapeTarget(StartPageAddress(homePage)); };
    parts.newReturn = [](zccStatus& status, const char* path, const zfdFormSetDef& definition) -> zafDocTarget* {
        auto* document = new ztfReturnDocument(status, path, definition);
        RegisterReturnTargets(status, *document);
        return document;
    };
    parts.openReturn = [](zccStatus& status, const char* path, zccStream& source) -> zafDocTarget* {
        auto* document = new ztfReturnDocument(status, source, path);
        RegisterReturnTargets(status, *document);
        return document;
    };
    parts.makeAlertingErrorList = [] { return MakeProgramMessageList(); };
    parts.makeFormSetRecords = []() -> std::unique_ptr<zfdFormSetRecords> {
        return std::make_unique<znvFormSetRecords>();
    };
    parts.fontsInstalled = AreFormFontsInstalled;
    InstallErrorAlerts();
    InstallAuditorFindingSource();
    InstallPrintModuleCheck();
    zhpWinHelpViewer::Install();
    zafApp application(std::move(parts));
    const int result = AfxWinMain(argc, argv);
    if (const zccStatus status = application.GetStartUpStatus()) {
        std::cerr << "Taldor97 kann nicht gestartet werden (Fehler " << status << ").\n";
        return EXIT_FAILURE;
    }
    return result;
}
