#include "formview/zweFieldEditor.h"

#include "formview/zweEditorSideButton.h"
#include "formview/zweFormEditor.h"
#include "formview/zweOutputDevice.h"
#include "platform/mfc/dc.h"
#include "platform/mfc/gdiobjects.h"
#include "platform/win/win.h"

RECT zweFieldEditor::ClientRectOf(HWND window, HWND beside) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    if (beside && ::IsWindowVisible(beside)) {
        RECT other{};
        ::GetWindowRect(beside, &other);
        ::UnionRect(&rect, &rect, &other);
    }
    POINT corners[2]{{rect.left, rect.top}, {rect.right, rect.bottom}};
    const HWND parent = ::GetParent(window);
    ::ScreenToClient(parent, &corners[0]);
    ::ScreenToClient(parent, &corners[1]);
    return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

RECT zweFieldEditor::ComputeSideButtonRect(HWND window, bool atLeft) const {
    const HWND parent = window ? ::GetParent(window) : nullptr;
    if (!parent)
        return RECT{};
    const zweWindowPlacement place(window);
    const RECT& outer = place.window;
    const int frame = outer.right - place.client.right;
    const int width = (outer.bottom - outer.top) + 2;

    RECT around{};
    ::GetWindowRect(parent, &around);
    int usableRight = around.right;
    if (::GetWindowLong(parent, GWL_STYLE) & WS_VSCROLL)
        usableRight -= GetSystemMetrics(SM_CXVSCROLL);
    if (m_row != 0 && m_formEditor)
        if (zweDLTHandler* table = m_formEditor->GetTableHandler())
            if (CScrollBar* bar = table->GetScrollBar(); bar && bar->GetSafeHwnd() && bar->IsWindowVisible()) {
                RECT barRect{};
                ::GetWindowRect(bar->GetSafeHwnd(), &barRect);
                usableRight = std::min<int>(usableRight, barRect.left);
            }

    RECT rect{0, outer.top, 0, outer.bottom};
    if (atLeft || outer.right + width + 3 > usableRight) {
        rect.left = outer.left + frame - width + 1;
        rect.right = outer.left + frame + 1;
    } else {
        rect.left = outer.right - frame - 1;
        rect.right = rect.left + width;
    }
    POINT corners[2]{{rect.left, rect.top}, {rect.right, rect.bottom}};
    ::ScreenToClient(parent, &corners[0]);
    ::ScreenToClient(parent, &corners[1]);
    return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

zccStatus SetFieldFont(zweFormEditor* formEditor, CWnd& control, std::unique_ptr<CFont>& font, TEXTMETRIC& metrics,
                       bool quiet) {
    constexpr uint16_t kFieldFont = 101;
    zweOutputDevice* device = formEditor ? formEditor->GetOutputDevice() : nullptr;
    if (!device)
        return kStatusNotSupported;
    CClientDC dc(&control);
    CDC* previous = device->GetDC();
    device->Attach(&dc);
    LOGFONT logFont{};
    const bool found = device->GetLogFont(kFieldFont, logFont);
    device->Attach(previous);
    if (!found)
        return kStatusNotSupported;
    auto made = std::make_unique<CFont>();
    if (!made->CreateFontIndirect(&logFont))
        return kStatusNotSupported;
    if (quiet)
        control.SetRedraw(FALSE);
    control.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(made->GetSafeHandle()), TRUE);
    if (quiet)
        control.SetRedraw(TRUE);
    const HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), made->GetSafeHandle());
    ::GetTextMetrics(dc.GetSafeHdc(), &metrics);
    ::SelectObject(dc.GetSafeHdc(), old);
    font = std::move(made);
    return kStatusOk;
}
