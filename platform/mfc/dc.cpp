#include "platform/mfc/dc.h"

#include "platform/mfc/wnd.h"

BOOL CBitmap::CreateCompatibleBitmap(const CDC* dc, int width, int height) {
    return Adopt(::CreateCompatibleBitmap(SafeHandle(dc), width, height));
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, const CDC* source, int sourceX, int sourceY, int sourceWidth,
                     int sourceHeight, DWORD rop) const {
    return ::StretchBlt(m_handle, x, y, width, height, SafeHandle(source), sourceX, sourceY, sourceWidth, sourceHeight,
                        rop);
}

BOOL CDC::DrawIcon(int x, int y, HICON icon) const {
    return ::DrawIcon(m_handle, x, y, icon);
}

CSize CDC::GetTextExtent(LPCSTR text, int length) const {
    CSize extent;
    GetTextExtentPoint(m_handle, text, length, &extent);
    return extent;
}

void CDC::MapCorners(BOOL (*map)(HDC, POINT*, int), RECT* rect) const {
    POINT corners[] = {{rect->left, rect->top}, {rect->right, rect->bottom}};
    map(m_handle, corners, 2);
    *rect = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

CClientDC::CClientDC(const CWnd* window) : CClientDC(window, GetDC) {}

CClientDC::CClientDC(const CWnd* window, HDC (*get)(HWND)) : m_window(SafeHandle(window)) {
    if (!Attach(get(m_window)))
        throw CResourceException();
}

CClientDC::~CClientDC() {
    ReleaseDC(m_window, Detach());
}

CWindowDC::CWindowDC(const CWnd* window) : CClientDC(window, GetWindowDC) {}

CPaintDC::CPaintDC(const CWnd* window) : m_window(SafeHandle(window)) {
    if (!Attach(BeginPaint(m_window, &m_ps)))
        throw CResourceException();
}

CPaintDC::~CPaintDC() {
    Detach();
    EndPaint(m_window, &m_ps);
}
