#pragma once

// A window that draws a border in its non-client area and hosts one child that fills its client area. It passes
// commands to that child first, hands the title and button-pressed notices on to its own parent, and deletes
// itself when its window is gone.

#include "platform/mfc/wnd.h"

class zafContainerWnd : public CWnd {
public:
    explicit zafContainerWnd(CWnd* hosted) : m_hosted(hosted) {}

    virtual CWnd* GetHostedWindow() const { return m_hosted; }
    virtual BOOL Create(CWnd* parent, DWORD style, const CRect& rect, UINT id);
    // Shrinks a window rectangle to the client rectangle.
    virtual void CalcBorder(RECT& rect) const = 0;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override { delete this; }

    void OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* params);
    int OnCreate(CREATESTRUCT* creation);
    void OnSize(UINT type, int cx, int cy);
    void OnSetFocus(CWnd* previous);
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnPaint();
    LRESULT OnPassOn(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // The size of the client area, for the border painters.
    CSize ClientSize() const;

private:
    CWnd* m_hosted;
};

// A one-pixel frame and a drop shadow to the right and below.
class zafFramedWnd : public zafContainerWnd {
public:
    zafFramedWnd(CWnd* hosted, int shadowWidth, COLORREF shadowColor, bool withBorder)
        : zafContainerWnd(hosted), m_withBorder(withBorder), m_shadowWidth(shadowWidth), m_shadowColor(shadowColor) {}

    void CalcBorder(RECT& rect) const override;

protected:
    void OnNcPaint();
    DECLARE_MESSAGE_MAP()

private:
    bool m_withBorder;
    int m_shadowWidth;
    COLORREF m_shadowColor;
};

// A raised or sunken double 3-D edge.
class zafBorderedWnd : public zafContainerWnd {
public:
    zafBorderedWnd(CWnd* hosted, bool raised) : zafContainerWnd(hosted), m_raised(raised) {}

    void CalcBorder(RECT& rect) const override;

protected:
    void OnNcPaint();
    DECLARE_MESSAGE_MAP()

private:
    bool m_raised;
};
