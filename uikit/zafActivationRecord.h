#pragma once

// What the activation notice (kMsgActivationNotice) carries in its lParam: the document and window that became
// active (wParam TRUE) or inactive (FALSE), and whether the frame must follow even when nothing seems to change.

#include <cstdint>

class CWnd;
class zafDocTarget;

struct zafActivationRecord {
    zafDocTarget* document = nullptr;
    CWnd* window = nullptr;
    int16_t force = 0;
};
