/*
 * Runs a modal animated dialog over a template and a bitmap strip compiled from resource text in
 * the fixture. DoModal returns only when the dialog ends, so the steps are queued with user.Then
 * beforehand and run while it is up; the last one ends it, and the checks on what they recorded
 * follow.
 */
#include "platform/kernel/module.h"
#include "shell/zafTimedDialog.h"
#include "tests/platform/win/support/user.h"
#include "tests/shell/support/testapp.h"
#include "tests/support/files.h"
#include "tools/resc/compiler.h"
#include "uikit/zafDrawingResources.h"

#include <gmock/gmock.h>

namespace {

class TimedDialog : public testing::Test {
protected:
    TimedDialog() {
        SetProgramResources(resc::Compile(R"(#include "platform/win/constants.h"
            700 DIALOG 0, 0, 160, 80 STYLE WS_POPUP | WS_CAPTION | WS_SYSMENU CAPTION "Einen Moment..." FONT 8, "MS Sans Serif"
            BEGIN
                LTEXT "", 1000, 10, 10, 20, 20
                LTEXT "", 1001, 0, 0, 160, 80
            END
            701 BITMAP "resources/program/pictures/busy-strip-for-tests.png")",
                                          "test.rc", SourcePath("")));
        zafDrawingResources::Refresh();
    }

    User user;
    TestApp app;
};

TEST_F(TimedDialog, TheTimerStepsThroughTheFramesAndTheCloseItemIsGrayed) {
    std::vector<int> frames;
    UINT closeState = 0;
    zafTimedDialog dialog(700, 701, 6, nullptr, TRUE);
    const auto shown = [&] { return &dialog; };
    user.Then([&] {
        ASSERT_TRUE(shown() && shown()->IsAnimated());
        // Read while the dialog is up, as its window is gone once DoModal returns.
        closeState = GetMenuState(GetSystemMenu(shown()->GetSafeHwnd(), FALSE), SC_CLOSE, MF_BYCOMMAND);
        frames.push_back(shown()->CurrentFrame());
        user.Wait(zafTimedDialog::kTimerPeriod);
    });
    // With six frames the strip starts over after frame 5: the first step reads 0, these six read
    // 1 to 5 and 0 again, and the last reads 1.
    for (int i = 0; i < 6; ++i) {
        user.Then([&] {
            frames.push_back(shown()->CurrentFrame());
            user.Wait(zafTimedDialog::kTimerPeriod);
        });
    }
    user.Then([&] {
        frames.push_back(dialog.CurrentFrame());
        KeepScreenshot("animated-dialog");
        dialog.EndDialog(IDOK);
    });
    dialog.DoModal();
    EXPECT_TRUE(closeState & MF_GRAYED);
    EXPECT_THAT(frames, testing::ElementsAre(0, 1, 2, 3, 4, 5, 0, 1));
}

} // namespace
