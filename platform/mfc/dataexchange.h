#pragma once

// Moving values between a dialog's members and its controls. A DDV_ check belongs to the DDX_ call before it.

#include "platform/mfc/wnd.h"

class CDataExchange {
public:
    CDataExchange(CWnd* window, BOOL saveAndValidate) : m_pDlgWnd(window), m_bSaveAndValidate(saveAndValidate) {}

    // The control, remembered for Fail; throws CResourceException when the dialog has none of this id.
    HWND PrepareCtrl(int id);
    HWND LastControl() const { return m_lastControl; }
    // Gives the control the focus and ends the exchange.
    [[noreturn]] void Fail() const;

    CWnd* const m_pDlgWnd;
    const BOOL m_bSaveAndValidate;

private:
    HWND m_lastControl = nullptr;
};

void DDX_Text(CDataExchange* exchange, int id, CString& value);
void DDX_Text(CDataExchange* exchange, int id, int& value);
void DDX_Check(CDataExchange* exchange, int id, int& value);
// The position of the checked button in the group that starts at the id, or -1.
void DDX_Radio(CDataExchange* exchange, int firstId, int& value);
void DDX_LBIndex(CDataExchange* exchange, int id, int& index);
void DDX_CBIndex(CDataExchange* exchange, int id, int& index);
void DDX_Control(CDataExchange* exchange, int id, CWnd& control);

void DDV_MaxChars(CDataExchange* exchange, const CString& value, int length);
void DDV_MinMaxInt(CDataExchange* exchange, int value, int lowest, int highest);
