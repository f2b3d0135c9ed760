#pragma once

// The navigator's child frame: it keeps the navigator window centred at its layout's width and as high as itself,
// and fills the margins beside it in the navigator's background colour.

#include "navigator/zgdLayoutChildFrame.h"

class zgdNavigatorFrame;

class zgdNavigatorChildFrame : public zgdLayoutChildFrame {
public:
    explicit zgdNavigatorChildFrame(zgdNavigatorFrame* navigator);

    // Where the navigator goes in a client area of that size: centred, never left of 0.
    static CRect PlaceNavigator(int templateWidth, int width, int height);

protected:
    void OnSize(UINT type, int width, int height);
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnPaint();

    DECLARE_MESSAGE_MAP()

private:
    zgdNavigatorFrame* m_navigator;
    CBrush m_brush;
};
