#pragma once

#include "platform/mfc/controlbar.h"
#include "platform/mfc/menu.h"

// A menu set: a menu from the current resource module and, when its owner gives it one, the control bar that the
// main frame shows with it.
class zafMenu : public CMenu {
public:
    explicit zafMenu(UINT menuId) { LoadMenu(menuId); }
    zafMenu(const zafMenu&) = delete;
    zafMenu& operator=(const zafMenu&) = delete;
    // The bar's window goes first, then the bar, then the menu.
    ~zafMenu() override;

    CControlBar* GetBar() const { return m_bar; }
    // Takes the bar over; a bar held before is destroyed.
    void SetBar(CControlBar* bar);

private:
    CControlBar* m_bar = nullptr;
};
