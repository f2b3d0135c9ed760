#pragma once

#include "platform/mfc/wnd.h"

// While a modal window of the program runs, the main window takes no input: the lock disables it, unless it is the
// modal window itself or already disabled, and at its end enables it again and gives the focus back to where it was.
class zafMainWindowLock {
public:
    // The modal window's handle, or null while it has none.
    explicit zafMainWindowLock(HWND modal);
    zafMainWindowLock(const zafMainWindowLock&) = delete;
    zafMainWindowLock& operator=(const zafMainWindowLock&) = delete;
    ~zafMainWindowLock();

    // The program's main window, when it has one: not whatever window happens to be active.
    static CWnd* MainWindow();
    // What a window of the kit does when the palette changed: when it changed it itself, the main window is
    // repainted, otherwise the window realises the program palette again.
    static void OnPaletteChanged(CWnd* window, CWnd* changer);

private:
    CWnd* m_main = nullptr;
    HWND m_focus = nullptr;
};
