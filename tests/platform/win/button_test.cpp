#include "tests/platform/win/controltest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Buttons = ControlTest;

TEST_F(Buttons, ClickOnlyWhenReleasedInside) {
    constexpr LRESULT kPressed = 4;
    Make("BUTTON", BS_PUSHBUTTON, {80, 24}, "OK");
    const Surface atRest = Screenshot(m_control);
    m_user.ButtonDown(At(5, 5));
    EXPECT_TRUE(Send(BM_GETSTATE) & kPressed);
    EXPECT_NE(Screenshot(m_control), atRest);
    m_user.MoveTo(At(200, 5));
    EXPECT_EQ(Screenshot(m_control), atRest);
    m_user.ButtonUp(At(200, 5));
    EXPECT_THAT(TakeNotes(), IsEmpty());

    m_user.KeyDown(VK_SPACE);
    SetFocus(m_host);
    m_user.KeyUp(VK_SPACE);
    EXPECT_FALSE(Send(BM_GETSTATE) & kPressed);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_THAT(TakeNotes(), IsEmpty());

    m_user.DoubleClick(At(5, 5));
    EXPECT_THAT(TakeNotes(), ElementsAre(BN_CLICKED, BN_CLICKED));
}

TEST_F(Buttons, OnlyAutomaticOnesChangeTheirCheck) {
    const std::pair<DWORD, std::string> cases[] = {{BS_CHECKBOX, "000"},
                                                   {BS_AUTOCHECKBOX, "101"},
                                                   {BS_AUTO3STATE, "120"},
                                                   {BS_RADIOBUTTON, "000"},
                                                   {BS_AUTORADIOBUTTON, "111"}};
    for (const auto& [style, expected] : cases) {
        Make("BUTTON", style, {80, 24});
        std::string checks;
        while (checks.size() < 3) {
            m_user.Press(VK_SPACE);
            checks += std::to_string(Send(BM_GETCHECK));
        }
        EXPECT_EQ(checks, expected) << style;
    }
}

TEST_F(Buttons, TheOwnerDrawsEachChangeAndMayDestroyTheButton) {
    Make("BUTTON", BS_OWNERDRAW, {80, 24});
    std::vector<std::pair<UINT, UINT>> requests;
    m_answer = [&](UINT message, WPARAM, LPARAM lParam) {
        if (const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam); message == WM_DRAWITEM)
            requests.emplace_back(item->itemAction, item->itemState);
        if (message == WM_COMMAND)
            DestroyWindow(m_control);
        return std::nullopt;
    };
    m_user.Click(m_control);
    EXPECT_THAT(requests,
                ElementsAre(std::pair(ODA_SELECT, ODS_SELECTED | ODS_FOCUS), std::pair(ODA_SELECT, ODS_FOCUS)));
    EXPECT_FALSE(IsWindow(m_control));
}

using Statics = ControlTest;

TEST_F(Statics, TakeTheOwnersColoursAndLetClicksThrough) {
    m_answer = [](UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_CTLCOLOR && HIWORD(lParam) == CTLCOLOR_STATIC)
            return HandleNumber(GetStockBrush(BLACK_BRUSH));
        return std::nullopt;
    };
    const auto isTextAt = [&](int x, int y) { return ScreenPixel(At(x, y)) != RGB(0, 0, 0); };
    Make("STATIC", SS_RIGHT, {60, 40}, "eins zwei drei");
    EXPECT_TRUE(isTextAt(59, 16));
    EXPECT_FALSE(isTextAt(0, 16));
    Make("STATIC", SS_LEFTNOWORDWRAP, {60, 40}, "eins zwei drei");
    EXPECT_TRUE(isTextAt(59, 0));
    EXPECT_FALSE(isTextAt(0, 16));
    EXPECT_EQ(WindowFromPoint(At(5, 5)), m_host);
}

} // namespace
