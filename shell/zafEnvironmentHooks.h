#pragma once

// How the product environment and the calculation engine reach the user: a message in the program's message box,
// a beep, and the question whether input is waiting, which makes a long calculation hand control back.

#include "formdefs/zfdEngineServices.h"

int16_t EnvironmentMessageHook(zccStatus& status, const zccString& text, const zccString& caption, uint16_t kind,
                               int16_t defaultAnswer);
void EnvironmentBeepHook();
// A key, a mouse move or a left button press waits for a window of the program; nothing is removed.
BOOL IsInputWaiting();

// The three, in the order the environment takes them.
zfdEngineHooks MakeEnvironmentHooks();
