// Background recalculation as the message loop drives it.

#include "shell/shellconstants.h"
#include "shell/zafIdleRecalc.h"
#include "tests/calc/support/scriptedreturn.h"
#include "tests/platform/win/support/testwindow.h"
#include "tests/platform/win/support/user.h"
#include "tests/shell/support/testapp.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

zfsForm* FakeForm(int n) {
    static char forms[4];
    return reinterpret_cast<zfsForm*>(&forms[n]);
}

// A window of the notification list that logs what it hears.
class ListeningWnd : public CWnd {
public:
    ListeningWnd() { CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr); }
    ~ListeningWnd() override { DestroyWindow(); }

    std::vector<LPARAM> changed;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kMsgFormChanged)
            changed.push_back(lParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class IdleRecalc : public testing::Test {
protected:
    IdleRecalc() {
        app.scheduler = &scheduler;
        main.CreateEx(0, AfxRegisterWndClass(0), "Fiscalon", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr);
        app.m_pMainWnd = &main;
        app.AddNotifyWindow(&listener);
    }
    ~IdleRecalc() override {
        app.m_pMainWnd = nullptr;
        main.DestroyWindow();
    }

    // The message loop: idle calls with a rising count while they ask for more, messages in between; it goes quiet
    // when an idle call asks for no more and no message waits. Gives the number of idle calls.
    int RunIdle(int limit) {
        int calls = 0;
        for (LONG count = 0; calls < limit;) {
            bool handled = false;
            for (MSG message; PeekMessage(&message, nullptr, 0, 0, PM_REMOVE); handled = true) {
                if (message.message == kMsgRecalcDone)
                    ++recalcDone;
                DispatchMessage(&message);
            }
            if (handled)
                count = 0;
            ++calls;
            MSG waiting;
            if (!app.OnIdle(count++) && !PeekMessage(&waiting, nullptr, 0, 0, PM_NOREMOVE))
                break;
        }
        return calls;
    }

    User user;
    ScriptedScheduler scheduler;
    TestApp app;
    CWnd main;
    ListeningWnd listener;
    int recalcDone = 0;
};

TEST_F(IdleRecalc, AnnouncesEachFinishedFormAndThenTheEndWhileInputKeepsArriving) {
    scheduler.steps = {{}, {FakeForm(1)}, {}, {FakeForm(2)}};
    for (int i = 0; i < 12; ++i) {
        // A key between the steps: the loop handles it, and the work goes on at the next idle call.
        PostMessage(main.GetSafeHwnd(), WM_KEYDOWN, 'A', 0);
        RunIdle(2);
    }
    EXPECT_THAT(listener.changed,
                ElementsAre(reinterpret_cast<LPARAM>(FakeForm(1)), reinterpret_cast<LPARAM>(FakeForm(2)), 0));
    EXPECT_EQ(recalcDone, 1);
    EXPECT_EQ(scheduler.runs, 4);
    EXPECT_THAT(scheduler.noYield, testing::Each(false));
}

TEST_F(IdleRecalc, NothingPendingNeitherStepsNorPosts) {
    RunIdle(5);
    EXPECT_EQ(scheduler.runs, 0);
    EXPECT_EQ(recalcDone, 0);
    EXPECT_TRUE(listener.changed.empty());
}

TEST_F(IdleRecalc, WaitsWhileBusyAndGoesOnAfterwards) {
    scheduler.steps = {{}, {FakeForm(1)}};
    {
        const zafBusyBracket busy;
        RunIdle(5);
        EXPECT_EQ(scheduler.runs, 0);
    }
    RunIdle(5);
    EXPECT_EQ(scheduler.runs, 2);
    EXPECT_EQ(recalcDone, 1);
}

TEST_F(IdleRecalc, AFailingStepIsAnnouncedOnceAndTheLoopGoesQuiet) {
    // The second step fails, and what failed stays in the queue: no step may run again until the queue changes.
    scheduler.steps = {{}, {nullptr, kStatusNoObject, false}, {}};
    EXPECT_LT(RunIdle(50), 10);
    EXPECT_EQ(scheduler.runs, 2);
    EXPECT_EQ(recalcDone, 1);

    // New work wakes it again.
    scheduler.steps.insert(scheduler.steps.begin() + static_cast<ptrdiff_t>(scheduler.next) + 1, {FakeForm(3)});
    scheduler.steps[scheduler.next].done = true;
    scheduler.steps[scheduler.next].status = kStatusOk;
    RunIdle(10);
    EXPECT_EQ(scheduler.GetPendingCount(), 0u);
    EXPECT_EQ(recalcDone, 2);
}

TEST_F(IdleRecalc, AnInterruptedStepIsNoFailure) {
    // Each idle call tries again: the work stays queued and is finished once the input has been handled.
    scheduler.steps = {{nullptr, kStatusCancelled, false}, {}};
    RunIdle(3);
    EXPECT_EQ(scheduler.runs, 3);
    scheduler.steps[0] = {};
    RunIdle(10);
    EXPECT_EQ(scheduler.GetPendingCount(), 0u);
    EXPECT_THAT(listener.changed, ElementsAre(0));
}

TEST_F(IdleRecalc, TheBusyWindowRunsEverythingWithoutYielding) {
    struct Case {
        size_t pending;
        bool notice;
    };
    for (const Case& c : {Case{24, false}, Case{25, true}}) {
        scheduler.steps.assign(c.pending, {});
        scheduler.next = 0;
        scheduler.noYield.clear();
        zafRecalcJob job;
        ASSERT_FALSE(job.IsComplete());
        const DWORD start = GetTickCount();
        RunPendingRecalc(job.m_status, kBusyWindowThreshold, kIdsRecalculating, kBusyWindowMinimumTime, &job);
        EXPECT_TRUE(job.IsComplete()) << c.pending;
        EXPECT_EQ(job.m_status, kStatusOk);
        EXPECT_THAT(scheduler.noYield, testing::Each(true));
        // The notice stays at least half a second so that it does not flash; without it no time passes.
        EXPECT_EQ(GetTickCount() - start >= kBusyWindowMinimumTime, c.notice) << c.pending;
    }
}

TEST_F(IdleRecalc, TheBusyWindowStopsAtAFailureAndLeavesTheStatusToTheCaller) {
    scheduler.steps.assign(30, {});
    scheduler.steps[10] = {nullptr, kStatusNoObject, false};
    zafRecalcJob job;
    RunPendingRecalc(job.m_status, kBusyWindowThreshold, kIdsRecalculating, kBusyWindowMinimumTime, &job);
    EXPECT_EQ(job.m_status, kStatusNoObject);
    EXPECT_FALSE(job.IsComplete());
    zccStatus already = kStatusNoObject;
    EXPECT_FALSE(RunPendingRecalc(already, 0, kIdsRecalculating, 0, &job));
}

TEST(IdleRecalcOfAReturn, EachFormWhosePassEndsIsAnnouncedAndThenTheEnd) {
    const TestProgram program(R"(set TEST {}
        form MAIN main {
            field A integer
            field B integer = A + 1
        }
        form PART attachment {
            field X integer
            field Y integer = X + MAIN.B
        })");
    ScriptedReturn taxReturn(program);
    taxReturn.Enter("MAIN.A=1 PART[1].X=100");
    User user;
    TestApp app;
    app.scheduler = taxReturn.Environment().GetRecalcScheduler();
    ListeningWnd listener;
    app.AddNotifyWindow(&listener);
    // The user keeps typing: each key is handled between two steps.
    for (int i = 0; i < 40 && app.scheduler->GetPendingCount() > 0; ++i) {
        PostMessage(listener.GetSafeHwnd(), WM_KEYDOWN, 'A', 0);
        for (MSG message; PeekMessage(&message, nullptr, 0, 0, PM_REMOVE);)
            DispatchMessage(&message);
        app.OnIdle(0);
    }
    EXPECT_EQ(app.scheduler->GetPendingCount(), 0u);
    ASSERT_FALSE(listener.changed.empty());
    EXPECT_EQ(listener.changed.back(), 0);
    const auto announced = [&](zfsForm& form) {
        return std::ranges::count(listener.changed, reinterpret_cast<LPARAM>(&form));
    };
    EXPECT_GE(announced(taxReturn.Form("MAIN")), 1);
    EXPECT_GE(announced(taxReturn.Form("PART[1]")), 1);
    EXPECT_EQ(taxReturn.Read("PART[1].Y"), "102");
}

} // namespace
