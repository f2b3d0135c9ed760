#include "platform/win/systemclasses.h"

#include "platform/win/control.h"
#include "platform/win/dialog.h"
#include "platform/win/icon.h"
#include "platform/win/mdiclient.h"
#include "platform/win/menuview.h"
#include "platform/win/scrollbarcontrol.h"
#include "platform/win/windowobject.h"

namespace {

void Register(LPCSTR name, WNDPROC procedure, UINT style, int cursor = IDC_ARROW, HBRUSH background = nullptr,
              int extraBytes = 0) {
    WNDCLASS windowClass;
    windowClass.style = style | CS_GLOBALCLASS;
    windowClass.lpfnWndProc = procedure;
    windowClass.cbWndExtra = extraBytes;
    windowClass.hCursor = LoadCursor(nullptr, cursor);
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    RegisterClass(&windowClass);
}

} // namespace

void RegisterSystemClasses() {
    // Controls and dialogs
    Register("BUTTON", ButtonProc, CS_DBLCLKS);
    Register("STATIC", StaticProc, 0);
    Register("EDIT", EditProc, CS_DBLCLKS, IDC_IBEAM);
    Register("LISTBOX", ListBoxProc, CS_DBLCLKS);
    Register("COMBOBOX", ComboBoxProc, CS_DBLCLKS);
    Register(kComboListClassName, ComboListProc, CS_DBLCLKS);
    Register(kDialogClassName, DefDlgProc, CS_DBLCLKS, IDC_ARROW, nullptr, DLGWINDOWEXTRA);

    // The window manager's own
    Register("SCROLLBAR", WindowObjectProc<wm::ScrollBarControl>, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS);
    Register("MDICLIENT", WindowObjectProc<wm::MdiClient>, 0, IDC_ARROW, SysColorBackground(COLOR_APPWORKSPACE));
    Register(wm::kPopupMenuClass, wm::PopupMenuProc, 0);
}
