#pragma once

#include "uikit/zafCmdTarget.h"

class zafDocTarget;

// The first target of a return document: while the interview navigator runs on the document's return, the
// commands that would open forms, lists or options behind its back are disabled and do not run. Otherwise it
// lets them through to the targets that carry them, except "Meine Steuerdaten", which needs a kind of return
// that offers the navigator.
class zafNavAwareGate : public zafCmdTarget {
public:
    static constexpr char kName[] = "zafNavAwareGate";

    explicit zafNavAwareGate(zafDocTarget* document);

    static bool IsGated(UINT command);
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;

private:
    zafDocTarget* m_document;
};
