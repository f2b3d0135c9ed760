#include "formview/zweFieldEditor.h"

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
