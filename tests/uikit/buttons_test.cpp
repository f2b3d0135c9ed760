#include "platform/kernel/clock.h"
#include "platform/kernel/module.h"
#include "platform/mfc/winapp.h"
#include "tests/platform/win/support/user.h"
#include "tests/uikit/testpictures.h"
#include "uikit/uikitconstants.h"
#include "uikit/zafBitmapButton.h"
#include "uikit/zafBitmapPushButton.h"

#include <gmock/gmock.h>

#include <set>

namespace {

constexpr int kW = 40, kH = 24;
// The looks of a button, one colour each: normal, pressed, animation 1 / focused, disabled, animation 2.
constexpr uint32_t kNormal = 0xC0C0C0, kPressed = 0x404040, kStep1 = 0xFFFF00, kFocused = 0x0000FF,
                   kDisabled = 0xE0E0E0, kStep2 = 0x00FFFF, kKey = 0xFF00FF;

COLORREF Rgb(uint32_t value) {
    return RGB(value >> 16 & 0xFF, value >> 8 & 0xFF, value & 0xFF);
}

// A grid of frames, two rows high; frame (0, 0) has a key-coloured left half when shaped.
Bytes ButtonPicture(bool shaped, int columns = 3) {
    TestPicture picture = TestPicture::Pattern(24);
    picture.width = columns * kW;
    picture.height = 2 * kH;
    const uint32_t looks[2][3] = {{kNormal, kPressed, kStep1}, {kFocused, kDisabled, kStep2}};
    picture.pixels.clear();
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const bool border = x % kW == 0 || y % kH == 0 || x % kW == kW - 1 || y % kH == kH - 1;
            const bool key = shaped && x % kW < kW / 2;
            picture.pixels.push_back(key ? kKey : border ? 0x000000 : looks[y / kH][x / kW]);
        }
    return picture.Packed();
}

// The parent of the buttons: it writes down their commands and presses.
class Panel : public CWnd {
public:
    std::vector<std::pair<UINT, UINT>> commands; // id, notification
    int presses = 0;

    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    }
    LRESULT OnPressed(WPARAM, LPARAM) {
        ++presses;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Panel, CWnd)
    ON_MESSAGE(kMsgButtonPressed, OnPressed)
END_MESSAGE_MAP()

class Buttons : public testing::Test {
protected:
    Buttons() {
        ResourceLibrary library;
        library.Add(RT_BITMAP, MAKEINTRESOURCE(1), ButtonPicture(false));
        library.Add(RT_BITMAP, MAKEINTRESOURCE(2), ButtonPicture(true));
        library.Add(RT_BITMAP, MAKEINTRESOURCE(3), TestPicture::Pattern(24).Packed());
        // Without animation frames: two columns.
        library.Add(RT_BITMAP, MAKEINTRESOURCE(4), ButtonPicture(false, 2));
        library.Add(RT_BITMAP, MAKEINTRESOURCE(5), ButtonPicture(true, 2));
        SetProgramResources(std::move(library));
        EXPECT_TRUE(m_panel.CreateEx(0, nullptr, "Knoepfe", WS_POPUP | WS_VISIBLE | WS_CAPTION, 100, 100, 400, 200,
                                     nullptr, nullptr));
        m_font.CreateFont(-11, 0, 0, 0, 400, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
        m_user.SetPreTranslate([this](MSG& message) { return m_app.PreTranslateMessage(&message); });
    }

    std::unique_ptr<zafBitmapButton> Make(UINT id, DWORD style, CPoint at, UINT bitmap = 1, int frames = 2,
                                          bool shaped = false, const char* text = "Weiter", int width = kW) {
        auto button = std::make_unique<zafBitmapButton>();
        EXPECT_EQ(button->Create(text, WS_VISIBLE | WS_TABSTOP | style, CRect(at, CSize(width, kH)), &m_panel, id,
                                 bitmap, true, true, false, nullptr, shaped, Rgb(kKey), nullptr, frames),
                  kStatusOk);
        button->SetFont(&m_font);
        return button;
    }

    COLORREF Face(const zafBitmapButton& button, int x = kW - 6, int y = kH - 4) {
        m_user.Settle();
        return ScreenPixel(ClientPoint(button.m_hWnd, x, y));
    }

    CWinApp m_app{"Taldor97"};
    Panel m_panel;
    CFont m_font;
    User m_user;
};

TEST_F(Buttons, APushButtonShowsItsStatesAndReportsAClick) {
    auto next = Make(10, zafBitmapButton::kHasCaption, {20, 20});
    auto other = Make(11, 0, {80, 20});
    EXPECT_EQ(next->GetKind(), zafBitmapButton::kPush);
    CRect window;
    next->GetWindowRect(&window);
    EXPECT_EQ(window.Size(), CSize(kW, kH));
    EXPECT_EQ(Face(*other), Rgb(kNormal));
    KeepScreenshot("bitmapbutton-normal", m_panel.m_hWnd);

    other->SetFocus();
    EXPECT_EQ(Face(*other), Rgb(kFocused));
    const DWORD before = GetTickCount();
    m_user.ButtonDown(CenterOf(other->m_hWnd));
    // Two animation frames of 10 ms, then the pressed frame.
    EXPECT_GE(GetTickCount() - before, 20u);
    EXPECT_EQ(Face(*other), Rgb(kPressed));
    EXPECT_EQ(m_panel.presses, 1);
    KeepScreenshot("bitmapbutton-pressed", m_panel.m_hWnd);
    m_user.ButtonUp(CenterOf(other->m_hWnd));
    EXPECT_EQ(m_panel.commands, (std::vector<std::pair<UINT, UINT>>{{11, BN_CLICKED}}));
    EXPECT_EQ(Face(*other), Rgb(kFocused));

    // Pressed, then dragged off: no click.
    m_panel.commands.clear();
    m_user.Drag(CenterOf(other->m_hWnd), {10, 10});
    EXPECT_TRUE(m_panel.commands.empty());

    other->EnableWindow(FALSE);
    EXPECT_EQ(Face(*other), Rgb(kDisabled));
    KeepScreenshot("bitmapbutton-disabled", m_panel.m_hWnd);
}

TEST_F(Buttons, ReturnOnAFocusedPushButtonPostsOneCommand) {
    auto button = Make(12, 0, {20, 20});
    button->SetFocus();
    m_user.Press(VK_RETURN);
    EXPECT_EQ(m_panel.commands, (std::vector<std::pair<UINT, UINT>>{{12, BN_CLICKED}}));
}

TEST_F(Buttons, CheckBoxesFlipByMouseAndSpace) {
    auto box = Make(20, BS_CHECKBOX | zafBitmapButton::kHasCaption, {20, 60}, 4, 0, false, "Ehegatte", 120);
    EXPECT_EQ(box->GetKind(), zafBitmapButton::kCheckBox);
    // The caption stands right of the image, in the width the button was given.
    CRect window;
    box->GetWindowRect(&window);
    EXPECT_EQ(window.Width(), 120);
    EXPECT_EQ(box->CaptionItem()->X(), box->Image()->X() + kW + 3);
    m_user.Click(ClientPoint(box->m_hWnd, 5, 5));
    EXPECT_TRUE(box->IsChecked());
    EXPECT_EQ(box->SendMessage(kMsgGetState), 1);
    EXPECT_EQ(Face(*box, 5, 5), Rgb(kPressed));
    KeepScreenshot("bitmapbutton-checked", m_panel.m_hWnd);
    m_user.Press(VK_SPACE);
    EXPECT_FALSE(box->IsChecked());
    box->SendMessage(kMsgSetState, 1);
    EXPECT_TRUE(box->IsChecked());
    EXPECT_EQ(m_panel.commands.size(), 2u);
}

TEST_F(Buttons, RadioButtonsOfAGroupCheckOneAtATime) {
    auto first = Make(30, BS_RADIOBUTTON | WS_GROUP, {20, 100}, 4, 0);
    auto second = Make(31, BS_RADIOBUTTON, {70, 100}, 4, 0);
    auto third = Make(32, BS_RADIOBUTTON, {120, 100}, 4, 0);
    auto after = Make(33, WS_GROUP, {200, 100}, 4, 0);
    EXPECT_EQ(first->GetKind(), zafBitmapButton::kRadio);
    m_user.Click(CenterOf(second->m_hWnd));
    EXPECT_TRUE(second->IsChecked());
    m_user.Press(VK_RIGHT);
    EXPECT_TRUE(third->IsChecked());
    EXPECT_FALSE(second->IsChecked());
    m_panel.commands.clear();
    third->SetFocus();
    m_user.Press(VK_SPACE);
    EXPECT_TRUE(m_panel.commands.empty());
    EXPECT_TRUE(third->IsChecked());
    m_user.Press(VK_TAB);
    EXPECT_EQ(GetFocus(), after->m_hWnd);
}

TEST_F(Buttons, APressOnATransparentPixelGoesToTheButtonBelow) {
    auto below = Make(40, 0, {20, 140}, 4, 0);
    auto shaped = Make(41, 0, {20, 140}, 5, 0, true);
    SetWindowPos(shaped->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    m_user.Click(ClientPoint(shaped->m_hWnd, 5, 10));
    EXPECT_EQ(m_panel.commands, (std::vector<std::pair<UINT, UINT>>{{40, BN_CLICKED}}));
    m_panel.commands.clear();
    m_user.Click(ClientPoint(shaped->m_hWnd, kW - 5, 10));
    EXPECT_EQ(m_panel.commands, (std::vector<std::pair<UINT, UINT>>{{41, BN_CLICKED}}));
}

TEST_F(Buttons, ADibButtonNeedsAPalette) {
    zafBitmapButton button;
    EXPECT_EQ(button.Create("x", WS_VISIBLE, CRect(0, 0, 10, 10), &m_panel, 50, 1, false, false, true, nullptr, false,
                            0, nullptr, 0),
              kStatusBadPicture);
    zafBitmapButton missing;
    EXPECT_EQ(missing.Create("x", WS_VISIBLE, CRect(0, 0, 10, 10), &m_panel, 51, 99, false, false, false, nullptr,
                             false, 0, nullptr, 0),
              kStatusBitmapMissing);
}

TEST_F(Buttons, AnimationFramesLieInTheGrid) {
    auto two = Make(60, 0, {0, 0}, 1, 4);
    EXPECT_EQ(two->Image()->Columns(), 4);
    EXPECT_EQ(two->AnimationFrame(1), CPoint(2, 0));
    EXPECT_EQ(two->AnimationFrame(2), CPoint(2, 1));
    EXPECT_EQ(two->AnimationFrame(3), CPoint(3, 0));
}

// A push button with a bitmap face, squeezed when the face is wider than the button.
class PushButtons : public Buttons {};

TEST_F(PushButtons, AFaceIsCentredOrSqueezed) {
    zccStatus status = kStatusOk;
    zafBitmapPushButton narrow(status, 3), wide(status, 3);
    ASSERT_EQ(status, kStatusOk);
    ASSERT_TRUE(narrow.Create("", WS_VISIBLE | BS_OWNERDRAW, CRect(20, 20, 35, 32), &m_panel, 70));
    ASSERT_TRUE(wide.Create("", WS_VISIBLE | BS_OWNERDRAW, CRect(60, 20, 66, 30), &m_panel, 71));
    m_user.Settle();
    KeepScreenshot("bitmappushbutton", m_panel.m_hWnd);
    const TestPicture picture = TestPicture::Pattern(24);
    // 15 x 12 leaves 11 x 8 inside the frame: the 7 x 5 face sits 2 and 1 pixels in.
    EXPECT_EQ(ScreenPixel(ClientPoint(narrow.m_hWnd, 2 + 2, 2 + 1)), picture.ColorAt(0, 0));
    EXPECT_EQ(ScreenPixel(ClientPoint(narrow.m_hWnd, 2 + 2 + 6, 2 + 1 + 4)), picture.ColorAt(6, 4));
    // 6 x 10 leaves 2 x 6: the face is squeezed into all of it.
    std::set<COLORREF> faceColors;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            faceColors.insert(picture.ColorAt(x, y));
    for (const CPoint inside : {CPoint(2, 2), CPoint(3, 2), CPoint(2, 7), CPoint(3, 7)})
        EXPECT_TRUE(faceColors.count(ScreenPixel(ClientPoint(wide.m_hWnd, inside.x, inside.y))))
            << inside.x << ", " << inside.y;

    m_user.Click(CenterOf(narrow.m_hWnd));
    EXPECT_EQ(m_panel.commands, (std::vector<std::pair<UINT, UINT>>{{70, 0}}));
    zafBitmapPushButton missing(status, 99);
    EXPECT_EQ(status, kStatusBitmapMissing);
}

} // namespace
