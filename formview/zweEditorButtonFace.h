#pragma once

// The small push button beside a field editor: a black frame around a raised face with a picture of what it does.

#include "platform/mfc/controls.h"

class zweEditorButtonFace : public CButton {
public:
    enum class Picture {
        kSource,   // an arrow: where the value comes from
        kItemize,  // lines of a list: the field's itemization
        kOverride, // a pen: replace the calculated amount or give it back
    };

    explicit zweEditorButtonFace(Picture picture) : m_picture(picture) {}

    void DrawItem(DRAWITEMSTRUCT* item) override;
    Picture GetPicture() const { return m_picture; }

private:
    Picture m_picture;
};
