/*
 * Keeps one shared set of brushes, a pen, system colours and metrics, and answers questions about
 * the screen's size, its borders and the platform. Refresh deletes the old objects, reads the
 * system's numbers and makes the drawing objects last, because their colours are looked up in the
 * table it has just filled. The destructor of the last lock deletes the objects but leaves the
 * numbers readable, while the application-stage reset also drops the colour table and the
 * remembered platform.
 */
#include "uikit/zafDrawingResources.h"

#include "platform/kernel/reset.h"
#include "platform/kernel/system.h"
#include "platform/win/win.h"

#include <cstring>

namespace {

// The position here is also the index into s_colors: COLOR_WINDOW stands at 4, so its value is in
// s_colors[4].
constexpr int kColors[8] = {COLOR_BTNTEXT, COLOR_BTNFACE,    COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT,
                            COLOR_WINDOW,  COLOR_WINDOWTEXT, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT};

// 0 means not asked yet; it is never an answer, since those are 1, 3 and 4.
uint16_t s_windowsPlatform = 0;
const ResetHook s_resetDrawing(ResetStage::Application, [] {
    zafDrawingResources::Forget();
    s_windowsPlatform = 0;
});

} // namespace

void zafDrawingResources::Refresh() {
    DeleteAll();
    s_scrollBars = CSize(GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL));
    s_border = CSize(GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CYBORDER));
    for (int i = 0; i < 8; ++i)
        s_colors[i] = GetSysColor(kColors[i]);
    s_colorsRead = true;

    // Cleared first, so that a failing GetDC leaves zeros and kUnknown and not the values of an
    // earlier Refresh.
    s_pixelsPerInch = CSize(0, 0);
    s_colorClass = kUnknown;
    if (HDC screen = ::GetDC(nullptr)) {
        s_pixelsPerInch = CSize(::GetDeviceCaps(screen, LOGPIXELSX), ::GetDeviceCaps(screen, LOGPIXELSY));
        const int16_t colors = static_cast<int16_t>(::GetDeviceCaps(screen, NUMCOLORS));
        if (colors <= 256) {
            const bool palette =
                (::GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE) && ::GetDeviceCaps(screen, SIZEPALETTE) >= 256;
            s_colorClass = palette || ::GetDeviceCaps(screen, BITSPIXEL) > 7 ? kPalette : kSixteen;
        } else {
            s_colorClass = kMore;
        }
        ::ReleaseDC(nullptr, screen);
    }

    s_buttonText.CreateSolidBrush(Color(COLOR_BTNTEXT));
    s_buttonFace.CreateSolidBrush(Color(COLOR_BTNFACE));
    s_buttonHighlight.CreateSolidBrush(Color(COLOR_BTNHIGHLIGHT));
    s_buttonShadow.CreateSolidBrush(Color(COLOR_BTNSHADOW));
    s_window.CreateSolidBrush(Color(COLOR_WINDOW));
    s_windowText.CreatePen(PS_SOLID, 0, Color(COLOR_WINDOWTEXT));
}

void zafDrawingResources::Forget() {
    DeleteAll();
    s_colorsRead = false;
}

void zafDrawingResources::DeleteAll() {
    for (CBrush* brush : {&s_buttonText, &s_buttonFace, &s_buttonHighlight, &s_buttonShadow, &s_window})
        brush->DeleteObject();
    s_windowText.DeleteObject();
}

COLORREF zafDrawingResources::Color(int systemColor) {
    // Until the colours are read the loop does not run at all, and the live system colour is the
    // answer.
    for (int i = 0; i < 8 && s_colorsRead; ++i)
        if (kColors[i] == systemColor)
            return s_colors[i];
    return GetSysColor(systemColor);
}

zafDrawingResourceLock::~zafDrawingResourceLock() {
    if (--zafDrawingResources::s_useCount == 0)
        zafDrawingResources::DeleteAll();
}

CSize GetScreenSize() {
    return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

void GetScreenWorkArea(RECT& area) {
    const CSize screen = GetScreenSize();
    area = {0, 0, screen.cx, screen.cy};
    if (GetWindowsPlatform() != 3)
        return;
    HWND taskBar = nullptr;
    EnumWindows(
        [](HWND window, LPARAM found) -> BOOL {
            char name[32] = {};
            GetClassName(window, name, sizeof name);
            if (std::strcmp(name, "Shell_TrayWnd") != 0)
                return TRUE;
            *reinterpret_cast<HWND*>(found) = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&taskBar));
    if (!taskBar)
        return;
    RECT bar{};
    GetWindowRect(taskBar, &bar);
    // SubtractRect cuts only when the bar spans the full width or height: 1024 x 768 less a bar
    // (0, 740, 1024, 768) leaves (0, 0, 1024, 740).
    const RECT whole = area;
    SubtractRect(&area, &whole, &bar);
}

CSize GetFrameBorderSize() {
    return {GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME)};
}

CSize GetBorderSize() {
    return {GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CYBORDER)};
}

int GetCaptionHeight() {
    return GetSystemMetrics(SM_CYCAPTION);
}

uint16_t GetWindowsPlatform() {
    if (s_windowsPlatform == 0) {
        // The low byte of this word is the major version and the high byte the minor one: 3.95
        // arrives as 0x5F03 and passes, 3.10 as 0x0A03 and does not.
        if (LOWORD(GetVersion()) > 0x5EFF)
            s_windowsPlatform = 3;
        else
            s_windowsPlatform = GetWinFlags() & WF_WINNT ? 4 : 1;
    }
    return s_windowsPlatform;
}
