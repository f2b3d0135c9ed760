#pragma once

#include "platform/mfc/wnd.h"
#include "platform/services/winhelp.h"

// The program's one application object: start-up, the message loop with its idle work, settings and help.
// Make it in main: a static one would be built before the window manager and the drawing objects, and outlive them.
class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)

public:
    // Without a name, the string AFX_IDS_APP_TITLE, else the name of the executable.
    explicit CWinApp(LPCSTR name = nullptr);
    ~CWinApp() override;

    virtual BOOL InitApplication() { return TRUE; }
    virtual BOOL InitInstance() { return TRUE; }
    virtual int Run();
    // Called with a rising count while no message waits and it answers TRUE.
    virtual BOOL OnIdle(LONG count);
    virtual int ExitInstance();
    virtual BOOL PreTranslateMessage(MSG* message);
    // Waits for one message and handles it; FALSE on WM_QUIT.
    BOOL PumpMessage();

    virtual CWnd* GetMainWnd() { return m_pMainWnd ? m_pMainWnd : CWnd::GetActiveWindow(); }
    // 1 begins, -1 ends, 0 shows it again after something else has set the cursor. Calls nest.
    virtual void DoWaitCursor(int change);
    bool IsWaiting() const { return m_waitCount > 0; }
    virtual void WinHelp(uintptr_t data, UINT command = HELP_CONTEXT);

    // For the faces of dialogs, their texts and their buttons.
    void SetDialogBkColor(COLORREF background, COLORREF text);
    // The answer to WM_CTLCOLOR that gives those colours; null where they do not apply.
    HBRUSH PrepareDialogColors(HDC dc, UINT kind) const;

    HCURSOR LoadCursor(UINT id) const;
    HCURSOR LoadStandardCursor(int id) const { return ::LoadCursor(nullptr, id); }
    HICON LoadIcon(UINT id) const { return ::LoadIcon(AfxGetResourceHandle(), static_cast<int>(id)); }

    CString GetProfileString(LPCSTR section, LPCSTR key, LPCSTR fallback = "") const;
    int GetProfileInt(LPCSTR section, LPCSTR key, int fallback) const;
    BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value) const;
    BOOL WriteProfileInt(LPCSTR section, LPCSTR key, int value) const;

    // Reads the list of recent files, which ExitInstance then writes back.
    void LoadStdProfileSettings();
    virtual void AddToRecentFileList(LPCSTR path);
    // The file behind one of the commands from ID_FILE_MRU_FILE1; empty when there is none.
    CString GetRecentFile(UINT command) const;

    // Handlers of ID_HELP and ID_CONTEXT_HELP, for the frame that wants them.
    void OnHelp();
    void OnContextHelp();

    CString m_pszAppName;
    CString m_pszProfileName;
    CString m_pszHelpFilePath;
    CString m_lpCmdLine; // the arguments, those with blanks in quotes
    int m_nCmdShow = SW_SHOWNORMAL;
    CWnd* m_pMainWnd = nullptr;

protected:
    void OnAppExit();
    void OnUpdateRecentFileMenu(CCmdUI* item);

    DECLARE_MESSAGE_MAP()

private:
    MSG m_message;
    int m_waitCount = 0;
    HCURSOR m_cursorBeforeWait = nullptr;
    CBrush m_dialogBrush;
    COLORREF m_dialogBackground = 0;
    COLORREF m_dialogText = 0;
    std::vector<CString> m_recentFiles;
    bool m_recentFilesLoaded = false;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
// The top-level window that a modal window belongs to: the parent's, else the application's foremost.
HWND AfxModalOwner(const CWnd* parent);
// The main window unless it is that owner, else null: a modal window over a tool window must hold both.
HWND AfxMainWindowBesides(HWND owner);

// Disables a window for as long as it lives; one that is null or disabled already is left alone.
class DisabledWindow {
public:
    explicit DisabledWindow(HWND window) : m_window(IsWindowEnabled(window) ? window : nullptr) {
        EnableWindow(m_window, FALSE);
    }
    DisabledWindow(const DisabledWindow&) = delete;
    DisabledWindow& operator=(const DisabledWindow&) = delete;
    ~DisabledWindow() { EnableWindow(m_window, TRUE); }

private:
    HWND m_window;
};

// FALSE for context 0.
BOOL AfxShowHelp(LPARAM context);
// Under the application's name, over its foremost window.
int AfxMessageBox(LPCSTR text, UINT style = MB_OK);
// The whole life of the application object; the program's main calls it.
int AfxWinMain(int argc, const char* const* argv);
