// Taldor97: the application object is made here, after the platform's own program-wide objects, which must outlive
// it, and the layers above the shell are handed to it.

#include <cstdlib>

#include "app/zafApp.h"
#include "formview/ztfFormsFileIO.h"
#include "formview/ztfReturnDocument.h"
#include "interview/znvFormSetRecords.h"

int main(int argc, char** argv) {
    zafAppParts parts;
    parts.makeAlertingErrorList = MakeProgramMessageList;
    parts.makeFormSetRecords = [] { return std::make_unique<znvFormSetRecords>(); };
    parts.makeFileIO = [] { return new ztfFormsFileIO; };
    parts.newReturn = [](zccStatus& status, const char* path, const zfdFormSetDef& definition) -> zafDocTarget* {
        return new ztfReturnDocument(status, path, definition);
    };
    parts.openReturn = [](zccStatus& status, const char* path, zccStream& source) -> zafDocTarget* {
        return new ztfReturnDocument(status, source, path);
    };
    zafApp application(std::move(parts));
    const int result = AfxWinMain(argc, argv);
    return application.GetStartUpStatus() != kStatusOk ? EXIT_FAILURE : result;
}
