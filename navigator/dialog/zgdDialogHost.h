#pragma once

// What the controls of an interview dialog use of the page that shows them: the question-and-answer handler, its
// navigator frame and its form view pane. The handler implements it; tests give a small one of their own.

#include "foundation/zccString.h"
#include "platform/mfc/geometry.h"

class CEdit;
class CFont;
class CWnd;
class zafPalette;
class zafTwoStateBitmapButton;
class zfdFieldRefName;
class zinInterview;

// One picture of the answer buttons: its two images (colour class up to 2, and above) and its size.
struct zgdButtonPicture {
    UINT image = 0;
    UINT colorImage = 0;
    CSize size;
};

class zgdDialogHost {
public:
    virtual ~zgdDialogHost() = default;

    // The navigator frame window, parent of every control window.
    virtual CWnd* GetController() = 0;
    virtual CFont* GetControlFont() = 0;
    virtual zinInterview* GetInterview() = 0;
    // The form and field the current question edits; its field part follows the focused control.
    virtual zfdFieldRefName* GetFieldRef() = 0;
    virtual const zccString& GetRememberedAnswer() const = 0;
    virtual void SetRememberedAnswer(const zccString& text) = 0;

    // The first answer-button picture at least `width` wide, else the last; null when there is none.
    virtual const zgdButtonPicture* FindButtonPicture(int width) = 0;
    virtual int GetColorClass() = 0;
    virtual zafPalette* GetPalette() = 0;
    virtual COLORREF GetTransparentColor() = 0;
    virtual HINSTANCE GetImageModule() = 0;
    // Where the page lays out its dialogs, in the frame's client coordinates.
    virtual CRect GetPrimaryRect() = 0;

    // The form view pane: makes the reference's field its current one, and redraws (kRedrawField and the like).
    virtual zccStatus ShowFieldInPane(const zfdFieldRefName& field) = 0;
    virtual void RedrawFormView(int kind) = 0;
    // The edit window the Itemize button works on; null disables the button.
    virtual void SetItemizeWindow(CEdit* window) = 0;
    // A choice that is no value of its field's type was not stored: tells the user, as the form windows do.
    virtual void ReportRefusedChoice(zccStatus status) = 0;
    // The frame paints the pictures of the dialog's picture buttons: they enter its picture list when made and leave
    // it before they go.
    virtual void EnterPictures(zafTwoStateBitmapButton& button) = 0;
    virtual void RemovePictures(zafTwoStateBitmapButton& button) = 0;
    // An entry was refused when the focus left it: Back and Next do nothing until its message has been shown.
    virtual void SetPageEnabled(bool enabled) = 0;
};
