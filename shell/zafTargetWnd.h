#pragma once

// A child window that belongs to a document, carries its own targets and lives in a host: an MDI child frame, a
// popup frame, a docking bar or a form dialog. Commands reach its targets before its message map.

#include "foundation/zccString.h"
#include "platform/mfc/framewnd.h"
#include "uikit/zafTargetList.h"

class zafDocTarget;
class zafMenu;

class zafTargetWnd : public CWnd {
public:
    static constexpr UINT kUpdateTitleRedraw = 1;
    static constexpr UINT kUpdateTitleText = 4;

    explicit zafTargetWnd(zafDocTarget* document);
    // Leaves the document's window list; deletes the window's targets.
    ~zafTargetWnd() override;

    // Makes the window (flag set) or none the document's active window; the menu set the frame shows meanwhile.
    virtual zafMenu* SetAsActive(BOOL flag);
    // Bit kUpdateTitleText sends the title to the host, kUpdateTitleRedraw repaints the window.
    virtual void UpdateTitle(UINT flags);
    // A new frame for this window of kind kHostMdiChild or kHostPopup; null for another kind.
    virtual CFrameWnd* CreateHostFrame(uint16_t kind);
    // The document's file title, else "KEINNAME.STE".
    virtual zccString GetTitle() const;
    virtual CSize GetMinimumSize() const { return {0, 0}; }
    // Whether the window takes a value text of this kind from outside (the calculator's number for the field being
    // edited), and takes it; a window without fields takes none.
    virtual BOOL AcceptsValue(uint16_t /*kind*/) const { return FALSE; }
    virtual int PutValueText(uint16_t /*kind*/, const zccString& /*text*/) { return 0; }
    // WS_CHILD and WS_VISIBLE are added; a null title is the window's own.
    virtual BOOL Create(LPCSTR className, LPCSTR title, DWORD style, const RECT& rect, CWnd* parent, UINT id);

    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;
    // A window in a host goes with its host.
    BOOL DestroyWindow() override;

    BOOL IsInMainFrame() const;
    zafDocTarget* GetDocument() const { return m_document; }
    // For the document that destroys its windows itself.
    void ForgetDocument() { m_document = nullptr; }
    zafTargetList& GetTargetList() { return m_targets; }
    CWnd* GetHost() const { return m_host; }
    void SetHost(CWnd* host) { m_host = host; }

protected:
    void PostNcDestroy() override { delete this; }
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    zafTargetList m_targets;
    zafDocTarget* m_document;
    CWnd* m_host = nullptr;
};

// The outer size of a frame or bar whose client area holds the hosted window's minimum size.
CSize OuterSizeForMinimum(CWnd& outer, const zafTargetWnd* hosted);

// Walks the windows of a document, or of any list of windows.
class zafWindowIterator {
public:
    explicit zafWindowIterator(const zafDocTarget& document);
    explicit zafWindowIterator(const zccPtrArray<zafTargetWnd>& windows) : m_windows(windows) {}

    zafTargetWnd* First() {
        m_next = 0;
        return Next();
    }
    zafTargetWnd* Next() { return m_windows.At(m_next++); }
    BOOL SendToAll(UINT message, WPARAM wParam, LPARAM lParam);

private:
    const zccPtrArray<zafTargetWnd>& m_windows;
    size_t m_next = 0;
};
