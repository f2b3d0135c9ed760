// Taldor97: the application object is made here, after the platform's own program-wide objects, which must outlive
// it, and the layers above the shell are handed to it.

#include <cstdlib>
#include <iostream>

#include "app/zafApp.h"
#include "app/ztfFileIO.h"
#include "app/ztfTaxDocument.h"
#include "formview/zfmDocumentFormHost.h"

int main(int argc, char** argv) {
    zafAppParts parts;
    parts.makeFileIO = [] { return new ztfReturnFileIO; };
    parts.newReturn = [](zccStatus& status, const char* path, const zfdFormSetDef& definition) -> zafDocTarget* {
        auto* document = new ztfTaxDocument(status, path, definition);
        if (status == kStatusOk)
            RegisterFormCommands(*document);
        return document;
    };
    parts.openReturn = [](zccStatus& status, const char* path, zccStream& source) -> zafDocTarget* {
        auto* document = new ztfTaxDocument(status, source, path);
        if (status == kStatusOk)
            RegisterFormCommands(*document);
        return document;
    };
    zafApp application(std::move(parts));
    const int result = AfxWinMain(argc, argv);
    if (const zccStatus status = application.GetStartUpStatus()) {
        std::cerr << "Taldor97 kann nicht gestartet werden (Fehler " << status << ").\n";
        return EXIT_FAILURE;
    }
    return result;
}
