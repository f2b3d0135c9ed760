#include "platform/win/systemclasses.h"

#include "platform/win/icon.h"
#include "platform/win/windowobject.h"

namespace {

[[maybe_unused]] void Register(LPCSTR name, WNDPROC procedure, UINT style, int cursor = IDC_ARROW, HBRUSH background = nullptr,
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

    // The window manager's own
}
