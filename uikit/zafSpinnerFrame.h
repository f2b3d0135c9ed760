#pragma once

// Turns a numeric edit control of a dialog into a spin box: a frame in the edit's place that holds a new edit and
// a vertical scroll bar whose arrows step the number by one within a range. The old edit stays, hidden.

#include "platform/mfc/controls.h"

class zafSpinnerFrame;

class zafSpinnerEdit : public CEdit {
public:
    explicit zafSpinnerEdit(zafSpinnerFrame& frame) : m_frame(frame) {}

    // Whether a typed character reaches the edit: digits, the minus sign and control codes only.
    static bool TakesCharacter(UINT character);

protected:
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnChar(UINT character, UINT repeat, UINT flags);
    void OnKillFocus(CWnd* next);
    DECLARE_MESSAGE_MAP()

private:
    zafSpinnerFrame& m_frame;
};

class zafSpinnerFrame : public CWnd {
public:
    zafSpinnerFrame() : m_edit(*this) {}

    // FALSE when the dialog has no such control or a window cannot be made; TRUE without a change for a control
    // narrower than 53 pixels. Starts with the range 0 to 100 and the value 0.
    BOOL Attach(CWnd* dialog, UINT editId);
    // FALSE, and nothing changes, for a value outside the range.
    BOOL SetValue(int value);
    // The number in the edit when it is one, else the current value.
    int GetValue() const;
    void SetRange(int minimum, int maximum, BOOL redraw);
    // 0 all enabled, 1 the up arrow off, 2 the down arrow off, 3 everything off.
    void SetArrowState(int state);

    zafSpinnerEdit& Edit() { return m_edit; }
    CScrollBar& ScrollBar() { return m_scrollBar; }

protected:
    void OnSetFocus(CWnd* previous);
    void OnKillFocus(CWnd* next);
    void OnVScroll(UINT code, int position, CWnd* bar);
    DECLARE_MESSAGE_MAP()

private:
    friend class zafSpinnerEdit;
    void TakeTypedValue();

    zafSpinnerEdit m_edit;
    CScrollBar m_scrollBar;
    CFont m_font;
    CBrush m_background;
    int m_minimum = -1;
    int m_maximum = -1;
    int m_scrollBarId = -1;
    int m_editId = -1;
    int m_value = -1;
};
