#pragma once

// The one virtual screen that the window manager composes, and the input that is meant for it.

#include "platform/display/backend.h"
#include "platform/display/inputevent.h"
#include "platform/display/surface.h"

#include <deque>

// 1024 x 768, or what the environment variable TALDOR_SCREEN says ("800x600"). The object stays the same for the
// life of the program, but its size and its rows change when the user resizes the program's window.
Surface& ScreenSurface();

// Chosen on first use: by the environment variable TALDOR_DISPLAY ("headless" or "sdl"), else by whether a display is
// there. Headless as well when the display cannot be opened.
DisplayBackend& Backend();

// Pixels that show inverted although the surface keeps their colours, so that no drawing can smear the caret.
void SetInvertedArea(std::vector<RECT> rects);
// A part of the screen as the user sees it.
Surface ScreenAsShown(const RECT& area);
// Shows what has changed on the screen.
void PresentScreen();

void InjectInput(InputEvent event);
// Oldest first. The window manager takes the events off.
std::deque<InputEvent>& PendingInput();
// As of the event injected last.
POINT PointerPosition();
bool IsKeyHeld(UINT key);
