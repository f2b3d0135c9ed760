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
