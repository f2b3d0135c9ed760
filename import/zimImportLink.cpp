// The import target's link road: finding or starting the finance program, the hidden window whose creation runs the
// conversation, and the closing step that every import ends with.
//
// The finance program counts as running when its service accepts a connection; the window of another process is
// not visible here. A program started here is started from its argument list in its own directory; since the
// start does not wait, the connection is tried again every kStartRetry ms until the wait is over.

#include "import/zimImport.h"

#include "foundation/zccResString.h"
#include "import/importconstants.h"
#include "import/zimDdeConversation.h"
#include "import/zimTxfFileDialog.h"
#include "platform/kernel/process.h"
#include "platform/mfc/winapp.h"
#include "platform/services/ddeml.h"
#include "platform/win/message.h"
#include "platform/win/window.h"
#include "shell/ztfMessage.h"

#include <chrono>
#include <memory>
#include <thread>

namespace {

constexpr DWORD kPaintSlice = 10; // ms

HDDEDATA Ignore(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, DWORD, DWORD) {
    return nullptr;
}

// Whether the finance program's service takes a connection now.
bool Answers() {
    DWORD instance = 0;
    if (DdeInitialize(&instance, Ignore, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR)
        return false;
    const std::string service(zccResString(static_cast<uint16_t>(zimLinkText::kService)).View());
    const HSZ name = service.empty() ? nullptr : DdeCreateStringHandle(instance, service.c_str(), CP_WINANSI);
    const HSZ topic = DdeCreateStringHandle(instance, "System", CP_WINANSI);
    const HCONV conversation = name && topic ? DdeConnect(instance, name, topic, nullptr) : nullptr;
    if (conversation)
        DdeDisconnect(conversation);
    DdeUninitialize(instance);
    return conversation != nullptr;
}

// Waits, painting what asks to be painted, so that the program's windows stay whole. The wait is for another
// process, so it is real time even where the program's clock stands still.
void WaitPainting(DWORD milliseconds) {
    for (DWORD waited = 0; waited < milliseconds; waited += kPaintSlice) {
        for (MSG paint; PeekMessage(&paint, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE);)
            DispatchMessage(&paint);
        std::this_thread::sleep_for(std::chrono::milliseconds(kPaintSlice));
    }
}

void ShowNotInstalled(UINT reference, const std::string& detail = {}) {
    std::string text(zccResString(static_cast<uint16_t>(zimLinkText::kNotInstalled)).View());
    text += zccResString(static_cast<uint16_t>(reference)).View();
    text += detail;
    ztfMessage(zccString(text), MB_OK | MB_TASKMODAL, static_cast<int>(zimResource::kIdsImportErrorCaption));
}

} // namespace

bool zimImport::StartLink(uint16_t& mode) {
    m_shared = std::make_unique<SharedState>();
    if (mode != kModeChoice && mode != kModeLink)
        return true;
    m_mode = mode;
    if (m_programPath.empty())
        m_programPath = FinanceProgramPath();
    if (!FindOrStartFinanceProgram() || !CreateLinkWindow())
        return false;
    mode = m_mode;
    return true;
}

bool zimImport::FindOrStartFinanceProgram() {
    m_startedChild = 0;
    if (Answers())
        return true;
    const UINT started = WinExec(ArgumentList{m_programPath}, SW_SHOWMINNOACTIVE);
    if (started < kExecStarted) {
        ShowNotInstalled(zimLinkText::kStartReference, std::to_string(started));
        return false;
    }
    m_startedChild = started;
    const CWinApp* app = AfxGetApp();
    const int wait = app ? app->GetProfileInt(kStartWaitSection, kStartWaitKey, kStartWait) : kStartWait;
    for (int waited = 0;; waited += static_cast<int>(kStartRetry)) {
        if (Answers())
            return true;
        if (!IsProgramRunning(started) || waited >= wait)
            break;
        WaitPainting(kStartRetry);
    }
    ShowNotInstalled(zimLinkText::kDdeReference);
    EndProgram(std::exchange(m_startedChild, 0));
    return false;
}

bool zimImport::CreateLinkWindow() {
    if (!m_classRegistered) {
        WNDCLASS windowClass{};
        windowClass.style = CS_GLOBALCLASS;
        windowClass.lpfnWndProc = DefWindowProc;
        windowClass.cbWndExtra = 2;
        windowClass.hInstance = AfxGetInstanceHandle();
        windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
        windowClass.hbrBackground = SysColorBackground(COLOR_WINDOW);
        windowClass.lpszClassName = zimDdeConversation::kClassName;
        m_classRegistered = RegisterClass(&windowClass) != 0;
    }
    m_linkWindow = std::make_unique<zimDdeConversation>(
        zimDdeConversation::Shared{m_mode, m_fileKind, m_shared->fileName, m_shared->status}, m_startedChild);
    const CWnd* main = AfxGetMainWnd();
    if (!m_classRegistered || !m_linkWindow->CreateEx(0, zimDdeConversation::kClassName, "", WS_OVERLAPPED, 0, 0, 0, 0,
                                                      main ? main->GetSafeHwnd() : nullptr, nullptr)) {
        // Without its window a program started here is still the target's to end, in the closing step.
        m_linkWindow.reset();
        ztfMessage(zccResString(static_cast<uint16_t>(zimLinkText::kNoLinkWindow)),
                   MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
        return false;
    }
    // The program started here now ends with the window.
    m_startedChild = 0;
    return true;
}

void zimImport::CloseLink() {
    if (m_linkWindow) {
        if (m_linkWindow->GetSafeHwnd())
            m_linkWindow->DestroyWindow();
        m_linkWindow.reset();
    }
    if (m_startedChild)
        EndProgram(std::exchange(m_startedChild, 0));
    if (m_classRegistered)
        UnregisterClass(zimDdeConversation::kClassName, AfxGetInstanceHandle());
    m_classRegistered = false;
    m_shared.reset();
}
