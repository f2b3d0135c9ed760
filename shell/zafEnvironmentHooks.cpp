/*
 * Lets the engine talk to the user through plain functions bundled into one hooks record. A
 * message kind is turned into button and icon flags, the box runs task-modal while background
 * recalculation is held, and the button pressed is turned back into an answer code. The input
 * question only peeks at the message queue.
 */
#include "shell/zafEnvironmentHooks.h"

#include "platform/win/message.h"
#include "platform/win/system.h"
#include "shell/zafDocumentApp.h"
#include "uikit/zafMessageBox.h"

namespace {

struct MessageRange {
    UINT first;
    UINT last;
};

// Keyboard, then the mouse moving or the left button, then the same over a window's frame.
constexpr MessageRange kInputRanges[] = {
    {WM_KEYFIRST, WM_KEYLAST}, {WM_MOUSEMOVE, WM_LBUTTONDOWN}, {WM_NCMOUSEMOVE, WM_NCLBUTTONDOWN}};

UINT StyleForKind(uint16_t kind) {
    switch (kind) {
    case zfdMessageKind::kNote:
    case zfdMessageKind::kWarning:
        return MB_ICONINFORMATION | MB_OK;
    case zfdMessageKind::kConfirm:
    case zfdMessageKind::kConfirmError:
        return MB_ICONQUESTION | MB_OKCANCEL;
    case zfdMessageKind::kYesNo:
        return MB_ICONQUESTION | MB_YESNO;
    case zfdMessageKind::kYesNoCancel:
        return MB_ICONSTOP | MB_YESNOCANCEL;
    default:
        return MB_OK;
    }
}

int16_t AnswerFor(int result) {
    switch (result) {
    case IDOK:
    case IDYES:
        return zfdAnswer::kYes;
    case IDNO:
        return zfdAnswer::kNo;
    case IDCANCEL:
        return zfdAnswer::kCancel;
    default:
        return -2;
    }
}

} // namespace

int16_t EnvironmentMessageHook(zccStatus& status, const zccString& text, const zccString&, uint16_t kind,
                               int16_t defaultAnswer) {
    // A failure already in status opens no box, and the caller gets defaultAnswer back unchanged.
    if (status != kStatusOk)
        return defaultAnswer;
    // Lives until the box is answered, so the busy counter stays raised during the whole modal
    // loop.
    const zafBusyBracket busy;
    zafMessageBox box(text, static_cast<uint16_t>(StyleForKind(kind) | MB_TASKMODAL));
    return AnswerFor(box.DoModal(AfxGetMainWnd()));
}

void EnvironmentBeepHook() {
    MessageBeep(0);
}

BOOL IsInputWaiting() {
    MSG message;
    for (const MessageRange& range : kInputRanges) {
        // The message stays queued for the normal loop. Button releases and the right button lie
        // outside the ranges and do not count as input.
        if (PeekMessage(&message, nullptr, range.first, range.last, PM_NOREMOVE | PM_NOYIELD))
            return TRUE;
    }
    return FALSE;
}

zfdEngineHooks MakeEnvironmentHooks() {
    return {.message = EnvironmentMessageHook, .beep = EnvironmentBeepHook, .yield = [] {
                return IsInputWaiting() != FALSE;
            }};
}
