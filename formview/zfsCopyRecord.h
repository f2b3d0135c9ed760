#pragma once

// The copy chooser that asks the user: each of its steps becomes a page of the step-by-step dialog "Formular
// auswählen/erstellen" before the answers are applied. The document hands it to the form commands.

#include "platform/kernel/wintypes.h"
#include "returndata/zfsCopyChooser.h"

class zafPropertyPage;
class zfmChooseFormSheet;

class zfsCopyRecord : public zfsCopyChooser {
public:
    // Page templates, one for each kind of step and binding.
    static constexpr UINT kPageAssociatedMulti = 11305;
    static constexpr UINT kPageFastAccessMulti = 11306;
    static constexpr UINT kPageAssociatedSingle = 11307;
    static constexpr UINT kPageFastAccessSingle = 11308;
    static constexpr UINT kPageLinkMulti = 11309;
    static constexpr UINT kPageLinkSingle = 11310;
    static constexpr UINT kPageFormType = 11311;

    zfsCopyRecord() = default;

    // The form to open, or none: kStatusUserCancelled when the user cancelled the dialog. A second run gives the
    // answer of the first.
    virtual zfsForm* Run(zccStatus& status);
    zfsForm* Apply(zccStatus& status) override { return Run(status); }

    static UINT GetPageTemplate(const zfsChooserStep& step, bool boundToLinkField);
    // The running dialog, while it runs.
    zfmChooseFormSheet* GetSheet() const { return m_sheet; }

protected:
    // The pages of the steps; none leaves the dialog unshown with kStatusOutOfMemory.
    virtual zafPropertyPage* CreatePage(zfsChooserStep& step, UINT templateId);
    // The page that asks which of the candidates is meant. The forms of this program have no such choice.
    virtual zafPropertyPage* CreateTypePage(zfsChooserStep& step, UINT templateId);
    // Runs the dialog. False when the user cancelled it, or it could not be shown (status).
    virtual bool ShowSheet(zccStatus& status);

private:
    zccStatus RunWizard();

    zfmChooseFormSheet* m_sheet = nullptr;
    bool m_done = false;
    zccStatus m_result = kStatusOk;
};
