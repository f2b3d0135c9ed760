#include "uikit/zafSpinnerFrame.h"

#include "platform/win/ctl3d.h"
#include "uikit/zafDrawingResources.h"

#include <charconv>

namespace {

constexpr int kMinimumWidth = 53;
constexpr int kArrowWidth = 18;
constexpr DWORD kDefaultStyle = 0x52010000; // WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_TABSTOP

std::optional<int> SignedNumber(const CString& text) {
    const std::string_view digits(text);
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

} // namespace

BEGIN_MESSAGE_MAP(zafSpinnerEdit, CEdit)
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

bool zafSpinnerEdit::TakesCharacter(UINT c) {
    if ((c >= '0' && c <= '9') || c == '-' || c < 0x20 || c == 0x7F || c == 0x80 || c == 0x81 || c == 0x9D ||
        c == 0x9E || c == 0xA0)
        return true;
    return c >= 0x8D && c <= 0x90;
}

void zafSpinnerEdit::OnKeyDown(UINT key, UINT, UINT) {
    if (key == VK_UP || key == VK_DOWN) {
        m_frame.SendMessage(WM_VSCROLL, key == VK_UP ? SB_LINEUP : SB_LINEDOWN, 0);
        return;
    }
    Default();
}

void zafSpinnerEdit::OnChar(UINT character, UINT, UINT) {
    if (TakesCharacter(character))
        Default();
}

void zafSpinnerEdit::OnKillFocus(CWnd* next) {
    m_frame.OnKillFocus(next);
    Default();
}

BEGIN_MESSAGE_MAP(zafSpinnerFrame, CWnd)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

BOOL zafSpinnerFrame::Attach(CWnd* dialog, UINT editId) {
    HWND control = dialog ? ::GetDlgItem(dialog->m_hWnd, static_cast<int>(editId)) : nullptr;
    if (!control)
        return FALSE;
    CRect rect;
    ::GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, dialog->m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
    if (rect.Width() < kMinimumWidth)
        return TRUE;
    DWORD style = GetWindowStyle(control);
    style = style ? style | WS_CLIPCHILDREN : kDefaultStyle;
    m_background.DeleteObject();
    m_background.CreateSolidBrush(zafDrawingResources::Color(COLOR_BTNFACE));
    LPCSTR className = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, nullptr, m_background.GetSafeHandle(), nullptr);
    if (!CreateEx(0, className, "zafSpinnerFrame", style & ~WS_BORDER, rect.left, rect.top, rect.Width(), rect.Height(),
                  dialog->m_hWnd, reinterpret_cast<HMENU>(static_cast<uintptr_t>(editId))))
        return FALSE;
    ::SetWindowPos(m_hWnd, control, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ShowWindow(SW_SHOW);
    ::ShowWindow(control, SW_HIDE);
    Ctl3dSubclassDlg(m_hWnd, 0xFFFF);

    const int width = rect.Width(), height = rect.Height();
    m_editId = static_cast<int>(editId);
    if (!m_edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(2, 2, width - kArrowWidth, height - 2), this, editId))
        return FALSE;
    if (CFont* font = dialog->GetFont()) {
        LOGFONT description{};
        CRect formatting;
        m_edit.GetRect(&formatting);
        if (font->GetObject(sizeof description, &description) &&
            std::abs(description.lfHeight) != formatting.Height() && formatting.Height() > 0) {
            description.lfHeight = formatting.Height();
            m_font.DeleteObject();
            m_font.CreateFontIndirect(&description);
            m_edit.SetFont(&m_font, TRUE);
        } else {
            m_edit.SetFont(font, TRUE);
        }
    }
    m_scrollBarId = m_editId + 1;
    if (!m_scrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT | SBS_LEFTALIGN | SBS_RIGHTALIGN,
                            CRect(width - kArrowWidth, 0, width, height), this, static_cast<UINT>(m_scrollBarId)))
        return FALSE;
    m_minimum = 0;
    m_maximum = 100;
    SetRange(0, 100, FALSE);
    SetValue(0);
    SetArrowState(0);
    return TRUE;
}

BOOL zafSpinnerFrame::SetValue(int value) {
    if (value < m_minimum || value > m_maximum)
        return FALSE;
    if (m_edit.m_hWnd)
        m_edit.SetWindowText(std::to_string(value).c_str());
    m_value = value;
    return TRUE;
}

int zafSpinnerFrame::GetValue() const {
    if (m_edit.m_hWnd)
        if (const std::optional<int> typed = SignedNumber(m_edit.GetWindowText()))
            return *typed;
    return m_value;
}

void zafSpinnerFrame::SetRange(int minimum, int maximum, BOOL redraw) {
    m_minimum = minimum;
    m_maximum = maximum;
    if (m_scrollBar.m_hWnd)
        m_scrollBar.SetScrollRange(minimum, maximum, redraw);
}

void zafSpinnerFrame::SetArrowState(int state) {
    if (state < 0 || state > 3 || !m_hWnd)
        return;
    const BOOL enable = state != 3;
    EnableWindow(enable);
    m_edit.EnableWindow(enable);
    const UINT arrows = state == 0   ? ESB_ENABLE_BOTH
                        : state == 1 ? ESB_DISABLE_LTUP
                        : state == 2 ? ESB_DISABLE_RTDN
                                     : ESB_DISABLE_BOTH;
    m_scrollBar.EnableScrollBar(arrows);
}

void zafSpinnerFrame::OnSetFocus(CWnd*) {
    m_edit.SetFocus();
    m_edit.SetSel(0, -1);
}

void zafSpinnerFrame::TakeTypedValue() {
    const int typed = GetValue();
    SetValue(std::clamp(typed, m_minimum, m_maximum));
}

void zafSpinnerFrame::OnKillFocus(CWnd*) {
    TakeTypedValue();
}

void zafSpinnerFrame::OnVScroll(UINT code, int, CWnd*) {
    switch (code) {
    case SB_LINEUP:
        if (m_value < m_maximum)
            SetValue(m_value + 1);
        break;
    case SB_LINEDOWN:
        if (m_value > m_minimum)
            SetValue(m_value - 1);
        break;
    case SB_ENDSCROLL:
        SetValue(m_value);
        m_edit.SetFocus();
        m_edit.SetSel(0, -1);
        break;
    default:
        break;
    }
}
