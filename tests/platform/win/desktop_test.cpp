// A small demonstration window, headless and in a real window under Xvfb.

#include "platform/display/screen.h"
#include "platform/kernel/clipboard.h"
#include "platform/kernel/codepage.h"
#include "tests/platform/win/support/testwindow.h"
#include "tests/platform/win/support/user.h"
#include "tests/platform/win/support/xserver.h"
#include "tests/support/files.h"

#include <SDL.h>
#include <gmock/gmock.h>

#include <ctime>

namespace {

constexpr RECT kDemoPlace{40, 30, 640, 450};

void DrawDemo(HDC dc) {
    int y = 10;
    for (LPCSTR face : {"Arial", "Times New Roman", "Courier New", "MS Sans Serif"}) {
        const HFONT font = CreateFont(-18, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, face);
        const HFONT previous = SelectObject(dc, font);
        TextOut(dc, 10, y, "Einkommensteuererklärung 1996: Größe § 32a"_ansi, -1);
        DeleteObject(SelectObject(dc, previous));
        y += 26;
    }
    for (int i = 0; i < 16; ++i) {
        FillSolidRect(dc, {10 + 20 * i, 130, 28 + 20 * i, 170}, RGB(16 * i, 96, 255 - 16 * i));
        MoveToEx(dc, 10, 320);
        LineTo(dc, 30 + 20 * i, 190);
    }
    Ellipse(dc, 360, 130, 480, 220);
    DrawIcon(dc, 404, 160, LoadIcon(nullptr, IDI_QUESTION));
}

HWND CreateDemo(TestWindows& windows) {
    const auto paint = [](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_PAINT)
            return std::nullopt;
        DrawDemo(ScopedPaint(window));
        return 0;
    };
    const HWND demo = windows.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, kDemoPlace, nullptr,
                                     paint, "Vorführung"_ansi);
    const HMENU menu = CreateMenu();
    AppendMenu(menu, MF_STRING, 1, "&Datei");
    AppendMenu(menu, MF_GRAYED, 2, "&Bearbeiten");
    SetMenu(demo, menu);
    SetScrollPos(demo, SB_VERT, 30, TRUE);
    EnableScrollBar(demo, SB_HORZ, ESB_DISABLE_LTUP);
    return demo;
}

class RealWindow : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Backend().HasUser());
        ASSERT_TRUE(server.RunUntil([&] { return !GetUpdateRect(demo, nullptr, FALSE); }));
        xWindow = std::to_string(std::stoul(server.Run({"xdotool", "search", "--sync", "--name", "^Vorf"})));
        server.Run({"xdotool", "windowfocus", "--sync", xWindow});
    }

    XServer server;
    TestWindows windows;
    const HWND demo = CreateDemo(windows);
    std::string xWindow;
};

TEST(DemoWindow, ShowsTheSamePixelsInARealWindowAsInAPngOfTheHeadlessScreen) {
    const TempDirectory directory;
    {
        User user;
        TestWindows windows;
        CreateDemo(windows);
        user.Settle();
        ASSERT_TRUE(Screenshot().SavePng(directory.File("demo.png")));
        KeepScreenshot("demo");
    }
    const std::optional<Surface> headless = Surface::LoadPng(directory.File("demo.png"));
    ASSERT_TRUE(headless);
    ASSERT_EQ(headless->Pixel(kDemoPlace.left + 20, kDemoPlace.top + 190), 0x0060FFu);

    const XServer server;
    TestWindows windows;
    CreateDemo(windows);
    EXPECT_TRUE(server.RunUntil([&] { return server.Screenshot() == *headless; }));
}

TEST_F(RealWindow, TakesKeysWithTheTextOfTheDesktopsLayout) {
    std::string typed;
    std::vector<WPARAM> keys;
    server.Run(
        {"xdotool", "key", "z", "shift+odiaeresis", "ssharp", "at", "dead_acute", "e", "ctrl+c", "F2", "Return"});
    server.RunUntil([&] {
        for (const LoggedMessage& logged : windows.Take({WM_CHAR, WM_KEYDOWN})) {
            if (logged.message == WM_CHAR)
                typed += static_cast<char>(logged.wParam);
            else
                keys.push_back(logged.wParam);
        }
        return typed.ends_with('\r');
    });
    EXPECT_EQ(typed, "zÖß@é\x03\r"_ansi);
    EXPECT_THAT(keys, testing::IsSupersetOf({UINT{'Z'}, VK_SHIFT, VK_OEM_3, VK_OEM_4, VK_CONTROL, VK_F2, VK_RETURN}));
}

TEST_F(RealWindow, FollowsTheMouseAndTheSizeOfTheDesktopsWindow) {
    server.Run({"xdotool", "mousemove", "300", "42", "mousedown", "1", "mousemove", "320", "72", "mouseup", "1"});
    EXPECT_TRUE(server.RunUntil([&] { return GetWindowRect(demo) == RECT{60, 60, 660, 480}; }));

    ShowWindow(demo, SW_SHOWMAXIMIZED);
    server.Run({"xdotool", "windowsize", xWindow, "700", "500"});
    EXPECT_TRUE(server.RunUntil([&] { return GetWindowRect(demo) == RECT{-4, -4, 704, 504}; }));
    EXPECT_TRUE(server.RunUntil([&] { return server.Screenshot().Crop({0, 0, 700, 500}) == Screenshot(); }));
}

TEST_F(RealWindow, SharesTheDesktopsClipboard) {
    SetClipboardText("Größe\r\n1996"_ansi);
    char* text = SDL_GetClipboardText();
    EXPECT_STREQ(text, "Größe\n1996");
    SDL_free(text);
    SDL_SetClipboardText("Müller");
    EXPECT_EQ(GetClipboardText(), "Müller"_ansi);
}

TEST_F(RealWindow, DeliversFilesThatAreDroppedTogetherInOneMessage) {
    DragAcceptFiles(demo, TRUE);
    server.Run({"xdotool", "mousemove", "300", "200"});
    for (const char* file : {"/tmp/a.t96", "/tmp/b.t96", static_cast<const char*>(nullptr)}) {
        SDL_Event event{};
        event.type = file ? SDL_DROPFILE : SDL_DROPCOMPLETE;
        event.drop.file = file ? SDL_strdup(file) : nullptr;
        SDL_PushEvent(&event);
    }
    std::vector<WPARAM> drops;
    ASSERT_TRUE(server.RunUntil([&] { return !(drops = windows.TakeWParams(WM_DROPFILES)).empty(); }));
    EXPECT_EQ(DragQueryFile(HandleFromNumber<HDROP>(drops[0]), 0xFFFF, nullptr, 0), 2u);
}

TEST_F(RealWindow, SleepsWhileItWaitsForATimer) {
    SetTimer(demo, 1, 300, nullptr);
    const std::clock_t start = std::clock();
    for (MSG message; GetMessage(&message, nullptr, 0, 0) && message.message != WM_TIMER;)
        DispatchMessage(&message);
    EXPECT_LT(std::clock() - start, CLOCKS_PER_SEC / 10);
}

TEST(Backends, WithoutADisplayThatAnswersTheScreenStaysHeadless) {
    setenv("DISPLAY", ":4711", 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("TALDOR_SCREEN", "800x600", 1);
    unsetenv("TALDOR_DISPLAY");
    EXPECT_FALSE(Backend().HasUser());
    EXPECT_EQ(ScreenSurface().Bounds(), (RECT{0, 0, 800, 600}));
    unsetenv("TALDOR_SCREEN");
    unsetenv("DISPLAY");
}

} // namespace
