#pragma once

// The toolbar with tooltips. On every idle update it looks where the mouse rests: after half a second on a button
// the button's tip shows below the pointer and its prompt in the status bar; moving on to the next button shows
// the next tip at once; leaving the bar takes both away.

#include "platform/mfc/controlbar.h"

class zafToolTipWnd;

inline constexpr DWORD kToolBarStyle = 0x50002800; // child, visible, at the top, bordered at the bottom

class CToolTipBar : public CToolBar {
public:
    static constexpr DWORD kDelay = 500;

    CToolTipBar();
    ~CToolTipBar() override;

    // FALSE when the bar or its bitmap cannot be made.
    BOOL Create(const CWnd* frame, UINT bitmapId, const UINT* buttons, int count, DWORD style = kToolBarStyle,
                UINT id = AFX_IDW_TOOLBAR);

    BOOL m_tooltipsOn = TRUE;
    UINT TipId() const { return m_tipId; }
    zafToolTipWnd* TipWindow() const { return m_tip; }

protected:
    void OnUpdateCmdUI(CFrameWnd* frame, BOOL disableWithoutHandler) override;
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    static constexpr UINT kLeft = static_cast<UINT>(-1);

    void CheckTip();
    void HideTip(bool reset);
    void ShowTip(UINT id, const CRect& below);

    CString m_className;
    UINT m_tipId = 0;
    bool m_held = false;
    DWORD m_entryTime = 0;
    bool m_promptShown = false;
    zafToolTipWnd* m_tip = nullptr;
    HFONT m_font = nullptr;
};

// The main toolbar: command 8003 shows and hides it.
class zafMainToolBar : public CToolTipBar {
public:
    void OnToggle();
    void OnUpdateToggle(CCmdUI* item);

protected:
    DECLARE_MESSAGE_MAP()
};
