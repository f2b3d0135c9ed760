#pragma once

// The form line that selected transactions or accounts are linked to (24204): the forms of the tax-line map with
// their lines, each form opened and shut by Expand and Collapse or a double click, the help text of the row below
// the list. Lines 800 to 899 are not offered; the capital-gains lines 321 and 323 are refused with a message.

#include "import/zimLineListBox.h"
#include "uikit/zafDialog.h"

#include <functional>

class zimTaxLineMap;

class zimLinkToLineDialog : public zafDialog {
public:
    static constexpr UINT kTemplate = 24204;
    static constexpr int kCollapse = 1006;
    static constexpr int kHelp = 1009;
    static constexpr int kLink = 1010;
    static constexpr int kList = 1014;
    static constexpr int kExpand = 1015;
    static constexpr int kHelpText = 1016;

    // Whether the link to the outside program is lost, as the link window asks it; a lost one cancels the dialog.
    using ConnectionLost = std::function<bool()>;

    zimLinkToLineDialog(const zimTaxLineMap& map, int16_t program, ConnectionLost lost, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    uint16_t ChosenLine() const { return m_line; }
    zimLineListBox& GetList() { return m_list; }

    // Whether a line of that number is offered.
    static bool IsOffered(uint16_t number);

protected:
    void OnSelectionChange();
    void OnExpand();
    void OnCollapse();
    void OnDoubleClick();
    void OnLink();
    void OnHelp();
    DECLARE_MESSAGE_MAP()

private:
    zimLineListBox::Row MakeRow(uint16_t position) const;
    void UpdateButtons();

    const zimTaxLineMap& m_map;
    int16_t m_program;
    ConnectionLost m_lost;
    zimLineListBox m_list;
    uint16_t m_line = 0;
};
