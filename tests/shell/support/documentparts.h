#pragma once

// The application's parts with the program's file target and return documents, for tests that run the shell over
// real returns without the form windows; fonts count as installed.

#include "shell/zafAppParts.h"
#include "shell/ztfFileIO.h"
#include "shell/ztfTaxDocument.h"

inline zafAppParts DocumentParts() {
    zafAppParts parts;
    parts.makeFileIO = [] { return new ztfReturnFileIO; };
    parts.newReturn = [](zccStatus& status, const char* path, const zfdFormSetDef& definition) -> zafDocTarget* {
        return new ztfTaxDocument(status, path, definition);
    };
    parts.openReturn = [](zccStatus& status, const char* path, zccStream& source) -> zafDocTarget* {
        return new ztfTaxDocument(status, source, path);
    };
    parts.fontsInstalled = [] { return true; };
    return parts;
}
