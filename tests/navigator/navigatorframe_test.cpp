// The navigator on the headless display, in the shell over a return of the test's own whose set offers it: a new
// return opens in it; its frame, tabs and screens as the commands and the mouse leave them.

#include "formview/ztfFormsFileIO.h"
#include "formview/ztfReturnDocument.h"
#include "navigator/zgdAreaComponent.h"
#include "navigator/zgdCmdBase.h"
#include "navigator/zgdNavigatorFactory.h"
#include "navigator/zgdNavigatorFrame.h"
#include "navigator/zgdStepTabBar.h"
#include "navigator/zgdTemplateComponent.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"
#include "returndata/zfsFormSet.h"
#include "shell/zafNavigatorState.h"
#include "shell/zgdPersistentStatus.h"
#include "tests/shell/support/documentapp.h"
#include "tests/shell/support/documentparts.h"

#include <gtest/gtest.h>

#include <set>

namespace {

constexpr char kDefinitions[] = R"(set BUND { title "Bund"; display_name "Federal"; flags navigator; lead_form MAIN }
form MAIN main in BUND { title "Mantelbogen"; field NAME text })";

// A page whose screens in `failing` cannot be shown; each names the screen after it as the one to go to instead.
class FailingPage : public zgdAreaComponent {
public:
    FailingPage(zgdNavigatorFrame& frame, std::set<uint16_t> failing) : zgdAreaComponent(frame), m_failing(failing) {}

    uint16_t Enter(zccStatus& status, uint16_t screen) override {
        m_entered = screen;
        if (m_failing.contains(screen)) {
            status = 10250;
            return screen;
        }
        return zgdAreaComponent::Enter(status, screen);
    }
    uint16_t GetNextScreen() override {
        return m_failing.contains(m_entered) ? m_entered + 1 : zgdAreaComponent::GetNextScreen();
    }

private:
    std::set<uint16_t> m_failing;
    uint16_t m_entered = 0;
};

class FailingFactory : public zgdNavigatorFactory {
public:
    zgdBaseComponent* CreateAreaComponent(zgdNavigatorFrame& frame) override {
        return new FailingPage(frame, {203, 205, 206});
    }
};

zafAppParts NavigatorParts() {
    zafAppParts parts = DocumentParts();
    parts.makeFileIO = [] { return new ztfFormsFileIO; };
    parts.newReturn = [](zccStatus& status, const char* path, const zfdFormSetDef& definition) -> zafDocTarget* {
        auto* document = new ztfReturnDocument(status, path, definition);
        auto factory = std::make_unique<FailingFactory>();
        if (zgdCmdBase* navigator = status == kStatusOk ? factory->CreateCommandTarget(*document) : nullptr) {
            navigator->KeepFactory(std::move(factory));
            document->GetTargetList().Add(navigator);
        }
        return document;
    };
    return parts;
}

class NavigatorFrame : public DocumentApp {
protected:
    NavigatorFrame() : DocumentApp(kDefinitions, NavigatorParts()) {
        std::filesystem::copy_file(ShippedDirectory() / "WENDAR97.DLL", program.Path() / "WENDAR97.DLL");
    }
    void SetUp() override {
        DocumentApp::SetUp();
        document = dynamic_cast<ztfReturnDocument*>(app.GetActiveDocument());
        ASSERT_NE(document, nullptr);
        target = document->GetTargetList().Find<zgdCmdBase>(zgdCmdBase::kName);
        ASSERT_NE(target, nullptr);
    }
    zgdNavigatorFrame* Frame() const { return target->GetFrame(); }
    uint16_t Shown() const { return Frame() ? Frame()->GetCurrentScreen() : 0; }
    void Click(CWnd& window, CPoint point) {
        window.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
        window.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
        user.Settle();
    }

    ztfReturnDocument* document = nullptr;
    zgdCmdBase* target = nullptr;
};

TEST_F(NavigatorFrame, ANewReturnOpensAtTheWelcomeUnchangedAndTheCommandsFollowTheSteps) {
    ASSERT_NE(Frame(), nullptr);
    EXPECT_EQ(Shown(), 101);
    EXPECT_TRUE(IsNavigatorActive(nullptr));
    EXPECT_FALSE(document->GetReturnData()->IsModified()) << "a new return starts unchanged";
    EXPECT_TRUE(document->GetWindowList().Count() == 1) << "only the navigator's window";

    const struct {
        UINT command;
        uint16_t screen;
    } steps[] = {{21011, 201}, {21012, 501}, {21013, 701}, {21010, 101}, {21006, 401}, {21005, 300}};
    for (const auto& step : steps) {
        Run(step.command);
        EXPECT_EQ(Shown(), step.screen) << step.command;
        EXPECT_EQ(GetNavigatorScreen(), step.screen) << step.command;
    }
    // Reaching the import step's last screen finishes it, and only it.
    EXPECT_EQ(target->GoToScreen(208, TRUE), kStatusOk);
    EXPECT_TRUE(IsNavigatorScreenFlagSet(2));
    for (const uint16_t other : {1, 3, 4, 5, 6})
        EXPECT_FALSE(IsNavigatorScreenFlagSet(other)) << other;
    Run(21005);

    // The tab of the current step does nothing; a press on one tab released on another does nothing either.
    zgdStepTabBar* tabs = Frame()->GetStepTabBar();
    ASSERT_NE(tabs, nullptr);
    Click(*tabs, {2 * 103 + 50, 15});
    EXPECT_EQ(Shown(), 300);
    tabs->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 15));
    tabs->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(160, 15));
    user.Settle();
    EXPECT_EQ(Shown(), 300);
    Click(*tabs, {4 * 103 + 50, 15});
    EXPECT_EQ(Shown(), 501) << "a click on the print tab";

    // Leaving: the form window opens and the navigator stops; back at the screen it left.
    Run(21001);
    EXPECT_EQ(Frame(), nullptr);
    EXPECT_FALSE(IsNavigatorActive(nullptr));
    EXPECT_EQ(document->GetWindowList().Count(), 1u) << "the start form's window";
    Run(21000);
    ASSERT_NE(Frame(), nullptr);
    EXPECT_EQ(Shown(), 501);
}

TEST_F(NavigatorFrame, TabHitsFollowTheSelectedTabAndGapsHitNothing) {
    zgdStepTabBar* tabs = Frame()->GetStepTabBar();
    ASSERT_NE(tabs, nullptr);
    const struct {
        CPoint point;
        int step;
    } cases[] = {{{0, 15}, 1},        {{101, 15}, 1}, {{102, 15}, -1}, {{103, 15}, 2}, {{5 * 103 + 101, 15}, 6},
                 {{6 * 103, 15}, -1}, {{200, 1}, -1}, {{50, 1}, 1},    {{200, 2}, 2}};
    for (const auto& entry : cases)
        EXPECT_EQ(tabs->HitTest(entry.point), entry.step) << entry.point.x << "," << entry.point.y;
}

TEST_F(NavigatorFrame, AMnemonicGoesToTheFirstFreeLetterOfAWordElseOfTheCaption) {
    const struct {
        const char* caption;
        const char* marked;
    } cases[] = {
        // The welcome's "&Weiter >" and the frame's "&Hilfe", "&Steuerbescheid", "&Rechner", "Gehe zu &Formulare".
        {"Weiter", "W&eiter"},
        {"Neu", "&Neu"},
        {"Hilfe", "H&ilfe"},
        {"Steuer rechnen", "S&teuer rechnen"},
        {"Rechner neu", "Rechner &neu"},
        {"fertig", "f&ertig"},
    };
    for (const auto& entry : cases) {
        CString caption(entry.caption);
        EXPECT_TRUE(Frame()->AssignMnemonic(caption)) << entry.caption;
        EXPECT_EQ(std::string(caption.Text()), entry.marked) << entry.caption;
    }
    CString taken("SHR wf");
    EXPECT_FALSE(Frame()->AssignMnemonic(taken));
    EXPECT_EQ(std::string(taken.Text()), "SHR wf");
}

TEST_F(NavigatorFrame, WindowCloseLeavesTheNavigatorOpen) {
    Frame()->SendMessage(WM_CLOSE);
    user.Settle();
    ASSERT_NE(Frame(), nullptr);
    EXPECT_TRUE(IsWindow(Frame()->GetSafeHwnd()));
}

// A screen that cannot be shown gives way to the page's next screen, once: when that fails as well, the navigator
// is left for the forms.
TEST_F(NavigatorFrame, AFailedScreenFallsBackOnceAndAFailedFallBackLeavesTheNavigator) {
    Run(21011);
    ASSERT_EQ(Shown(), 201);
    EXPECT_EQ(target->GoToScreen(203, TRUE), kStatusOk);
    EXPECT_EQ(Shown(), 204) << "203 fails, its next screen shows";
    EXPECT_TRUE(IsNavigatorActive(nullptr));
    EXPECT_EQ(GetNavigatorScreen(), 204);

    EXPECT_NE(target->GoToScreen(205, TRUE), kStatusOk) << "205 fails, and so does 206";
    user.Settle();
    EXPECT_EQ(Frame(), nullptr) << "the navigator was left";
    EXPECT_FALSE(IsNavigatorActive(nullptr));
}

// Below 256 colours the frames are 3 pixels thick whatever the layout says, and the page's area is a plain colour;
// from 256 colours on the layout's frame size holds. Kept as navigator-headless-class<n>.png with TALDOR_SHOTS.
class NavigatorColours : public NavigatorFrame, public testing::WithParamInterface<DisplayColors> {
protected:
    void SetUp() override {
        SetDisplayColors(GetParam());
        // The 16-colour warning of the start goes on.
        if (GetParam() == DisplayColors::Sixteen)
            user.Then([&] { user.Press(VK_RETURN); });
        NavigatorFrame::SetUp();
    }
    ~NavigatorColours() override { SetDisplayColors(DisplayColors::TrueColor); }
};

TEST_P(NavigatorColours, TheFramesAreCutForTheColours) {
    ASSERT_NE(Frame(), nullptr);
    EXPECT_EQ(Shown(), 101);
    const bool deep = GetParam() != DisplayColors::Sixteen;
    EXPECT_EQ(Frame()->GetFrameSize(), deep ? CSize(6, 6) : CSize(3, 3));
    Frame()->UpdateWindow();
    const Surface picture = Screenshot(Frame()->GetSafeHwnd());
    const int colourClass = GetParam() == DisplayColors::Sixteen ? 2 : GetParam() == DisplayColors::Palette256 ? 3 : 4;
    KeepScreenshot("navigator-headless-class" + std::to_string(colourClass), Frame()->GetSafeHwnd());
    // A point of the page's area right of the screen's texts: the plain area colour below 256 colours, the
    // texture's from them on.
    const CRect area = Frame()->GetDialogArea();
    const COLORREF seen = ColorFromPixel(picture.Pixel(area.right - 8, area.bottom - 60));
    if (!deep)
        EXPECT_EQ(seen & 0xFFFFFF, RGB(255, 255, 255));
    else
        EXPECT_NE(seen & 0xFFFFFF, RGB(255, 255, 255));
}

INSTANTIATE_TEST_SUITE_P(Classes, NavigatorColours,
                         testing::Values(DisplayColors::Sixteen, DisplayColors::Palette256, DisplayColors::TrueColor));

} // namespace
