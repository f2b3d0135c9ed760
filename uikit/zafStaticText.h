#pragma once

// Static texts that the program paints itself. Both take their DrawText format from the low byte of the window
// style: SS_LEFT, SS_CENTER and SS_RIGHT wrap words, SS_LEFTNOWORDWRAP is one line centred vertically; any other
// style draws nothing.

#include "platform/mfc/wnd.h"

// Only the letters, in a colour and font of its own, over whatever the parent painted.
class zafTransparentStaticText : public CWnd {
    DECLARE_DYNAMIC(zafTransparentStaticText)

public:
    COLORREF m_textColor = RGB(0, 0, 0);
    CPalette* m_palette = nullptr;

    // The format for a static style; 0 (nothing to draw) for a style without one.
    static UINT FormatOf(DWORD style);

protected:
    LRESULT OnSetFont(WPARAM font, LPARAM);
    LRESULT OnGetFont(WPARAM, LPARAM) { return HandleNumber(m_font); }
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    HFONT m_font = nullptr;
};

// A text on its own background colour, embossed with a light copy above and a dark one below when asked.
class zafPaintedStaticText : public CWnd {
public:
    zafPaintedStaticText(bool lightAbove, bool darkBelow) : m_darkBelow(darkBelow), m_lightAbove(lightAbove) {}

    void SetColors(COLORREF text, COLORREF background, COLORREF light, COLORREF dark, BOOL redraw);

protected:
    LRESULT OnSetText(WPARAM, LPARAM);
    LRESULT OnSetFont(WPARAM font, LPARAM);
    LRESULT OnGetFont(WPARAM, LPARAM) { return HandleNumber(m_font); }
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    bool m_darkBelow;
    bool m_lightAbove;
    HFONT m_font = nullptr;
    COLORREF m_text = RGB(0, 0, 0);
    COLORREF m_background = RGB(255, 255, 255);
    COLORREF m_light = RGB(255, 255, 255);
    COLORREF m_dark = RGB(128, 128, 128);
};
