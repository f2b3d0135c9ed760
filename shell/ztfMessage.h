#pragma once

#include "foundation/zccString.h"
#include "platform/kernel/wintypes.h"

#include <initializer_list>

// Shows a message of the document and its commands through the program's message box and returns the button
// chosen. The caption is the string of the id, or the text, or the application's title; buttons may be relabelled
// with strings, first button first.
int ztfMessage(const zccString& text, UINT style, int captionId = -1, const zccString& caption = {},
               std::initializer_list<UINT> buttonTexts = {});
