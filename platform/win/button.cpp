// The class "BUTTON": push buttons, check boxes, radio buttons and group boxes.

#include "platform/win/control.h"
#include "platform/win/ctl3d.h"
#include "platform/win/dialogcontrols.h"
#include "platform/win/look.h"
#include "platform/win/win.h"

#include <utility>

namespace {

constexpr DWORD kKindBits = 0x0F;
constexpr int kMarkSize = 13;
constexpr int kMarkGap = 5;

// The answer of BM_GETSTATE, beside the check state.
constexpr int kStatePressed = 0x0004;
constexpr int kStateFocused = 0x0008;

constexpr int kUnchecked = 0;
constexpr int kChecked = 1;
constexpr int kIndeterminate = 2;

// One letter for each pixel: shadow, highlight, frame, face and (w) the well that holds the dot.
constexpr std::string_view kRadioPicture[] = {"    ssss    ", "  ss####ss  ", " s##wwww##h ", " s#wwwwwwfh ",
                                              "s#wwwwwwwwfh", "s#wwwwwwwwfh", "s#wwwwwwwwfh", "s#wwwwwwwwfh",
                                              " s#wwwwwwfh ", " sffwwwwffh ", "  hhffffhh  ", "    hhhh    "};

class Button : public Control {
public:
    using Control::Control;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
        case WM_NCCREATE:
            // A button draws its own outline.
            if (Kind() != BS_OWNERDRAW)
                ChangeStyle(WS_BORDER, 0);
            break;
        case WM_GETDLGCODE:
            return DialogCode();
        case WM_NCHITTEST:
            return Kind() == BS_GROUPBOX ? HTTRANSPARENT : DefWindowProc(m_window, message, wParam, lParam);
        case WM_SETTEXT:
            // The old caption of a group box lies on its parent's background.
            if (Kind() == BS_GROUPBOX)
                InvalidateCaption();
            break;
        case BM_GETCHECK:
            return m_check;
        case BM_SETCHECK:
            SetCheck(static_cast<int>(wParam));
            return 0;
        case BM_GETSTATE:
            return m_check | (m_isPressed ? kStatePressed : 0) | (m_hasFocus ? kStateFocused : 0);
        case BM_SETSTATE:
            if (std::exchange(m_isPressed, wParam != 0) != (wParam != 0))
                ShowChange(ODA_SELECT);
            return 0;
        case BM_SETSTYLE:
            ChangeStyle(kKindBits, wParam & (kKindBits | BS_LEFTTEXT));
            if (LOWORD(lParam))
                Invalidate();
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            m_hasFocus = message == WM_SETFOCUS;
            if (!m_hasFocus)
                EndPress();
            ShowChange(ODA_FOCUS);
            return 0;
        case WM_CANCELMODE:
            EndPress();
            return 0;
        default:
            if (HandleInput(message, wParam, lParam))
                return 0;
        }
        return Control::HandleMessage(message, wParam, lParam);
    }

private:
    enum class Press { None, ByMouse, ByKey };

    DWORD Kind() const { return GetWindowStyle(m_window) & kKindBits; }
    bool IsRadio() const { return Kind() == BS_RADIOBUTTON || Kind() == BS_AUTORADIOBUTTON; }
    bool HasThreeStates() const { return Kind() == BS_3STATE || Kind() == BS_AUTO3STATE; }
    bool IsCheckBox() const { return Kind() == BS_CHECKBOX || Kind() == BS_AUTOCHECKBOX || HasThreeStates(); }

    UINT DialogCode() const {
        switch (Kind()) {
        case BS_GROUPBOX:
            return DLGC_STATIC;
        case BS_DEFPUSHBUTTON:
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case BS_PUSHBUTTON:
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        default:
            return DLGC_BUTTON | (IsRadio() ? DLGC_RADIOBUTTON : 0);
        }
    }

    bool HandleInput(UINT message, WPARAM wParam, LPARAM lParam) {
        const RECT client = GetClientRect(m_window);
        const bool isInside = PtInRect(&client, PointFromLParam(lParam));
        switch (message) {
        case WM_LBUTTONDBLCLK:
            if (Kind() == BS_OWNERDRAW || Kind() == BS_RADIOBUTTON || Kind() == BS_USERBUTTON) {
                Notify(BN_DOUBLECLICKED);
                return true;
            }
            [[fallthrough]];
        case WM_LBUTTONDOWN:
            SetFocus(m_window);
            // The control that had the focus may have refused to give it up.
            if (GetFocus() == m_window)
                BeginPress(Press::ByMouse);
            return true;
        case WM_MOUSEMOVE:
            if (m_press == Press::ByMouse)
                SendMessage(m_window, BM_SETSTATE, isInside);
            return true;
        case WM_LBUTTONUP:
            if (m_press == Press::ByMouse && EndPress() && isInside)
                Click();
            return true;
        case WM_KEYDOWN:
            if (wParam == VK_SPACE && m_press != Press::ByMouse)
                BeginPress(Press::ByKey);
            return wParam == VK_SPACE;
        case WM_KEYUP:
            if (wParam == VK_SPACE && m_press == Press::ByKey && EndPress())
                Click();
            return wParam == VK_SPACE;
        default:
            return false;
        }
    }

    void BeginPress(Press press) {
        m_press = press;
        SetCapture(m_window);
        SendMessage(m_window, BM_SETSTATE, TRUE);
    }

    // False when there was no press to end.
    bool EndPress() {
        if (std::exchange(m_press, Press::None) == Press::None)
            return false;
        if (GetCapture() == m_window)
            ReleaseCapture();
        SendMessage(m_window, BM_SETSTATE, FALSE);
        return true;
    }

    void Click() {
        if (Kind() == BS_AUTOCHECKBOX || Kind() == BS_AUTO3STATE) {
            SendMessage(m_window, BM_SETCHECK, (m_check + 1) % (HasThreeStates() ? 3 : 2));
        } else if (Kind() == BS_AUTORADIOBUTTON) {
            for (HWND member : ControlGroup(GetParent(m_window), m_window)) {
                if (SendMessage(member, WM_GETDLGCODE) & DLGC_RADIOBUTTON)
                    SendMessage(member, BM_SETCHECK, member == m_window);
            }
        }
        Notify(BN_CLICKED);
    }

    void SetCheck(int check) {
        if (!IsRadio() && !IsCheckBox())
            return;
        m_check = check == kUnchecked ? kUnchecked : check == kIndeterminate && HasThreeStates() ? check : kChecked;
        // Tab enters a group of radio buttons at the checked one.
        if (IsRadio())
            ChangeStyle(WS_TABSTOP, m_check ? WS_TABSTOP : 0);
        Invalidate();
    }

    // At once, so that a press shows even when the click starts long work.
    void ShowChange(UINT action) {
        if (!IsWindowVisible(m_window))
            return;
        if (Kind() == BS_OWNERDRAW) {
            AskOwnerToDraw(ScopedDC(m_window), action);
        } else {
            Invalidate();
            UpdateWindow(m_window);
        }
    }

    void InvalidateCaption() const {
        RECT caption = GetWindowRect(m_window);
        caption.bottom = caption.top + FontMetrics().tmHeight;
        ScreenToClient(Owner(), &caption);
        InvalidateRect(Owner(), &caption, TRUE);
    }

    void AskOwnerToDraw(HDC dc, UINT action) const {
        PrepareColors(dc, CTLCOLOR_BTN);
        const UINT id = static_cast<WORD>(GetDlgCtrlID(m_window));
        const UINT state =
            (m_isPressed ? ODS_SELECTED : 0) | (m_hasFocus ? ODS_FOCUS : 0) | (IsEnabled() ? 0 : ODS_DISABLED);
        const DRAWITEMSTRUCT item{ODT_BUTTON, id, 0, action, state, m_window, dc, GetClientRect(m_window)};
        SendMessage(Owner(), WM_DRAWITEM, id, ParamFromPointer(&item));
    }

    void Paint(HDC dc) override {
        if (Kind() == BS_OWNERDRAW)
            return AskOwnerToDraw(dc, ODA_DRAWENTIRE);
        const HBRUSH background = PrepareColors(dc, CTLCOLOR_BTN);
        const RECT client = GetClientRect(m_window);
        SetBkMode(dc, TRANSPARENT);
        if (Kind() == BS_GROUPBOX)
            return PaintGroupBox(dc, client, background);
        FillRect(dc, &client, background);
        if (IsRadio() || IsCheckBox())
            PaintChoice(dc, client);
        else
            PaintPushButton(dc, client);
    }

    SIZE LabelSize(HDC dc) const {
        RECT rect;
        DrawText(dc, GetWindowText(m_window).c_str(), -1, &rect, DT_CALCRECT);
        return {rect.right, rect.bottom};
    }

    // With the dotted frame when the button has the focus.
    void PaintLabel(HDC dc, POINT at, const RECT& room, UINT format) const {
        const SIZE size = LabelSize(dc);
        RECT label{at.x, at.y, at.x + size.cx, at.y + size.cy};
        SaveDC(dc);
        IntersectClipRect(dc, room.left, room.top, room.right, room.bottom);
        DrawLabel(dc, GetWindowText(m_window), label, format | DT_NOCLIP);
        RestoreDC(dc, -1);
        InflateRect(&label, 2, 1);
        if (m_hasFocus && IntersectRect(&label, &label, &room))
            DrawFocusRect(dc, &label);
    }

    void PaintPushButton(HDC dc, const RECT& client) const {
        const auto [left, top, right, bottom] = client;
        // The corner pixels keep the background.
        FillSysColor(dc, {left + 1, top, right - 1, bottom}, COLOR_WINDOWFRAME);
        FillSysColor(dc, {left, top + 1, right, bottom - 1}, COLOR_WINDOWFRAME);
        RECT face = client;
        const int outline = Kind() == BS_DEFPUSHBUTTON ? 2 : 1;
        InflateRect(&face, -outline, -outline);
        FillSysColor(dc, face, COLOR_BTNFACE);
        const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
        RECT bevel = face;
        for (int ring = 0; ring < (m_isPressed ? 1 : 2); ++ring, InflateRect(&bevel, -1, -1))
            DrawBevel(dc, bevel, m_isPressed ? shadow : GetSysColor(COLOR_BTNHIGHLIGHT),
                      m_isPressed ? GetSysColor(COLOR_BTNFACE) : shadow);

        // The owner's text colour counts only when it chose one.
        if (GetTextColor(dc) == GetSysColor(COLOR_WINDOWTEXT))
            SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        const SIZE size = LabelSize(dc);
        const int shift = m_isPressed ? 1 : 0;
        PaintLabel(dc, {(right - size.cx) / 2 + shift, (bottom - size.cy - 1) / 2 + shift}, face, DT_CENTER);
    }

    void PaintChoice(HDC dc, const RECT& client) const {
        const bool isTextLeft = HasStyle(BS_LEFTTEXT);
        const POINT corner{isTextLeft ? client.right - kMarkSize : 0, (client.bottom - kMarkSize) / 2};
        const RECT mark{corner.x, corner.y, corner.x + kMarkSize, corner.y + kMarkSize};
        const int well = m_isPressed || !IsEnabled() || m_check == kIndeterminate ? COLOR_BTNFACE : COLOR_WINDOW;
        const int ink = IsEnabled() && m_check != kIndeterminate ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT;
        if (IsRadio())
            PaintRadioMark(dc, corner, well, ink);
        else
            PaintCheckMark(dc, mark, well, ink);
        const int textLeft = isTextLeft ? 2 : kMarkSize + kMarkGap;
        PaintLabel(dc, {textLeft, (client.bottom - LabelSize(dc).cy) / 2}, client, DT_LEFT);
    }

    void PaintCheckMark(HDC dc, const RECT& box, int well, int ink) const {
        FillSysColor(dc, box, well);
        const bool is3d = Has3dLook(m_window);
        if (is3d)
            DrawSunkenEdge(dc, box);
        else
            FrameSysColor(dc, box, COLOR_WINDOWFRAME);
        const int inset = is3d ? 3 : 1;
        for (int step = inset; m_check != kUnchecked && step < kMarkSize - inset; ++step) {
            // The cross is drawn twice as thick where it is small.
            const int width = is3d && step < kMarkSize - inset - 1 ? 2 : 1;
            const int y = box.top + step;
            FillSysColor(dc, {box.left + step, y, box.left + step + width, y + 1}, ink);
            FillSysColor(dc, {box.right - step - width, y, box.right - step, y + 1}, ink);
        }
    }

    void PaintRadioMark(HDC dc, POINT corner, int well, int ink) const {
        const bool is3d = Has3dLook(m_window);
        const auto colorOf = [&](char letter) {
            switch (letter) {
            case 's':
                return is3d ? COLOR_BTNSHADOW : COLOR_WINDOWFRAME;
            case 'h':
                return is3d ? COLOR_BTNHIGHLIGHT : COLOR_WINDOWFRAME;
            case '#':
                return is3d ? COLOR_WINDOWFRAME : well;
            case 'f':
                return is3d ? COLOR_BTNFACE : well;
            default:
                return well;
            }
        };
        int y = corner.y;
        for (std::string_view row : kRadioPicture) {
            for (int x = 0; x < static_cast<int>(row.size()); ++x) {
                if (row[x] != ' ')
                    SetPixel(dc, corner.x + x, y, GetSysColor(colorOf(row[x])));
            }
            ++y;
        }
        if (m_check != kUnchecked) {
            FillSysColor(dc, {corner.x + 5, corner.y + 4, corner.x + 7, corner.y + 8}, ink);
            FillSysColor(dc, {corner.x + 4, corner.y + 5, corner.x + 8, corner.y + 7}, ink);
        }
    }

    // The inside stays as it is: the group's controls lie there.
    void PaintGroupBox(HDC dc, const RECT& client, HBRUSH background) const {
        constexpr int kCaptionIndent = 8;
        const SIZE size = LabelSize(dc);
        const RECT frame{0, size.cy / 2, client.right, client.bottom};
        if (Has3dLook(m_window))
            DrawEtchedFrame(dc, frame);
        else
            FrameSysColor(dc, frame, COLOR_WINDOWFRAME);
        if (size.cx == 0)
            return;
        const RECT gap{kCaptionIndent - 2, 0, kCaptionIndent + size.cx + 2, size.cy};
        FillRect(dc, &gap, background);
        PaintLabel(dc, {kCaptionIndent, 0}, client, DT_LEFT);
    }

    int m_check = kUnchecked;
    bool m_isPressed = false;
    bool m_hasFocus = false;
    Press m_press = Press::None;
};

} // namespace

LRESULT ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return WindowObjectProc<Button>(window, message, wParam, lParam);
}
