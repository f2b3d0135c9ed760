#pragma once

// The program's tabbed dialogs (zafWizardSheet) and step-by-step assistants (zafStepSheet). Both hide the
// framework's four buttons and make their own; Esc closes them; they run modally with the main window disabled,
// or modeless, and then delete themselves when their window is gone.

#include "platform/mfc/controls.h"
#include "uikit/zafPropertyPage.h"

#include <memory>
#include <vector>

class zafWizardSheet : public CPropertySheet {
public:
    // Without a parent: the main window.
    explicit zafWizardSheet(UINT captionId, int firstPage = 0);
    explicit zafWizardSheet(LPCSTR caption, int firstPage = 0);
    ~zafWizardSheet() override;

    BOOL AddPage(zafPropertyPage* page);
    // Before the window is made.
    void SetResizable(bool resizable) { m_resizable = resizable; }
    int DoModal();
    BOOL CreateModeless(CWnd* parent = nullptr, DWORD style = WS_POPUP | WS_SYSMENU | WS_CAPTION | WS_VISIBLE,
                        DWORD exStyle = WS_EX_DLGMODALFRAME);

    // FALSE for an index outside the pages, or when a page refuses.
    virtual BOOL SetActivePage(int index);
    virtual int PrepareLayout() { return 0; }
    virtual int CreateButtons();
    // 0 left, 1 centred, 2 right under the page.
    virtual void PositionButtons(int alignment);
    virtual void FocusFirstControl();
    virtual void EndDialogOrDestroy();
    virtual void OnDialogIdle();

    void ShowItem(int id, BOOL show) const;
    void EnableItem(int id, BOOL enable) const;
    void MoveItem(int id, int dx, int dy) const;
    CRect GetItemRect(int id) const;
    void SetButtonStyle(int id, UINT style, BOOL redraw) const;
    // An empty rectangle puts the button right of the last own one, or where the framework's OK was.
    BOOL CreateButton(DWORD style, CRect rect, UINT id, const char* text);

    BOOL PreTranslateMessage(MSG* message) override;
    BOOL PreCreateWindow(CREATESTRUCT& creation) override;
    BOOL DestroyWindow() override;

    CRect PageRect() const;

protected:
    void PostNcDestroy() override;

    int OnCreate(CREATESTRUCT* creation);
    void OnSize(UINT type, int cx, int cy);
    BOOL OnQueryNewPalette();
    void OnPaletteChanged(CWnd* changer);
    void OnOwnCancel() { EndDialogOrDestroy(); }
    LRESULT OnDialogIdleMessage(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    // The sheet's own resizing; answers how far the page's right edge moved.
    int Resize(int cx, int cy);

    bool m_modeless = false;
    std::vector<zafPropertyPage*> m_addedPages;
    std::vector<std::unique_ptr<CButton>> m_buttons;
    CRect m_initialPage;
    CRect m_initialTabs;
    CSize m_initialClient;
    CSize m_lastClient;
    bool m_initialised = false;
    bool m_resizable = false;
};

class zafStepSheet : public zafWizardSheet {
public:
    static constexpr UINT kNextText = 9034;   // "Weiter >"
    static constexpr UINT kFinishText = 9035; // "Ende"

    explicit zafStepSheet(UINT captionId, int firstPage = 0) : zafWizardSheet(captionId, firstPage) {}

    void SetNextTexts(UINT nextId, UINT finishId);
    void SetNextIsFinish(bool finish);
    bool NextIsFinish() const { return m_nextIsFinish; }
    virtual void SetCaptionFromPage();
    BOOL GoToPage(int index);

    int PrepareLayout() override;
    int CreateButtons() override;
    BOOL PreTranslateMessage(MSG* message) override;

protected:
    void OnBack();
    void OnNext();
    void OnPaint();
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    UINT m_nextId = kNextText;
    UINT m_finishId = kFinishText;
    bool m_nextIsFinish = false;
};
