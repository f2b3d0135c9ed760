#pragma once

// The base of the program's dialogs.
//
// Modal: constructed on the caller's stack, DoModal, destroyed. The main window is disabled while it runs and the
// focus goes back to where it was.
// Modeless: allocated and registered with CreateModeless in an owner's pointer variable; it ends with
// DestroyWindow, and its WM_NCDESTROY clears the owner's variable and deletes the object. So the variable is null
// exactly when no instance exists.

#include "foundation/status.h"
#include "platform/mfc/dialog.h"
#include "uikit/zafActivationRecord.h"

// How a modeless dialog joins the document of a window. Documents live above this kit; the shell installs one.
class zafDocumentBinding {
public:
    virtual ~zafDocumentBinding() = default;
    virtual zafDocTarget* DocumentOf(CWnd* window) = 0;
    // The window joins its document's window list.
    virtual zccStatus Join(CWnd* window) = 0;
    virtual void Leave(CWnd* window) = 0;
    virtual void SetHost(CWnd* window, CWnd* host) = 0;
};
void zafSetDocumentBinding(zafDocumentBinding* binding);

class zafDialog : public CDialog {
public:
    // A null parent is the main window.
    explicit zafDialog(UINT templateId, CWnd* parent = nullptr);

    // IDCANCEL at once for a registered modeless instance.
    int DoModal() override;
    // Registers this object in the owner's variable and creates the window; an instance that exists already is
    // brought to the top instead.
    BOOL CreateModeless(zafDialog** instance, CWnd* parent = nullptr);
    // The hook of modeless creation for subclasses; the base makes nothing.
    virtual BOOL Create() { return TRUE; }
    virtual void OnDialogIdle() {}

    BOOL OnInitDialog() override;
    BOOL DestroyWindow() override;

    // Moves the window to the main window's (or with a non-zero reference, the screen's) centre (0) or its
    // top-left (1), top-right (2), bottom-right (3) or bottom-left (4) corner; other modes leave it.
    void Place(int mode, int reference);

    // Talk to the program's own buttons, which answer kMsgGetState and take kMsgSetState. Nothing, or 0, for a
    // control that is not there.
    LRESULT QueryItem(int id) const;
    void SetItemValue(int id, uint16_t value) const;
    void EnableItem(int id, BOOL enable) const;

    // Binds the dialog to a document window, or with null unbinds it.
    zccStatus AttachToDocument(CWnd* window);
    CWnd* GetBoundWindow() const { return m_boundWindow; }
    bool IsRegisteredModeless() const { return m_instance != nullptr; }

protected:
    void OnCancel() override;

    void OnNcDestroy();
    int OnVKeyToItem(UINT key, CWnd* list, UINT caret);
    void OnSysCommand(UINT command, LPARAM lParam);
    void OnActivate(UINT state, CWnd* other, BOOL minimized);
    BOOL OnQueryNewPalette();
    void OnPaletteChanged(CWnd* changer);
    LRESULT OnDialogIdleMessage(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    UINT m_id;
    zafDialog** m_instance = nullptr;
    CWnd* m_boundWindow = nullptr;
};

// The distances of a child window from its parent's client edges, so that an owner that is resized can keep them.
class zafWindowAnchor : public CObject {
public:
    zafWindowAnchor(const CWnd* window, int parentWidth, int parentHeight);

    // Where the window goes in a parent client area of this size, keeping all four distances.
    CRect PlaceIn(int parentWidth, int parentHeight) const;

    HWND m_window;
    int m_left;
    int m_top;
    int m_right;
    int m_bottom;
};
