/*
 * Starts the program by checking the form caches and then opening what the command line names, and
 * afterwards uses idle time to recalculate step by step. A start-up step that fails leaves its
 * status in m_startUpStatus and ends the start. Between idle calls, the failure flag and the
 * pending count stored with it decide whether another step is worth trying.
 */
#include "shell/zafDocumentApp.h"

#include "foundation/zccResString.h"
#include "platform/kernel/files.h"
#include "returndata/zfsCalcServices.h"
#include "shell/shellconstants.h"
#include "shell/zafIdleRecalc.h"
#include "uikit/zafMessageBox.h"
#include "uikit/zafProfileValue.h"

#include <fstream>

namespace {

constexpr char kBuildTags[] = "C96.11.13.INTL\nW96.11.13.INTL";

// Under the application's title, with an OK button.
void ShowAboutText(const char* text) {
    zafMessageBox box(text, MB_OK);
    box.DoModal(nullptr);
}

bool IsBuildCacheSwitch(const CString& commandLine) {
    // The whole command line must equal the switch; with anything added to it the program starts
    // normally.
    return commandLine == zccResString(kIdsBuildCache).CStr();
}

} // namespace

BEGIN_MESSAGE_MAP(zafDocumentApp, CWinApp)
    ON_COMMAND(kCmdAbout, OnAppAbout)
END_MESSAGE_MAP()

zafDocumentApp* GetDocumentApp() {
    return dynamic_cast<zafDocumentApp*>(GetAppBase());
}

zafBusyBracket::zafBusyBracket() {
    if (zafDocumentApp* app = GetDocumentApp())
        app->BeginBusy();
}

zafBusyBracket::~zafBusyBracket() {
    if (zafDocumentApp* app = GetDocumentApp())
        app->EndBusy();
}

BOOL zafDocumentApp::InitInstance() {
    // Tested before the base class sets anything up: this run just rebuilds the caches, and FALSE
    // ends it even on success, with the result in m_startUpStatus.
    if (IsBuildCacheSwitch(m_lpCmdLine)) {
        m_startUpStatus = CheckFormCache(TRUE);
        return FALSE;
    }
    if (!zafAppBase::InitInstance())
        return FALSE;
    // Holding Ctrl while the program starts rebuilds every derived cache.
    zccStatus status = kStatusOk;
    // The sign bit of the key state means that the key is down at this moment.
    if (GetAsyncKeyState(VK_CONTROL) < 0) {
        DoWaitCursor(1);
        status = CheckFormCache(TRUE);
        DoWaitCursor(-1);
    } else {
        status = CheckFormCache(FALSE);
    }
    if ((m_startUpStatus = status) != kStatusOk)
        return FALSE;
    zccString commandLine;
    commandLine.AssignText(static_cast<LPCSTR>(m_lpCmdLine));
    if ((m_startUpStatus = StartUp(commandLine.Length() > 0 ? &commandLine : nullptr)) != kStatusOk)
        return FALSE;
    PostCommandToMainWindow(kCmdFontCheck);
    return TRUE;
}

BOOL zafDocumentApp::OnIdle(LONG count) {
    const BOOL more = CWinApp::OnIdle(count);
    const zfsCalcServices* manager = GetRecalcScheduler();
    const uint32_t pending = manager ? manager->GetPendingCount() : 0;
    if (pending == 0) {
        // An empty queue forgets the last failure, so new work gets a fresh try.
        m_failed = false;
        return more;
    }
    // After a failure the engine has reported and dropped what failed; what is left waits for the next change.
    if (!IsNotBusy() || (m_failed && pending == m_failedAtPending))
        return more;

    zafRecalcJob job;
    zccStatus status = kStatusOk;
    const BOOL again = RecalcIdleStep(status, FALSE);
    const bool failedNow = status != kStatusOk && status != kStatusCancelled;
    // Announces the end of a run, also one that ended in a failure, but stays silent when the step
    // before had failed too, so repeated failures don't post the message again and again.
    if (!again && !(failedNow && m_failed))
        ::PostMessage(SafeHandle(m_pMainWnd), kMsgRecalcDone, 0, 0);
    m_failed = failedNow;
    // Counted again after the step, which may have dropped work: if 5 were pending and a failure
    // leaves 3, idle calls that find 3 do nothing, and a change that makes it 4 starts a step
    // again.
    m_failedAtPending = failedNow && manager ? manager->GetPendingCount() : 0;

    // Painting and the caret's timer go on between steps; any other message is left for the loop.
    MSG next;
    // The message is first looked at without removing it, so input keeps its order for the main
    // loop.
    if (PeekMessage(&next, nullptr, 0, 0, PM_NOREMOVE)) {
        if (next.message == WM_SYSTIMER && PeekMessage(&next, nullptr, WM_SYSTIMER, WM_SYSTIMER, PM_REMOVE)) {
            if (!PreTranslateMessage(&next)) {
                TranslateMessage(&next);
                DispatchMessage(&next);
            }
        } else if (next.message == WM_PAINT) {
            ::UpdateWindow(next.hwnd);
        }
    }
    // TRUE asks for another idle call at once; a failed step doesn't ask for one, even with work
    // left.
    return more || (again && !failedNow);
}

zccString zafDocumentApp::GetSaveDirectory() const {
    const zafProfileValue directory(zafProfileValue::kProgramProfile, kIdsPreferences, kIdsSaveDirectory);
    // An empty preference falls back to the program's own directory.
    return directory.Length() > 0 ? zccString(directory) : GetProgramDirectory();
}

void zafDocumentApp::OnAppAbout() {
    const std::string path = std::string(GetProgramDirectory().CStr()) + "/" + zccResString(kIdsVersionFile).CStr();
    if (std::ifstream file(NativePath(path)); file) {
        std::string text;
        for (std::string line; std::getline(file, line);)
            text += line + "\n";
        ShowAboutText(text.c_str());
    }
    // Read after the version box has closed, so Ctrl must be down at that point; without the
    // version file this is the first test.
    if (GetAsyncKeyState(VK_CONTROL) < 0)
        ShowAboutText(kBuildTags);
}
