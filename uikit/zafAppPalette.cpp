#include "uikit/zafAppPalette.h"

#include "platform/kernel/reset.h"
#include "platform/mfc/winapp.h"
#include "uikit/zafPaletteSelector.h"

namespace {

CPalette* s_appPalette = nullptr;
const ResetHook s_resetAppPalette(ResetStage::Application, [] { s_appPalette = nullptr; });

} // namespace

CPalette* zafGetAppPalette() {
    return s_appPalette;
}

void zafSetAppPalette(CPalette* palette) {
    s_appPalette = palette;
}

BOOL zafRealizeAppPalette(CWnd* window, BOOL redraw) {
    if (!s_appPalette)
        return FALSE;
    CWnd* main = AfxGetMainWnd();
    if (!window)
        window = main;
    if (!window || !window->m_hWnd)
        return FALSE;
    HDC dc = ::GetDC(window->m_hWnd);
    UINT changed = 0;
    { const zafPaletteSelector selector(dc, s_appPalette, &changed); }
    ::ReleaseDC(window->m_hWnd, dc);
    if (changed == 0)
        return FALSE;
    if (redraw) {
        constexpr UINT kEverything = RDW_FRAME | RDW_ERASENOW | RDW_ALLCHILDREN | RDW_INVALIDATE;
        if (window != main)
            ::RedrawWindow(window->m_hWnd, nullptr, nullptr, kEverything);
        if (main && main->m_hWnd)
            ::RedrawWindow(main->m_hWnd, nullptr, nullptr, kEverything);
    }
    return TRUE;
}
