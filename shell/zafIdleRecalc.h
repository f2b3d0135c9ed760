#pragma once

// The driving side of background recalculation. The application's idle handler runs one step of the recalculation
// manager per idle call, so that typing is never held up by more than one step; the busy window finishes all that
// is pending in one go before work that needs complete results (saving, printing). A step that completes a form's
// pass announces it to the notification windows with kMsgFormChanged, and the step that empties the queue with
// lParam 0; kMsgRecalcDone goes to the main frame when a background run ends.
//
// A step that fails is reported by the engine, which drops what failed. The driver then posts kMsgRecalcDone once
// and stays quiet until the pending work changes, so a failure never turns into a busy loop.

#include "foundation/status.h"
#include "platform/mfc/cmdtarget.h"

#include <functional>

class zfsCalcServices;

// Work that an operation waits for.
class zafIdleJob : public CCmdTarget {
public:
    virtual BOOL IsComplete() = 0;
};

// Made on the stack by whoever needs the return calculated through: its status word goes to RunPendingRecalc.
class zafRecalcJob : public zafIdleJob {
public:
    BOOL IsComplete() override;

    zccStatus m_status = kStatusOk;
};

// One step; TRUE while work remains and the status is 0. The step-end handler runs after it.
BOOL RecalcIdleStep(zccStatus& status, BOOL noYield);

// Runs all pending work: below `threshold` items without a window, else in the busy window, which stays at least
// `minimumTime` ms. A status already set does nothing.
BOOL RunPendingRecalc(zccStatus& status, uint16_t threshold, UINT textId, uint32_t minimumTime, zafIdleJob* job);

// The usual threshold, text and time of the callers of the busy window.
inline constexpr uint16_t kBusyWindowThreshold = 25;
inline constexpr uint32_t kBusyWindowMinimumTime = 500;

// The recalculation manager of the application, or null.
zfsCalcServices* GetRecalcServices();

// What must wait until a step is over, such as the dialogs that the messages of a step ask for: run after every
// step, outside the recalculation manager. An empty function removes it.
void SetRecalcStepEndHandler(std::function<void()> handler);
