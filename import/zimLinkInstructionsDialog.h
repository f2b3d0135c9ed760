#pragma once

#include "app/uikit/zafDialog.h"

// The instructions shown before a link session of the finance program (24208). A tick in "Diese Anleitung nicht
// mehr vor Bridgewell anzeigen." writes "NoInstructions" = "1" in the program's profile, which the next run reads.
class zimLinkInstructionsDialog : public zafDialog {
public:
    static constexpr UINT kTemplate = 24208;
    static constexpr int kDontShowAgain = 1027;
    static constexpr char kSection[] = "Bridgewell";
    static constexpr char kKey[] = "NoInstructions";

    zimLinkInstructionsDialog();

    BOOL OnInitDialog() override;
    // Whether the user asked not to see them any more.
    static bool AreSuppressed();

protected:
    void OnOK() override;
};
