#pragma once

// The message boxes of printing: most stand under the caption of printing into official forms.

#include "formview/print/printconstants.h"
#include "foundation/zccString.h"
#include "platform/kernel/wintypes.h"

// What a message box of printing shows: two button texts replace those of the style's first two buttons.
struct zflPrintMessage {
    zccString text;
    uint16_t style = 0;
    int caption = -1;
    UINT firstButton = 0;
    UINT secondButton = 0;
};

// The button the user pressed.
uint16_t AskPrintMessage(const zflPrintMessage& message);
// A box with the check box that turns it off. Once the user has turned it off (bit 1 of `off`), it is not shown
// again and answers IDOK.
uint16_t AskPrintMessage(const zflPrintMessage& message, uint16_t& off);
