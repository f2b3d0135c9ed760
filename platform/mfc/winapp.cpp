#include "platform/mfc/winapp.h"

#include "platform/kernel/codepage.h"
#include "platform/kernel/module.h"
#include "platform/kernel/profile.h"
#include "platform/mfc/framewnd.h"
#include "platform/services/commdlg.h"

#include <filesystem>

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
END_MESSAGE_MAP()

namespace {

constexpr size_t kRecentFileCount = ID_FILE_MRU_FILE4 - ID_FILE_MRU_FILE1 + 1;
constexpr char kRecentFileSection[] = "Recent File List";

CWinApp* application = nullptr;

std::string RecentFileKey(size_t index) {
    return "File" + std::to_string(index + 1);
}

std::string RecentFileLabel(size_t index, const CString& path) {
    std::string label = '&' + std::to_string(index + 1) + ' ';
    for (char c : path.Text())
        label.append(c == '&' ? 2 : 1, c);
    return label;
}

std::string CommandLine(int argc, const char* const* argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = FileNameToAnsi(argv[i]);
        const char* quote = argument.find(' ') == std::string::npos ? "" : "\"";
        line.append(i > 1 ? " " : "").append(quote).append(argument).append(quote);
    }
    return line;
}

// The context of what lies at a point of the screen, asked of the innermost window first; 0 when none knows.
DWORD HelpContextAt(POINT screenPoint) {
    for (HWND window = WindowFromPoint(screenPoint); window; window = GetParent(window)) {
        POINT point = screenPoint;
        ScreenToClient(window, &point);
        if (const LRESULT context = SendMessage(window, WM_HELPHITTEST, 0, LParamFromPoint(point)))
            return static_cast<DWORD>(context);
    }
    return 0;
}

} // namespace

CWinApp::CWinApp(LPCSTR name) : m_pszAppName(name) {
    application = this;
}

CWinApp::~CWinApp() {
    application = nullptr;
}

int CWinApp::Run() {
    do {
        LONG count = 0;
        for (MSG waiting; !PeekMessage(&waiting, nullptr, 0, 0, PM_NOREMOVE) && OnIdle(count);)
            count += count < INT32_MAX;
    } while (PumpMessage());
    return ExitInstance();
}

BOOL CWinApp::PumpMessage() {
    MSG message;
    if (!GetMessage(&message, nullptr, 0, 0)) {
        m_message = message;
        return FALSE;
    }
    if (!PreTranslateMessage(&message)) {
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    return TRUE;
}

BOOL CWinApp::PreTranslateMessage(MSG* message) {
    const HWND main = SafeHandle(m_pMainWnd);
    if (CWnd::WalkPreTranslateTree(main, message))
        return TRUE;
    // The main window's accelerators also serve the windows it does not own.
    for (HWND window = message->hwnd; window; window = GetParent(window)) {
        if (window == main)
            return FALSE;
    }
    return m_pMainWnd && m_pMainWnd->PreTranslateMessage(message);
}

BOOL CWinApp::OnIdle(LONG count) {
    if (count > 0) {
        AfxDeleteTemporaryObjects();
        return FALSE;
    }
    for (HWND window : GetChildWindows(nullptr)) {
        if (const auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(window));
            frame && frame->IsWindowVisible()) {
            frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
            frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE);
        }
    }
    return TRUE;
}

int CWinApp::ExitInstance() {
    for (size_t i = 0; m_recentFilesLoaded && i < kRecentFileCount; ++i)
        WriteProfileString(kRecentFileSection, RecentFileKey(i).c_str(),
                           i < m_recentFiles.size() ? LPCSTR(m_recentFiles[i]) : nullptr);
    return static_cast<int>(m_message.wParam);
}

void CWinApp::DoWaitCursor(int change) {
    const bool wasWaiting = IsWaiting();
    m_waitCount = std::max(m_waitCount + change, 0);
    if (IsWaiting()) {
        const HCURSOR before = SetCursor(LoadStandardCursor(IDC_WAIT));
        if (!wasWaiting)
            m_cursorBeforeWait = before;
    } else if (wasWaiting) {
        SetCursor(m_cursorBeforeWait);
    }
}

void CWinApp::SetDialogBkColor(COLORREF background, COLORREF text) {
    m_dialogBrush.DeleteObject();
    m_dialogBrush.CreateSolidBrush(background);
    m_dialogBackground = background;
    m_dialogText = text;
}

HBRUSH CWinApp::PrepareDialogColors(HDC dc, UINT kind) const {
    if (!m_dialogBrush.GetSafeHandle() || (kind != CTLCOLOR_DLG && kind != CTLCOLOR_STATIC && kind != CTLCOLOR_BTN))
        return nullptr;
    SetBkColor(dc, m_dialogBackground);
    SetTextColor(dc, m_dialogText);
    return m_dialogBrush.GetSafeHandle();
}

HCURSOR CWinApp::LoadCursor(UINT id) const {
    if (id == AFX_IDC_HSPLITBAR || id == AFX_IDC_VSPLITBAR)
        return LoadStandardCursor(id == AFX_IDC_HSPLITBAR ? IDC_SIZEWE : IDC_SIZENS);
    return ::LoadCursor(AfxGetResourceHandle(), static_cast<int>(id));
}

CString CWinApp::GetProfileString(LPCSTR section, LPCSTR key, LPCSTR fallback) const {
    return GetPrivateProfileString(section, key, fallback, m_pszProfileName);
}

int CWinApp::GetProfileInt(LPCSTR section, LPCSTR key, int fallback) const {
    return GetPrivateProfileInt(section, key, fallback, m_pszProfileName);
}

BOOL CWinApp::WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value) const {
    return WritePrivateProfileString(section, key, value, m_pszProfileName);
}

BOOL CWinApp::WriteProfileInt(LPCSTR section, LPCSTR key, int value) const {
    return WriteProfileString(section, key, std::to_string(value).c_str());
}

void CWinApp::LoadStdProfileSettings() {
    m_recentFilesLoaded = true;
    for (size_t i = kRecentFileCount; i-- > 0;)
        CWinApp::AddToRecentFileList(GetProfileString(kRecentFileSection, RecentFileKey(i).c_str()));
}

void CWinApp::AddToRecentFileList(LPCSTR path) {
    const CString file = path;
    if (file.IsEmpty())
        return;
    std::erase(m_recentFiles, file);
    m_recentFiles.insert(m_recentFiles.begin(), file);
    m_recentFiles.resize(std::min(m_recentFiles.size(), kRecentFileCount));
}

CString CWinApp::GetRecentFile(UINT command) const {
    const size_t index = command - ID_FILE_MRU_FILE1;
    return index < m_recentFiles.size() ? m_recentFiles[index] : CString();
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* item) {
    item->Enable(!m_recentFiles.empty());
    CMenu* menu = item->m_pMenu;
    if (m_recentFiles.empty() || !menu || item->m_pSubMenu)
        return;
    for (UINT command = ID_FILE_MRU_FILE1; command <= ID_FILE_MRU_FILE4; ++command)
        menu->DeleteMenu(command, MF_BYCOMMAND);
    for (size_t i = 0; i < m_recentFiles.size(); ++i)
        menu->InsertMenu(item->m_nIndex++, MF_BYPOSITION, ID_FILE_MRU_FILE1 + i,
                         RecentFileLabel(i, m_recentFiles[i]).c_str());
    --item->m_nIndex;
}

void CWinApp::OnAppExit() {
    if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

void CWinApp::WinHelp(uintptr_t data, UINT command) {
    ::WinHelp(SafeHandle(m_pMainWnd), m_pszHelpFilePath, command, data);
}

void CWinApp::OnHelp() {
    for (HWND window = GetFocus() ? GetFocus() : GetActiveWindow(); window; window = GetParent(window)) {
        if (SendMessage(window, WM_COMMANDHELP))
            return;
    }
    WinHelp(0, HELP_CONTENTS);
}

void CWinApp::OnContextHelp() {
    auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
    if (!frame || frame->m_bHelpMode)
        return;
    const HWND window = frame->m_hWnd;
    frame->m_bHelpMode = TRUE;
    SetCapture(window);
    const HCURSOR before = SetCursor(LoadStandardCursor(IDC_UPARROW));
    MSG message;
    while (GetModalMessage(&message, MSGF_MOVE, nullptr, window, [=] { return GetCapture() != window; }) &&
           message.message != WM_LBUTTONUP && !(message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE)) {
        const bool isKey = message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST;
        if (!isKey && (message.message < WM_MOUSEFIRST || message.message > WM_MOUSELAST))
            DispatchMessage(&message);
    }
    ReleaseCapture();
    SetCursor(before);
    if (!IsWindow(window))
        return;
    frame->m_bHelpMode = FALSE;
    if (message.message == WM_LBUTTONUP) {
        const DWORD context = HelpContextAt(message.pt);
        WinHelp(context, context ? HELP_CONTEXT : HELP_CONTENTS);
    }
}

CWinApp* AfxGetApp() {
    return application;
}

CWnd* AfxGetMainWnd() {
    return application ? application->GetMainWnd() : nullptr;
}

HWND AfxModalOwner(const CWnd* parent) {
    if (parent)
        return GetTopLevelWindow(parent->m_hWnd);
    // No window is active while the user works in another program.
    return GetActiveWindow() ? GetActiveWindow() : GetLastActivePopup(SafeHandle(AfxGetMainWnd()));
}

HWND AfxMainWindowBesides(HWND owner) {
    const HWND main = application ? SafeHandle(application->m_pMainWnd) : nullptr;
    return main == owner ? nullptr : main;
}

BOOL AfxShowHelp(LPARAM context) {
    if (context == 0 || !application)
        return FALSE;
    application->WinHelp(context);
    return TRUE;
}

int AfxMessageBox(LPCSTR text, UINT style) {
    if (!(style & MB_ICONMASK))
        style |= MB_ICONEXCLAMATION;
    const HWND owner = AfxModalOwner(nullptr);
    const DisabledWindow main(AfxMainWindowBesides(owner));
    return MessageBox(owner, text, application ? application->m_pszAppName : CString(), style);
}

int AfxWinMain(int argc, const char* const* argv) {
    StartReadingFontConfiguration();
    CWinApp& app = *application;
    const std::string stem = std::filesystem::path(GetModuleFileName(nullptr)).stem();
    if (app.m_pszAppName.IsEmpty() && !app.m_pszAppName.LoadString(AFX_IDS_APP_TITLE))
        app.m_pszAppName = stem;
    app.m_pszProfileName = stem + ".INI";
    app.m_pszHelpFilePath = ProgramDirectory() + '/' + stem + ".HLP";
    app.m_lpCmdLine = CommandLine(argc, argv);
    ConnectPrinterDialogs();
    if (app.InitApplication() && app.InitInstance())
        return app.Run();
    if (app.m_pMainWnd)
        app.m_pMainWnd->DestroyWindow();
    return app.ExitInstance();
}
