#pragma once

#include "platform/kernel/wintypes.h"

#include <SDL.h>

// The virtual key that a German keyboard has for the key with this label; 0 when there is none.
UINT VirtualKeyFromSdl(const SDL_Keysym& key);
