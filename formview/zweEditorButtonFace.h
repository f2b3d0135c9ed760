#pragma once

// The override button beside an amount editor ("Betrag ersetzen/wiederherstellen"): a black frame around a raised
// face with a pen on it. The other side buttons show their bitmaps (zweEditorSideButton).

#include "platform/mfc/controls.h"

class zweEditorButtonFace : public CButton {
public:
    void DrawItem(DRAWITEMSTRUCT* item) override;
};
