#pragma once

// The base of a document: a named target that stands for one open return. It keeps the path, its own targets, the
// windows it shows with the active one, and a modified flag; it tells the main frame when it or one of its windows
// becomes active or goes away, and asks the frame to host its windows.

#include "foundation/zccPtrArray.h"
#include "foundation/zccString.h"
#include "uikit/zafActivationRecord.h"
#include "uikit/zafTargetList.h"

class zafMenu;
class zfsForm;
class zfsFormSet;
class zafTargetWnd;

// What a document's file I/O target does for it when it closes. The file I/O target of the return implements it.
class zafDocumentFileIO {
public:
    virtual ~zafDocumentFileIO() = default;
    // Asks whether to save the changes, and saves. FALSE when the user cancelled.
    virtual BOOL SaveModified(zccStatus& status, class zafDocTarget& document) = 0;
    // Closes the current return after asking to save, then opens and shows the one of that path.
    virtual zccStatus OpenPath(const char* path) = 0;
    // Shows the message of a status under the caption of that string.
    virtual void ReportError(zccStatus status, UINT captionId) = 0;
};

// What a document asks of the main frame to host one of its windows.
struct zafHostRecord {
    zafTargetWnd* window = nullptr;
    uint16_t kind = 0;     // kHostMdiChild or kHostPopup
    void* extra = nullptr; // the owner window of a popup frame
};

class zafDocTarget : public zafCmdTarget {
public:
    zafDocTarget(const char* name, const char* path);
    // Registers with the application only while the status is 0.
    zafDocTarget(zccStatus& status, const char* name, const char* path);
    ~zafDocTarget() override;

    virtual zccStatus Save() { return kStatusOk; }
    // Makes this (flag set) or no document the active one and asks the frame for a new caption; answers the menu
    // set that the frame shows while the document is active.
    virtual zafMenu* Activate(BOOL flag);
    // Whether closing must offer to save.
    virtual BOOL QueryStore() { return FALSE; }
    virtual zafDocumentFileIO* GetFileIO() { return nullptr; }
    // The return data that windows and commands work on, and the field that has the caret; none here.
    virtual zfsFormSet* GetCurrentFormSet() const { return nullptr; }
    virtual BOOL GetCurrentField(zfsForm*& form, uint16_t& field, uint16_t& row) const {
        form = nullptr;
        field = row = 0;
        return FALSE;
    }
    virtual void OnFileOpened();
    virtual void OnFileClosed();

    void SetPathName(const char* text);
    zccString GetPathName() const { return m_path; }
    // The part after the last backslash, or the whole path.
    zccString GetFileTitle() const;

    zccStatus AddWindow(zafTargetWnd* window);
    void RemoveWindow(zafTargetWnd* window);
    void SetActiveWindow(zafTargetWnd* window);
    zafTargetWnd* GetActiveWindow() const { return m_activeWindow; }
    zafTargetWnd* GetLastActiveWindow() const { return m_lastActiveWindow; }
    const zccPtrArray<zafTargetWnd>& GetWindowList() const { return m_windows; }
    zafTargetList& GetTargetList() { return m_targets; }

    void SetModified() { m_modified = 1; }
    void ClearModified() { m_modified = 0; }
    BOOL IsModified() const { return m_modified != 0; }

    // The activation notice for this document and its active window.
    void NotifyFrame(WPARAM activated);
    // kStatusNoHostFrame when the main frame could not host the window; the window is listed only on success.
    zccStatus AttachWindowFrame(zafTargetWnd* window, uint16_t kind, void* extra);
    void DestroyAllWindows();
    // With `ask`, offers to save first: kStatusUserCancelled when the user cancelled.
    zccStatus Close(BOOL ask);

    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;

private:
    void Register();

    zafTargetList m_targets;
    zccString m_path;
    zccPtrArray<zafTargetWnd> m_windows;
    zafTargetWnd* m_activeWindow = nullptr;
    zafTargetWnd* m_lastActiveWindow = nullptr;
    uint16_t m_modified = 0;
    bool m_registered = false;
};

class zafDocumentBinding;
// What the kit's dialogs use to join the document of a window; the application installs it.
zafDocumentBinding& ShellDocumentBindingInstance();

// Sends an activation notice to the main window; nothing while there is none. `force` is 1 for a document or a
// target window, 0 for a dialog bound to a document window.
void SendActivationNotice(WPARAM activated, zafDocTarget* document, CWnd* window, int16_t force);
