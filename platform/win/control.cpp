#include "platform/win/control.h"

#include "platform/win/win.h"

LRESULT Control::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETFONT:
        m_font = HandleFromNumber<HFONT>(wParam);
        OnFontChanged();
        if (LOWORD(lParam))
            Invalidate();
        return 0;
    case WM_GETFONT:
        return static_cast<LRESULT>(HandleNumber(m_font));
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT:
        // A subclass that has begun painting itself passes its context along.
        if (wParam)
            Paint(HandleFromNumber<HDC>(wParam));
        else
            Paint(ScopedPaint(m_window));
        return 0;
    case WM_SETTEXT:
    case WM_ENABLE:
    case WM_SIZE:
        Invalidate();
        break;
    }
    return DefWindowProc(m_window, message, wParam, lParam);
}

void Control::ChangeStyle(DWORD removed, DWORD added) const {
    SetWindowLong(m_window, GWL_STYLE, (GetWindowStyle(m_window) & ~removed) | added);
}

TEXTMETRIC Control::FontMetrics() const {
    const ScopedDC dc(nullptr);
    const ScopedSelection font(dc, Font());
    TEXTMETRIC metrics;
    GetTextMetrics(dc, &metrics);
    return metrics;
}

void Control::Invalidate() const {
    InvalidateRect(m_window, nullptr, TRUE);
}

bool Control::Notify(UINT code) const {
    SendMessage(Owner(), WM_COMMAND, static_cast<WORD>(GetDlgCtrlID(m_window)),
                MAKELPARAM(HandleNumber(m_window), code));
    return IsWindow(m_window);
}

HBRUSH Control::PrepareColors(HDC dc, UINT kind) const {
    SelectObject(dc, Font());
    const LPARAM about = MAKELPARAM(HandleNumber(m_window), kind);
    const auto brush = HandleFromNumber<HBRUSH>(SendMessage(Owner(), WM_CTLCOLOR, HandleNumber(dc), about));
    return IsGDIObject(brush) ? brush
                              : HandleFromNumber<HBRUSH>(DefWindowProc(m_window, WM_CTLCOLOR, HandleNumber(dc), about));
}

std::vector<int> Control::TabStopsFromMessage(WPARAM count, LPARAM stops) const {
    constexpr int kDefaultTabDistance = 32;
    const auto* const given = reinterpret_cast<const int*>(stops);
    std::vector<int> pixels = given && count ? std::vector(given, given + count) : std::vector{kDefaultTabDistance};
    const int baseWidth = GetFontBaseUnits(Font()).cx;
    for (int& stop : pixels)
        stop = MulDiv(stop, baseWidth, 4);
    return pixels;
}

void Control::DrawLabel(HDC dc, std::string_view text, RECT rect, UINT format) const {
    if (!IsEnabled())
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    DrawText(dc, text.data(), static_cast<int>(text.size()), &rect, format);
}

bool IsKeyDown(int key) {
    return GetKeyState(key) < 0;
}
