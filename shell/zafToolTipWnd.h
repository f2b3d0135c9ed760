#pragma once

#include "platform/mfc/wnd.h"

// The small yellow window with a command's tip under a toolbar button. It deletes itself with its window; when it
// could not be shown its maker deletes it.
class zafToolTipWnd : public CWnd {
public:
    explicit zafToolTipWnd(const char* className) : m_className(className) {}

    void SetText(const char* text) { m_text = text; }
    const CString& GetText() const { return m_text; }
    // At a point of the screen, kept 6 pixels inside its right edge; TRUE when the window was made.
    BOOL ShowAt(int x, int y);

    BOOL PreCreateWindow(CREATESTRUCT&) override { return TRUE; }

    CFont* m_pFont = nullptr;

protected:
    void PostNcDestroy() override { delete this; }
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }

    DECLARE_MESSAGE_MAP()

private:
    CString m_text;
    CString m_className;
};
