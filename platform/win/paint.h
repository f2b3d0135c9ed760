#pragma once

// Drawing into windows, and keeping track of what must be drawn again. Coordinates are those of the client area.

#include "platform/display/surface.h"
#include "platform/win/constants.h"
#include "platform/win/types.h"

// A null window stands for the whole screen.
HDC GetDC(HWND window);
HDC GetWindowDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
void EndPaint(HWND window, const PAINTSTRUCT* paint);

// A null rectangle or region is the whole client area.
void InvalidateRect(HWND window, const RECT* rect, BOOL erase);
void InvalidateRgn(HWND window, HRGN region, BOOL erase);
void ValidateRect(HWND window, const RECT* rect);
void ValidateRgn(HWND window, HRGN region);
BOOL GetUpdateRect(HWND window, RECT* rect, BOOL erase);
void UpdateWindow(HWND window);
BOOL RedrawWindow(HWND window, const RECT* rect, HRGN region, UINT flags);
// Without a rectangle to scroll, the children move along.
void ScrollWindow(HWND window, int dx, int dy, const RECT* scrolled, const RECT* clip);

// What the user sees of a part of the screen, or where a window lies; Surface::SavePng writes it to a file.
Surface CaptureScreen(const RECT& area);
Surface CaptureWindow(HWND window);

// A device context for as long as the object lives.
class ScopedDC {
public:
    enum Area { kClient, kWholeWindow };

    explicit ScopedDC(HWND window, Area area = kClient)
        : m_window(window), m_dc(area == kClient ? GetDC(window) : GetWindowDC(window)) {}
    ScopedDC(const ScopedDC&) = delete;
    ScopedDC& operator=(const ScopedDC&) = delete;
    ~ScopedDC() { ReleaseDC(m_window, m_dc); }

    operator HDC() const { return m_dc; }

private:
    HWND m_window;
    HDC m_dc;
};

// BeginPaint and EndPaint.
class ScopedPaint {
public:
    explicit ScopedPaint(HWND window) : m_window(window) { BeginPaint(window, &m_paint); }
    ScopedPaint(const ScopedPaint&) = delete;
    ScopedPaint& operator=(const ScopedPaint&) = delete;
    ~ScopedPaint() { EndPaint(m_window, &m_paint); }

    operator HDC() const { return m_paint.hdc; }
    const RECT& Area() const { return m_paint.rcPaint; }

private:
    HWND m_window;
    PAINTSTRUCT m_paint;
};
