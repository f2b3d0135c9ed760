#pragma once

#include "foundation/zccObject.h"
#include "foundation/zccString.h"

#include <cstdint>

// The edit that an input filter answers for one keystroke, paste, deletion or commit: beep or not, and which range of
// the present text to replace with what. The ends of the range come in either order, as the edit control's selection
// call takes them.
class zweCellText : public zccObject {
public:
    // Also puts the caret at the second end, as replacing the range would, and clears caret set.
    void SetRange(uint16_t first, uint16_t second) {
        firstEnd = first;
        secondEnd = second;
        caret = second;
        caretSet = 0;
    }
    void SetCaret(uint16_t position) {
        caret = position;
        caretSet = 1;
    }
    // Apply, and a range or a text that changes something.
    bool HasEdit() const { return apply != 0 && (firstEnd != secondEnd || !text.IsEmpty()); }

    uint16_t refused = 0; // sound the warning beep
    uint16_t apply = 0;   // replace the range with the text
    uint16_t caretSet = 0;
    uint16_t firstEnd = 0;
    uint16_t secondEnd = 0;
    uint16_t caret = 0;
    zccString text;
};
