#pragma once

#include "uikit/zafDialog.h"

#include <vector>

class zfdFormSetDef;

// "Select Tax Return Type": the "Federal" form-set definitions by their second names, sorted by display name and
// then second name. With only one it is chosen at once and the user never sees the dialog.
class zafStartDialog : public zafDialog {
public:
    zafStartDialog(const std::vector<zfdFormSetDef*>& definitions, const zfdFormSetDef* current);

    // The chosen definition, or null when the user cancelled.
    const zfdFormSetDef* Run();
    const std::vector<const zfdFormSetDef*>& Choices() const { return m_choices; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDoubleClick() { OnOK(); }

    DECLARE_MESSAGE_MAP()

private:
    std::vector<const zfdFormSetDef*> m_choices;
    const zfdFormSetDef* m_current;
    const zfdFormSetDef* m_chosen = nullptr;
};
