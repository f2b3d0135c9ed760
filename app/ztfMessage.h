#pragma once

#include "foundation/zccString.h"
#include "platform/kernel/wintypes.h"

// Shows a message of the document and its commands and returns the button chosen. The caption is the string of the
// id, or the text, or the application's title. Until the program's own message box comes to the shell, the
// platform's shows them.
int ztfMessage(const zccString& text, UINT style, int captionId = -1, const zccString& caption = {});
