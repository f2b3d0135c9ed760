#pragma once

// "Select Transfer Type" (12401): the transfers that the chosen file allows, by their display texts; OK or a double
// click takes the selected one.

#include "import/zimProductNames.h"
#include "uikit/zafDialog.h"

#include <vector>

class zimTransferTypeDialog : public zafDialog {
public:
    explicit zimTransferTypeDialog(std::vector<zimProductNames> entries);

    // The chosen entry after OK.
    const zimProductNames& GetChoice() const { return m_choice; }

    BOOL OnInitDialog() override;

protected:
    void OnOK() override;
    void OnDoubleClick();
    DECLARE_MESSAGE_MAP()

private:
    std::vector<zimProductNames> m_entries;
    zimProductNames m_choice;
};
