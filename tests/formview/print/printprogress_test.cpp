// The progress dialog of a print run, which the print job shows while the pages spool.

#include "formview/print/zflPrintProgressDlg.h"
#include "platform/mfc/winapp.h"
#include "tests/formdefs/support/testproduct.h"
#include "tests/platform/win/support/testwindow.h"

#include <gtest/gtest.h>

namespace {

// The template of form printing and the one of the other print jobs.
constexpr uint16_t kTemplates[] = {10005, 8005};

TEST(PrintProgress, TheDialogStandsOverTheWindowThatPrintsAndOnTheScreen) {
    CWinApp app{"Taldor97"};
    TestProgram program;
    program.InstallShipped();
    TestWindows windows;
    const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    // A main window in the middle of the screen, and one in its top left corner, where centring over it would put
    // the dialog partly off the screen.
    for (const RECT frame : {RECT{190, 7, 835, 760}, RECT{0, 0, 120, 90}}) {
        const HWND main = windows.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, frame);
        for (const uint16_t id : kTemplates) {
            zflPrintProgressDlg dialog(id, 0, 0, CWnd::FromHandle(main));
            ASSERT_TRUE(dialog.CreateModeless()) << id;
            RECT placed{};
            GetWindowRect(dialog.GetSafeHwnd(), &placed);
            EXPECT_GE(placed.left, screen.left) << id;
            EXPECT_GE(placed.top, screen.top) << id;
            EXPECT_LE(placed.right, screen.right) << id;
            EXPECT_LE(placed.bottom, screen.bottom) << id;
            if (frame.left > 0) {
                EXPECT_NEAR((placed.left + placed.right) / 2, (frame.left + frame.right) / 2, 1) << id;
                EXPECT_NEAR((placed.top + placed.bottom) / 2, (frame.top + frame.bottom) / 2, 1) << id;
            }
            dialog.DestroyWindow();
        }
        DestroyWindow(main);
    }
}

} // namespace
