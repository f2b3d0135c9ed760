#pragma once

// The picture button of a check box or of one choice of a radio button: when it gets the focus, its control's field
// becomes the current field of the form view pane.

#include "app/uikit/zafBitmapButton.h"
#include "foundation/zccString.h"

class zgdDialogControl;

class zgdChoiceButton : public zafTwoStateBitmapButton {
public:
    explicit zgdChoiceButton(zgdDialogControl& control) : m_control(&control) {}

    zgdDialogControl& GetControl() const { return *m_control; }

protected:
    void OnSetFocus(CWnd* previous);
    DECLARE_MESSAGE_MAP()

private:
    zgdDialogControl* m_control;
};

// Makes a picture button of the interview dialog, hidden, as a child of the navigator frame window: the caption is the
// text with its ampersands doubled, the pictures come from the navigator's library.
zccStatus CreateDialogButton(zafTwoStateBitmapButton& button, zgdDialogControl& control, const zccString& caption,
                             DWORD style, UINT id, UINT image, bool focusImages, int pictureMode);
