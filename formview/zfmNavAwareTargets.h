#pragma once

// The form commands as a return document registers them: unavailable while the interview navigator runs.

#include "app/zafNavAware.h"
#include "formview/formcommandids.h"
#include "formview/zfmRemoveForm.h"
#include "formview/zfmSelectionCommands.h"
#include "formview/znvErrorSummary.h"

// "Entfernen" of the Formulare menu.
class zfmRemoveFormNavAware : public zafNavAware<zfmRemoveForm, kCmdRemoveForm> {
public:
    using zafNavAware::zafNavAware;
};

// The work-list option.
class zfmSmartWorksheetsNavAware : public zafNavAware<zfmSmartWorksheets, kCmdWorkLists> {
public:
    using zafNavAware::zafNavAware;
};

// "Formularfehler".
class znvErrorSummaryNavAware : public zafNavAware<znvErrorSummary, kCmdErrorList> {
public:
    using zafNavAware::zafNavAware;
};
