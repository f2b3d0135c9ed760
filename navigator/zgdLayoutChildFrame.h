#pragma once

// The MDI child of a window with a layout of its own: it cannot be closed from its system menu, and while it exists
// the main frame arranges it as its one fixed child.

#include "shell/zafChildFrames.h"

class zgdLayoutChildFrame : public zafFixedMDIChildFrame {
public:
    using zafFixedMDIChildFrame::zafFixedMDIChildFrame;

protected:
    int OnCreate(CREATESTRUCT* creation);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()
};
