#include "uikit/zafStaticText.h"

#include "uikit/zafMemoryDC.h"

IMPLEMENT_DYNAMIC(zafTransparentStaticText, CWnd)

BEGIN_MESSAGE_MAP(zafTransparentStaticText, CWnd)
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

UINT zafTransparentStaticText::FormatOf(DWORD style) {
    constexpr UINT kAlways = DT_EXPANDTABS | DT_TABSTOP | DT_EXTERNALLEADING;
    switch (style & 0xFF) {
    case SS_LEFT:
        return kAlways | DT_WORDBREAK;
    case SS_CENTER:
        return kAlways | DT_WORDBREAK | DT_CENTER;
    case SS_RIGHT:
        return kAlways | DT_WORDBREAK | DT_RIGHT;
    case SS_LEFTNOWORDWRAP:
        return kAlways | DT_SINGLELINE | DT_VCENTER;
    default:
        return 0;
    }
}

LRESULT zafTransparentStaticText::OnSetFont(WPARAM font, LPARAM) {
    m_font = HandleFromNumber<HFONT>(font);
    return 0;
}

void zafTransparentStaticText::OnPaint() {
    CPaintDC dc(this);
    const UINT format = FormatOf(GetStyle());
    if (!format)
        return;
    HPALETTE previousPalette = nullptr;
    if (m_palette && m_palette->GetSafeHandle()) {
        previousPalette = ::SelectPalette(dc.GetSafeHdc(), m_palette->GetSafeHandle(), TRUE);
        ::RealizePalette(dc.GetSafeHdc());
    }
    const int mode = dc.SetBkMode(TRANSPARENT);
    const COLORREF color = dc.SetTextColor(m_textColor);
    const HGDIOBJ font = m_font ? dc.SelectObject(m_font) : nullptr;
    CRect client;
    GetClientRect(&client);
    const CString text = GetWindowText();
    ::DrawText(dc.GetSafeHdc(), text, -1, &client, format);
    if (font)
        dc.SelectObject(font);
    dc.SetBkMode(mode);
    dc.SetTextColor(color);
    if (previousPalette)
        ::SelectPalette(dc.GetSafeHdc(), previousPalette, TRUE);
}

BEGIN_MESSAGE_MAP(zafPaintedStaticText, CWnd)
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

void zafPaintedStaticText::SetColors(COLORREF text, COLORREF background, COLORREF light, COLORREF dark, BOOL redraw) {
    m_text = text;
    m_background = background;
    m_light = light;
    m_dark = dark;
    if (redraw && m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

LRESULT zafPaintedStaticText::OnSetText(WPARAM, LPARAM) {
    const LRESULT result = Default();
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    return result;
}

LRESULT zafPaintedStaticText::OnSetFont(WPARAM font, LPARAM) {
    m_font = HandleFromNumber<HFONT>(font);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    return 0;
}

void zafPaintedStaticText::OnPaint() {
    CPaintDC dc(this);
    const UINT format = zafTransparentStaticText::FormatOf(GetStyle());
    if (!format)
        return;
    CRect client;
    GetClientRect(&client);
    const CString text = GetWindowText();
    zccStatus status = kStatusOk;
    std::optional<zafMemoryDC> memory;
    if (m_lightAbove || m_darkBelow)
        memory.emplace(status, &dc, client.Width(), client.Height());
    if (!memory || status != kStatusOk) {
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(m_text);
        const HGDIOBJ font = m_font ? dc.SelectObject(m_font) : nullptr;
        ::DrawText(dc.GetSafeHdc(), text, -1, &client, format);
        if (font)
            dc.SelectObject(font);
        return;
    }
    FillSolidRect(memory->GetSafeHdc(), client, m_background);
    memory->SetBkMode(TRANSPARENT);
    const HGDIOBJ font = m_font ? memory->SelectObject(m_font) : nullptr;
    auto draw = [&](COLORREF color, int dy) {
        memory->SetTextColor(color);
        CRect at = client;
        at.OffsetRect(0, dy);
        ::DrawText(memory->GetSafeHdc(), text, -1, &at, format);
    };
    if (m_lightAbove)
        draw(m_light, -1);
    if (m_darkBelow)
        draw(m_dark, 1);
    draw(m_text, 0);
    if (font)
        memory->SelectObject(font);
    memory->CopyTo(&dc, client, client);
}
