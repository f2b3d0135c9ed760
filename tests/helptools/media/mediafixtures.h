#pragma once

// Clips and pictures for the media windows' tests.
//
// Pictures whose pixels tell where they lie, for tests that follow pieces of a picture onto the screen: pixel
// (x, y) has the colour RGB(16 * (x mod 16), 16 * (y mod 16), kCoordinateBlue). An 8-bit picture has no room for
// more, so a test compares positions modulo 16, which a piece taken from the wrong place still fails.

#include "platform/kernel/wintypes.h"

#include <string>

inline constexpr int kCoordinateBlue = 0x30; // in none of the 16 colours of the other pictures

// An 8-bit Windows bitmap file of that size.
std::string CoordinateBitmap(int width, int height);
// What a pixel of such a picture says of its place; false for any other colour.
bool DecodeCoordinate(COLORREF colour, int& x, int& y);
// A resource script with the media windows' texts and dialog, the shipped buttons and knob, and coordinate pictures
// written into `directory` for the frames and tiles.
std::string MediaTestScript(const std::string& directory);
// An AVI of ten uncompressed pictures of 4 x 2 pixels, a tenth of a second each: one second.
std::string TestClip();
