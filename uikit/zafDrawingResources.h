#pragma once

// The drawing objects that the program's own controls share, the system's numbers they paint with, and the
// screen helpers of placement. Filled by Refresh while at least one lock lives; the last lock empties them.

#include "platform/mfc/dc.h"

class zafDrawingResources {
public:
    // What the screen can show.
    enum ColorClass : uint16_t { kUnknown = 0, kSixteen = 2, kPalette = 3, kMore = 4 };

    // Reads metrics and colours again and makes the brushes and the pen of them.
    static void Refresh();
    // Deletes the drawing objects; the wrappers stay, empty, for the next Refresh.
    static void DeleteAll();
    // Back to the state of start-up: nothing made, nothing read.
    static void Forget();

    static CBrush& ButtonTextBrush() { return s_buttonText; }
    static CBrush& ButtonFaceBrush() { return s_buttonFace; }
    static CBrush& ButtonHighlightBrush() { return s_buttonHighlight; }
    static CBrush& ButtonShadowBrush() { return s_buttonShadow; }
    static CBrush& WindowBrush() { return s_window; }
    static CPen& WindowTextPen() { return s_windowText; }

    static CSize BorderSize() { return s_border; }
    static CSize PixelsPerInch() { return s_pixelsPerInch; }
    static CSize ScrollBarSize() { return s_scrollBars; }
    // One of the eight colours read at the last Refresh: COLOR_BTNTEXT, _BTNFACE, _BTNSHADOW, _BTNHIGHLIGHT,
    // _WINDOW, _WINDOWTEXT, _HIGHLIGHT, _HIGHLIGHTTEXT. Before the first Refresh, and for any other colour, the
    // system's colour now.
    static COLORREF Color(int systemColor);
    static uint16_t GetColorClass() { return s_colorClass; }

private:
    friend class zafDrawingResourceLock;

    static inline CSize s_border;
    static inline CSize s_pixelsPerInch;
    static inline CSize s_scrollBars;
    static inline CBrush s_buttonText, s_buttonFace, s_buttonHighlight, s_buttonShadow, s_window;
    static inline CPen s_windowText;
    static inline COLORREF s_colors[8] = {};
    static inline bool s_colorsRead = false;
    static inline uint16_t s_colorClass = kUnknown;
    static inline uint16_t s_useCount = 0;
};

// One user of the shared drawing objects.
class zafDrawingResourceLock : public CObject {
public:
    zafDrawingResourceLock() { ++zafDrawingResources::s_useCount; }
    zafDrawingResourceLock(const zafDrawingResourceLock&) = delete;
    zafDrawingResourceLock& operator=(const zafDrawingResourceLock&) = delete;
    ~zafDrawingResourceLock() override;
};

CSize GetScreenSize();
// The screen less a task bar that covers a whole edge of it.
void GetScreenWorkArea(RECT& area);
CSize GetFrameBorderSize();
CSize GetBorderSize();
int GetCaptionHeight();
// 3 for Windows 95, 4 for Windows NT, 1 for Windows 3.1; asked once.
uint16_t GetWindowsPlatform();
