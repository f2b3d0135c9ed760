// The media window, its control panel and picture menu, and the holder of the video device's window, on the
// platform's stand-in device with clips written by the tests.

#include "helptools/media/mediaconstants.h"
#include "helptools/media/zmvControlPanel.h"
#include "helptools/media/zmvMciWindow.h"
#include "helptools/media/zmvMediaWindow.h"
#include "helptools/media/zmvMenuPanel.h"
#include "platform/kernel/bytes.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/profile.h"
#include "platform/services/mci.h"
#include "tests/helptools/media/mediafixtures.h"
#include "tests/platform/win/support/user.h"
#include "tests/shell/support/testapp.h"
#include "tests/support/files.h"
#include "uikit/zafDrawingResources.h"

#include <gmock/gmock.h>

namespace {

class MediaApp : public TestApp {
public:
    std::string directory;
    zccString GetMediaDirectory() override { return zccString(directory); }
};

class Media : public testing::Test {
protected:
    Media() {
        zafDrawingResources::Refresh();
        app.directory = m_files.Path();
        owner.CreateEx(0, nullptr, "Owner", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr);
        EXPECT_EQ(media.Create(10, 10, WS_CHILD | WS_VISIBLE, kIdcNone), kStatusOk);
        user.Settle();
    }
    ~Media() override {
        media.DestroyWindow();
        owner.DestroyWindow();
        user.Settle();
    }

    void WriteClip(const std::string& name) {
        WriteWholeFile(m_files.File(name.substr(0, 4) + "/" + name), TestClip());
    }
    CSize WindowSize() const {
        CRect rect;
        media.GetWindowRect(&rect);
        return {rect.Width(), rect.Height()};
    }
    zmvControlPanel& Panel() const { return *media.ControlPanel(); }
    DWORD Position() const {
        MCI_STATUS_PARMS status{.dwItem = MCI_STATUS_POSITION};
        mciSendCommand(media.MciWindow()->Device(), MCI_STATUS, MCI_STATUS_ITEM | MCI_WAIT,
                       reinterpret_cast<LPARAM>(&status));
        return status.dwReturn;
    }

    TempDirectory m_files;
    User user;
    MediaApp app;
    CWnd owner;
    zmvMediaWindow media{&owner, nullptr};
};

TEST_F(Media, LoadMediaBuildsThePathFromTheFolderOfTheNameAndRefusesNamesThatLeaveIt) {
    struct Case {
        const char* name;
        zccStatus status;
        const char* path; // below the media directory; null: none kept
        uint16_t kind;
    };
    const Case cases[] = {
        {"INTR0001.AVI", kStatusOk, "\\INTR\\INTR0001.AVI", kKindVideo},
        {"klang.wav", kStatusOk, "\\klan\\klang.wav", kKindSound},
        {"NAVI0001.TXT", kStatusOk, "\\NAVI\\NAVI0001.TXT", kKindSound}, // other endings leave the kind
        {"A.AV", kStatusOutOfMemory, nullptr, kKindSound},
        {"..\\..\\ETC.AVI", kStatusOutOfMemory, nullptr, kKindSound},
        {"INTR/../X.AVI", kStatusOutOfMemory, nullptr, kKindSound},
        {"C:ABC.AVI", kStatusOutOfMemory, nullptr, kKindSound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(media.LoadMedia(c.name), c.status);
        if (c.path) {
            ASSERT_TRUE(media.MediaPath());
            EXPECT_EQ(*media.MediaPath(), app.directory + c.path);
        }
        EXPECT_EQ(media.Kind(), c.kind);
    }
}

TEST_F(Media, AClipWithoutItsPosterShowsTheFallbackPictureAndLeavesThePanel) {
    WriteClip("INTR0001.AVI");
    ASSERT_EQ(media.LoadMedia("INTR0001.AVI"), kStatusOk);
    EXPECT_EQ(WindowSize(), CSize(160 + 13, 120 + 39));
    EXPECT_TRUE(media.IsWindowVisible());
    EXPECT_EQ(media.PanelTop(), 196);
    EXPECT_EQ(Panel().TrackLength(), 160 - 114);
}

TEST_F(Media, ASoundTakesTheSoundLayoutWithThePanelUnderIt) {
    ASSERT_EQ(media.LoadMedia("KLNG0001.WAV"), kStatusOk);
    EXPECT_EQ(WindowSize(), CSize(173, 159));
    EXPECT_EQ(media.PanelTop(), 120 + 16);
    CRect panel;
    Panel().GetWindowRect(&panel);
    media.ScreenToClient(&panel);
    EXPECT_EQ(panel.top, 136);
}

TEST_F(Media, StartPauseStopAndTheKnobFollowTheClip) {
    WriteClip("INTR0001.AVI");
    ASSERT_EQ(media.LoadMedia("INTR0001.AVI"), kStatusOk);
    const auto message = [](char c) {
        MSG typed{};
        typed.message = WM_CHAR;
        typed.wParam = static_cast<WPARAM>(c);
        return typed;
    };

    EXPECT_FALSE(media.HandleHotKey(message('u'))); // Pause is disabled while stopped
    EXPECT_TRUE(media.HandleHotKey(message('s')));
    user.Settle();
    EXPECT_TRUE(media.IsOpened());
    EXPECT_EQ(Panel().MediaLength(), 1000u);
    EXPECT_FALSE(Panel().StartButton().IsWindowEnabled());
    EXPECT_TRUE(media.MciWindow()->IsPlaying());
    user.Wait(500);
    EXPECT_EQ(Panel().KnobPosition(), 500 * 46 / 1000);

    EXPECT_TRUE(media.HandleHotKey(message('U')));
    EXPECT_FALSE(media.MciWindow()->IsPlaying());
    EXPECT_TRUE(Panel().StartButton().IsWindowEnabled());
    EXPECT_FALSE(Panel().PauseButton().IsWindowEnabled());
    EXPECT_TRUE(media.IsHalted());

    // Stopping a paused clip rewinds it.
    EXPECT_TRUE(media.HandleHotKey(message('o')));
    EXPECT_EQ(Position(), 0u);
    EXPECT_EQ(Panel().KnobPosition(), 0);
    EXPECT_FALSE(Panel().StopButton().IsWindowEnabled());
    EXPECT_FALSE(media.HandleHotKey(message('x')));
}

TEST_F(Media, AClipThatRunsToItsEndRewindsAndThePanelStopsAndAKnobDragSeeks) {
    WriteClip("INTR0001.AVI");
    ASSERT_EQ(media.LoadMedia("INTR0001.AVI"), kStatusOk);
    Panel().OnStart();
    user.Settle();
    // The middle of the track of a 160-wide content seeks to half the clip.
    Panel().OnKnobMoved(23, true);
    EXPECT_EQ(Position(), 500u);
    EXPECT_TRUE(media.IsHalted());
    Panel().OnStart();
    user.Wait(2000);
    EXPECT_EQ(Position(), 0u);
    EXPECT_TRUE(Panel().StartButton().IsWindowEnabled());
    EXPECT_FALSE(Panel().PauseButton().IsWindowEnabled());
}

TEST_F(Media, PausingWhenNothingPlaysFailsAndThePanelStaysPlaying) {
    WriteClip("INTR0001.AVI");
    ASSERT_EQ(media.LoadMedia("INTR0001.AVI"), kStatusOk);
    EXPECT_EQ(media.Pause(), kStatusMediaFailed);
    Panel().OnPause();
    EXPECT_FALSE(Panel().StartButton().IsWindowEnabled());
    EXPECT_TRUE(Panel().PauseButton().IsWindowEnabled());
    EXPECT_TRUE(Panel().StopButton().IsWindowEnabled());
}

TEST_F(Media, ASecondOpenReusesTheWindowAndZoomBy2HalvesTheVideo) {
    WriteClip("INTR0001.AVI");
    WriteClip("INTR0002.AVI");
    zmvMciWindow holder(&owner);
    constexpr DWORD style = WS_CHILD | WS_VISIBLE;
    ASSERT_TRUE(holder.Open(m_files.File("INTR/INTR0001.AVI").c_str(), style));
    const HWND first = holder.Window();
    int width = 0;
    int height = 0;
    EXPECT_TRUE(holder.GetSourceSize(width, height));
    EXPECT_EQ(CSize(width, height), CSize(4, 2));
    ASSERT_TRUE(holder.Open(m_files.File("INTR/INTR0002.AVI").c_str(), style));
    EXPECT_EQ(holder.Window(), first);
    EXPECT_FALSE(holder.Open(m_files.File("INTR/NONE.AVI").c_str(), style));
    EXPECT_EQ(holder.Window(), first);

    WritePrivateProfileString("MCIAVI", "ZoomBy2", "1", "WIN.INI");
    zmvMciWindow zoomed(&owner);
    ASSERT_TRUE(zoomed.Open(m_files.File("INTR/INTR0001.AVI").c_str(), style));
    CRect rect;
    ::GetClientRect(zoomed.Window(), &rect);
    EXPECT_EQ(CSize(rect.Width(), rect.Height()), CSize(2, 1));
    WritePrivateProfileString("MCIAVI", "ZoomBy2", nullptr, "WIN.INI");
}

TEST_F(Media, APictureMenuNeedsTwoItemsAndWithoutItsPictureShowsTheFallbackWithoutButtons) {
    zmvMenuPanel& menu = *media.MenuPanel();
    struct Case {
        const char* text;
        int count;
        const char* picture;
        const char* last;
    };
    const Case cases[] = {
        {"", 0, "", ""},
        {"BILD.BMP", 0, "BILD.BMP", ""},
        {"BILD.BMP;Eins;NAVI0002.AVI", 1, "BILD.BMP", "NAVI0002.AVI"},
        {"BILD.BMP;Eins;NAVI0002.AVI;Zwei", 1, "BILD.BMP", "NAVI0002.AVI"},
        {"B;1;A1;2;A2;3;A3;4;A4", 3, "B", "A3"},
        {";;;;", 2, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(menu.ParseMenuText(c.text), c.count);
        EXPECT_EQ(menu.PicturePath(), c.picture);
        EXPECT_EQ(menu.ItemName(static_cast<size_t>(std::max(c.count, 1) - 1)), c.last);
    }
    EXPECT_EQ(media.LoadMedia("NAVI0001.BMP;Eins;NAVI0002.AVI"), kStatusMediaFailed);
    EXPECT_EQ(media.LoadMedia("NAVI0001.BMP;Eins;NAVI0002.AVI;Zwei;NAVI0003.AVI"), kStatusOk);
    EXPECT_TRUE(menu.IsWindowVisible());
    EXPECT_EQ(WindowSize(), CSize(160 + 12, 120 + 22));
    for (size_t i = 0; i < zmvMenuPanel::kMaxItems; ++i)
        EXPECT_FALSE(menu.Choice(i).IsWindowVisible()) << i;
}

} // namespace

namespace {

TEST_F(Media, AClipChosenInAPictureMenuZoomsInAndAtItsEndZoomsBackToTheMenu) {
    WriteWholeFile(m_files.File("NAVI/NAVI0001.BMP"), CoordinateBitmap(150, 100));
    WriteClip("NAVI0002.AVI");
    WriteClip("NAVI0003.AVI");
    ASSERT_EQ(media.LoadMedia("NAVI0001.BMP;Eins;NAVI0002.AVI;Zwei;NAVI0003.AVI"), kStatusOk);
    zmvMenuPanel& menu = *media.MenuPanel();
    EXPECT_EQ(WindowSize(), CSize(150 + 12, 100 + 22));
    EXPECT_TRUE(menu.Choice(0).IsWindowVisible());
    EXPECT_TRUE(menu.Choice(1).IsWindowVisible());
    EXPECT_FALSE(menu.Choice(2).IsWindowVisible());

    // Twenty pictures with a wait of 50 ms after each but the last.
    const DWORD before = GetTickCount();
    menu.OnChoice(1);
    EXPECT_EQ(GetTickCount() - before, 19 * kZoomStepTicks);
    EXPECT_FALSE(menu.IsWindowVisible());
    EXPECT_TRUE(media.IsFromMenu());
    EXPECT_EQ(*media.MediaPath(), app.directory + "\\NAVI\\NAVI0003.AVI");
    user.Settle();
    EXPECT_TRUE(media.MciWindow()->IsPlaying());

    user.Wait(1500);
    EXPECT_TRUE(menu.IsWindowVisible());
    EXPECT_FALSE(Panel().IsWindowVisible());
    EXPECT_EQ(Position(), 0u);
}

} // namespace
