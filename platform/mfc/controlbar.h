#pragma once

#include "platform/mfc/wnd.h"

// A strip along one side of a frame; the CBRS_ bits of its style say which, and where it has a border.
class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)

public:
    // The framework's class for bars, "AfxControlBar", is used when none is given.
    BOOL PreCreateWindow(CREATESTRUCT& creation) override;
    // Brings the bar's elements up to date; the frame is the target to ask.
    virtual void OnUpdateCmdUI(CFrameWnd* frame, BOOL disableWithoutHandler) = 0;

    // The strip's thickness: cy along the top or bottom, cx along a side.
    CSize m_sizeFixedLayout;

protected:
    // Commands and owner-draw messages of the controls on a bar are its frame's.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual void DoPaint(CDC* dc);

    void OnPaint();
    LRESULT OnSizeParent(WPARAM, LPARAM layout);
    LRESULT OnIdleUpdateCmdUI(WPARAM disableWithoutHandler, LPARAM);

    DECLARE_MESSAGE_MAP()
};

// Buttons whose pictures lie side by side in one bitmap. Light grey in it is the colour of a button's face.
class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)

public:
    BOOL Create(const CWnd* frame, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT id = AFX_IDW_TOOLBAR);
    void SetSizes(SIZE button, SIZE image);
    BOOL LoadBitmap(UINT id);
    // ID_SEPARATOR leaves a gap; the other buttons take the pictures in order.
    BOOL SetButtons(const UINT* ids, int count);

    int GetCount() const { return static_cast<int>(m_buttons.size()); }
    int CommandToIndex(UINT id) const;
    UINT GetItemID(int index) const { return m_buttons.at(index).id; }
    void GetItemRect(int index, RECT* rect) const;
    UINT GetButtonStyle(int index) const { return m_buttons.at(index).style; }
    void SetButtonStyle(int index, UINT style);
    // The button at a point, or -1.
    int HitTest(CPoint point) const;

    void OnUpdateCmdUI(CFrameWnd* frame, BOOL disableWithoutHandler) override;

protected:
    void DoPaint(CDC* dc) override;

    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnCancelMode();
    LRESULT OnHelpHitTest(WPARAM, LPARAM point);

    DECLARE_MESSAGE_MAP()

private:
    struct Button {
        UINT id;
        UINT style;
        int image;
    };

    void UpdateButton(int index, CCmdTarget* target, BOOL disableWithoutHandler);
    void ShowPressed(bool pressed);
    void DrawButton(CDC& dc, const CDC& images, const Button& button, CRect rect) const;
    void DrawDisabledImage(CDC& dc, const CDC& images, int image, CPoint at) const;

    std::vector<Button> m_buttons;
    CBitmap m_images;
    CSize m_buttonSize{24, 22};
    CSize m_imageSize{16, 15};
    int m_held = -1;
};

// Panes of text. The window's text is that of the first pane whose id is 0.
class CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)

public:
    BOOL Create(const CWnd* frame, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT id = AFX_IDW_STATUS_BAR);
    // A pane gets the text and the width of the string of its id; a first pane without one stretches. Null ids are all
    // 0.
    BOOL SetIndicators(const UINT* ids, int count);

    int CommandToIndex(UINT id) const;
    void GetItemRect(int index, RECT* rect) const;
    void GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
    void SetPaneInfo(int index, UINT id, UINT style, int width);
    CString GetPaneText(int index) const { return m_panes.at(index).text; }
    BOOL SetPaneText(int index, LPCSTR text, BOOL update = TRUE);

    void OnUpdateCmdUI(CFrameWnd* frame, BOOL disableWithoutHandler) override;

protected:
    void DoPaint(CDC* dc) override;

    LRESULT OnSetText(WPARAM, LPARAM text);
    LRESULT OnSetFont(WPARAM font, LPARAM);
    LRESULT OnGetFont(WPARAM, LPARAM) { return static_cast<LRESULT>(HandleNumber(m_font)); }

    DECLARE_MESSAGE_MAP()

private:
    struct Pane {
        UINT id = 0;
        UINT style = SBPS_NORMAL;
        int width = 0;
        CString text = {};
    };
    class PaneUI;

    CSize Measure(LPCSTR text) const;

    std::vector<Pane> m_panes;
    HFONT m_font = nullptr;
};
