/*
 * Checks the shared drawing resources and the program palette under the colour classes a screen
 * can have: sixteen colours, a 256-colour palette and true colour. The resources are cached:
 * Refresh builds them from the current screen and system colours, and they last until the final
 * lock is released. The palette tests run once per colour class, draw into a window and compare
 * the pixels on the screen, or compare the palette with the system's own.
 */
#include "platform/kernel/module.h"
#include "platform/win/win.h"
#include "tests/platform/win/support/testwindow.h"
#include "tests/platform/win/support/user.h"
#include "tests/uikit/testpictures.h"
#include "uikit/uikitconstants.h"
#include "uikit/zafAppPalette.h"
#include "uikit/zafDib.h"
#include "uikit/zafDrawingResources.h"
#include "uikit/zafPalette.h"
#include "uikit/zafPaletteSelector.h"

#include <gmock/gmock.h>

namespace {

// Without a brush handle GetObject returns 0 and the result is CLR_INVALID, which cannot be
// mistaken for a colour made with RGB.
COLORREF BrushColor(const CBrush& brush) {
    LOGBRUSH description{};
    return brush.GetObject(sizeof description, &description) ? description.lbColor : CLR_INVALID;
}

TEST(DrawingResources, TheColourClassFollowsTheScreen) {
    const std::pair<DisplayColors, uint16_t> cases[] = {{DisplayColors::Sixteen, zafDrawingResources::kSixteen},
                                                        {DisplayColors::Palette256, zafDrawingResources::kPalette},
                                                        {DisplayColors::TrueColor, zafDrawingResources::kMore}};
    const zafDrawingResourceLock lock;
    for (const auto& [colors, expected] : cases) {
        SetDisplayColors(colors);
        // The class is taken from the screen at Refresh, so it has to follow each change of the
        // display.
        zafDrawingResources::Refresh();
        EXPECT_EQ(zafDrawingResources::GetColorClass(), expected);
        EXPECT_GT(zafDrawingResources::PixelsPerInch().cy, 0);
    }
}

TEST(DrawingResources, BrushesFollowTheSystemColoursAtRefreshAndGoWithTheLastLock) {
    {
        const zafDrawingResourceLock lock;
        zafDrawingResources::Refresh();
        EXPECT_EQ(BrushColor(zafDrawingResources::ButtonFaceBrush()), GetSysColor(COLOR_BTNFACE));
        const int index = COLOR_BTNFACE;
        const COLORREF rose = RGB(250, 200, 210);
        // The system colour changes at once, but the cached brush keeps the old one until the next
        // Refresh.
        SetSysColors(1, &index, &rose);
        EXPECT_NE(BrushColor(zafDrawingResources::ButtonFaceBrush()), rose);
        zafDrawingResources::Refresh();
        EXPECT_EQ(BrushColor(zafDrawingResources::ButtonFaceBrush()), rose);
        EXPECT_EQ(zafDrawingResources::Color(COLOR_BTNFACE), rose);
        { const zafDrawingResourceLock second; }
        // The inner lock has come and gone, yet the resources remain because the outer lock is
        // still held; only the last release frees them.
        EXPECT_NE(zafDrawingResources::ButtonFaceBrush().GetSafeHandle(), nullptr);
        EXPECT_NE(zafDrawingResources::WindowTextPen().GetSafeHandle(), nullptr);
    }
    EXPECT_EQ(zafDrawingResources::ButtonFaceBrush().GetSafeHandle(), nullptr);
    EXPECT_EQ(zafDrawingResources::WindowTextPen().GetSafeHandle(), nullptr);
    // A new lock alone makes nothing.
    const zafDrawingResourceLock again;
    EXPECT_EQ(zafDrawingResources::WindowBrush().GetSafeHandle(), nullptr);
}

TEST(DrawingResources, TheScreenHelpersAnswerForThisSystem) {
    EXPECT_EQ(GetWindowsPlatform(), 4);
    RECT area{};
    GetScreenWorkArea(area);
    const CSize screen = GetScreenSize();
    // The work area equals the whole screen, which holds only while no taskbar or the like
    // reserves an edge.
    EXPECT_EQ(area, (RECT{0, 0, screen.cx, screen.cy}));
    EXPECT_EQ(GetBorderSize(), CSize(GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CYBORDER)));
    EXPECT_GT(GetCaptionHeight(), 0);
}

// The program palette, realised into a window on the screen, under each colour class the screen can claim.
class ScreenPalette : public testing::TestWithParam<DisplayColors> {
protected:
    // Set before the test body runs, so that its windows, bitmaps and palettes are made under the
    // class being tested.
    ScreenPalette() { SetDisplayColors(GetParam()); }

    TestWindows windows;
};

TEST_P(ScreenPalette, PicturesMappedOntoTheProgramPaletteShowTheirColours) {
    const TestPicture picture = TestPicture::Pattern(8);
    ResourceLibrary library;
    library.Add(RT_BITMAP, MAKEINTRESOURCE(1), picture.Packed());
    SetProgramResources(std::move(library));
    zccStatus status = kStatusOk;
    // The picture is loaded twice: first with its own colours, from which the palette is built,
    // then mapped onto that palette. Only the mapped one is drawn.
    zafDib source(status, 1, nullptr, nullptr);
    zafPalette palette(status, source);
    ASSERT_EQ(status, kStatusOk);
    zafSetAppPalette(&palette);
    zafDib mapped(status, 1, &palette, nullptr);
    ASSERT_EQ(status, kStatusOk);

    HWND window = windows.Create(WS_POPUP | WS_VISIBLE, {50, 60, 150, 160});
    const bool palettes = GetParam() == DisplayColors::Palette256;
    // Only a 256-colour screen has a palette to realise, so the first call reports a change there
    // and nowhere else.
    EXPECT_EQ(zafRealizeAppPalette(CWnd::FromHandle(window), TRUE), palettes);
    // Once realised, it changes nothing more.
    EXPECT_FALSE(zafRealizeAppPalette(CWnd::FromHandle(window), TRUE));

    CDC dc;
    dc.Attach(::GetDC(window));
    {
        // The inner scope ends the selector before the DC is detached and released, so its
        // destructor still finds a usable DC.
        const zafPaletteSelector selection(&dc, nullptr);
        EXPECT_EQ(mapped.DrawAt(&dc, 10, 20), kStatusOk);
    }
    ::ReleaseDC(window, dc.Detach());
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            ASSERT_EQ(ScreenPixel({50 + 10 + x, 60 + 20 + y}), picture.ColorAt(x, y)) << x << ", " << y;
    // The palette is a local object, so the program must stop referring to it before the test
    // returns.
    zafSetAppPalette(nullptr);
}

TEST_P(ScreenPalette, OnAPaletteScreenThePaletteBecomesTheSystemPalette) {
    zafDib colors(1, 1, 64);
    auto* table = const_cast<RGBQUAD*>(colors.Colors());
    // RGBQUAD lists blue, green, red. Entry 10, for example, has blue 40, green 7 and red 215, so
    // neighbouring entries differ in two channels.
    for (int i = 0; i < 64; ++i)
        table[i] = {static_cast<BYTE>(i * 4), 7, static_cast<BYTE>(255 - i * 4), 0};
    zccStatus status = kStatusOk;
    zafPalette palette(status, colors);
    ASSERT_EQ(status, kStatusOk);
    HWND window = windows.Create(WS_POPUP | WS_VISIBLE, {0, 0, 50, 50});
    CDC dc;
    dc.Attach(::GetDC(window));
    EXPECT_EQ(palette.TakeOverSystemPalette(&dc), kStatusOk);
    PALETTEENTRY system[256];
    const UINT systemCount = ::GetSystemPaletteEntries(dc.GetSafeHdc(), 0, 256, system);
    ::ReleaseDC(window, dc.Detach());
    // Without a palette screen the call still succeeds but leaves the 64 entries as they were.
    if (GetParam() != DisplayColors::Palette256) {
        EXPECT_EQ(palette.EntryCount(), 64u);
        return;
    }
    ASSERT_EQ(palette.EntryCount(), systemCount);
    PALETTEENTRY own[256];
    palette.GetPaletteEntries(0, systemCount, own);
    for (UINT i = 0; i < systemCount; ++i) {
        EXPECT_EQ(own[i].peRed, system[i].peRed) << i;
        EXPECT_EQ(own[i].peBlue, system[i].peBlue) << i;
    }
    // The entries at both ends are the system's static colours and carry no flag, whereas entry
    // 100 between them is marked so that it is not merged with a matching colour.
    EXPECT_EQ(own[0].peFlags, 0);
    EXPECT_EQ(own[100].peFlags, PC_NOCOLLAPSE);
    EXPECT_EQ(own[systemCount - 1].peFlags, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryColourClass, ScreenPalette,
                         testing::Values(DisplayColors::Sixteen, DisplayColors::Palette256, DisplayColors::TrueColor));

} // namespace
