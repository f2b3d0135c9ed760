#pragma once

// The standard controls as objects.

#include "platform/mfc/wnd.h"

class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)

public:
    BOOL Create(LPCSTR text, DWORD style, const RECT& rect, const CWnd* parent, UINT id = 0xFFFF) {
        return CWnd::Create("STATIC", text, style, rect, parent, id);
    }
    HICON SetIcon(HICON icon) const { return HandleFromNumber<HICON>(SendMessage(STM_SETICON, HandleNumber(icon))); }
};

// A control that can draw itself: the owner-draw messages to its parent come back to these operations.
class OwnerDrawControl : public CWnd {
public:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    virtual void DrawItem(DRAWITEMSTRUCT*) {}
    virtual void MeasureItem(MEASUREITEMSTRUCT*) {}
    virtual int CompareItem(COMPAREITEMSTRUCT*) { return 0; }
    virtual void DeleteItem(DELETEITEMSTRUCT*) {}

protected:
    int Ask(UINT message, int index = 0, LPARAM lParam = 0) const {
        return static_cast<int>(SendMessage(message, index, lParam));
    }
    int Ask(UINT message, int index, const void* data) const {
        return Ask(message, index, reinterpret_cast<LPARAM>(data));
    }
    CString ItemText(UINT lengthMessage, UINT textMessage, int index) const;
};

class CButton : public OwnerDrawControl {
    DECLARE_DYNAMIC(CButton)

public:
    BOOL Create(LPCSTR text, DWORD style, const RECT& rect, const CWnd* parent, UINT id) {
        return CWnd::Create("BUTTON", text, style, rect, parent, id);
    }
    int GetCheck() const { return Ask(BM_GETCHECK); }
    void SetCheck(int check) const { Ask(BM_SETCHECK, check); }
    UINT GetState() const { return Ask(BM_GETSTATE); }
    void SetState(BOOL pressed) const { Ask(BM_SETSTATE, pressed); }
    UINT GetButtonStyle() const { return LOBYTE(GetStyle()); }
    void SetButtonStyle(UINT style, BOOL redraw = TRUE) const { SendMessage(BM_SETSTYLE, style, redraw); }
};

class CListBox : public OwnerDrawControl {
    DECLARE_DYNAMIC(CListBox)

public:
    BOOL Create(DWORD style, const RECT& rect, const CWnd* parent, UINT id) {
        return CWnd::Create("LISTBOX", "", style, rect, parent, id);
    }
    int AddString(LPCSTR text) const { return Ask(LB_ADDSTRING, 0, text); }
    int InsertString(int index, LPCSTR text) const { return Ask(LB_INSERTSTRING, index, text); }
    int DeleteString(int index) const { return Ask(LB_DELETESTRING, index); }
    void ResetContent() const { Ask(LB_RESETCONTENT); }
    int GetCount() const { return Ask(LB_GETCOUNT); }
    void GetText(int index, CString& text) const { text = ItemText(LB_GETTEXTLEN, LB_GETTEXT, index); }
    LPARAM GetItemData(int index) const { return SendMessage(LB_GETITEMDATA, index); }
    int SetItemData(int index, LPARAM data) const { return Ask(LB_SETITEMDATA, index, data); }
    int FindString(int after, LPCSTR prefix) const { return Ask(LB_FINDSTRING, after, prefix); }
    int FindStringExact(int after, LPCSTR text) const { return Ask(LB_FINDSTRINGEXACT, after, text); }
    int SelectString(int after, LPCSTR prefix) const { return Ask(LB_SELECTSTRING, after, prefix); }
    int GetCurSel() const { return Ask(LB_GETCURSEL); }
    int SetCurSel(int index) const { return Ask(LB_SETCURSEL, index); }
    int GetSel(int index) const { return Ask(LB_GETSEL, index); }
    int SetSel(int index, BOOL select = TRUE) const { return Ask(LB_SETSEL, select, index); }
    int SelItemRange(BOOL select, int first, int last) const {
        return Ask(LB_SELITEMRANGE, select, MAKELPARAM(first, last));
    }
    int GetSelCount() const { return Ask(LB_GETSELCOUNT); }
    int GetSelItems(int room, int* indexes) const { return Ask(LB_GETSELITEMS, room, indexes); }
    int GetCaretIndex() const { return Ask(LB_GETCARETINDEX); }
    int SetCaretIndex(int index, BOOL partly = TRUE) const { return Ask(LB_SETCARETINDEX, index, partly); }
    int GetTopIndex() const { return Ask(LB_GETTOPINDEX); }
    int SetTopIndex(int index) const { return Ask(LB_SETTOPINDEX, index); }
    int GetItemRect(int index, RECT* rect) const { return Ask(LB_GETITEMRECT, index, rect); }
    int GetItemHeight(int index) const { return Ask(LB_GETITEMHEIGHT, index); }
    int SetItemHeight(int index, int height) const { return Ask(LB_SETITEMHEIGHT, index, height); }
    BOOL SetTabStops(int count, const int* stops) const { return Ask(LB_SETTABSTOPS, count, stops); }
};

class CComboBox : public OwnerDrawControl {
    DECLARE_DYNAMIC(CComboBox)

public:
    BOOL Create(DWORD style, const RECT& rect, const CWnd* parent, UINT id) {
        return CWnd::Create("COMBOBOX", "", style, rect, parent, id);
    }
    int AddString(LPCSTR text) const { return Ask(CB_ADDSTRING, 0, text); }
    void ResetContent() const { Ask(CB_RESETCONTENT); }
    void GetLBText(int index, CString& text) const { text = ItemText(CB_GETLBTEXTLEN, CB_GETLBTEXT, index); }
    int GetCount() const { return Ask(CB_GETCOUNT); }
    int SelectString(int after, LPCSTR prefix) const { return Ask(CB_SELECTSTRING, after, prefix); }
    int GetCurSel() const { return Ask(CB_GETCURSEL); }
    int SetCurSel(int index) const { return Ask(CB_SETCURSEL, index); }
    int SetItemHeight(int index, int height) const { return Ask(CB_SETITEMHEIGHT, index, height); }
    int SetExtendedUI(BOOL extended = TRUE) const { return Ask(CB_SETEXTENDEDUI, extended); }
    void ShowDropDown(BOOL show = TRUE) const { Ask(CB_SHOWDROPDOWN, show); }
    BOOL GetDroppedState() const { return Ask(CB_GETDROPPEDSTATE); }
    LPARAM GetItemData(int index) const { return SendMessage(CB_GETITEMDATA, index); }
    int SetItemData(int index, LPARAM data) const { return Ask(CB_SETITEMDATA, index, data); }
};

class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)

public:
    BOOL Create(DWORD style, const RECT& rect, const CWnd* parent, UINT id) {
        return CWnd::Create("EDIT", "", style, rect, parent, id);
    }
    void GetSel(int& start, int& end) const;
    void SetSel(int start, int end, BOOL noScroll = FALSE) const {
        SendMessage(EM_SETSEL, noScroll, MAKELPARAM(start, end));
    }
    void ReplaceSel(LPCSTR text) const { SendMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text)); }
    void GetRect(RECT* rect) const { SendMessage(EM_GETRECT, 0, reinterpret_cast<LPARAM>(rect)); }
    void LimitText(int length = 0) const { SendMessage(EM_LIMITTEXT, length); }
    BOOL GetModify() const { return SendMessage(EM_GETMODIFY) != 0; }
    void SetModify(BOOL modified = TRUE) const { SendMessage(EM_SETMODIFY, modified); }
    BOOL CanUndo() const { return SendMessage(EM_CANUNDO) != 0; }
    BOOL Undo() const { return SendMessage(EM_UNDO) != 0; }
    void Cut() const { SendMessage(WM_CUT); }
    void Copy() const { SendMessage(WM_COPY); }
    void Paste() const { SendMessage(WM_PASTE); }
    void Clear() const { SendMessage(WM_CLEAR); }
};

class CScrollBar : public CWnd {
    DECLARE_DYNAMIC(CScrollBar)

public:
    BOOL Create(DWORD style, const RECT& rect, const CWnd* parent, UINT id) {
        return CWnd::Create("SCROLLBAR", "", style, rect, parent, id);
    }
    int GetScrollPos() const { return ::GetScrollPos(m_hWnd, SB_CTL); }
    int SetScrollPos(int position, BOOL redraw = TRUE) const {
        return ::SetScrollPos(m_hWnd, SB_CTL, position, redraw);
    }
    void GetScrollRange(int* minimum, int* maximum) const { ::GetScrollRange(m_hWnd, SB_CTL, minimum, maximum); }
    void SetScrollRange(int minimum, int maximum, BOOL redraw = TRUE) const {
        ::SetScrollRange(m_hWnd, SB_CTL, minimum, maximum, redraw);
    }
    BOOL EnableScrollBar(UINT arrows = ESB_ENABLE_BOTH) const { return ::EnableScrollBar(m_hWnd, SB_CTL, arrows); }
};
