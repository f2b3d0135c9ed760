/*
 * Drives the recalculation manager in single steps, for idle time and for work that needs complete
 * results. A step runs the manager once, calls the step-end handler and then broadcasts what
 * changed. RunPendingRecalc repeats such steps until the queue is empty or a step fails, without a
 * window for little work and behind a progress window otherwise. Callers must read the status
 * word, since FALSE stands for a finished queue as well as for a failure.
 */
#include "shell/zafIdleRecalc.h"

#include "platform/kernel/clock.h"
#include "returndata/zfsCalcServices.h"
#include "shell/shellconstants.h"
#include "shell/zafAppBase.h"
#include "shell/zafProgressNotice.h"

#include <algorithm>

namespace {

constexpr UINT kNoticeOptions = 13; // text from a string id, a bar and an icon
constexpr uint16_t kRangeSlack = 3;
constexpr uint32_t kFramesPerIcon = 15;
constexpr uint16_t kFullBar = 100;
constexpr DWORD kWaitSlice = 50;

// Steps through the six pictures of the busy window.
class BusyAnimation {
public:
    explicit BusyAnimation(zafProgressNotice& notice) : m_notice(notice) { m_notice.SetIcon(m_icon); }
    void Advance() {
        m_icon = m_icon == kIdLastBusyIcon ? kIdFirstBusyIcon : m_icon + 1;
        m_notice.SetIcon(m_icon);
    }

private:
    zafProgressNotice& m_notice;
    UINT m_icon = kIdFirstBusyIcon;
};

std::function<void()> s_stepEndHandler;

uint32_t PendingCount() {
    const zfsCalcServices* manager = GetRecalcServices();
    return manager ? manager->GetPendingCount() : 0;
}

} // namespace

zfsCalcServices* GetRecalcServices() {
    zafAppBase* app = GetAppBase();
    return app ? app->GetRecalcScheduler() : nullptr;
}

BOOL zafRecalcJob::IsComplete() {
    return PendingCount() == 0;
}

BOOL RecalcIdleStep(zccStatus& status, BOOL noYield) {
    zfsCalcServices* manager = GetRecalcServices();
    if (status != kStatusOk || !manager)
        return FALSE;
    zfsForm* changedForm = nullptr;
    status = manager->Run(changedForm, false, noYield != FALSE);
    // Runs after a failed step too, and before the broadcasts below.
    if (s_stepEndHandler)
        s_stepEndHandler();
    // Not null here, because the manager was obtained through it.
    zafAppBase* app = GetAppBase();
    if (changedForm)
        app->BroadcastToNotifyWindows(kMsgFormChanged, 0, reinterpret_cast<LPARAM>(changedForm), FALSE);
    if (manager->GetPendingCount() == 0) {
        app->BroadcastToNotifyWindows(kMsgFormChanged, 0, 0, FALSE);
        return FALSE;
    }
    return status == kStatusOk;
}

void SetRecalcStepEndHandler(std::function<void()> handler) {
    s_stepEndHandler = std::move(handler);
}

BOOL RunPendingRecalc(zccStatus& status, uint16_t threshold, UINT textId, uint32_t minimumTime, zafIdleJob*) {
    if (status != kStatusOk)
        return FALSE;
    if (CWnd* main = AfxGetMainWnd())
        main->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);

    const uint32_t pending = PendingCount();
    if (std::min<uint32_t>(pending, UINT16_MAX) < threshold) {
        BOOL again = TRUE;
        while (again && status == kStatusOk)
            again = RecalcIdleStep(status, TRUE);
        // FALSE in either case: the queue is empty or the step failed.
        return again;
    }

    zafProgressNotice notice(static_cast<uint16_t>(textId), kNoticeOptions, 0, kIdFirstBusyIcon);
    BusyAnimation animation(notice);
    const DWORD start = GetTickCount();
    const DWORD deadline = start + minimumTime;
    uint32_t step = 0;
    uint32_t total = pending;
    uint32_t last = pending - 1;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF blocks = GetSysColor(COLOR_ACTIVECAPTION);
    notice.SetRange(static_cast<uint16_t>(total + kRangeSlack), face, blocks);

    for (BOOL again = RecalcIdleStep(status, TRUE); again && status == kStatusOk;
         again = RecalcIdleStep(status, TRUE)) {
        const uint32_t now = PendingCount();
        // A step may add work, and the range has to grow with it. With 30 pending at the start,
        // total is 30 and last is 29; if 35 are pending after the first step, total grows by 6 to
        // 36 and the range to 39.
        if (now > last) {
            total += now - last;
            notice.SetRange(static_cast<uint16_t>(std::max(total + kRangeSlack, step)), face, blocks);
        }
        if (step % kFramesPerIcon == 0)
            animation.Advance();
        notice.SetPos(static_cast<uint16_t>(step));
        last = now;
        ++step;
    }
    // The signed difference stays right when the tick counter wraps. With start 1000 and a minimum
    // of 500 the deadline is 1500; work done at 1200 leaves 300 ms, in which the bar, now with
    // range 503, moves from 200 towards 500.
    if (static_cast<int32_t>(deadline - GetTickCount()) > 0) {
        notice.SetRange(static_cast<uint16_t>(deadline - start + kRangeSlack), face, blocks);
        for (DWORD now = GetTickCount(); static_cast<int32_t>(deadline - now) > 0; now = GetTickCount()) {
            if (step++ % kFramesPerIcon == 0)
                animation.Advance();
            notice.SetPos(static_cast<uint16_t>(now - start));
            WaitTicks(std::min<DWORD>(deadline - now, kWaitSlice));
        }
    }
    animation.Advance();
    notice.SetRange(kFullBar, face, blocks);
    notice.SetPos(kFullBar);
    return FALSE;
}
