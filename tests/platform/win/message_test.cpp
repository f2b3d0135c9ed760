#include "platform/display/screen.h"
#include "tests/platform/win/windowtest.h"

#include <gtest/gtest-spi.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Messages : public WindowTest {
protected:
    Messages() {
        user.Settle();
        windows.ClearLog();
    }

    static std::vector<UINT> Drain(HWND only = nullptr, UINT first = 0, UINT last = 0) {
        std::vector<UINT> messages;
        for (MSG message; PeekMessage(&message, only, first, last, PM_REMOVE); DispatchMessage(&message))
            messages.push_back(message.message);
        return messages;
    }

    const HWND frame = windows.Create(kFrame, kPlace);
};

TEST_F(Messages, ComeAsPostedQuitInputPaintTimer) {
    SetTimer(frame, 1, 10, nullptr);
    WaitTicks(10);
    InvalidateRect(frame, nullptr, FALSE);
    InjectInput({.kind = InputEvent::Kind::KeyDown, .key = VK_F2});
    PostQuitMessage(3);
    PostMessage(frame, WM_USER);
    PostMessage(nullptr, WM_USER + 1);
    EXPECT_THAT(Drain(), ElementsAre(WM_USER, WM_USER + 1, WM_QUIT, WM_KEYDOWN, WM_PAINT, WM_TIMER));
}

TEST_F(Messages, AFilterTakesItsOwnAndLeavesTheRestInOrder) {
    const HWND other = windows.Create(WS_POPUP, kPlace);
    InjectInput({.kind = InputEvent::Kind::MouseMove, .point = CenterOf(frame)});
    InjectInput({.kind = InputEvent::Kind::KeyDown, .key = 'A'});
    PostMessage(frame, WM_USER);
    PostMessage(other, WM_USER + 1);
    PostQuitMessage(0);

    MSG message;
    ASSERT_TRUE(PeekMessage(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE | PM_NOYIELD));
    EXPECT_EQ(message.pt, CenterOf(frame));
    EXPECT_EQ(message.time, GetTickCount());
    EXPECT_GE(GetKeyState('A'), 0);
    EXPECT_LT(GetAsyncKeyState('A'), 0);
    EXPECT_THAT(Drain(nullptr, WM_KEYFIRST, WM_KEYLAST), ElementsAre(WM_KEYDOWN));
    EXPECT_LT(GetKeyState('A'), 0);
    EXPECT_THAT(Drain(other), ElementsAre(WM_USER + 1));
    EXPECT_THAT(Drain(), ElementsAre(WM_USER, WM_QUIT, WM_MOUSEMOVE));
}

TEST_F(Messages, TimersKeepTheirBeatAcrossTheWrapOfTheClock) {
    FreezeTickCount(UINT32_MAX - 300);
    SetTimer(frame, 1, 250, nullptr);
    SetTimer(frame, 2, 400, nullptr);
    user.Wait(1000);
    EXPECT_THAT(windows.TakeWParams(WM_TIMER), ElementsAre(1, 2, 1, 1, 2, 1));

    EXPECT_TRUE(KillTimer(frame, 2));
    EXPECT_FALSE(KillTimer(frame, 2));
    WaitTicks(1100);
    user.Settle();
    EXPECT_THAT(windows.TakeWParams(WM_TIMER), ElementsAre(1)) << "missed periods give one message";
    EXPECT_EQ(TimeToNextTimer(), 150u);
}

TEST_F(Messages, GetMessageMovesTheFrozenClockOnToATimerAndItsProcedure) {
    const DWORD start = GetTickCount();
    SetTimer(nullptr, 0, 60000, [](HWND, UINT, UINT id, DWORD) {
        KillTimer(nullptr, id);
        PostQuitMessage(7);
    });
    MSG message;
    while (GetMessage(&message, nullptr, 0, 0))
        DispatchMessage(&message);
    EXPECT_EQ(message.wParam, 7u);
    EXPECT_EQ(GetTickCount() - start, 60000u);
}

TEST_F(Messages, APostedTimerMessageCannotNameCodeToRun) {
    static bool called = false;
    const TIMERPROC stranger = [](HWND, UINT, UINT, DWORD) { called = true; };
    PostMessage(frame, WM_TIMER, 1, reinterpret_cast<LPARAM>(stranger));
    user.Settle();
    EXPECT_FALSE(called);
}

TEST_F(Messages, AWaitThatNothingCanEndFailsTheTestInsteadOfHanging) {
    CreateCaret(frame, nullptr, 1, 10);
    ShowCaret(frame);
    const auto runLoop = [] {
        for (MSG message; GetMessage(&message, nullptr, 0, 0);)
            DispatchMessage(&message);
    };
    EXPECT_NONFATAL_FAILURE(runLoop(), "no step left");
    SetTimer(frame, 1, 1000, nullptr);
    EXPECT_NONFATAL_FAILURE(runLoop(), "no step left");
}

TEST_F(Messages, ALoopThatSpinsOnPeekMessageSeesTimePass) {
    const DWORD start = GetTickCount();
    int rounds = 0;
    for (MSG message; GetTickCount() - start < GetDoubleClickTime() && rounds < 10000; ++rounds)
        PeekMessage(&message, nullptr, 0, 0, PM_REMOVE);
    EXPECT_LT(rounds, 10000);
}

TEST_F(Messages, AModalLoopAnnouncesEachIdleMomentAndAsksTheFilters) {
    static std::vector<std::string> calls;
    calls.clear();
    SetWindowsHookEx(WH_MSGFILTER, [](int code, WPARAM, LPARAM lParam) -> LRESULT {
        calls.push_back("early");
        return code == MSGF_DIALOGBOX && reinterpret_cast<MSG*>(lParam)->message == WM_USER;
    });
    const HHOOK late = SetWindowsHookEx(WH_MSGFILTER, [](int code, WPARAM wParam, LPARAM lParam) {
        calls.push_back("late");
        return CallNextHookEx(nullptr, code, wParam, lParam);
    });
    user.Then([&] { PostMessage(frame, WM_USER); });
    user.Then([&] {
        UnhookWindowsHookEx(late);
        PostMessage(frame, WM_USER + 1);
    });
    user.Then([] { PostQuitMessage(5); });

    for (MSG message; GetModalMessage(&message, MSGF_DIALOGBOX, frame, frame, [] { return false; });)
        DispatchMessage(&message);
    EXPECT_THAT(calls, ElementsAre("late", "early", "early"));
    EXPECT_EQ(windows.TakeOrder({WM_ENTERIDLE, WM_USER, WM_USER + 1}),
              (Order{{frame, WM_ENTERIDLE}, {frame, WM_ENTERIDLE}, {frame, WM_USER + 1}, {frame, WM_ENTERIDLE}}));
    EXPECT_THAT(Drain(), ElementsAre(WM_QUIT));
}

TEST_F(Messages, ACreationHookSeesTheWindowBeforeItsFirstMessage) {
    static std::vector<UINT> seen;
    seen.clear();
    SetWindowsHookEx(WH_CBT, [](int, WPARAM window, LPARAM) -> LRESULT {
        SubclassWindow(HandleFromNumber<HWND>(window), [](HWND self, UINT message, WPARAM wParam, LPARAM lParam) {
            seen.push_back(message);
            return DefWindowProc(self, message, wParam, lParam);
        });
        return 0;
    });
    windows.Create(WS_OVERLAPPED, kPlace);
    EXPECT_THAT(seen, ElementsAre(WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE));
    EXPECT_THAT(windows.Take({WM_GETMINMAXINFO}), IsEmpty());
}

TEST_F(Messages, AnEventSourceIsServedWhileItLives) {
    int pending = 2;
    {
        const EventSource source([&] { return pending > 0 && PostMessage(frame, WM_USER, pending--); });
        user.Settle();
    }
    pending = 9;
    user.Settle();
    EXPECT_THAT(windows.TakeWParams(WM_USER), ElementsAre(2, 1));
}

} // namespace
