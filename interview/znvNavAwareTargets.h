#pragma once

// The interview's commands as a return document registers them: unavailable while the interview navigator runs.

#include "interview/constants.h"
#include "interview/znvEntry.h"
#include "interview/znvErrorAlert.h"
#include "shell/documentids.h"
#include "shell/zafNavAware.h"

// "Meine Steuerdaten".
class znvEntryNavAware : public zafNavAware<znvEntry, kCmdMyTaxData> {
public:
    using zafNavAware::zafNavAware;
};

// The switch "Fehlermeldungen".
class znvErrorAlertNavAware : public zafNavAware<znvErrorAlert, kCmdToggleErrorAlerts> {
public:
    using zafNavAware::zafNavAware;
};
