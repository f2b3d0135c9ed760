#pragma once

// The step-by-step dialog of a copy chooser, and its pages: on each page the user takes one of the existing copies
// of a level or has a new one made, named in the edit box.

#include "foundation/zccString.h"
#include "uikit/zafWizardSheet.h"

class zfsChooserStep;
class zfsCopyRecord;
class zfsForm;

class zfmChooseFormSheet : public zafStepSheet {
public:
    static constexpr UINT kCaption = 11384; // "Formular auswählen/erstellen"

    zfmChooseFormSheet() : zafStepSheet(kCaption) {}

    // Until the buttons exist these are only kept.
    void SetNextEnabled(bool enabled);
    void SetNextTexts(bool finish, UINT nextId, UINT finishId);
    // The control that gets the focus when the page is shown.
    void SetFocusControl(HWND control) { m_focusControl = control; }
    // Next page, or the end when this page finishes the choice.
    void Next();
    // Ends as Cancel does.
    void End() { EndDialogOrDestroy(); }

    int CreateButtons() override;
    void FocusFirstControl() override;
    BOOL PreTranslateMessage(MSG* message) override;

protected:
    void OnNextCommand() { Next(); }
    void OnBackCommand();
    DECLARE_MESSAGE_MAP()

private:
    void StepTo(int index);

    HWND m_focusControl = nullptr;
    bool m_nextEnabled = true;
    bool m_nextIsFinish = false;
    bool m_buttonsCreated = false;
};

class zfmChooseScheduleDialog : public zafPropertyPage {
public:
    // Controls of the page templates; a template has only some of them.
    static constexpr int kExisting = 1000;
    static constexpr int kExistingText = 1001;
    static constexpr int kNew = 1002;
    static constexpr int kNewText = 1003;
    static constexpr int kList = 1004;
    static constexpr int kName = 1005;
    static constexpr int kCounts = 1006;
    static constexpr int kLink = 1007;
    static constexpr int kUnlink = 1008;
    static constexpr int kShowAll = 1009;

    zfmChooseScheduleDialog(UINT templateId, zfsCopyRecord& chooser, zfsChooserStep& step)
        : zafPropertyPage(templateId), m_chooser(chooser), m_step(step) {}

    BOOL OnSetActive() override;

    // What Alt+B and Alt+N do: false when the page lacks either choice or the one asked for is disabled.
    bool Choose(bool createNew);

    // The texts of the page, as they are shown.
    zccString FormatCounts() const;
    zccString FormatListEntry(const zfsForm& form) const;
    zccString ExistingText() const;
    zccString NewText() const;
    zccString CaptionText() const;

protected:
    void OnExisting();
    void OnNew();
    void OnListChange();
    void OnListDblClk();
    void OnNameChange();
    void OnShowAll();
    void OnLink();
    void OnUnlink();
    DECLARE_MESSAGE_MAP()

private:
    HWND Item(int id) const;
    zfmChooseFormSheet* Sheet() const;
    void FillList();
    void UpdateButtons();
    void SetNameSelected(HWND edit);
    void PostToSheet(int id) const;

    zfsCopyRecord& m_chooser;
    zfsChooserStep& m_step;
    bool m_filling = false;
};
