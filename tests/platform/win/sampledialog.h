#pragma once

// A dialog with every kind of control, compiled from tests/fixtures/dialogs/sample.rc.

#include "platform/kernel/codepage.h"
#include "platform/kernel/module.h"
#include "platform/win/win.h"
#include "tests/support/files.h"
#include "tools/resc/compiler.h"

#include <string>
#include <vector>

namespace sample {

enum Id {
    kName = 100,
    kPassword,
    kReligion,
    kCity,
    kSingle,
    kMarried,
    kWidowed,
    kChildren,
    kLocked,
    kForms,
    kNotes,
    kHelp
};

inline void LoadResources() {
    const auto script = SourcePath("tests/fixtures/dialogs/sample.rc");
    SetProgramResources(resc::Compile(ReadWholeFile(script), script, SourcePath("")));
}

inline void AddEntries(HWND control, UINT message, std::initializer_list<LPCSTR> entries) {
    for (LPCSTR entry : entries)
        SendMessage(control, message, 0, reinterpret_cast<LPARAM>(entry));
}

inline void Fill(HWND dialog) {
    SetDlgItemText(dialog, kName, "Jürgen Müßig"_ansi);
    SetDlgItemText(dialog, kPassword, "geheim");
    SetDlgItemText(dialog, kNotes, "Belege für Fahrtkosten und Arbeitsmittel liegen bei.\r\nSpenden folgen."_ansi);
    AddEntries(GetDlgItem(dialog, kReligion), CB_ADDSTRING, {"keine", "evangelisch", "katholisch", "altkatholisch"});
    AddEntries(GetDlgItem(dialog, kCity), CB_ADDSTRING, {"Köln"_ansi, "Bonn", "Kassel"});
    AddEntries(
        GetDlgItem(dialog, kForms), LB_ADDSTRING,
        {"Mantelbogen", "Anlage N", "Anlage KSO", "Anlage V", "Anlage FW", "Anlage GSE", "Anlage L", "Anlage AUS"});
    SendDlgItemMessage(dialog, kReligion, CB_SETCURSEL, 1);
    SendDlgItemMessage(dialog, kForms, LB_SETCURSEL, 1);
    CheckRadioButton(dialog, kSingle, kWidowed, kMarried);
    CheckDlgButton(dialog, kChildren, TRUE);
}

// Ends with the button that was pressed.
inline LRESULT Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG)
        Fill(dialog);
    else if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL || wParam == kHelp))
        EndDialog(dialog, static_cast<int>(wParam));
    return message == WM_INITDIALOG;
}

} // namespace sample
