#pragma once

#include "platform/win/types.h"

namespace wm {

// Calls the latest hook of a kind, which may pass on to the earlier ones. 0 when there is none.
LRESULT CallHooks(int kind, int code, WPARAM wParam, LPARAM lParam);

} // namespace wm
