#pragma once

// The page of a step sheet on which the user picks the type of a new activity (a schedule or worksheet) for its
// parent form: the types of one form-type step in a list; a type whose copies are all made is refused.

#include "foundation/zccString.h"
#include "uikit/zafPropertyPage.h"

class zfmChooseFormSheet;
class zfsChooserStep;
class zfsCopyChooser;

class zusActivityTypePage : public zafPropertyPage {
public:
    static constexpr int kPrompt = 1010;
    static constexpr int kList = 1004;

    zusActivityTypePage(zfmChooseFormSheet& sheet, zfsCopyChooser& chooser, zfsChooserStep& entry, UINT templateId);

    BOOL OnSetActive() override;
    BOOL OnKillActive() override { return zafPropertyPage::OnKillActive(); }

protected:
    void OnSelChange();
    void OnDblClk();
    DECLARE_MESSAGE_MAP()

private:
    const zfsChooserStep* ParentEntry() const;
    // The parent's name in the texts: a single associated form by its definition, any other by its copy.
    zccString ParentName() const;
    void UpdateButtons();

    zfmChooseFormSheet& m_sheet;
    zfsCopyChooser& m_chooser;
    zfsChooserStep& m_entry;
    int m_selected = -1;
};
