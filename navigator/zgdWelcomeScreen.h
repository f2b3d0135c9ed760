#pragma once

// The first screen: its two picture buttons (1020, 1030) wear the picture their template names in its width and
// open the navigator's help.

#include "navigator/zgdStepComponent.h"

class zgdWelcomeScreen : public zgdStepComponent {
public:
    using zgdStepComponent::zgdStepComponent;

    BOOL CreateButton(const zafDlgControlRecord& item) override;

protected:
    void OnHelpButton() { ShowHelp(); }

    DECLARE_MESSAGE_MAP()
};
