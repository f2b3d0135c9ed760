#pragma once

// Small pictures that frames, menus, scroll bars and controls share.

#include "platform/win/types.h"

enum class Arrow { Up, Down, Left, Right };

void FillSysColor(HDC dc, const RECT& rect, int colorIndex);
void FrameSysColor(HDC dc, const RECT& rect, int colorIndex);
// The face of a small button with its light and shadow, without an outline.
void DrawButtonFace(HDC dc, const RECT& rect, bool pressed);
// A triangle `depth` pixels from its base to its tip.
void DrawTriangle(HDC dc, POINT tip, Arrow direction, int depth, int colorIndex);
// A button of a scroll bar, with its outline.
void DrawArrowButton(HDC dc, const RECT& rect, Arrow direction, bool pressed, bool enabled);
// The buttons of a caption, without outlines.
enum class CaptionButton { Minimize, Maximize, Restore };
void DrawCaptionButton(HDC dc, const RECT& rect, CaptionButton button, bool pressed);
// The bar on the box of a system menu is shorter for a child window.
void DrawSystemBox(HDC dc, const RECT& rect, bool ofChild, bool pressed);
// The two-pixel edge of something set into a grey surface.
void DrawSunkenEdge(HDC dc, RECT rect);
// A groove in a grey surface.
void DrawEtchedFrame(HDC dc, RECT rect);
