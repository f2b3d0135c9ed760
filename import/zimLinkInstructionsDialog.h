#pragma once

#include "uikit/zafDialog.h"

// The instructions shown before a link session of the finance program (24208; 24217 for its version 5, which adds a
// help button and a note in red). A tick in "Diese Anleitung nicht mehr vor Bridgewell anzeigen." writes
// "NoInstructions" = "1" in the program's profile, which the next run reads.
class zimLinkInstructionsDialog : public zafDialog {
public:
    static constexpr UINT kTemplate = 24208;
    static constexpr UINT kVersion5Template = 24217;
    static constexpr int kHelp = 1048;
    static constexpr int kNote = 1049;
    static constexpr int kDontShowAgain = 1027;
    static constexpr char kSection[] = "Bridgewell";
    static constexpr char kKey[] = "NoInstructions";

    explicit zimLinkInstructionsDialog(UINT templateId = kTemplate);

    BOOL OnInitDialog() override;
    // Whether the user asked not to see them any more.
    static bool AreSuppressed();

protected:
    void OnOK() override;
    void OnHelp();
    // The note of the version 5 template, drawn over its static after each paint.
    void OnPaint();
    DECLARE_MESSAGE_MAP()
};
