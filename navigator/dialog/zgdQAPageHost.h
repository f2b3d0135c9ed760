#pragma once

// What the question-and-answer handler uses of the page that owns it: the navigator frame and its areas, the
// heading, the pictures of the navigator's library, the next topic once the interview ran out, and the user's
// prompts. The interview page and the page of the tax auditor's findings implement it.

#include "foundation/zccString.h"
#include "platform/mfc/geometry.h"

#include <memory>

class CFont;
class CWnd;
class zafPalette;
class zafTwoStateBitmapButton;
class zinNavigator;

class zgdQAPageHost {
public:
    virtual ~zgdQAPageHost() = default;

    virtual CWnd* GetFrameWindow() = 0;
    virtual CFont* GetControlFont() = 0;
    // Where the dialog goes, and below it the form view; in the frame's client coordinates.
    virtual CRect GetPrimaryRect() = 0;
    virtual CRect GetSecondaryRect() = 0;
    // The bottom of the frame's whole dialog area.
    virtual int GetDialogAreaBottom() = 0;
    // The page makes its question rectangle this high and lays itself out again.
    virtual void SetDialogAreaHeight(int height) = 0;
    virtual zccStatus SetTopicHeading(const zccString& title) = 0;

    virtual int GetColorClass() = 0;
    virtual zafPalette* GetPalette() = 0;
    virtual COLORREF GetTransparentColor() = 0;
    virtual HINSTANCE GetLibrary() = 0;

    // Another topic once the interview has run out; false when there is none.
    virtual bool GetNextTopic(zccStatus& status, std::unique_ptr<zinNavigator>& topic, bool& inlineCalls) = 0;
    // Asks the user whether to save the return now, and saves it when he says yes.
    virtual void AskToSave() = 0;
    virtual void RunPendingRecalc() = 0;
    virtual void ReportRefusedChoice(zccStatus status) = 0;
    // The frame's picture list, which paints the picture buttons.
    virtual void EnterPictures(zafTwoStateBitmapButton& button) = 0;
    virtual void RemovePictures(zafTwoStateBitmapButton& button) = 0;
};
