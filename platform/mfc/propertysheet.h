#pragma once

#include "platform/mfc/dialog.h"

class CPropertySheet;

// One page of a sheet. Its window is made when it is first shown.
class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)

public:
    // Without a caption id, the caption of the template is the text of its tab.
    explicit CPropertyPage(UINT templateId, UINT captionId = 0);

    // FALSE refuses the change of page.
    virtual BOOL OnSetActive() { return TRUE; }
    virtual BOOL OnKillActive() { return UpdateData(TRUE); }
    // For every page that has been shown, when the sheet's changes are applied or dropped.
    void OnOK() override {}
    void OnCancel() override {}
    // Enables the sheet's Apply button.
    void SetModified(BOOL modified = TRUE);
    // The text of the page's tab, in place of the caption of its template or string.
    void SetCaption(const CString& caption) { m_captionText = caption; }

    // The keyboard is the sheet's.
    BOOL PreTranslateMessage(MSG*) override { return FALSE; }

private:
    friend class CPropertySheet;

    DialogTemplate Layout() const;

    UINT m_captionId;
    CString m_captionText;
    bool m_modified = false;
};

// The row of tabs. Tabs that do not fit go into further rows, and the control grows downwards to hold them.
class CTabControl : public CWnd {
    DECLARE_DYNAMIC(CTabControl)

public:
    void AddTab(const CString& text) { m_texts.push_back(text); }
    int GetCurSel() const { return m_selected; }
    // Asks the sheet, whose pages may refuse.
    BOOL SetCurSel(int index);
    CRect GetItemRect(int index) const { return LayOut(CRect(GetClientRect()).Width()).at(index); }
    int HeightFor(int width) const;

protected:
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    UINT OnGetDlgCode() { return DLGC_WANTARROWS; }
    void OnSetFocus(CWnd*) { Invalidate(); }
    void OnKillFocus(CWnd*) { Invalidate(); }
    void OnWindowPosChanging(WINDOWPOS* position);

    DECLARE_MESSAGE_MAP()

private:
    friend class CPropertySheet;

    HFONT Font() const;
    std::vector<CRect> LayOut(int width) const;

    std::vector<CString> m_texts;
    int m_selected = -1;
};

// Pages behind tabs, and when modal the buttons OK, Cancel, Apply and Help. It does not own its pages.
class CPropertySheet : public ModalWnd {
    DECLARE_DYNAMIC(CPropertySheet)

public:
    explicit CPropertySheet(UINT captionId, const CWnd* parent = nullptr, int firstPage = 0);
    explicit CPropertySheet(LPCSTR caption, const CWnd* parent = nullptr, int firstPage = 0);
    ~CPropertySheet() override;

    // Before the window is made.
    void AddPage(CPropertyPage* page) { m_pages.push_back(page); }
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const { return m_pages.at(index); }
    int GetActiveIndex() const { return m_tabs.GetCurSel(); }
    CPropertyPage* GetActivePage() const { return GetActiveIndex() < 0 ? nullptr : GetPage(GetActiveIndex()); }

    int DoModal();
    BOOL Create(const CWnd* parent = nullptr, DWORD style = WS_POPUP | WS_SYSMENU | WS_CAPTION | WS_VISIBLE,
                DWORD exStyle = WS_EX_DLGMODALFRAME);
    // A modeless sheet is destroyed.
    void EndDialog(int result);
    BOOL PreTranslateMessage(MSG* message) override;

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    int OnCreate(CREATESTRUCT* creation);
    void OnPaint();
    void OnClose() { OnCancel(); }
    void OnActivate(UINT state, CWnd* other, BOOL minimized);
    void OnSetFocus(CWnd*);
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);
    LRESULT OnGetFont(WPARAM, LPARAM) { return static_cast<LRESULT>(HandleNumber(m_font.GetSafeHandle())); }
    LRESULT OnCommandHelp(WPARAM wParam, LPARAM context);
    void OnOK();
    void OnCancel();
    void OnApply() { Apply(); }
    void OnHelp() { SendMessage(WM_COMMANDHELP); }

    CTabControl m_tabs;
    CFont m_font;
    int m_buttonGap = 0;
    bool m_noStandardButtons = false; // set for a modeless sheet

    DECLARE_MESSAGE_MAP()

private:
    friend class CTabControl;
    friend class CPropertyPage;

    BOOL CreateSheet(const CWnd* parent, DWORD style, DWORD exStyle);
    BOOL CreatePage(CPropertyPage& page);
    void LayOut(const CPropertyPage& firstPage);
    BOOL SwitchTo(int index);
    BOOL Apply();
    void UpdateApplyButton() const;
    void FocusFirstControl() const;

    CString m_caption;
    const CWnd* m_parent;
    int m_firstPage;
    std::vector<CPropertyPage*> m_pages;
    HWND m_lastFocus = nullptr;
};
