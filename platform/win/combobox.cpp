// The class "COMBOBOX" and the list that belongs to it.

#include "platform/kernel/codepage.h"
#include "platform/kernel/scopedvalue.h"
#include "platform/win/ctl3d.h"
#include "platform/win/listbox.h"
#include "platform/win/look.h"
#include "platform/win/win.h"

#include <utility>

namespace {

constexpr int kEditId = 1001;
constexpr DWORD kKindBits = 0x03;
constexpr UINT kQuietly = SWP_NOZORDER | SWP_NOACTIVATE;

// The list's notifications beside the LBN_ codes: the mouse has chosen an entry, or has clicked elsewhere.
constexpr UINT kListChosen = 0x100;
constexpr UINT kListDismissed = 0x101;

constexpr std::pair<UINT, UINT> kListMessages[] = {{CB_ADDSTRING, LB_ADDSTRING},
                                                   {CB_INSERTSTRING, LB_INSERTSTRING},
                                                   {CB_GETCOUNT, LB_GETCOUNT},
                                                   {CB_GETCURSEL, LB_GETCURSEL},
                                                   {CB_GETLBTEXT, LB_GETTEXT},
                                                   {CB_GETLBTEXTLEN, LB_GETTEXTLEN},
                                                   {CB_FINDSTRING, LB_FINDSTRING},
                                                   {CB_GETITEMDATA, LB_GETITEMDATA},
                                                   {CB_SETITEMDATA, LB_SETITEMDATA},
                                                   {CB_DELETESTRING, LB_DELETESTRING},
                                                   {CB_FINDSTRINGEXACT, LB_FINDSTRINGEXACT}};

constexpr std::pair<DWORD, DWORD> kListStyles[] = {{CBS_OWNERDRAWFIXED, LBS_OWNERDRAWFIXED},
                                                   {CBS_OWNERDRAWVARIABLE, LBS_OWNERDRAWVARIABLE},
                                                   {CBS_SORT, LBS_SORT},
                                                   {CBS_HASSTRINGS, LBS_HASSTRINGS},
                                                   {CBS_NOINTEGRALHEIGHT, LBS_NOINTEGRALHEIGHT},
                                                   {CBS_DISABLENOSCROLL, LBS_DISABLENOSCROLL}};

// Never takes the focus. While it is dropped down it holds the mouse, and the selection follows the mouse.
class ComboList : public ListBox {
public:
    using ListBox::ListBox;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        const POINT point = PointFromLParam(lParam);
        switch (message) {
        case WM_NCCREATE:
            m_combo = static_cast<HWND>(reinterpret_cast<const CREATESTRUCT*>(lParam)->lpCreateParams);
            break;
        case WM_MOUSEACTIVATE:
            if (IsDropDown())
                return MA_NOACTIVATE;
            break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            OnButtonDown(point, message == WM_LBUTTONDBLCLK);
            return 0;
        case WM_RBUTTONDOWN:
        case WM_CANCELMODE:
            Notify(kListDismissed);
            return 0;
        case WM_MOUSEMOVE:
            if (IsDropDown() && !IsTracking() && ItemAt(point) != -1)
                SelectOnly(ItemAt(point));
            break;
        case WM_LBUTTONUP:
            if (IsTracking() || (IsDropDown() && ItemAt(point) != -1)) {
                EndTracking();
                Notify(kListChosen);
            }
            return 0;
        case WM_SHOWWINDOW:
            EndTracking();
            break;
        }
        return ListBox::HandleMessage(message, wParam, lParam);
    }

private:
    bool IsDropDown() const { return HasStyle(WS_POPUP); }
    HWND Owner() const override { return m_combo; }
    bool ShowsCaret() const override { return false; }

    void OnButtonDown(POINT point, bool isDouble) {
        POINT onScreen = point;
        ClientToScreen(m_window, &onScreen);
        const RECT window = GetWindowRect(m_window);
        if (!IsDropDown())
            SetFocus(m_combo);
        if (ItemAt(point) != -1 && isDouble && !IsDropDown()) {
            Notify(LBN_DBLCLK);
        } else if (ItemAt(point) != -1) {
            BeginTracking(point, 0);
        } else if (!PtInRect(&window, onScreen)) {
            Notify(kListDismissed);
        } else if (SendMessage(m_window, WM_NCHITTEST, 0, LParamFromPoint(onScreen)) == HTVSCROLL) {
            // Holding the mouse turns the click on the scroll bar into one of the client area.
            ReleaseCapture();
            SendMessage(m_window, WM_NCLBUTTONDOWN, HTVSCROLL, LParamFromPoint(onScreen));
            if (IsWindowVisible(m_window))
                SetCapture(m_window);
        }
    }

    HWND m_combo = nullptr;
};

// The field of a combo box that can be typed in leaves the list's keys to the box.
LRESULT ComboEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND combo = GetParent(edit);
    const bool isDropped = message == WM_KEYDOWN && SendMessage(combo, CB_GETDROPPEDSTATE);
    const bool isListKey = wParam == VK_UP || wParam == VK_DOWN || wParam == VK_PRIOR || wParam == VK_NEXT ||
                           wParam == VK_F4 || (isDropped && (wParam == VK_RETURN || wParam == VK_ESCAPE));
    if ((message == WM_KEYDOWN || message == WM_SYSKEYDOWN) && isListKey)
        return SendMessage(combo, message, wParam, lParam);
    if (message == WM_CHAR && wParam == VK_RETURN)
        return 0;
    const LRESULT result = EditProc(edit, message, wParam, lParam);
    return message == WM_GETDLGCODE ? result | SendMessage(combo, message, wParam, lParam) : result;
}

class ComboBox : public Control {
public:
    using Control::Control;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        return Dispatch<ComboBox>({&ComboBox::HandleLife, &ComboBox::HandleRequests, &ComboBox::HandleText,
                                   &ComboBox::HandleInput, &ComboBox::HandleParts},
                                  message, wParam, lParam);
    }

private:
    // What the field has around its entry: the edge and a margin, above and below.
    static constexpr int kFieldInset = 3;

    DWORD Kind() const { return GetWindowStyle(m_window) & kKindBits; }
    bool DropsDown() const { return Kind() != CBS_SIMPLE; }
    bool IsOwnerDrawn() const { return HasStyle(CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE); }
    UINT Id() const { return static_cast<WORD>(GetDlgCtrlID(m_window)); }
    int Selection() const { return static_cast<int>(SendMessage(m_list, LB_GETCURSEL)); }

    Answer HandleLife(UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
        case WM_NCCREATE:
            TakeFrameStyles();
            return std::nullopt;
        case WM_CREATE:
            return CreateParts() ? 0 : -1;
        case WM_DESTROY:
            DestroyWindow(std::exchange(m_list, nullptr));
            return 0;
        case WM_SIZE:
            Arrange();
            return 0;
        case WM_SHOWWINDOW:
        case WM_ENABLE:
            if (!wParam)
                Close(CBN_SELENDCANCEL);
            if (message == WM_ENABLE) {
                EnableWindow(m_edit, wParam != 0);
                EnableWindow(m_list, wParam != 0);
            }
            return std::nullopt;
        case WM_SETREDRAW:
            SendMessage(m_list, message, wParam, lParam);
            Invalidate();
            return 0;
        case WM_SETFOCUS:
            if (m_edit)
                SetFocus(m_edit);
            else
                SetHasFocus(true);
            return 0;
        case WM_KILLFOCUS:
            if (!m_edit)
                SetHasFocus(false);
            return 0;
        default:
            return std::nullopt;
        }
    }

    Answer HandleRequests(UINT message, WPARAM wParam, LPARAM lParam) {
        for (const auto& [own, list] : kListMessages) {
            if (message == own) {
                if (message == CB_DELETESTRING)
                    Invalidate();
                return SendMessage(m_list, list, wParam, lParam);
            }
        }
        switch (message) {
        case CB_RESETCONTENT:
            return ChangeSelection(LB_RESETCONTENT, 0, 0);
        case CB_SETCURSEL:
            SendMessage(m_list, LB_SETCURSEL, -1);
            return ChangeSelection(LB_SETCURSEL, wParam, 0);
        case CB_SELECTSTRING:
            return ChangeSelection(LB_SELECTSTRING, wParam, lParam);
        case CB_SHOWDROPDOWN:
            wParam ? Open() : Close(CBN_SELENDCANCEL);
            return TRUE;
        case CB_GETDROPPEDSTATE:
            return m_isDropped;
        case CB_GETDROPPEDCONTROLRECT: {
            const RECT field = GetWindowRect(m_window);
            const RECT list = DroppedRect();
            return UnionRect(reinterpret_cast<RECT*>(lParam), &field, &list);
        }
        case CB_GETITEMHEIGHT:
            return IndexFromParam(wParam) == -1 ? m_fieldHeight : SendMessage(m_list, LB_GETITEMHEIGHT, wParam);
        case CB_SETITEMHEIGHT:
            if (IndexFromParam(wParam) != -1)
                return SendMessage(m_list, LB_SETITEMHEIGHT, wParam, lParam);
            return SetFieldHeight(static_cast<int16_t>(lParam)) ? CB_OKAY : CB_ERR;
        case CB_SETEXTENDEDUI:
            m_hasExtendedKeys = wParam != 0;
            return CB_OKAY;
        case CB_GETEXTENDEDUI:
            return m_hasExtendedKeys;
        default:
            return std::nullopt;
        }
    }

    Answer HandleText(UINT message, WPARAM wParam, LPARAM lParam) {
        const auto toEdit = [&](UINT editMessage) {
            return m_edit ? SendMessage(m_edit, editMessage, wParam, lParam) : CB_ERR;
        };
        switch (message) {
        case WM_GETTEXT:
            return m_edit ? toEdit(message)
                          : CopyToBuffer(SelectedText(), reinterpret_cast<LPSTR>(lParam), static_cast<int>(wParam));
        case WM_GETTEXTLENGTH:
            return m_edit ? toEdit(message) : static_cast<LRESULT>(SelectedText().size());
        case WM_SETTEXT:
            return m_edit ? SetEditText(std::string(TextFromParam(lParam))) : CB_ERR;
        case WM_CUT:
        case WM_COPY:
        case WM_PASTE:
        case WM_CLEAR:
            return toEdit(message);
        case CB_GETEDITSEL:
            return toEdit(EM_GETSEL);
        case CB_SETEDITSEL:
            return toEdit(EM_SETSEL);
        case CB_LIMITTEXT:
            return toEdit(EM_LIMITTEXT);
        default:
            return std::nullopt;
        }
    }

    Answer HandleInput(UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
        case WM_GETDLGCODE: {
            const auto* const key = reinterpret_cast<const MSG*>(lParam);
            const bool endsList = m_isDropped && key && key->message == WM_KEYDOWN &&
                                  (key->wParam == VK_RETURN || key->wParam == VK_ESCAPE);
            return DLGC_WANTARROWS | DLGC_WANTCHARS | (endsList ? DLGC_WANTMESSAGE : 0);
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            SetFocus(m_window);
            if (m_hasFocus)
                Toggle();
            return 0;
        case WM_SYSKEYDOWN:
            if (wParam != VK_UP && wParam != VK_DOWN)
                return std::nullopt;
            Toggle();
            return 0;
        case WM_KEYDOWN:
            OnKey(wParam, lParam);
            return 0;
        case WM_CHAR:
            return SendMessage(m_edit ? m_edit : m_list, message, wParam, lParam);
        default:
            return std::nullopt;
        }
    }

    // What the list and the field send to their owner.
    Answer HandleParts(UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
        case WM_COMMAND:
            if (m_edit && HandleFromNumber<HWND>(LOWORD(lParam)) == m_edit)
                OnEditEvent(HIWORD(lParam));
            else if (m_list && HandleFromNumber<HWND>(LOWORD(lParam)) == m_list)
                OnListEvent(HIWORD(lParam));
            return 0;
        case WM_CTLCOLOR:
            return SendMessage(Owner(), message, wParam, lParam);
        case WM_MEASUREITEM:
            return PassOn(message, *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        case WM_DRAWITEM:
            return PassOn(message, *reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        case WM_DELETEITEM:
            return PassOn(message, *reinterpret_cast<DELETEITEMSTRUCT*>(lParam));
        case WM_COMPAREITEM:
            return PassOn(message, *reinterpret_cast<COMPAREITEMSTRUCT*>(lParam));
        default:
            return std::nullopt;
        }
    }

    // To the owner, the list's requests are the combo box's.
    template <typename Request>
    LRESULT PassOn(UINT message, Request& request) const {
        request.CtlType = ODT_COMBOBOX;
        request.CtlID = Id();
        if constexpr (requires { request.hwndItem; })
            request.hwndItem = m_window;
        return SendMessage(Owner(), message, Id(), ParamFromPointer(&request));
    }

    // Parts and layout

    // The box draws its own edge, and the scroll bar is the list's.
    void TakeFrameStyles() {
        m_listStyle = LBS_NOTIFY | WS_BORDER | (GetWindowStyle(m_window) & (WS_VSCROLL | WS_DISABLED));
        for (const auto& [own, list] : kListStyles)
            m_listStyle |= HasStyle(own) ? list : 0;
        ChangeStyle(WS_BORDER | WS_VSCROLL | WS_HSCROLL, 0);
        const LPARAM extended = GetWindowLong(m_window, GWL_EXSTYLE);
        m_isSunken = extended & WS_EX_CLIENTEDGE;
        SetWindowLong(m_window, GWL_EXSTYLE, extended & ~LPARAM{WS_EX_CLIENTEDGE});
    }

    bool CreateParts() {
        const RECT client = GetClientRect(m_window);
        m_fullHeight = client.bottom;
        MEASUREITEMSTRUCT field{0, 0, static_cast<UINT>(-1), 0, static_cast<UINT>(FontMetrics().tmHeight + 2)};
        if (IsOwnerDrawn())
            PassOn(WM_MEASUREITEM, field);
        m_fieldHeight = LOWORD(field.itemHeight) + 2 * kFieldInset;

        m_list = CreateWindowEx(DropsDown() ? WS_EX_TOPMOST : 0, kComboListClassName, "",
                                m_listStyle | (DropsDown() ? WS_POPUP : WS_CHILD | WS_VISIBLE), 0, 0, client.right,
                                client.bottom, m_window, nullptr, nullptr, m_window);
        if (Kind() != CBS_DROPDOWNLIST) {
            const DWORD style =
                WS_CHILD | WS_VISIBLE | (HasStyle(CBS_AUTOHSCROLL) ? ES_AUTOHSCROLL : 0) | (m_listStyle & WS_DISABLED);
            m_edit = CreateWindow("EDIT", "", style, 0, 0, 0, 0, m_window, ChildId(kEditId), nullptr, nullptr);
            SubclassWindow(m_edit, ComboEditProc);
        }
        Arrange();
        return m_list != nullptr;
    }

    void OnFontChanged() override {
        for (HWND part : {m_list, m_edit})
            SendMessage(part, WM_SETFONT, HandleNumber(Font()), TRUE);
        if (!IsOwnerDrawn())
            SetFieldHeight(FontMetrics().tmHeight + 2 + 2 * kFieldInset);
    }

    bool SetFieldHeight(int height) {
        if (height <= 0)
            return false;
        m_fieldHeight = height;
        if (DropsDown())
            SetWindowPos(m_window, nullptr, 0, 0, GetClientRect(m_window).right, height, SWP_NOMOVE | kQuietly);
        Arrange();
        return true;
    }

    // The height given to a box that drops down is that of field and list together; its window is the field alone.
    void Arrange() {
        const RECT client = GetClientRect(m_window);
        if (client.bottom > m_fieldHeight)
            m_fullHeight = client.bottom;
        if (!DropsDown())
            SetWindowPos(m_list, nullptr, 0, m_fieldHeight, client.right, client.bottom - m_fieldHeight, kQuietly);
        else if (client.bottom != m_fieldHeight)
            SetWindowPos(m_window, nullptr, 0, 0, client.right, m_fieldHeight, SWP_NOMOVE | kQuietly);
        const RECT entry = EntryRect();
        SetWindowPos(m_edit, nullptr, entry.left + 1, entry.top + 1, RectWidth(entry) - 1, RectHeight(entry) - 1,
                     kQuietly);
        Invalidate();
    }

    RECT FieldRect() const { return {0, 0, GetClientRect(m_window).right, m_fieldHeight}; }
    int ButtonWidth() const { return DropsDown() ? GetSystemMetrics(SM_CXVSCROLL) : 0; }

    RECT EntryRect() const {
        RECT entry = FieldRect();
        // A field made no higher than its text gives up its margin.
        const int inset = std::clamp((m_fieldHeight - FontMetrics().tmHeight) / 2, 1, kFieldInset);
        InflateRect(&entry, -inset, -inset);
        entry.right -= ButtonWidth();
        return entry;
    }

    // On the screen: below the field, or above it where there is no room; no longer than its entries need.
    RECT DroppedRect() const {
        const int itemHeight = std::max<int>(1, static_cast<int>(SendMessage(m_list, LB_GETITEMHEIGHT)));
        const int frame = 2 * GetSystemMetrics(SM_CYBORDER);
        const int count = static_cast<int>(SendMessage(m_list, LB_GETCOUNT));
        const int rows = std::max(1, std::min(count, (m_fullHeight - m_fieldHeight - frame) / itemHeight));
        const int height = rows * itemHeight + frame;
        const RECT field = GetWindowRect(m_window);
        const bool isAbove = field.bottom + height > GetSystemMetrics(SM_CYSCREEN) && field.top >= height;
        const int top = isAbove ? field.top - height : field.bottom;
        return {field.left, top, field.right, top + height};
    }

    // Dropping down

    void Toggle() { m_isDropped ? Close(CBN_SELENDOK) : Open(); }

    void Open() {
        if (m_isDropped || !DropsDown() || !Notify(CBN_DROPDOWN))
            return;
        m_isDropped = true;
        if (m_edit)
            SelectTypedText();
        m_shown = m_beforeOpening = Selection();
        const RECT list = DroppedRect();
        SetWindowPos(m_list, HWND_TOPMOST, list.left, list.top, RectWidth(list), RectHeight(list),
                     SWP_NOACTIVATE | SWP_SHOWWINDOW);
        SendMessage(m_list, LB_SETTOPINDEX, std::max(0, m_shown));
        SetCapture(m_list);
        Invalidate();
    }

    // An entry that the mouse only passed over counts when the choice is confirmed, and is dropped otherwise.
    void Close(UINT ending) {
        if (!std::exchange(m_isDropped, false))
            return;
        const bool isChange = ending == CBN_SELENDOK && Selection() != m_shown;
        if (isChange)
            ShowSelection();
        else
            SendMessage(m_list, LB_SETCURSEL, m_shown);
        if (GetCapture() == m_list)
            ReleaseCapture();
        ShowWindow(m_list, SW_HIDE);
        Invalidate();
        if (Notify(ending) && Notify(CBN_CLOSEUP) && isChange)
            Notify(CBN_SELCHANGE);
    }

    void Cancel() {
        if (m_shown != m_beforeOpening) {
            SendMessage(m_list, LB_SETCURSEL, m_beforeOpening);
            ShowSelection();
            Notify(CBN_SELCHANGE);
        }
        Close(CBN_SELENDCANCEL);
    }

    void OnKey(WPARAM key, LPARAM details) {
        const bool isClosedList = DropsDown() && !m_isDropped;
        if (key == VK_F4 && !m_hasExtendedKeys)
            Toggle();
        else if (key == VK_RETURN)
            Close(CBN_SELENDOK);
        else if (key == VK_ESCAPE && m_isDropped)
            Cancel();
        else if (m_hasExtendedKeys && isClosedList && key == VK_DOWN)
            Open();
        else if (key != VK_SPACE && !(m_hasExtendedKeys && isClosedList))
            SendMessage(m_list, WM_KEYDOWN, key, details);
    }

    void OnListEvent(UINT code) {
        if (code == kListDismissed) {
            Close(CBN_SELENDCANCEL);
        } else if (code == kListChosen && m_isDropped) {
            Close(CBN_SELENDOK);
        } else if (code == kListChosen || code == LBN_SELCHANGE) {
            ShowSelection();
            if (m_isDropped || Notify(CBN_SELENDOK))
                Notify(CBN_SELCHANGE);
        } else if (code == LBN_DBLCLK) {
            Notify(CBN_DBLCLK);
        }
    }

    // The field

    void OnEditEvent(UINT code) {
        if (code == EN_SETFOCUS || code == EN_KILLFOCUS) {
            SetHasFocus(code == EN_SETFOCUS);
        } else if (code == EN_UPDATE && !m_isSettingText) {
            Notify(CBN_EDITUPDATE);
        } else if (code == EN_CHANGE && !m_isSettingText) {
            SendMessage(m_list, LB_SETCURSEL, m_shown = -1);
            Notify(CBN_EDITCHANGE);
        }
    }

    void SetHasFocus(bool hasFocus) {
        if (std::exchange(m_hasFocus, hasFocus) == hasFocus)
            return;
        if (hasFocus)
            SendMessage(m_edit, EM_SETSEL, 0, MAKELPARAM(0, -1));
        else
            Close(CBN_SELENDCANCEL);
        Invalidate();
        Notify(hasFocus ? CBN_SETFOCUS : CBN_KILLFOCUS);
    }

    void SelectTypedText() const {
        const std::string typed = GetWindowText(m_edit);
        if (typed != SelectedText())
            SendMessage(m_list, LB_SETCURSEL,
                        SendMessage(m_list, LB_FINDSTRINGEXACT, -1, ParamFromPointer(typed.c_str())));
    }

    std::string TextOf(int index) const {
        if (index < 0 || (IsOwnerDrawn() && !HasStyle(CBS_HASSTRINGS)))
            return "";
        std::string text(std::max<LRESULT>(0, SendMessage(m_list, LB_GETTEXTLEN, index)), '\0');
        SendMessage(m_list, LB_GETTEXT, index, ParamFromPointer(text.data()));
        return text;
    }

    int ShownIndex() const { return m_isDropped ? m_shown : Selection(); }
    std::string SelectedText() const { return TextOf(ShownIndex()); }

    BOOL SetEditText(const std::string& text) {
        const ScopedValue setting(m_isSettingText, true);
        SetWindowText(m_edit, text.c_str());
        return TRUE;
    }

    // Puts the list's selection into the field.
    void ShowSelection() {
        m_shown = Selection();
        if (m_edit) {
            SetEditText(SelectedText());
            SendMessage(m_edit, EM_SETSEL, TRUE, MAKELPARAM(0, -1));
        }
        Invalidate();
    }

    LRESULT ChangeSelection(UINT listMessage, WPARAM wParam, LPARAM lParam) {
        const LRESULT result = SendMessage(m_list, listMessage, wParam, lParam);
        ShowSelection();
        return result;
    }

    void Paint(HDC dc) override {
        const RECT field = FieldRect();
        const bool isSunken = m_isSunken || Has3dLook(m_window);
        if (m_edit) {
            RECT edit = GetWindowRect(m_edit);
            ScreenToClient(m_window, &edit);
            ExcludeClipRect(dc, edit.left, edit.top, edit.right, edit.bottom);
        }
        FillRect(dc, &field, PrepareColors(dc, CTLCOLOR_EDIT));
        if (isSunken)
            DrawSunkenEdge(dc, field);
        else
            FrameSysColor(dc, field, COLOR_WINDOWFRAME);
        const int edge = isSunken ? 1 : 0;
        if (DropsDown())
            DrawArrowButton(dc, {field.right - edge - ButtonWidth(), edge, field.right - edge, field.bottom - edge},
                            Arrow::Down, m_isDropped, IsEnabled());
        if (!m_edit)
            PaintEntry(dc, EntryRect());
    }

    void PaintEntry(HDC dc, const RECT& entry) const {
        const bool isMarked = m_hasFocus && !m_isDropped;
        IntersectClipRect(dc, entry.left, entry.top, entry.right, entry.bottom);
        if (IsOwnerDrawn()) {
            const int index = ShownIndex();
            const UINT state = (isMarked ? ODS_SELECTED | ODS_FOCUS : 0) | (IsEnabled() ? 0 : ODS_DISABLED);
            DRAWITEMSTRUCT request{0,
                                   0,
                                   static_cast<UINT>(index),
                                   ODA_DRAWENTIRE,
                                   state,
                                   nullptr,
                                   dc,
                                   entry,
                                   SendMessage(m_list, LB_GETITEMDATA, index)};
            PassOn(WM_DRAWITEM, request);
            return;
        }
        if (isMarked) {
            FillSysColor(dc, entry, COLOR_HIGHLIGHT);
            SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        }
        SetBkMode(dc, TRANSPARENT);
        DrawLabel(dc, SelectedText(), {entry.left + 1, entry.top, entry.right, entry.bottom},
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        if (isMarked)
            DrawFocusRect(dc, &entry);
    }

    HWND m_list = nullptr;
    HWND m_edit = nullptr;
    DWORD m_listStyle = 0;
    int m_fieldHeight = 0;
    int m_fullHeight = 0;
    // While the list is down: the entry in the field, and the one that was there before.
    int m_shown = -1;
    int m_beforeOpening = -1;
    bool m_isDropped = false;
    bool m_isSunken = false;
    bool m_hasFocus = false;
    bool m_hasExtendedKeys = false;
    bool m_isSettingText = false;
};

} // namespace

LRESULT ComboBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return WindowObjectProc<ComboBox>(window, message, wParam, lParam);
}

LRESULT ComboListProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return WindowObjectProc<ComboList>(window, message, wParam, lParam);
}
