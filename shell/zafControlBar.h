#pragma once

// The program's own control bar: docked to one side of the main frame, it hosts one window of a document and can
// be made wider or taller by dragging its one sizing edge. It takes part in the frame's command routing through
// the frame's bar router, and lets the keyboard move between the bars and the document windows.

#include "platform/mfc/controlbar.h"

class zafBarRouter;
class zafTargetWnd;

class zafControlBar : public CControlBar {
public:
    zafControlBar(zafTargetWnd* hosted, BOOL resizable);

    // Docks to the side that the style's CBRS bits name; a size of 0 by 0 takes the hosted window's minimum size.
    virtual BOOL Create(CSize size, DWORD style, UINT id);
    // The main window's bar router, or null.
    virtual zafBarRouter* GetBarRouter();

    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;
    BOOL PreTranslateMessage(MSG* message) override;
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}

    zafTargetWnd* GetHostedWindow() const { return m_hosted; }
    // The hosted window has moved elsewhere; the bar no longer touches it.
    void ForgetHostedWindow() { m_hosted = nullptr; }
    // Moves the hosted window onto the client area when it is not there.
    void FitHostedWindow() { FitHosted(); }
    // The hit-test code of the sizing edge, HTERROR when the bar has none.
    int SizingEdge() const { return m_edge; }
    int StripWidth() const { return m_resizable ? 6 : 1; }

protected:
    void PostNcDestroy() override { delete this; }
    int OnCreate(CREATESTRUCT* creation);
    void OnDestroy();
    void OnSetFocus(CWnd* previous);
    void OnSize(UINT kind, int width, int height);
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* parameters);
    LRESULT OnNcHitTest(CPoint) { return m_edge; }
    void OnNcMouseMove(UINT hit, CPoint point);
    void OnNcLButtonDown(UINT hit, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnNcPaint();

    DECLARE_MESSAGE_MAP()

private:
    void FitHosted();
    void ComputeStrip();
    void DrawTrackingStrip() const;
    void RelayoutFrame(bool recalculate);
    bool Vertical() const { return m_edge == HTTOP || m_edge == HTBOTTOM; }

    zafTargetWnd* m_hosted;
    BOOL m_resizable;
    bool m_dragging = false;
    CRect m_strip;
    CPoint m_lastPoint{-1, -1};
    int m_edge = HTERROR;
};

// The bar of a window made from a dialog template: as large as the window's minimum size, and never smaller.
class zafSizedControlBar : public zafControlBar {
public:
    explicit zafSizedControlBar(zafTargetWnd* hosted) : zafControlBar(hosted, TRUE) {}

protected:
    int OnCreate(CREATESTRUCT* creation);
    void OnGetMinMaxInfo(MINMAXINFO* info);

    DECLARE_MESSAGE_MAP()
};
