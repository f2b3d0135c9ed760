#pragma once

// The import target as a return document registers it: while the interview navigator runs on the return, the
// import and the removal of imported data wait for it.

#include "import/importconstants.h"
#include "import/zimImport.h"
#include "shell/zafNavAware.h"

class zimImportNavAware : public zafNavAware<zimImport, zimResource::kCmdImport, zimResource::kCmdRemoveImported> {
public:
    using zafNavAware::zafNavAware;
};
