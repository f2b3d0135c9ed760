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
#include "import/zgiPersistentData.h"
#include "interview/znvErrorListWnd.h"
#include "interview/znvFormSetRecords.h"

int main(int argc, char** argv) {
    // Records of a return that no code of the program makes yet must still be read back.
    static_cast<void>(zgiPersistentData::Info());
    zafAppParts parts;
    parts.makeFileIO = [] { return new ztfFormsFileIO; };
    parts.newReturn = [](zccStatus& status, const char* path, const zfdFormSetDef& definition) -> zafDocTarget* {
        auto* document = new ztfReturnDocument(status, path, definition);
        if (status == kStatusOk) {
            RegisterFormCommands(*document);
            RegisterPrintTargets(*document);
        }
        RegisterErrorTargets(*document);
        return document;
    };
    parts.openReturn = [](zccStatus& status, const char* path, zccStream& source) -> zafDocTarget* {
        auto* document = new ztfReturnDocument(status, source, path);
        if (status == kStatusOk) {
            RegisterFormCommands(*document);
            RegisterPrintTargets(*document);
        }
        RegisterErrorTargets(*document);
        return document;
    };
    parts.makeAlertingErrorList = [] { return MakeProgramMessageList(); };
    parts.makeFormSetRecords = []() -> std::unique_ptr<zfdFormSetRecords> {
        return std::make_unique<znvFormSetRecords>();
    };
    parts.fontsInstalled = AreFormFontsInstalled;
    InstallErrorAlerts();
    znvErrorListWnd::SetFieldOpener([](zafDocTarget* document, zfsForm& form, uint16_t field, uint16_t row) {
        auto* returnDocument = dynamic_cast<ztfReturnDocument*>(document);
        // The keys go to the field of the form window, away from the error list.
        if (returnDocument && returnDocument->OpenForm(form, field, row) == kStatusOk && AfxGetMainWnd())
            AfxGetMainWnd()->SetActiveWindow();
    });
    zafApp application(std::move(parts));
    const int result = AfxWinMain(argc, argv);
    if (const zccStatus status = application.GetStartUpStatus()) {
        std::cerr << "Taldor97 kann nicht gestartet werden (Fehler " << status << ").\n";
        return EXIT_FAILURE;
    }
    return result;
}
