#pragma once

// The picture button of a check box or of one choice of a radio button: when it gets the focus, its control's field
// becomes the current field of the form view pane.

#include "foundation/zccString.h"
#include "uikit/zafBitmapButton.h"

class zgdDialogControl;
class zgdDialogHost;

// A picture button of the interview dialog, whose pictures the frame paints while the button lives.
class zgdPictureButton : public zafTwoStateBitmapButton {
public:
    zgdPictureButton() = default;
    ~zgdPictureButton() override;
    zgdPictureButton(const zgdPictureButton&) = delete;
    zgdPictureButton& operator=(const zgdPictureButton&) = delete;

    // Makes the button, hidden, as a child of the frame, and enters its pictures in the frame's list.
    zccStatus CreateFor(zgdDialogHost& host, const zccString& caption, DWORD style, const CRect& rect, UINT id,
                        UINT image, bool focusImages, int pictureMode);

private:
    zgdDialogHost* m_host = nullptr;
};

class zgdChoiceButton : public zgdPictureButton {
public:
    explicit zgdChoiceButton(zgdDialogControl& control) : m_control(&control) {}

    zgdDialogControl& GetControl() const { return *m_control; }

protected:
    void OnSetFocus(CWnd* previous);
    DECLARE_MESSAGE_MAP()

private:
    zgdDialogControl* m_control;
};

// Makes a picture button of a control, hidden, as a child of the navigator frame window: the caption is the text with
// its ampersands doubled, the pictures come from the navigator's library.
zccStatus CreateDialogButton(zgdPictureButton& button, zgdDialogControl& control, const zccString& caption, DWORD style,
                             UINT id, UINT image, bool focusImages, int pictureMode);
