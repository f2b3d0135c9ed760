#pragma once

// The application object, in four layers on CWinApp: zafAppBase (the program-wide lists, palette, main window and
// exit), zafDocumentApp (busy counter, idle recalculation, About), zafProductApp (product environment, profile,
// media directory, toolbar, opening the caches and the first return) and zafApp (main frame, status bar, splash,
// the start order). There is one, made in main; everything reaches it through GetApplication.

#include "foundation/zccPtrArray.h"
#include "foundation/zccString.h"
#include "platform/mfc/winapp.h"
#include "uikit/zafDrawingResources.h"
#include "uikit/zafTargetList.h"

class CControlBar;
class CToolBar;
class zafDocTarget;
class zafStatusBar;
class zfdFormSetDef;
class zfsCalcServices;
class zfsMessageList;
class zfsProductContext;
class zfsReturnFile;
class zccStream;

class zafAppBase : public CWinApp {
public:
    zafAppBase();
    ~zafAppBase() override;

    // The main frame with its bars, or null.
    virtual CFrameWnd* CreateMainFrame() = 0;
    virtual zafStatusBar* GetStatusBar() = 0;
    // F6 without Shift or Ctrl.
    virtual BOOL IsPaneSwitchKey(UINT key);
    virtual zccString GetMediaDirectory() { return {}; }
    // Takes the palette over and deletes the one before.
    virtual void SetPalette(CPalette* palette);
    // The program palette made of the colours of a bitmap resource of the module (null: the program). Below a
    // screen of 256 colours nothing is made unless forced. The loader's status when the picture cannot be had.
    zccStatus SetPaletteFromResource(UINT resourceId, HINSTANCE module, bool force);
    virtual void OnMainFrameCreated() {}
    // Lays out and shows the main frame with the start-up show command.
    virtual void ShowMainWindow();
    // A new return of that kind; null when memory is short.
    virtual zafDocTarget* NewReturn(zccStatus& status, const char* path, const zfdFormSetDef* definition) = 0;
    // With a stream, reads the return from it; without, asks for the kind of a new one. Nothing while the status is
    // set.
    virtual zafDocTarget* OpenReturn(zccStatus& status, const char* path, zccStream* source) = 0;
    virtual zccStatus CheckFormCache(BOOL rebuild) = 0;
    virtual zccStatus StartUp(const zccString* commandLine) = 0;
    virtual zfsMessageList* GetAlertingErrorList() { return nullptr; }
    virtual zfsCalcServices* GetRecalcScheduler() { return nullptr; }
    virtual zfsProductContext* GetProductContext() { return nullptr; }
    virtual CToolBar* GetToolBar() { return nullptr; }

    BOOL InitInstance() override;
    int ExitInstance() override;
    // The application's targets, then its message map.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;

    zafTargetList& GetTargetList() { return m_targets; }

    // Closes every document without asking and deletes it, last first.
    void CloseAllDocuments();
    zccStatus AddDocument(zafDocTarget* document) { return m_documents.Append(document); }
    void RemoveDocument(zafDocTarget* document);
    void SetActiveDocument(zafDocTarget* document) { m_activeDocument = document; }
    const zccPtrArray<zafDocTarget>& GetDocumentList() const { return m_documents; }
    zafDocTarget* GetActiveDocument() const { return m_activeDocument; }

    // The windows that hear of changed forms (kMsgFormChanged) and touched forms (kMsgFormTouched).
    zccStatus AddNotifyWindow(CWnd* window) { return m_notifyWindows.Append(window); }
    void RemoveNotifyWindow(CWnd* window) { m_notifyWindows.Remove(window); }
    // In list order, skipping windows without a handle; posted or sent.
    void BroadcastToNotifyWindows(UINT message, WPARAM wParam, LPARAM lParam, BOOL post);

    CString GetRecentFileName(UINT command) const { return GetRecentFile(command); }
    void SetCurrentBar(CControlBar* bar) { m_currentBar = bar; }
    CControlBar* GetCurrentBar() const { return m_currentBar; }
    CPalette* GetPalette() const { return m_palette; }
    // TRUE when realising the palette into the window (the main window when null) changed colours.
    BOOL RealizePalette(CWnd* window, BOOL redraw);

protected:
    bool m_ctl3dRegistered = false;

private:
    zafDrawingResourceLock m_drawingResources;
    zafTargetList m_targets;
    zccPtrArray<CWnd> m_notifyWindows;
    zccPtrArray<zafDocTarget> m_documents;
    zafDocTarget* m_activeDocument = nullptr;
    CControlBar* m_currentBar = nullptr;
    CPalette* m_palette = nullptr;
};

// Null before the application object is made and after it is gone.
zafAppBase* GetAppBase();

// The program file's directory.
zccString GetProgramDirectory();
// TRUE when the command would be enabled in a menu now, routed through the main window or through the target.
BOOL IsCommandEnabled(UINT command);
BOOL IsCommandEnabled(CCmdTarget& target, UINT command);
void PostCommandToMainWindow(UINT command, LPARAM lParam = 0);
LRESULT SendCommandToMainWindow(UINT command, LPARAM lParam = 0);
// The active document when it is the return document.
zafDocTarget* FindDocumentTarget();
