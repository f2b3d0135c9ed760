#pragma once

// The small bitmap button beside a field editor's control: the itemization of the field (kBitmapItemize, sends
// kCmdItemize) or the jump to the form its value comes from (kBitmapTracera, sends kCmdTracera). Control and button
// keep a frame at their right and bottom in which they paint one gray shadow together, offset to the lower right.

#include "uikit/zafBitmapPushButton.h"

#include <memory>

// A window's rectangle on the screen and its client rectangle there.
struct zweWindowPlacement {
    RECT window{};
    RECT client{};

    explicit zweWindowPlacement(HWND hwnd);
};

// The shadow frame of an editor's control and its side button: the insets of the client area at the right and bottom.
struct zweEditorFrame {
    int width = 0;
    int height = 0;

    static zweEditorFrame FromSystem();
    // Takes the insets off the client rectangle that the default handling computed.
    void Shrink(RECT& client) const;
    // Paints the strips of a control's window: the right strip when `rightStrip`, and the bottom strip from
    // `bottomFrom` (window coordinates; the top of the right strip is counted from the client area's top).
    void PaintStrips(HWND window, bool rightStrip, int bottomFrom) const;
};

class zweEditorSideButton : public zafBitmapPushButton {
public:
    static constexpr UINT kBitmapItemize = 10001;
    static constexpr UINT kBitmapTracera = 10002;

    zweEditorSideButton(zccStatus& status, UINT bitmapId);
    // The button and its window, hidden, as a child of `parent` beside `control`; kStatusNotSupported when the
    // bitmap is missing or the window cannot be made (the button is then none).
    static zccStatus Make(std::unique_ptr<zweEditorSideButton>& button, UINT bitmapId, CWnd& parent, UINT id,
                          HWND control);

    // The control the button stands beside; its strips depend on which side that is.
    void SetBeside(HWND control) { m_beside = control; }
    // Whether the button's window lies left of the control's.
    bool LiesLeftOf(HWND control) const;

    void DrawItem(DRAWITEMSTRUCT* item) override;

protected:
    void OnNcCalcSize(BOOL calcValid, NCCALCSIZE_PARAMS* params);
    void OnNcPaint();
    DECLARE_MESSAGE_MAP()

private:
    zweEditorFrame m_frame = zweEditorFrame::FromSystem();
    HWND m_beside = nullptr;
};
