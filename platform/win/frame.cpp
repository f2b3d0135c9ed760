#include "platform/win/frame.h"

#include "platform/win/icon.h"
#include "platform/win/invalidation.h"
#include "platform/win/look.h"
#include "platform/win/menuview.h"
#include "platform/win/paint.h"
#include "platform/win/placement.h"
#include "platform/win/scrollbarview.h"
#include "platform/win/system.h"

using namespace wm;

namespace {

enum class FrameKind { None, Thin, Sunken, Modal, Sizing };

FrameKind KindOfFrame(DWORD style, DWORD exStyle) {
    if (style & WS_THICKFRAME)
        return FrameKind::Sizing;
    if ((exStyle & WS_EX_DLGMODALFRAME) || (style & WS_CAPTION) == WS_DLGFRAME)
        return FrameKind::Modal;
    if (exStyle & WS_EX_CLIENTEDGE)
        return FrameKind::Sunken;
    return style & WS_BORDER ? FrameKind::Thin : FrameKind::None;
}

// With the line below it; the line above is the frame's.
int CaptionHeight(DWORD style) {
    return (style & WS_CAPTION) == WS_CAPTION ? GetSystemMetrics(SM_CYCAPTION) - 1 : 0;
}

// The outer line of a scroll bar is the inner one of the frame, if there is a frame.
int ScrollBarInset(const Window& window) {
    return GetSystemMetrics(SM_CXVSCROLL) - (FrameWidth(window.style, window.exStyle) > 0);
}

// How far the corners of a sizing frame reach along its edges.
int CornerReach() {
    return GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXSIZE);
}

RECT WholeWindow(const Window& window) {
    return {0, 0, RectWidth(window.rect), RectHeight(window.rect)};
}

RECT InsideFrame(const Window& window, const RECT& rect) {
    const int width = FrameWidth(window.style, window.exStyle);
    return Inflated(rect, -width, -width);
}

RECT CaptionPart(const Window& window, int part) {
    RECT caption = InsideFrame(window, WholeWindow(window));
    caption.bottom = caption.top + GetSystemMetrics(SM_CYSIZE);
    const int size = GetSystemMetrics(SM_CXSIZE);
    const auto box = [&](int left) { return RECT{left, caption.top, left + size, caption.bottom}; };
    const int maximizeSpace = window.Has(WS_MAXIMIZEBOX) ? size + 1 : 0;
    switch (part) {
    case HTSYSMENU:
        return window.Has(WS_SYSMENU) ? box(caption.left) : RECT{};
    case HTMAXBUTTON:
        return window.Has(WS_MAXIMIZEBOX) ? box(caption.right - size) : RECT{};
    case HTMINBUTTON:
        return window.Has(WS_MINIMIZEBOX) ? box(caption.right - size - maximizeSpace) : RECT{};
    }
    caption.left += window.Has(WS_SYSMENU) ? size + 1 : 0;
    caption.right -= maximizeSpace + (window.Has(WS_MINIMIZEBOX) ? size + 1 : 0);
    return caption;
}

RECT MenuBarPart(const Window& window, SIZE windowSize) {
    RECT bar = InsideFrame(window, {0, 0, windowSize.cx, windowSize.cy});
    bar.top += CaptionHeight(window.style);
    bar.bottom = bar.top + LayOutMenuBar(window, bar);
    return bar;
}

RECT ScrollPartOfFrame(const Window& window, int part) {
    const RECT client = window.ClientInWindow();
    const int thickness = GetSystemMetrics(SM_CXVSCROLL);
    const int overlap = thickness - ScrollBarInset(window);
    const bool vertical = window.Has(WS_VSCROLL);
    const bool horizontal = window.Has(WS_HSCROLL);
    if (part == HTVSCROLL && vertical)
        return {client.right, client.top - overlap, client.right + thickness,
                client.bottom + (horizontal ? 1 : overlap)};
    if (part == HTHSCROLL && horizontal)
        return {client.left - overlap, client.bottom, client.right + (vertical ? 1 : overlap),
                client.bottom + thickness};
    if (part == HTSIZE && vertical && horizontal)
        return {client.right + 1, client.bottom + 1, client.right + thickness - overlap,
                client.bottom + thickness - overlap};
    return {};
}

int HitTestSizingFrame(SIZE size, POINT point) {
    constexpr int kParts[3][3] = {
        {HTTOPLEFT, HTTOP, HTTOPRIGHT}, {HTLEFT, HTBORDER, HTRIGHT}, {HTBOTTOMLEFT, HTBOTTOM, HTBOTTOMRIGHT}};
    const auto third = [](int at, int length) {
        const int reach = std::min(CornerReach(), length / 2);
        return at < reach ? 0 : at >= length - reach ? 2 : 1;
    };
    return kParts[third(point.y, size.cy)][third(point.x, size.cx)];
}

void FillRing(HDC dc, const RECT& outer, int width, int colorIndex) {
    for (int i = 0; i < width; ++i)
        FrameSysColor(dc, Inflated(outer, -i, -i), colorIndex);
}

void DrawCornerMarks(HDC dc, const RECT& whole, int width) {
    const int reach = CornerReach();
    if (std::min(whole.right, whole.bottom) <= 2 * reach)
        return;
    for (int x : {reach, whole.right - reach - 1}) {
        for (int y : {0, whole.bottom - width})
            FillSysColor(dc, {x, y, x + 1, y + width}, COLOR_WINDOWFRAME);
    }
    for (int y : {reach, whole.bottom - reach - 1}) {
        for (int x : {0, whole.right - width})
            FillSysColor(dc, {x, y, x + width, y + 1}, COLOR_WINDOWFRAME);
    }
}

void DrawBorder(HDC dc, const Window& window) {
    const RECT whole = WholeWindow(window);
    const int width = FrameWidth(window.style, window.exStyle);
    const RECT innerLine = Inflated(whole, 1 - width, 1 - width);
    const FrameKind kind = KindOfFrame(window.style, window.exStyle);
    if (kind == FrameKind::Sizing) {
        FillRing(dc, whole, width, window.looksActive ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER);
        FrameSysColor(dc, innerLine, COLOR_WINDOWFRAME);
        DrawCornerMarks(dc, whole, width);
    } else if (kind == FrameKind::Modal) {
        FillRing(dc, whole, width, window.looksActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
        if (window.HasCaption())
            FrameSysColor(dc, innerLine, COLOR_WINDOW);
    }
    if (kind == FrameKind::Sunken)
        DrawSunkenEdge(dc, whole);
    else if (kind != FrameKind::None)
        FrameSysColor(dc, whole, COLOR_WINDOWFRAME);
}

// Centred, or from the left when it is too long.
void DrawTitle(HDC dc, const Window& window, RECT area) {
    const std::string title = window.text + window.captionSuffix;
    FillSysColor(dc, area, window.looksActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    SetTextColor(dc, GetSysColor(window.looksActive ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    SetBkMode(dc, TRANSPARENT);
    InflateRect(&area, -2, 0);
    const bool fits = LOWORD(GetTextExtent(dc, title.c_str(), -1)) <= RectWidth(area);
    DrawText(dc, title.c_str(), -1, &area, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | (fits ? DT_CENTER : DT_LEFT));
}

void DrawCaption(HDC dc, const Window& window) {
    const RECT inside = InsideFrame(window, WholeWindow(window));
    const RECT title = CaptionPart(window, HTCAPTION);
    FillSysColor(dc, {inside.left, title.bottom, inside.right, title.bottom + 1}, COLOR_WINDOWFRAME);
    DrawTitle(dc, window, title);
    for (int part : {HTSYSMENU, HTMINBUTTON, HTMAXBUTTON}) {
        const RECT box = CaptionPart(window, part);
        if (IsRectEmpty(&box))
            continue;
        const bool pressed = window.pressedButton == part;
        const int line = part == HTSYSMENU ? box.right : box.left - 1;
        FillSysColor(dc, {line, box.top, line + 1, box.bottom}, COLOR_WINDOWFRAME);
        if (part == HTSYSMENU)
            DrawSystemBox(dc, box, window.Has(WS_CHILD), pressed);
        else if (part == HTMINBUTTON)
            DrawCaptionButton(dc, box, CaptionButton::Minimize, pressed);
        else
            DrawCaptionButton(dc, box, window.Has(WS_MAXIMIZE) ? CaptionButton::Restore : CaptionButton::Maximize,
                              pressed);
    }
}

void DrawAsIcon(HDC dc, const Window& window) {
    constexpr int kGap = 2;
    const RECT whole = WholeWindow(window);
    const HICON icon = window.windowClass->fields.hIcon;
    FillSysColor(dc, whole, window.IsTopLevel() ? COLOR_BACKGROUND : COLOR_APPWORKSPACE);
    DrawIcon(dc, (whole.right - GetSystemMetrics(SM_CXICON)) / 2, kGap,
             icon ? icon : LoadIcon(nullptr, IDI_APPLICATION));
    const ScopedSelection font(dc, GetStockFont(ANSI_VAR_FONT));
    DrawTitle(dc, window, {kGap, GetSystemMetrics(SM_CYICON) + 2 * kGap, whole.right - kGap, whole.bottom - kGap});
}

} // namespace

int wm::FrameWidth(DWORD style, DWORD exStyle) {
    switch (KindOfFrame(style, exStyle)) {
    case FrameKind::Sizing:
        return GetSystemMetrics(SM_CXFRAME);
    case FrameKind::Modal:
        return GetSystemMetrics(SM_CXDLGFRAME) + (CaptionHeight(style) > 0);
    case FrameKind::Sunken:
        return 2 * GetSystemMetrics(SM_CXBORDER);
    case FrameKind::Thin:
        return GetSystemMetrics(SM_CXBORDER);
    default:
        return 0;
    }
}

RECT wm::DefaultClientRect(const Window& window, const RECT& rect) {
    if (window.Has(WS_MINIMIZE))
        return {rect.left, rect.top, rect.left, rect.top};
    RECT client = InsideFrame(window, rect);
    client.top = rect.top + MenuBarPart(window, SizeOf(rect)).bottom;
    client.right -= window.Has(WS_VSCROLL) ? ScrollBarInset(window) : 0;
    client.bottom -= window.Has(WS_HSCROLL) ? ScrollBarInset(window) : 0;
    return client;
}

RECT wm::FramePart(const Window& window, int part) {
    if (window.Has(WS_MINIMIZE))
        return part == HTCAPTION ? WholeWindow(window) : RECT{};
    switch (part) {
    case HTMENU:
        return MenuBarPart(window, SizeOf(window.rect));
    case HTVSCROLL:
    case HTHSCROLL:
    case HTSIZE:
        return ScrollPartOfFrame(window, part);
    default:
        return window.HasCaption() ? CaptionPart(window, part) : RECT{};
    }
}

int wm::HitTestFrame(const Window& window, POINT screenPoint) {
    const POINT point = Difference(screenPoint, window.Origin());
    const RECT whole = WholeWindow(window);
    if (!Contains(whole, point))
        return HTNOWHERE;
    if (Contains(window.ClientInWindow(), point))
        return HTCLIENT;
    const bool sizable = window.Has(WS_THICKFRAME) && !window.Has(WS_MINIMIZE | WS_MAXIMIZE);
    if (sizable && !Contains(InsideFrame(window, whole), point))
        return HitTestSizingFrame(SizeOf(whole), point);
    for (int part : {HTSYSMENU, HTMINBUTTON, HTMAXBUTTON, HTCAPTION, HTVSCROLL, HTHSCROLL, HTSIZE, HTMENU}) {
        if (Contains(FramePart(window, part), point))
            return part == HTSIZE && sizable ? HTBOTTOMRIGHT : part;
    }
    return HTBORDER;
}

void wm::DrawFrame(Window& window) {
    const RECT client = window.ClientInWindow();
    if (!IsShown(window) || client == WholeWindow(window))
        return;
    const ScopedDC dc(window.handle, ScopedDC::kWholeWindow);
    if (window.Has(WS_MINIMIZE)) {
        DrawAsIcon(dc, window);
        return;
    }
    ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    DrawBorder(dc, window);
    if (window.HasCaption())
        DrawCaption(dc, window);
    DrawMenuBarItems(dc, window, FramePart(window, HTMENU));
    ScrollBarView(window, SB_VERT).Draw(dc);
    ScrollBarView(window, SB_HORZ).Draw(dc);
    FillSysColor(dc, FramePart(window, HTSIZE), COLOR_SCROLLBAR);
}

void wm::RedrawFrame(Window& window) {
    window.needsFrame = IsShown(window);
    if (!IsRedrawLocked(window))
        PaintFrameIfNeeded(window);
}

void wm::RefreshFrame(HWND window) {
    SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | kKeepRect | kKeepOrder);
}

void AdjustWindowRectEx(RECT* rect, DWORD style, BOOL hasMenu, DWORD exStyle) {
    const int frame = FrameWidth(style, exStyle);
    InflateRect(rect, frame, frame);
    rect->top -= CaptionHeight(style) + (hasMenu ? GetSystemMetrics(SM_CYMENU) + 1 : 0);
}

void AdjustWindowRect(RECT* rect, DWORD style, BOOL hasMenu) {
    AdjustWindowRectEx(rect, style, hasMenu, 0);
}
