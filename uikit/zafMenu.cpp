/*
 * A bar's window is destroyed before its object; setting the bar already held changes nothing.
 */
#include "uikit/zafMenu.h"

zafMenu::~zafMenu() {
    SetBar(nullptr);
    DestroyMenu();
}

void zafMenu::SetBar(CControlBar* bar) {
    if (m_bar == bar)
        return;
    if (m_bar) {
        if (m_bar->m_hWnd)
            m_bar->DestroyWindow();
        delete m_bar;
    }
    m_bar = bar;
}
