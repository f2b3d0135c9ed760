#pragma once

// The numbers of the interview dialog: dialog ids, window styles, pictures, the gaps of its layout and the messages
// between its windows.

#include "foundation/status.h"
#include "platform/mfc/geometry.h"
#include "platform/win/constants.h"

#include <cstdint>

// The list's id counter starts here; each control advances it first, so the first control gets 5001.
inline constexpr UINT kDialogIdBase = 5000;

// Gaps of the placement, in pixels of the navigator frame window.
inline constexpr int kGapRight = 20; // to a control on the right, or a new column
inline constexpr int kGapBelow = 3;  // to a control below, or a new row

// The layout codes of a control item.
namespace zgdLayoutCode {
inline constexpr int16_t kSamePlace = 0;
inline constexpr int16_t kRight = 1;
inline constexpr int16_t kBelow = 2;
inline constexpr int16_t kNewRow = 3;
inline constexpr int16_t kNewColumn = 4;
} // namespace zgdLayoutCode

// What a measured text size gets added before a window is sized to it.
struct zgdMargin {
    int width;
    int height;
};
inline constexpr zgdMargin kMarginText = {6, 10};   // labels, static texts and edit windows
inline constexpr zgdMargin kMarginToggle = {21, 0}; // check boxes and radio buttons
inline constexpr zgdMargin kMarginCombo = {27, 10}; // plus a character height and 10 more for the drop-down
inline constexpr zgdMargin kMarginList = {12, 10};
inline constexpr int kComboDropExtra = 10;
inline constexpr int kComboRows = 12;
inline constexpr int kListMaxChars = 45;
inline constexpr int kScrollBarWidth = 15;
inline constexpr int kRadioLabelExtra = 6;

// Two answer buttons on one line drop to this far below the top of the page's question rectangle.
inline constexpr int kTwoButtonDrop = 165;
inline constexpr int kTwoButtonCloser = 10;

// Window styles. The second of each pair follows a radio button, or starts a radio group: it has WS_GROUP.
inline constexpr DWORD kLabelStyle = WS_CHILD | SS_LEFTNOWORDWRAP;
inline constexpr DWORD kButtonStyle = 0x40010020;
inline constexpr DWORD kButtonGroupStyle = 0x40030020;
inline constexpr DWORD kCheckStyle = 0x40010022;
inline constexpr DWORD kCheckGroupStyle = 0x40030022;
inline constexpr DWORD kRadioStyle = 0x40010029;
inline constexpr DWORD kRadioGroupStyle = 0x40030029;
inline constexpr DWORD kComboStyle = 0x40210003;
inline constexpr DWORD kComboGroupStyle = 0x40230003;
inline constexpr DWORD kListStyle = 0x40A10001;
inline constexpr DWORD kListGroupStyle = 0x40A30001;
inline constexpr DWORD kEditStyle = WS_CHILD | WS_BORDER | WS_GROUP | WS_TABSTOP | ES_AUTOHSCROLL;
inline constexpr DWORD kClientEdge = 0x00000200;

// Pictures of the navigator's library: for colour classes up to 2, and above.
inline constexpr int kMinColorModeClass = 3;
inline constexpr UINT kCheckImage = 65;
inline constexpr UINT kCheckImageColor = 66;
inline constexpr UINT kRadioImage = 60;
inline constexpr UINT kRadioImageColor = 61;
inline constexpr int kCheckPictureModeColor = 3;
inline constexpr int kRadioPictureModeColor = 4;

// The choice that lets the user type a value of his own.
inline constexpr const char* kOtherChoice = "OTHER";

// What the form view pane is asked to redraw: the current field, or a group of check marks.
inline constexpr int kRedrawField = 1;
inline constexpr int kRedrawChoiceGroup = 3;

// The command of the frame's Next button, which an answer button posts.
inline constexpr UINT kCmdNext = 21040;
// Posted to an edit window whose value could not be stored: it takes the focus back and shows why.
inline constexpr UINT kMsgStoreFailed = 0xFB9;

// An answer button found no picture in the handler's list of button pictures.
inline constexpr zccStatus kStatusNoButtonPicture = 10250;

// The form view pane below the question.
inline constexpr UINT kFormViewPaneId = 300;
inline constexpr int kPaneMargin = 9;         // the form stands this far off the pane's left edge
inline constexpr int kPaneZoomAllowance = 18; // taken off the pane's width before the form is scaled to it
inline constexpr int kFieldKeepDistance = 25; // a field this far inside the visible part does not scroll it
inline constexpr COLORREF kHighlightValueColor = 0x0000FFFF; // yellow
inline constexpr COLORREF kHighlightBoxColor = 0x00808000;   // teal
inline constexpr COLORREF kPaneBackground = 0x00FFFFFF;

// What the form view pane is asked to redraw, besides kRedrawField and kRedrawChoiceGroup.
inline constexpr int kRedrawScroll = 2;
inline constexpr int kRedrawAfterBuild = 4;

// The question-and-answer handler.
inline constexpr UINT kCmdBack = 21041;
inline constexpr UINT kCmdEnter = 21090;
inline constexpr UINT kCmdDialogFocus = 21091;
inline constexpr UINT kCmdScreenDone = 21092;
inline constexpr UINT kBackPicture = 185;
inline constexpr UINT kBackPictureColor = 186;
inline constexpr UINT kNextPicture = 180;
inline constexpr UINT kNextPictureColor = 181;
inline constexpr int kButtonColumnFromRight = 74; // the Next and Back buttons stand this far left of the right edge
inline constexpr int kButtonTop = 75;
// The dialog inside the page's question rectangle.
inline constexpr CRect kDialogInset = {9, 8, 79, 9}; // left, top, right, bottom
// The question rectangle is kDialogBaseHeight high, a quarter of what is left beyond it when the dialog needs it,
// and the whole dialog area when it needs more.
inline constexpr int kDialogBaseHeight = 170;
inline constexpr int kDialogAreaSpare = 20;
inline constexpr int kDialogBottomGap = 4;
inline constexpr const char* kNoDialogsText = "There are no Dialogs to display";
inline constexpr const char* kNoDialogsCaption = "NO DIALOGS";

// The Itemize button beside a field's edit window, in the navigator's library: normal and pressed.
inline constexpr UINT kItemizeBitmap = 1060;
inline constexpr UINT kItemizePressedBitmap = 1061;

// The border round the form view pane on the interview page.
inline constexpr UINT kFormViewFrameId = 423;
inline constexpr int kFormViewBorder = 11;
inline constexpr UINT kFormViewBorderPicture = 114;
