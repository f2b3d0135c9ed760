#pragma once

// The border round the form view pane on the interview page: a white band, or on displays of 256 colours and more
// the library's border picture tiled, kFormViewBorder pixels wide; the pane fills what is inside.

#include "navigator/dialog/zgdFormViewPane.h"

#include <memory>

class zgdQAPageHost;

class zgdFormViewFrame : public CWnd {
public:
    // Makes the border as a visible child of the frame window and the pane inside it.
    zccStatus Create(zgdQAPageHost& page, const CRect& rect);
    zgdFormViewPane* GetPane() const { return m_pane.get(); }
    // Moves and repaints the border, and the pane inside it.
    void Move(const CRect& rect);

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnSetFocus(CWnd* previous);
    DECLARE_MESSAGE_MAP()

private:
    CRect PaneRect() const;

    zgdQAPageHost* m_page = nullptr;
    std::unique_ptr<zgdFormViewPane> m_pane;
    COLORREF m_background = kPaneBackground;
};
