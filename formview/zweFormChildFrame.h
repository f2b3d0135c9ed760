#pragma once

// The MDI child frame of a form window. At most kMaxFormFrames of them exist: opening one more first closes the
// form window of the active return whose frame lies lowest in the z-order. New frames cascade from the top of the
// MDI client, and all form frames share one maximised state, so that a new one opens maximised while the others are.

#include "shell/zafChildFrames.h"

class zweFormChildFrame : public zafMDIChildFrame {
public:
    static constexpr int kMaxFormFrames = 25;

    explicit zweFormChildFrame(zafTargetWnd* hosted);
    ~zweFormChildFrame() override;

    BOOL ShowWindow(int command) const override;

    static int GetFrameCount() { return s_frameCount; }
    static bool IsMaximizedShared() { return s_maximized != 0; }
    static void SetFormFramesMaximized(bool on) { s_maximized = on; }

protected:
    int OnCreate(CREATESTRUCT* creation);
    void OnSysCommand(UINT command, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // Closes the form window of the active return whose frame is lowest in z-order; FALSE when there is none.
    static bool CloseOldestFormWindow(HWND client);

    static int s_frameCount;
    static uint16_t s_maximized;
};
