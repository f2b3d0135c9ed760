// Form windows in MDI child frames of the main window: at most 25; the 26th closes the lowest in z-order first.

#include "formview/zweFormChildFrame.h"
#include "formview/zweFormEditorWnd.h"
#include "shell/shellconstants.h"
#include "shell/zafDocTarget.h"
#include "shell/zafMainFrame.h"
#include "tests/formview/entryreturn.h"
#include "tests/platform/win/support/user.h"
#include "tests/shell/support/testapp.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The main window is shown before a test opens its first form window, so the frames are made
// inside a visible main window.
class FormFrames : public testing::Test {
protected:
    FormFrames() {
        main = dynamic_cast<zafAppMainFrame*>(app.CreateMainFrame());
        app.m_pMainWnd = main;
        // The qualified name calls the base class's version itself, without going through an
        // override.
        app.zafAppBase::ShowMainWindow();
        app.SetActiveDocument(&document);
        user.Settle();
    }
    // The form windows go while the document and the main window still exist; document and data
    // are members and end only after this body.
    ~FormFrames() override {
        document.DestroyAllWindows();
        app.SetActiveDocument(nullptr);
        main->DestroyWindow();
        user.Settle();
    }

    // The window comes from new and no test deletes it; it goes when the document destroys its
    // windows or when a further frame pushes it out. The check is an EXPECT because an ASSERT
    // cannot stand in a function that returns a value.
    zweFormEditorWnd* OpenWindow() {
        auto* window = new zweFormEditorWnd(&document, &data.form);
        EXPECT_EQ(document.AttachWindowFrame(window, kHostMdiChild, nullptr), kStatusOk);
        user.Settle();
        return window;
    }
    // Compares addresses and never looks into the window, so it may be asked about one that has
    // been closed.
    bool IsOpen(zafTargetWnd* window) const {
        const auto& windows = document.GetWindowList();
        for (size_t i = 0; i < windows.Count(); ++i)
            if (windows.At(i) == window)
                return true;
        return false;
    }

    User user;
    TestApp app;
    zafAppMainFrame* main = nullptr;
    EntryReturn data;
    zafDocTarget document{"ztfDocument", "RETURN.STE"};
};

// The program opens the first return before it shows its main window.
class FormFramesAtStart : public testing::Test {
protected:
    FormFramesAtStart() {
        main = dynamic_cast<zafAppMainFrame*>(app.CreateMainFrame());
        app.m_pMainWnd = main;
        app.SetActiveDocument(&document);
    }
    ~FormFramesAtStart() override {
        document.DestroyAllWindows();
        app.SetActiveDocument(nullptr);
        main->DestroyWindow();
        user.Settle();
    }

    User user;
    TestApp app;
    zafAppMainFrame* main = nullptr;
    EntryReturn data;
    zafDocTarget document{"ztfDocument", "RETURN.STE"};
};

TEST_F(FormFrames, TheTwentySixthWindowClosesTheOldestFirst) {
    std::vector<zweFormEditorWnd*> windows;
    for (int i = 0; i < zweFormChildFrame::kMaxFormFrames; ++i)
        windows.push_back(OpenWindow());
    EXPECT_EQ(zweFormChildFrame::GetFrameCount(), 25);
    // The first frame is now lowest among the children of the MDI client.
    zweFormEditorWnd* newest = OpenWindow();
    EXPECT_EQ(zweFormChildFrame::GetFrameCount(), 25);
    EXPECT_TRUE(IsOpen(newest));
    EXPECT_FALSE(IsOpen(windows.front())) << "the oldest window was closed";
    // Of the first 25 windows all but the oldest remain, which is 24, and the newest makes 25
    // again.
    EXPECT_EQ(std::count_if(windows.begin() + 1, windows.end(), [&](auto* window) { return IsOpen(window); }), 24);
}

TEST_F(FormFrames, FramesCascadeFromTheTopOfTheClientArea) {
    zweFormEditorWnd* first = OpenWindow();
    zweFormEditorWnd* second = OpenWindow();
    RECT one{};
    RECT two{};
    ::GetWindowRect(first->GetHost()->GetSafeHwnd(), &one);
    ::GetWindowRect(second->GetHost()->GetSafeHwnd(), &two);
    // The second frame starts one caption and one frame height lower: with a caption of 19 and a
    // frame of 4 pixels, 23 below the first.
    EXPECT_EQ(two.top - one.top, ::GetSystemMetrics(SM_CYCAPTION) + ::GetSystemMetrics(SM_CYFRAME));
    EXPECT_LE(one.right - one.left, 640);
}

TEST_F(FormFramesAtStart, TheFirstFrameFitsTheClientAreaThatTheBarsLeave) {
    auto* window = new zweFormEditorWnd(&document, &data.form);
    ASSERT_EQ(document.AttachWindowFrame(window, kHostMdiChild, nullptr), kStatusOk);
    app.zafAppBase::ShowMainWindow();
    user.Settle();
    const HWND frame = window->GetHost()->GetSafeHwnd();
    const HWND client = ::GetParent(frame);
    RECT inside{};
    ::GetClientRect(client, &inside);
    ::MapWindowPoints(client, nullptr, reinterpret_cast<POINT*>(&inside), 2);
    // This rectangle is in screen coordinates, which is why the client's was mapped to the screen
    // first, as its two corner points.
    const RECT outer = ::GetWindowRect(frame);
    RECT common{};
    ::IntersectRect(&common, &inside, &outer);
    // The intersection equals the frame only when the frame lies wholly inside: a right edge at
    // 640 in a client area ending at 600 would be cut to 600.
    EXPECT_TRUE(::EqualRect(&common, &outer)) << "the frame reaches " << outer.right << ", " << outer.bottom
                                              << " beyond " << inside.right << ", " << inside.bottom;
    EXPECT_FALSE(GetWindowStyle(client) & (WS_HSCROLL | WS_VSCROLL)) << "no scroll bars in the client area";
    KeepScreenshot("form-frame-at-start");
}

} // namespace
