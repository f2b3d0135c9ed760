#pragma once

// The search of the help: the keywords of the help file and of the index, found by their first letters. A keyword
// with sub-entries asks which of them to show. The window stays open after showing a topic only when "O&ffen lassen"
// is checked. It floats in a window of its own (the program's docking of it into the main frame is not there).

#include "helptools/help/zhpKeywordList.h"
#include "uikit/zafDialog.h"

class zhpMenu;

class zhpTopicsWindow : public zafDialog {
public:
    explicit zhpTopicsWindow(zhpMenu& menu);
    ~zhpTopicsWindow() override;

    BOOL OnInitDialog() override;
    // The topic of the selected keyword; kStatusNoHelpWindow without a selection, kStatusUserCancelled when the
    // user chose no sub-entry.
    int32_t GetSelectedTopic(zccStatus& status);
    const zhpKeywordList& GetKeywords() const { return m_keywords; }

protected:
    void OnEditChange();
    void OnSelectionChange();
    void OnShow();
    void OnPrintTopic();
    void OnCloseWindow();
    void OnCancel() override;
    DECLARE_MESSAGE_MAP()

private:
    bool KeepsOpen() const;

    zhpMenu& m_menu;
    zhpKeywordList m_keywords;
    size_t m_lastLength = 0;
    bool m_filling = false;
};

// Which sub-entry of a keyword to show.
class zhpFoundTopicsDialog : public zafDialog {
public:
    explicit zhpFoundTopicsDialog(const zhpKeywordText& keyword);

    // The value of the sub-entry chosen; kStatusUserCancelled when the dialog is cancelled.
    uint16_t Choose(zccStatus& status);
    BOOL OnInitDialog() override;

protected:
    void OnOK() override;

private:
    const zhpKeywordText& m_keyword;
    int m_chosen = -1;
};
