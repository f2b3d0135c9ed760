#pragma once

// The one virtual screen that the window manager composes.

#include "platform/display/surface.h"

// 1024 x 768, or what the environment variable TALDOR_SCREEN says ("800x600"). The object stays the same for the
// life of the program, but its size and its rows change when the user resizes the program's window.
Surface& ScreenSurface();
