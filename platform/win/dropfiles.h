#pragma once

// Files dragged onto a window from outside; the wParam of WM_DROPFILES is the number of an HDROP.

#include "platform/win/types.h"

void DragAcceptFiles(HWND window, BOOL accept);
// With the index -1 (or 0xFFFF) the number of files; otherwise the length of the name, which is copied if there
// is a buffer.
UINT DragQueryFile(HDROP drop, UINT index, LPSTR buffer, UINT size);
void DragFinish(HDROP drop);
