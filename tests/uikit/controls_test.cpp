/*
 * Exercises the spin box, the bordered and framed containers and the static texts inside a dialog,
 * by simulated clicks and keys and by reading pixels off the screen. The fixture compiles a dialog
 * template from text, installs it as the program's resources and opens dialog 300 modelessly, so a
 * test starts with the edit fields already there. Controls are then attached to a template item or
 * created as children of that dialog. Tests that read pixels call Settle on the user before they
 * look at the screen.
 */
#include "platform/kernel/module.h"
#include "platform/mfc/winapp.h"
#include "tests/platform/win/support/user.h"
#include "tests/support/files.h"
#include "tools/resc/compiler.h"
#include "uikit/zafContainerWnd.h"
#include "uikit/zafDialog.h"
#include "uikit/zafSpinnerFrame.h"
#include "uikit/zafStaticText.h"

#include <gmock/gmock.h>

namespace {

class Controls : public testing::Test {
protected:
    Controls() {
        // The resources must be installed before the dialog is created from template 300. Item 302
        // is only 20 units wide where the others have 50, which gives the spin box test a field
        // that is too narrow.
        SetProgramResources(resc::Compile(R"(#include "platform/win/constants.h"
            300 DIALOG 0, 0, 160, 80 STYLE WS_POPUP | WS_CAPTION | WS_VISIBLE CAPTION "Kopien" FONT 8, "MS Sans Serif"
            BEGIN
                EDITTEXT 301, 6, 6, 50, 12, WS_TABSTOP
                EDITTEXT 302, 6, 24, 20, 12, WS_TABSTOP
                EDITTEXT 303, 80, 6, 50, 12, WS_TABSTOP
            END)",
                                          "test.rc", SourcePath("")));
        m_user.SetPreTranslate([this](MSG& message) { return m_app.PreTranslateMessage(&message); });
        m_dialog = new zafDialog(300);
        m_dialog->CreateModeless(&m_instance);
    }
    ~Controls() override {
        // CreateModeless stores the dialog in m_instance and the pointer is cleared when the
        // window goes, so a dialog that has already closed is not destroyed a second time.
        if (m_instance)
            m_instance->DestroyWindow();
    }

    // Declared before m_user and so destroyed after it: the hook installed in m_user calls into
    // m_app.
    CWinApp m_app{"Taldor97"};
    User m_user;
    zafDialog* m_dialog = nullptr;
    zafDialog* m_instance = nullptr;
};

TEST_F(Controls, ASpinBoxStepsWithinItsRangeByKeysAndArrows) {
    zafSpinnerFrame spin, narrow;
    ASSERT_TRUE(spin.Attach(m_dialog, 301));
    // Fails only if the plain edit field is still visible while no spin box window exists.
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(m_dialog->m_hWnd, 301)) && spin.m_hWnd == nullptr);
    EXPECT_EQ(spin.GetValue(), 0);
    // Attach succeeds on the narrow field yet creates no window, so a true result does not prove
    // that there is a spin box. A missing item, as with 999, gives false.
    EXPECT_TRUE(narrow.Attach(m_dialog, 302));
    EXPECT_EQ(narrow.m_hWnd, nullptr);
    EXPECT_FALSE(spin.Attach(m_dialog, 999));

    m_user.Click(spin.Edit().m_hWnd);
    m_user.Press(VK_UP);
    m_user.Press(VK_UP);
    EXPECT_EQ(spin.GetValue(), 2);
    m_user.Press(VK_DOWN);
    EXPECT_EQ(spin.GetValue(), 1);
    KeepScreenshot("spinedit", m_dialog->m_hWnd);

    // The lower arrow of the scroll bar.
    CRect bar;
    spin.ScrollBar().GetWindowRect(&bar);
    // The bottom edge of a CRect is exclusive, so 3 pixels above it lies within the lower arrow.
    // The first click steps from 1 to 0, the second is stopped by the lower limit.
    m_user.Click({bar.left + bar.Width() / 2, bar.bottom - 3});
    EXPECT_EQ(spin.GetValue(), 0);
    m_user.Click({bar.left + bar.Width() / 2, bar.bottom - 3});
    EXPECT_EQ(spin.GetValue(), 0);

    // Letters are swallowed; a typed number beyond the range is brought into it when the focus leaves.
    m_user.Click(spin.Edit().m_hWnd);
    // End and Backspace remove the 0, leaving the field empty. Of "2x5 0" the x and the blank are
    // dropped, which gives 250, and that stands until the click on item 303 takes the focus away.
    m_user.Press(VK_END);
    m_user.Press(VK_BACK);
    m_user.Type("2x5 0");
    EXPECT_EQ(spin.Edit().GetWindowText(), "250");
    m_user.Click(GetDlgItem(m_dialog->m_hWnd, 303));
    EXPECT_EQ(spin.Edit().GetWindowText(), "100");
    EXPECT_EQ(spin.GetValue(), 100);
    // Unlike a typed number, a value set by code is refused when it is out of range, not clamped.
    EXPECT_FALSE(spin.SetValue(101));
    EXPECT_EQ(spin.GetValue(), 100);
    spin.SendMessage(WM_VSCROLL, SB_LINEUP, 0);
    EXPECT_EQ(spin.GetValue(), 100);
}

TEST_F(Controls, TheEditTakesDigitsMinusAndControlCodesOnly) {
    // Codes above 0x7F are not treated as one block: 0x8D and 0xA0 pass, while 0x8A and 0xFF in
    // the next list are refused.
    for (UINT c : std::initializer_list<UINT>{'0', '9', '-', 0x08, 0x0D, 0x7F, 0x8D, 0xA0})
        EXPECT_TRUE(zafSpinnerEdit::TakesCharacter(c)) << c;
    for (UINT c : std::initializer_list<UINT>{'a', 'Z', ' ', '+', '.', 0xE4, 0x8A, 0xFF})
        EXPECT_FALSE(zafSpinnerEdit::TakesCharacter(c)) << c;
}

TEST_F(Controls, ASunkenBorderIsDarkAtTheTopLeftAndLightAtTheBottomRight) {
    CWnd* hosted = new CWnd;
    ASSERT_TRUE(hosted->CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, m_dialog->m_hWnd, nullptr));
    auto* sunken = new zafBorderedWnd(hosted, false);
    ASSERT_TRUE(sunken->Create(m_dialog, WS_CHILD | WS_VISIBLE, CRect(150, 10, 200, 50), 400));
    m_user.Settle();
    EXPECT_EQ(::GetParent(hosted->m_hWnd), sunken->m_hWnd);
    CRect client;
    hosted->GetWindowRect(&client);
    // The border takes 2 pixels on each side, so the hosted window is resized from 10 x 10 to 46 x
    // 36.
    EXPECT_EQ(client.Size(), CSize(50 - 4, 40 - 4));
    CRect outer;
    sunken->GetWindowRect(&outer);
    EXPECT_EQ(ScreenPixel(outer.TopLeft()), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(ScreenPixel({outer.right - 1, outer.bottom - 1}), GetSysColor(COLOR_BTNHIGHLIGHT));
    KeepScreenshot("borderedwindow", m_dialog->m_hWnd);

    // A container gives the title notice to its parent and goes with its window.
    sunken->DestroyWindow();
    // The container does not delete the hosted object; it stays with the test and is freed once
    // the container's window is gone.
    delete hosted;
}

TEST_F(Controls, AFramedWindowCastsAShadow) {
    auto* framed = new zafFramedWnd(nullptr, 3, RGB(0, 0, 128), true);
    ASSERT_TRUE(framed->Create(m_dialog, WS_CHILD | WS_VISIBLE, CRect(150, 10, 200, 50), 401));
    m_user.Settle();
    CRect outer, client;
    framed->GetWindowRect(&outer);
    framed->GetClientRect(&client);
    // One pixel of frame on each side and 3 pixels of shadow at the right and bottom leave 45 x 35
    // of the 50 x 40.
    EXPECT_EQ(client.Size(), CSize(50 - 2 - 3, 40 - 2 - 3));
    EXPECT_EQ(ScreenPixel(outer.TopLeft()), GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(ScreenPixel({outer.right - 1, outer.bottom - 2}), RGB(0, 0, 128));
    framed->DestroyWindow();
}

TEST_F(Controls, AContainerOfNoWidthLeavesItsWindowAsItIs) {
    CWnd* hosted = new CWnd;
    ASSERT_TRUE(hosted->CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 0, 0, 17, 13, m_dialog->m_hWnd, nullptr));
    auto* container = new zafBorderedWnd(hosted, true);
    // At a width of 4 the two borders of 2 pixels leave nothing inside, so the hosted window must
    // keep its 17 x 13.
    ASSERT_TRUE(container->Create(m_dialog, WS_CHILD | WS_VISIBLE, CRect(0, 0, 4, 30), 402));
    CRect rect;
    hosted->GetWindowRect(&rect);
    EXPECT_EQ(rect.Size(), CSize(17, 13));
    container->DestroyWindow();
    delete hosted;
}

TEST_F(Controls, StaticTextsPaintTheirLettersInTheirColours) {
    zafTransparentStaticText transparent;
    ASSERT_TRUE(transparent.Create(nullptr, "Steuer", WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP, CRect(10, 40, 90, 60),
                                   m_dialog, 500));
    transparent.m_textColor = RGB(200, 0, 0);
    zafPaintedStaticText painted(true, true);
    ASSERT_TRUE(
        painted.Create(nullptr, "Steuer", WS_CHILD | WS_VISIBLE | SS_CENTER, CRect(100, 40, 200, 70), m_dialog, 501));
    painted.SetColors(RGB(0, 0, 0), RGB(255, 255, 200), RGB(255, 255, 255), RGB(0, 128, 0), TRUE);
    m_user.Settle();
    KeepScreenshot("statictexts", m_dialog->m_hWnd);
    // Pixels are counted per colour and compared with lower limits, so the exact shape of the
    // letters does not matter. A colour that never occurs reads as 0 and fails its check.
    std::map<COLORREF, int> inTransparent, inPainted;
    CRect a, b;
    transparent.GetWindowRect(&a);
    painted.GetWindowRect(&b);
    for (int y = a.top; y < a.bottom; ++y)
        for (int x = a.left; x < a.right; ++x)
            ++inTransparent[ScreenPixel({x, y})];
    for (int y = b.top; y < b.bottom; ++y)
        for (int x = b.left; x < b.right; ++x)
            ++inPainted[ScreenPixel({x, y})];
    EXPECT_GT(inTransparent[RGB(200, 0, 0)], 10);
    EXPECT_GT(inTransparent[GetSysColor(COLOR_BTNFACE)] + inTransparent[GetSysColor(COLOR_WINDOW)], 500);
    EXPECT_GT(inPainted[RGB(255, 255, 200)], 1000);
    EXPECT_GT(inPainted[RGB(0, 128, 0)], 5);
    EXPECT_GT(inPainted[RGB(0, 0, 0)], 10);
    EXPECT_EQ(zafTransparentStaticText::FormatOf(SS_ICON), 0u);
}

} // namespace
