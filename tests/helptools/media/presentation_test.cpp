// The presentation dialog: its place, its hot keys through the message filter hook, and its background pieces;
// and the media window's frame, followed pixel by pixel from pictures that tell their own coordinates.

#include "foundation/zccResString.h"
#include "helptools/media/mediaconstants.h"
#include "helptools/media/zmvControlPanel.h"
#include "helptools/media/zmvMciWindow.h"
#include "helptools/media/zmvMediaWindow.h"
#include "helptools/media/zmvPresentationDialog.h"
#include "platform/kernel/module.h"
#include "platform/mfc/controls.h"
#include "tests/helptools/media/mediafixtures.h"
#include "tests/platform/win/support/user.h"
#include "tests/shell/support/testapp.h"
#include "tests/support/files.h"
#include "tools/resc/compiler.h"
#include "uikit/zafDialog.h"
#include "uikit/zafDrawingResources.h"

#include <gmock/gmock.h>

namespace {

// The expected places start from the middle of the anchor, where either the dialog's middle or its
// top left corner goes. A dialog that would pass an edge flips to the other side of that point;
// without room there it is pushed against an edge or stays where it was.
TEST(PresentationPlacement, CentresOrKeepsTheCornerOnTheScreenAndAboveTheParentsBottom) {
    const RECT screen{0, 0, 1000, 700};
    struct Case {
        const char* what;
        RECT anchor;
        bool centred;
        RECT parent;
        CPoint expected;
    };
    // The dialog is 284 x 224. "Too far right" has its anchor's middle at x 900; 900 + 284 = 1184
    // passes 1000, so the corner goes to 616. In "to the bottom of the work area" the middle is at
    // y 200; 200 + 224 = 424 passes 400 and 200 - 224 is negative, so y becomes 400 - 224 = 176.
    const Case cases[] = {
        {"centred", {100, 100, 500, 400}, true, screen, {300 - 142, 250 - 112}},
        {"corner at the centre", {100, 100, 500, 400}, false, screen, {300, 250}},
        {"too far right goes left", {800, 100, 1000, 300}, false, screen, {900 - 284, 200}},
        {"left of the work area too: to its right edge", {0, 0, 300, 300}, false, {0, 0, 300, 300}, {150, 150}},
        {"too low goes up", {0, 500, 400, 700}, false, screen, {200, 600 - 224}},
        {"below the parent goes up", {0, 200, 400, 400}, false, {0, 0, 400, 400}, {200, 300 - 224}},
        {"cannot go up: to the bottom of the work area", {0, 100, 400, 300}, false, {0, 0, 1000, 400}, {200, 176}},
        {"cannot go up, fits the screen: stays below the parent",
         {0, 0, 400, 300},
         false,
         {0, 0, 400, 200},
         {200, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The work area is the screen except for a parent of 1000 x 400, which then serves as
        // both. A new case with a parent of that size gets the smaller work area as well.
        const RECT work = c.parent.bottom == 400 && c.parent.right == 1000 ? c.parent : screen;
        EXPECT_EQ(zmvPresentationDialog::Placement(c.anchor, c.centred, 284, 224, work, c.parent), c.expected);
    }
    // A work area narrower than the dialog: its left edge.
    EXPECT_EQ(zmvPresentationDialog::Placement({0, 0, 200, 100}, false, 284, 50, {0, 0, 250, 700}, {0, 0, 250, 700}),
              CPoint(0, 50));
}

class Presentation : public testing::Test {
protected:
    // The members are constructed before this body runs, so m_files has its directory when the
    // script is made from its path. The app hands out the same directory, under which the tests
    // write their clips.
    Presentation() {
        SetProgramResources(resc::Compile(MediaTestScript(m_files.Path()), "test.rc", SourcePath("")));
        zafDrawingResources::Refresh();
        app.directory = m_files.Path();
    }

    // The pixel at a point of a window's client area tells the place in its picture that it came from.
    static bool SourceAt(HWND window, CPoint point, CPoint& source) {
        // The pixel is read from the screen, so whatever covers the window at that point is what
        // counts. A colour that is no coordinate gives false, which the background test uses to
        // recognise the child windows.
        ClientToScreen(window, &point);
        return DecodeCoordinate(ScreenPixel(point), source.x, source.y);
    }

    class MediaApp : public TestApp {
    public:
        std::string directory;
        zccString GetMediaDirectory() override { return zccString(directory); }
    };

    TempDirectory m_files;
    User user;
    MediaApp app;
};

TEST_F(Presentation, OpensBesideItsAnchorAndItsKeysStartPauseAndStopUntilEscapeEndsItAndTakesTheHook) {
    WriteWholeFile(m_files.File("INTR/INTR0001.AVI"), TestClip());
    // The anchor's middle is (200, 200) and the dialog is not centred, so its top left corner
    // belongs exactly there.
    zmvPresentationDialog dialog(kIddPresentation, nullptr, "INTR0001.AVI", "Rundavi", {100, 100, 300, 300}, false);
    CRect place;
    std::vector<bool> playing;
    std::vector<bool> focusOnClose;
    // The steps copy what they see into locals, since the dialog's windows are gone when DoModal
    // has returned.
    const auto record = [&] {
        playing.push_back(dialog.MediaWindow()->MciWindow()->IsPlaying());
        focusOnClose.push_back(GetFocus() == dialog.CloseButton().GetSafeHwnd());
    };
    // The steps are queued here and run one after another while DoModal runs its message loop. A
    // key typed at the end of one step has its effect checked by the next.
    user.Then([&] {
        dialog.GetWindowRect(&place);
        EXPECT_NE(MediaKeyHook(), nullptr);
        KeepScreenshot("presentation-dialog");
        user.Type("s");
    });
    user.Then([&] {
        record();
        // Gives the clip time to move the knob away from 0 before the next step looks at it.
        user.Wait(300);
    });
    user.Then([&] {
        EXPECT_GT(dialog.MediaWindow()->ControlPanel()->KnobPosition(), 0);
        KeepScreenshot("presentation-playing");
        // The keys work in either case: pause is typed as a capital here, and start is a small s
        // here but a capital in the shipped tour's test.
        user.Type("U");
    });
    user.Then([&] {
        record();
        EXPECT_TRUE(dialog.MediaWindow()->ControlPanel()->StartButton().IsWindowEnabled());
        user.Type("o");
    });
    user.Then([&] {
        record();
        EXPECT_EQ(dialog.MediaWindow()->ControlPanel()->KnobPosition(), 0);
        user.Press(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(place, CRect(200, 200, 200 + 284, 200 + 224));
    EXPECT_THAT(playing, testing::ElementsAre(true, false, false));
    // The focus stays on the Close button throughout, so the letters reach the media controls
    // through the hook and not through the focus.
    EXPECT_THAT(focusOnClose, testing::ElementsAre(true, true, true));
    EXPECT_EQ(MediaKeyHook(), nullptr);

    // The next dialog's edit takes the same letters as text.
    zafDialog next(2201);
    std::string typed;
    user.Then([&] { user.Type("sou"); });
    user.Then([&] {
        char text[16] = {};
        next.GetDlgItemText(100, text, sizeof text);
        typed = text;
        user.Press(VK_ESCAPE);
    });
    next.DoModal();
    EXPECT_EQ(typed, "sou");
}

TEST_F(Presentation, ANestedDialogTakesTheHookAndGivesItBackWhenItGoes) {
    WriteWholeFile(m_files.File("INTR/INTR0001.AVI"), TestClip());
    zmvPresentationDialog outer(kIddPresentation, nullptr, "INTR0001.AVI", "Rundavi", {0, 0, 400, 400}, true);
    HHOOK outerHook = nullptr;
    HHOOK innerHook = nullptr;
    bool innerTook = false;
    bool outerPlays = false;
    zmvPresentationDialog* shownInner = nullptr;
    // inner.DoModal runs inside this step, so the next two steps run in the inner dialog's loop
    // while this one waits. Escape in the third step ends the inner dialog; only then does this
    // step go on and type the s for the outer one, which the fourth step checks.
    user.Then([&] {
        outerHook = MediaKeyHook();
        zmvPresentationDialog inner(kIddPresentation, nullptr, "INTR0001.AVI", "Rundavi", {0, 0, 400, 400}, false);
        // Points to a local of this step, so it may be used only while inner.DoModal runs, as it
        // does during the step that reads it.
        shownInner = &inner;
        inner.DoModal();
        user.Type("s");
    });
    user.Then([&] {
        innerHook = MediaKeyHook();
        user.Type("s");
    });
    user.Then([&] {
        // The outer clip must still be idle; if both played, the key would have reached both
        // dialogs.
        innerTook =
            shownInner->MediaWindow()->MciWindow()->IsPlaying() && !outer.MediaWindow()->MciWindow()->IsPlaying();
        user.Press(VK_ESCAPE);
    });
    user.Then([&] {
        outerPlays = outer.MediaWindow()->MciWindow()->IsPlaying();
        user.Press(VK_ESCAPE);
    });
    outer.DoModal();
    EXPECT_NE(outerHook, nullptr);
    EXPECT_NE(innerHook, nullptr);
    EXPECT_TRUE(innerTook);
    EXPECT_TRUE(outerPlays);
    EXPECT_EQ(MediaKeyHook(), nullptr);

    HWND saved = nullptr;
    InstallMediaKeyHook(outer.GetSafeHwnd(), &saved);
    InstallMediaKeyHook(nullptr, &saved);
    EXPECT_EQ(saved, outer.GetSafeHwnd());
    RemoveMediaKeyHook(&saved);
    EXPECT_EQ(saved, nullptr);
    EXPECT_EQ(MediaKeyHook(), nullptr);
}

TEST_F(Presentation, AFramePictureThatCannotBeLoadedEndsTheDialogAndTakesTheHook) {
    std::string script = MediaTestScript(m_files.Path());
    const size_t frame = script.find("2209 BITMAP");
    // Without this check a missing entry would make erase throw, because npos is beyond the end of
    // the script.
    ASSERT_NE(frame, std::string::npos);
    // The line end stays, so the entry becomes a blank line and the rest of the script is
    // unchanged.
    script.erase(frame, script.find('\n', frame) - frame);
    SetProgramResources(resc::Compile(script, "test.rc", SourcePath("")));
    zmvPresentationDialog dialog(kIddPresentation, nullptr, "INTR0001.AVI", "Rundavi", {0, 0, 400, 400}, true);
    // No step is queued, since the dialog has to end by itself. The result -1 sets this failure
    // apart from the IDCANCEL that Escape gives.
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_EQ(MediaKeyHook(), nullptr);
}

TEST_F(Presentation, TheBackgroundIsMadeOfBevelsAndTilesThatLeaveTheChildrenOut) {
    zmvPresentationDialog dialog(kIddPresentation, nullptr, "INTR0001.AVI", "Rundavi", {0, 0, 400, 400}, true);
    // Client points and the picture's points they come from: frame (117 x 110, bevel 7) or tile (64 x 64).
    struct Case {
        const char* what;
        CPoint point;
        CPoint source;
    };
    // The tiled area starts at (15, 15), so the point (240, 100) is 225 and 85 into it, which
    // modulo 64 is (33, 21). The raised frame starts at (8, 8), so (9, 12) shows the picture's (1,
    // 4).
    const Case cases[] = {
        {"sunken top from the frame's bottom strip", {50, 3}, {49, 105}},
        {"sunken bottom from the top strip", {200, 212}, {7, 2}},
        {"sunken left from the right strip", {4, 150}, {106, 53}},
        {"sunken right from the left strip", {273, 100}, {3, 99}},
        {"sunken top-left corner, first tile of the right column", {3, 5}, {112, 4}},
        {"sunken bottom-right corner, fourth tile", {272, 214}, {112, 25}},
        {"raised top from the top strip", {120, 10}, {16, 2}},
        {"raised top-left corner", {9, 12}, {1, 4}},
        {"raised bottom-right corner", {265, 190}, {105, 104}},
        {"the strip below from the centre", {100, 200}, {99, 11}},
        {"tile at the corner", {18, 18}, {3, 3}},
        {"tile beside the close button", {240, 100}, {33, 21}},
        {"tile between the children", {198, 60}, {55, 45}},
    };
    std::vector<std::string> wrong;
    bool mediaLeftOut = false;
    bool buttonLeftOut = false;
    user.Then([&] {
        const HWND window = dialog.GetSafeHwnd();
        for (const Case& c : cases) {
            CPoint source;
            // A colour tells its coordinates modulo 16 only, so the expected point is reduced in
            // the same way: (33, 21) has to read as (1, 5).
            if (!SourceAt(window, c.point, source) || source.x != c.source.x % 16 || source.y != c.source.y % 16)
                wrong.push_back(c.what);
        }
        CPoint ignored;
        // (100, 100) lies in the media window and (230, 30) in the Close button. A coordinate
        // colour there would mean that the background was painted over them.
        mediaLeftOut = !SourceAt(window, {100, 100}, ignored);
        buttonLeftOut = !SourceAt(window, {230, 30}, ignored);
        KeepScreenshot("presentation-pieces");
        user.Press(VK_ESCAPE);
    });
    dialog.DoModal();
    EXPECT_THAT(wrong, testing::IsEmpty());
    EXPECT_TRUE(mediaLeftOut);
    EXPECT_TRUE(buttonLeftOut);
}

TEST_F(Presentation, TheMediaWindowsFrameHasItsCornersOnceAndItsEdgesTiledAtEverySize) {
    CWnd owner;
    owner.CreateEx(0, nullptr, "Owner", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr);
    zmvMediaWindow media(&owner, nullptr);
    ASSERT_EQ(media.Create(0, 0, WS_CHILD, kIdcNone), kStatusOk);
    // The size of the frame picture. Its borders are 8 pixels wide at the left, right and top and
    // 34 high at the bottom.
    constexpr int pw = 173;
    constexpr int ph = 159;
    // Where a pixel of the frame comes from, or (-1, -1) for the centre, which stays black.
    const auto expected = [](int a, int b, int x, int y) -> CPoint {
        // Columns before firstEnd are taken as they are and the last 8 keep to the right edge.
        // Between them the picture's columns from middleStart to 164 repeat: at a width of 240, x
        // = 200 in the top strip comes from 8 + 192 % 157 = 43.
        const auto column = [&](int firstEnd, int middleStart) {
            if (x < firstEnd)
                return x;
            if (x >= a - 8)
                return pw - 8 + x - (a - 8);
            return middleStart + (x - middleStart) % (pw - 8 - middleStart);
        };
        if (y < 8)
            return {column(8, 8), y};
        // The bottom strip has a fixed left part of 104 columns, which leaves 173 - 8 - 104 = 61
        // to repeat: at a width of 240, x = 200 comes from 104 + 96 % 61 = 139.
        if (y >= b - 34)
            return {column(104, 104), ph - 34 + y - (b - 34)};
        // The sides repeat the 159 - 8 - 34 = 117 rows between the strips: at a height of 200, y =
        // 150 comes from 8 + 142 % 117 = 33.
        if (x < 8 || x >= a - 8)
            return {column(8, 8), 8 + (y - 8) % (ph - 42)};
        return {-1, -1};
    };
    // The picture's own size, a larger one where the edges repeat, and a smaller one where they
    // are cut short.
    for (const CSize size : {CSize(173, 159), CSize(240, 200), CSize(130, 90)}) {
        SCOPED_TRACE(testing::Message() << size.cx << " x " << size.cy);
        ASSERT_EQ(media.BuildBackground(size.cx, size.cy), kStatusOk);
        const CDC& background = *media.Background();
        int mismatches = 0;
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x) {
                const CPoint want = expected(size.cx, size.cy, x, y);
                const COLORREF colour = background.GetPixel(x, y);
                CPoint got;
                // The conditional binds more weakly than &&, so a centre pixel is tested for black
                // alone, while a frame pixel has to decode and match in both coordinates.
                const bool ok =
                    want.x < 0 ? colour == RGB(0, 0, 0)
                               : DecodeCoordinate(colour, got.x, got.y) && got.x == want.x % 16 && got.y == want.y % 16;
                // Counting gives one failure per size instead of one for each of up to 240 * 200 =
                // 48 000 pixels.
                mismatches += ok ? 0 : 1;
            }
        EXPECT_EQ(mismatches, 0);
    }
    // The child goes first, because destroying the owner would destroy the child's window along
    // with it.
    media.DestroyWindow();
    owner.DestroyWindow();
}

} // namespace

namespace {

// Works on the media directory that ships with the program, where the Presentation fixture makes
// its own clips and resources.
class ShippedTour : public testing::Test {
protected:
    ShippedTour() {
        zafDrawingResources::Refresh();
        app.directory = (ShippedDirectory() / "MEDIA").string();
    }

    class MediaApp : public TestApp {
    public:
        std::string directory;
        zccString GetMediaDirectory() override { return zccString(directory); }
    };

    User user;
    MediaApp app;
};

TEST_F(ShippedTour, OpensWithItsPosterAndPlaysItsPicturesForTheirLength) {
    const zccResString item(static_cast<uint16_t>(kIdsTourItem));
    const zccResString caption(static_cast<uint16_t>(kIdsTourCaption));
    zmvPresentationDialog dialog(kIddPresentation, nullptr, item.CStr(), caption.CStr(), {0, 0, 640, 480}, true);
    CSize mediaSize;
    DWORD length = 0;
    bool videoShown = false;
    COLORREF before = 0;
    COLORREF later = 0;
    CPoint probe(60, 75); // in the first scene's bar, which grows
    char title[32] = {};
    user.Then([&] {
        CRect rect;
        dialog.MediaWindow()->GetWindowRect(&rect);
        mediaSize = {rect.Width(), rect.Height()};
        dialog.GetWindowText(title, sizeof title);
        KeepScreenshot("tour-poster");
        user.Type("S");
    });
    user.Then([&] {
        length = dialog.MediaWindow()->ControlPanel()->MediaLength();
        videoShown = IsWindowVisible(dialog.MediaWindow()->MciWindow()->Window());
        // Converted once, so that both readings are of the same place on the screen. This needs
        // the open dialog, since before that the video window has no position.
        ClientToScreen(dialog.MediaWindow()->MciWindow()->Window(), &probe);
        before = ScreenPixel(probe);
        // Time for the bar to grow across the probe point; without it the two colours could be
        // equal.
        user.Wait(2500);
    });
    user.Then([&] {
        later = ScreenPixel(probe);
        KeepScreenshot("tour-playing");
        user.Press(VK_ESCAPE);
    });
    dialog.DoModal();
    EXPECT_STREQ(title, "Rundavi");
    // A 160 x 120 video with 13 more columns and 39 more rows of frame makes 173 x 159, the size
    // of the frame picture in the test above.
    EXPECT_EQ(mediaSize, CSize(160 + 13, 120 + 39));
    EXPECT_EQ(dialog.MediaWindow()->PanelTop(), 120 + 16);
    EXPECT_EQ(length, 60u * 1000 / 4);
    EXPECT_TRUE(videoShown);
    EXPECT_NE(before, later);
}

} // namespace
