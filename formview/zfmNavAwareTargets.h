#pragma once

// The form commands as a return document registers them: unavailable while the interview navigator runs.

#include "formview/formcommandids.h"
#include "formview/zfmEditItemization.h"
#include "formview/zfmRemoveForm.h"
#include "formview/zfmSelectionCommands.h"
#include "formview/znvErrorSummary.h"
#include "formview/ztfWorkSheetTarget.h"
#include "shell/documentids.h"
#include "shell/zafNavAware.h"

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

// "Was-wäre-wenn-Arbeitsblatt" and "Jahresvergleich".
class ztfWorkSheetTargetNavAware : public zafNavAware<ztfWorkSheetTarget, kCmdWhatIfWorksheet, kCmdYearComparison> {
public:
    using zafNavAware::zafNavAware;
};

// Removing an itemization from a field editor. When the parent field holds a value linked in from the finance
// program, the user is asked first, with No as the default: the link of that field goes with the itemization.
class zfmEditItemizationLinked : public zfmEditItemization {
public:
    zfmEditItemizationLinked(zfmFormHost& host, zfsForm& editorForm, zfmRemoveForm* remover)
        : zfmEditItemization(host, editorForm, remover), m_host(host) {}

    // Whether the itemization's parent field holds a value that the link feature brought in.
    static bool HoldsLinkedValue(const zfsForm& itemization);
    BOOL RemoveItemization(zfsForm& itemization) override;

private:
    zfmFormHost& m_host;
};
