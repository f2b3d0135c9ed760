#pragma once

#include "platform/kernel/templates.h"
#include "platform/mfc/dataexchange.h"

#include <functional>
#include <optional>

// A popup that can run modally. Its loop offers every message to PreTranslateMessage.
class ModalWnd : public CWnd {
public:
    ~ModalWnd() override;

    BOOL DestroyWindow() override;
    // Commands go to the window itself, to its owner, then to the application.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;
    bool IsModal() const { return m_run != nullptr; }

protected:
    // Has `create` make the window, disables its owner (without one: the application's foremost window) and the main
    // window, and runs until EndModalLoop; then destroys the window. -1 when it cannot be made. The window may be
    // destroyed and the object deleted meanwhile, which counts as IDCANCEL.
    int RunModal(const CWnd* owner, const std::function<BOOL(const CWnd* owner)>& create);
    void EndModalLoop(int result);

private:
    struct Run;

    Run* m_run = nullptr;
};

class CDialog : public ModalWnd {
    DECLARE_DYNAMIC(CDialog)

public:
    CDialog() = default;
    explicit CDialog(UINT templateId, const CWnd* parent = nullptr);

    virtual int DoModal();
    // Modeless.
    BOOL Create(UINT templateId, const CWnd* parent = nullptr);
    BOOL CreateIndirect(const DialogTemplate& layout, const CWnd* parent = nullptr);
    // A modeless dialog is only hidden.
    void EndDialog(int result);
    // TRUE gives the first control the focus.
    virtual BOOL OnInitDialog();
    BOOL PreTranslateMessage(MSG* message) override;

    void SetDefID(UINT id) const { SendMessage(DM_SETDEFID, id); }
    DWORD GetDefID() const { return static_cast<DWORD>(SendMessage(DM_GETDEFID)); }
    void GotoDlgCtrl(const CWnd* control) const { SendMessage(WM_NEXTDLGCTL, HandleNumber(SafeHandle(control)), TRUE); }
    void NextDlgCtrl() const { SendMessage(WM_NEXTDLGCTL); }
    void PrevDlgCtrl() const { SendMessage(WM_NEXTDLGCTL, TRUE); }
    AFX_FORWARD(m_hWnd, MapDialogRect)

    UINT m_nIDHelp = 0;

protected:
    static std::optional<DialogTemplate> LoadTemplate(UINT id);
    virtual void OnOK();
    virtual void OnCancel();

    LRESULT OnCommandHelp(WPARAM, LPARAM context);

    UINT m_templateId = 0;
    const CWnd* m_pParentWnd = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    static LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};
