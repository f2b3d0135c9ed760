#include "platform/mfc/controls.h"

IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

BOOL OwnerDrawControl::OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
    switch (message) {
    case WM_DRAWITEM:
        DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_MEASUREITEM:
        MeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_COMPAREITEM:
        *result = CompareItem(reinterpret_cast<COMPAREITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_DELETEITEM:
        DeleteItem(reinterpret_cast<DELETEITEMSTRUCT*>(lParam));
        return TRUE;
    default:
        return FALSE;
    }
}

CString OwnerDrawControl::ItemText(UINT lengthMessage, UINT textMessage, int index) const {
    CString text;
    // A list without strings answers with the item's data.
    Ask(textMessage, index, text.GetBuffer(std::max<int>(Ask(lengthMessage, index), sizeof(LPARAM))));
    text.ReleaseBuffer();
    return text;
}

void CEdit::GetSel(int& start, int& end) const {
    const LRESULT selection = SendMessage(EM_GETSEL);
    start = LOWORD(selection);
    end = HIWORD(selection);
}
