#pragma once

// Targets whose commands stay unavailable while the interview navigator runs on the current return: each is
// registered in place of the target it derives from, under that target's name, and behaves as it does except that,
// while the navigator is offered and runs, the updates of its listed commands disable them. A listed command that
// still arrives then, from a key or another window, is taken and does nothing.

#include "platform/mfc/cmdtarget.h"
#include "shell/zafNavigatorState.h"

template <typename Base, UINT... Commands>
class zafNavAware : public Base {
public:
    using Base::Base;

    static bool IsListed(UINT command) { return ((command == Commands) || ...); }

    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override {
        // Read anew each time, so that the menus follow the navigator as soon as it starts or stops.
        if (IsListed(id) && (code == CN_COMMAND || code == CN_UPDATE_COMMAND_UI) && IsNavigatorBlocking(nullptr)) {
            if (code == CN_UPDATE_COMMAND_UI)
                static_cast<CCmdUI*>(extra)->Enable(FALSE);
            return TRUE;
        }
        return Base::OnCmdMsg(id, code, extra, info);
    }
};
