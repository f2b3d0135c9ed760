#include "platform/mfc/dataexchange.h"

#include "platform/kernel/codepage.h"
#include "platform/mfc/winapp.h"
#include "platform/win/dialogcontrols.h"

namespace {

[[noreturn]] void Refuse(const CDataExchange* exchange, const std::string& reason) {
    AfxMessageBox(reason.c_str());
    exchange->Fail();
}

void ExchangeNumber(CDataExchange* exchange, int id, UINT getMessage, UINT setMessage, int& value) {
    const HWND control = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate)
        value = static_cast<int>(SendMessage(control, getMessage));
    else
        SendMessage(control, setMessage, value);
}

} // namespace

HWND CDataExchange::PrepareCtrl(int id) {
    m_lastControl = GetDlgItem(m_pDlgWnd->m_hWnd, id);
    if (!m_lastControl)
        throw CResourceException();
    return m_lastControl;
}

void CDataExchange::Fail() const {
    FocusControl(GetTopLevelWindow(m_lastControl), m_lastControl);
    throw CUserException();
}

void DDX_Text(CDataExchange* exchange, int id, CString& value) {
    const HWND control = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate)
        value = GetWindowText(control);
    else
        SetWindowText(control, value);
}

void DDX_Text(CDataExchange* exchange, int id, int& value) {
    const HWND dialog = GetParent(exchange->PrepareCtrl(id));
    if (!exchange->m_bSaveAndValidate) {
        SetDlgItemInt(dialog, id, value, TRUE);
        return;
    }
    BOOL isNumber = FALSE;
    const auto number = static_cast<int>(GetDlgItemInt(dialog, id, &isNumber, TRUE));
    if (!isNumber)
        Refuse(exchange, "Bitte geben Sie eine ganze Zahl ein.");
    value = number;
}

void DDX_Check(CDataExchange* exchange, int id, int& value) {
    ExchangeNumber(exchange, id, BM_GETCHECK, BM_SETCHECK, value);
}

void DDX_LBIndex(CDataExchange* exchange, int id, int& index) {
    ExchangeNumber(exchange, id, LB_GETCURSEL, LB_SETCURSEL, index);
}

void DDX_CBIndex(CDataExchange* exchange, int id, int& index) {
    ExchangeNumber(exchange, id, CB_GETCURSEL, CB_SETCURSEL, index);
}

void DDX_Radio(CDataExchange* exchange, int firstId, int& value) {
    HWND button = exchange->PrepareCtrl(firstId);
    if (exchange->m_bSaveAndValidate)
        value = -1;
    int position = 0;
    do {
        if (SendMessage(button, WM_GETDLGCODE) & DLGC_RADIOBUTTON) {
            if (!exchange->m_bSaveAndValidate)
                SendMessage(button, BM_SETCHECK, position == value);
            else if (SendMessage(button, BM_GETCHECK))
                value = position;
            ++position;
        }
        button = GetWindow(button, GW_HWNDNEXT);
    } while (button && !(GetWindowStyle(button) & WS_GROUP));
}

void DDX_Control(CDataExchange* exchange, int id, CWnd& control) {
    if (!control.m_hWnd && !control.SubclassWindow(exchange->PrepareCtrl(id)))
        throw CResourceException();
}

void DDV_MaxChars(CDataExchange* exchange, const CString& value, int length) {
    if (!exchange->m_bSaveAndValidate)
        SendMessage(exchange->LastControl(), EM_LIMITTEXT, length);
    else if (value.GetLength() > length)
        Refuse(exchange, "Bitte geben Sie höchstens "_ansi + std::to_string(length) + " Zeichen ein.");
}

void DDV_MinMaxInt(CDataExchange* exchange, int value, int lowest, int highest) {
    if (exchange->m_bSaveAndValidate && (value < lowest || value > highest))
        Refuse(exchange, "Bitte geben Sie eine ganze Zahl von " + std::to_string(lowest) + " bis " +
                             std::to_string(highest) + " ein.");
}
