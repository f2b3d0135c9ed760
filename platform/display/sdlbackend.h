#pragma once

#include "platform/display/backend.h"

#include <memory>

// A resizable window on the user's desktop, which also connects the desktop's clipboard.
// Null, after a message on the error output, when the display cannot be opened.
std::unique_ptr<DisplayBackend> OpenSdlBackend(SIZE size);
