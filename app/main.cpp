// Taldor97: the application object is made here, after the platform's own program-wide objects, which must outlive
// it, and the layers above the shell are handed to it.

#include <cstdlib>
#include <iostream>

#include "app/zafApp.h"
#include "formview/print/zflFormsPrintJob.h"
#include "formview/zfmDocumentFormHost.h"
#include "formview/ztfFormsFileIO.h"
#include "formview/ztfReturnDocument.h"
#include "formview/zweFontCheck.h"
#include "helptools/letters/zcmClientLetter.h"
#include "helptools/letters/zclLetter.h"
#include "helptools/tools/NetscapeTarget.h"
#include "helptools/tools/zafCalculator.h"
#include "helptools/tools/ztfAssessmentWindow.h"
#include "helptools/tools/ztfWhatIfTarget.h"
#include "helptools/ztfWhatIfStatus.h"
#include "import/zgiPersistentData.h"
#include "interview/znvFormSetRecords.h"

namespace {

void RegisterReturnTargets(zccStatus status, ztfReturnDocument& document) {
    zfmDocumentFormHost* host = nullptr;
    if (status == kStatusOk) {
        host = RegisterFormCommands(document);
        RegisterPrintTargets(document);
    }
    RegisterErrorTargets(document, host);
    document.GetTargetList().Add(new zcmClientLetter(&document));
    document.GetTargetList().Add(new ztfWhatIfTarget(&document));
    document.GetTargetList().Add(new ztfMultTaxSummary(&document));
}

} // namespace

int main(int argc, char** argv) {
    // Records of a return that no code of the program makes yet must still be read back.
    static_cast<void>(zgiPersistentData::Info());
    static_cast<void>(zclEntityLetter::Info());
    static_cast<void>(ztfWhatIfStatus::Info());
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
    zafApp application(std::move(parts));
    const int result = AfxWinMain(argc, argv);
    if (const zccStatus status = application.GetStartUpStatus()) {
        std::cerr << "Taldor97 kann nicht gestartet werden (Fehler " << status << ").\n";
        return EXIT_FAILURE;
    }
    return result;
}
