#pragma once

#include "foundation/zccString.h"
#include "uikit/zafDialog.h"

#include <vector>

// Asks which form set of a return to go to or to remove: a list of their titles; OK or a double click takes the
// selected one.
class zrnChooseReturnDialog : public zafDialog {
public:
    static constexpr UINT kTemplate = 23600;
    static constexpr int kList = 1000;

    zrnChooseReturnDialog(std::vector<zccString> titles, UINT captionId);

    // The index of the chosen title after OK, or -1.
    int GetChoice() const { return m_choice; }

    BOOL OnInitDialog() override;

protected:
    void OnOK() override;
    void OnDoubleClick();
    DECLARE_MESSAGE_MAP()

private:
    std::vector<zccString> m_titles;
    UINT m_captionId;
    int m_choice = -1;
};
