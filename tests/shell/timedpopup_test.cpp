// The picture window of the start and the busy notice, on the program's own template and bitmap.

#include "shell/shellconstants.h"
#include "shell/zafMainFrame.h"
#include "shell/zafProgressNotice.h"
#include "shell/zafTimedPopup.h"
#include "tests/platform/win/support/user.h"
#include "tests/shell/support/shownmainframe.h"

#include <gmock/gmock.h>

namespace {

constexpr DWORD kDisplayTime = 1000;
constexpr DWORD kTick = 250;

CPoint Centre(const CRect& rect) {
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

class Notices : public testing::Test {
protected:
    CPoint MainCentre() const { return Centre(main->GetWindowRect()); }

    User user;
    TestApp app;
    ShownMainFrame shown{app, user};
    zafAppMainFrame* main = shown.Get();
};

TEST_F(Notices, ThePictureStaysForItsTimeOnceReleasedAndItsEndForgetsTheWindow) {
    auto popup = std::make_unique<zafTimedPopup>(kIdSplashBitmap, kDisplayTime, 0, kIdSplashDialog);
    ASSERT_EQ(popup->Show(), kStatusOk);
    zafTimedPictureDialog* shown = zafTimedPictureDialog::Current();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(Centre(shown->GetWindowRect()), MainCentre()) << "over the main window";
    // A second Show brings the same window up.
    EXPECT_EQ(popup->Show(), kStatusOk);
    EXPECT_EQ(zafTimedPictureDialog::Current(), shown);

    // Let go early, it stays until its time is over, and goes with the next tick after.
    popup.reset();
    user.Wait(kDisplayTime - kTick);
    EXPECT_EQ(zafTimedPictureDialog::Current(), shown);
    user.Wait(2 * kTick);
    EXPECT_EQ(zafTimedPictureDialog::Current(), nullptr);
}

TEST_F(Notices, TheBusyNoticeLaysOutIconTextAndBarUnderTheProgramsTitleOverTheMainWindow) {
    app.m_pszAppName = "Fiscalon";
    const zafProgressNotice notice(
        kIdsRecalculating,
        zafProgressNotice::kStandardTemplate | zafProgressNotice::kWithBar | zafProgressNotice::kWithIcon, 0, 0);
    user.Settle();
    const zafProgressNoticeDialog* dialog = notice.GetDialog();
    ASSERT_NE(dialog, nullptr);
    char caption[64] = {};
    ::GetWindowText(dialog->m_hWnd, caption, sizeof caption);
    EXPECT_STREQ(caption, "Fiscalon");
    // Centred, to the pixel that an odd size leaves.
    EXPECT_NEAR(Centre(dialog->GetWindowRect()).x, MainCentre().x, 1);
    EXPECT_NEAR(Centre(dialog->GetWindowRect()).y, MainCentre().y, 1);
    const CRect icon = dialog->m_icon.GetWindowRect();
    const CRect text = dialog->m_text.GetWindowRect();
    const CRect bar = dialog->m_bar.GetWindowRect();
    EXPECT_LT(icon.right, text.left + 1) << "the icon left of the text";
    EXPECT_GT(bar.top, std::max(icon.bottom, text.bottom)) << "the bar across the bottom";
    EXPECT_LT(bar.left, icon.right);
    KeepScreenshot("busy-notice", dialog->m_hWnd);
}

} // namespace
