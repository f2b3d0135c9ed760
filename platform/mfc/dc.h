#pragma once

#include "platform/gdi/printer.h"
#include "platform/mfc/gdiobjects.h"
#include "platform/mfc/geometry.h"
#include "platform/win/types.h"

class CWnd;

// A device context; it deletes the context it still holds.
class CDC : public HandleWrapper<HDC, CDC> {
public:
    ~CDC() override { DeleteDC(); }

    HDC GetSafeHdc() const { return m_handle; }
    BOOL CreateCompatibleDC(const CDC* like) { return !m_handle && Attach(::CreateCompatibleDC(SafeHandle(like))); }
    BOOL CreateDC(LPCSTR driver, LPCSTR device, LPCSTR port, const DEVMODE* mode) {
        return !m_handle && Attach(::CreateDC(driver, device, port, mode));
    }
    BOOL IsPrinting() const { return ::GetDeviceCaps(m_handle, TECHNOLOGY) == DT_RASPRINTER; }
    BOOL DeleteDC() { return m_handle && ::DeleteDC(Detach()); }

    // Each gives the object that was selected before.
    CPen* SelectObject(const CPen* pen) const { return Select(pen); }
    CBrush* SelectObject(const CBrush* brush) const { return Select(brush); }
    CFont* SelectObject(const CFont* font) const { return Select(font); }
    CBitmap* SelectObject(const CBitmap* bitmap) const { return Select(bitmap); }
    HGDIOBJ SelectObject(HGDIOBJ object) const { return ::SelectObject(m_handle, object); }
    HGDIOBJ SelectStockObject(int which) const { return SelectObject(GetStockObject(which)); }
    CPalette* SelectPalette(const CPalette* palette, BOOL background) const {
        return CPalette::FromHandle(::SelectPalette(m_handle, SafeHandle(palette), background));
    }
    int SelectClipRgn(const CRgn* region) const { return ::SelectClipRgn(m_handle, SafeHandle(region)); }

    // Each gives the value from before.
    CPoint MoveTo(int x, int y) const { return Exchange<POINT>(MoveToEx, x, y); }
    CPoint SetBrushOrg(int x, int y) const { return Exchange<POINT>(SetBrushOrgEx, x, y); }
    CPoint SetWindowOrg(int x, int y) const { return Exchange<POINT>(SetWindowOrgEx, x, y); }
    CPoint SetViewportOrg(int x, int y) const { return Exchange<POINT>(SetViewportOrgEx, x, y); }
    CPoint OffsetWindowOrg(int dx, int dy) const { return Exchange<POINT>(OffsetWindowOrgEx, dx, dy); }
    CPoint OffsetViewportOrg(int dx, int dy) const { return Exchange<POINT>(OffsetViewportOrgEx, dx, dy); }
    CSize SetWindowExt(int cx, int cy) const { return Exchange<SIZE>(SetWindowExtEx, cx, cy); }
    CSize SetViewportExt(int cx, int cy) const { return Exchange<SIZE>(SetViewportExtEx, cx, cy); }
    CPoint GetWindowOrg() const { return Ask(GetWindowOrgEx); }
    CPoint GetViewportOrg() const { return Ask(GetViewportOrgEx); }
    CSize GetWindowExt() const { return Ask(GetWindowExtEx); }
    CSize GetViewportExt() const { return Ask(GetViewportExtEx); }
    void LPtoDP(POINT* points, int count = 1) const { ::LPtoDP(m_handle, points, count); }
    void DPtoLP(POINT* points, int count = 1) const { ::DPtoLP(m_handle, points, count); }
    void LPtoDP(RECT* rect) const { MapCorners(::LPtoDP, rect); }
    void DPtoLP(RECT* rect) const { MapCorners(::DPtoLP, rect); }

    void FillRect(const RECT* rect, const CBrush* brush) const { ::FillRect(m_handle, rect, SafeHandle(brush)); }
    void FrameRect(const RECT* rect, const CBrush* brush) const { ::FrameRect(m_handle, rect, SafeHandle(brush)); }
    BOOL BitBlt(int x, int y, int width, int height, const CDC* source, int sourceX, int sourceY, DWORD rop) const {
        return ::BitBlt(m_handle, x, y, width, height, SafeHandle(source), sourceX, sourceY, rop);
    }
    BOOL StretchBlt(int x, int y, int width, int height, const CDC* source, int sourceX, int sourceY, int sourceWidth,
                    int sourceHeight, DWORD rop) const;
    BOOL DrawIcon(int x, int y, HICON icon) const;
    BOOL TextOut(int x, int y, LPCSTR text, int length = -1) const { return ::TextOut(m_handle, x, y, text, length); }
    CSize GetTextExtent(LPCSTR text, int length = -1) const;

    AFX_FORWARD(m_handle, SaveDC)
    AFX_FORWARD(m_handle, RestoreDC)
    AFX_FORWARD(m_handle, GetDeviceCaps)
    AFX_FORWARD(m_handle, RealizePalette)
    AFX_FORWARD(m_handle, GetNearestColor)
    AFX_FORWARD(m_handle, SetTextColor)
    AFX_FORWARD(m_handle, GetTextColor)
    AFX_FORWARD(m_handle, SetBkColor)
    AFX_FORWARD(m_handle, GetBkColor)
    AFX_FORWARD(m_handle, SetBkMode)
    AFX_FORWARD(m_handle, GetBkMode)
    AFX_FORWARD(m_handle, SetROP2)
    AFX_FORWARD(m_handle, SetStretchBltMode)
    AFX_FORWARD(m_handle, SetTextAlign)
    AFX_FORWARD(m_handle, GetTextAlign)
    AFX_FORWARD(m_handle, SetMapMode)
    AFX_FORWARD(m_handle, GetMapMode)
    AFX_FORWARD(m_handle, IntersectClipRect)
    AFX_FORWARD(m_handle, ExcludeClipRect)
    AFX_FORWARD(m_handle, GetClipBox)
    AFX_FORWARD(m_handle, RectVisible)
    AFX_FORWARD(m_handle, LineTo)
    AFX_FORWARD(m_handle, Polyline)
    AFX_FORWARD(m_handle, Polygon)
    AFX_FORWARD(m_handle, Rectangle)
    AFX_FORWARD(m_handle, RoundRect)
    AFX_FORWARD(m_handle, Ellipse)
    AFX_FORWARD(m_handle, SetPixel)
    AFX_FORWARD(m_handle, GetPixel)
    AFX_FORWARD(m_handle, PatBlt)
    AFX_FORWARD(m_handle, InvertRect)
    AFX_FORWARD(m_handle, DrawFocusRect)
    AFX_FORWARD(m_handle, ExtTextOut)
    AFX_FORWARD(m_handle, DrawText)
    AFX_FORWARD(m_handle, TabbedTextOut)
    AFX_FORWARD(m_handle, GetTabbedTextExtent)
    AFX_FORWARD(m_handle, GetTextMetrics)
    AFX_FORWARD(m_handle, GetCharWidth)
    AFX_FORWARD(m_handle, SetTextJustification)
    AFX_FORWARD(m_handle, SetAbortProc)
    AFX_FORWARD(m_handle, StartDoc)
    AFX_FORWARD(m_handle, StartPage)
    AFX_FORWARD(m_handle, EndPage)
    AFX_FORWARD(m_handle, EndDoc)
    AFX_FORWARD(m_handle, AbortDoc)
    AFX_FORWARD(m_handle, ResetDC)
    AFX_FORWARD(m_handle, Escape)

private:
    template <typename Object>
    Object* Select(const Object* object) const {
        return Object::FromHandle(::SelectObject(m_handle, SafeHandle(object)));
    }
    template <typename Value>
    Value Exchange(BOOL (*set)(HDC, int, int, Value*), int first, int second) const {
        Value previous;
        set(m_handle, first, second, &previous);
        return previous;
    }
    template <typename Value>
    Value Ask(BOOL (*get)(HDC, Value*)) const {
        Value value;
        get(m_handle, &value);
        return value;
    }
    void MapCorners(BOOL (*map)(HDC, POINT*, int), RECT* rect) const;
};

// The contexts of a window; a null window is the screen. They throw CResourceException when there is none to be had.
class CClientDC : public CDC {
public:
    explicit CClientDC(const CWnd* window);
    ~CClientDC() override;

protected:
    CClientDC(const CWnd* window, HDC (*get)(HWND));

private:
    HWND m_window;
};

class CWindowDC : public CClientDC {
public:
    explicit CWindowDC(const CWnd* window);
};

class CPaintDC : public CDC {
public:
    explicit CPaintDC(const CWnd* window);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps;

private:
    HWND m_window;
};
