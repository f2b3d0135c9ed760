#pragma once

// The statuses, colours and fixed tables of the form display.

#include "foundation/status.h"
#include "returndata/zfsFieldType.h" // kTypeText and the other value types

inline constexpr zccStatus kStatusNullArgument = 6;       // a needed pointer is null, or an argument is 0
inline constexpr zccStatus kStatusButtonFailed = 149;     // a failure inside the 3-D drawing
inline constexpr zccStatus kStatusDeviceFailed = 10250;   // no device, layout or form, or a device call failed
inline constexpr zccStatus kStatusTextShrunk = 10253;     // a notice: the text was drawn smaller or squeezed
inline constexpr zccStatus kStatusTextTooWide = 10254;    // a notice: the text was drawn wider than its box
inline constexpr zccStatus kStatusNoTableRecord = 10256;  // no table or continuation record for a line
inline constexpr zccStatus kStatusTooManyRuns = 10257;    // a text of 20 or more runs
inline constexpr zccStatus kStatusNoFieldAtPoint = 10258; // also a point below the last section
inline constexpr zccStatus kStatusFieldNotInLayout = 10259;
inline constexpr zccStatus kStatusHiddenPlace = 10260; // in a folded worksheet part, or a table without rows
inline constexpr zccStatus kStatusPrintCancelled = 10261;

// Text drawing answers these two when it still drew the text; painting counts them as success.
constexpr bool IsTextNotice(zccStatus status) {
    return status == kStatusTextShrunk || status == kStatusTextTooWide;
}

// The built-in font table: 20 styles of 12 sizes, named by their index.
inline constexpr uint16_t kFontCount = 240;
inline constexpr uint16_t kFontSizesPerStyle = 12;
inline constexpr uint16_t kLeaderFont = 0;  // Arial 5 points, the leader dots
inline constexpr uint16_t kMarkerFont = 43; // Arial bold italic 12 points, the marker "G"
inline constexpr uint16_t kSmallPrintFont = 2;
inline constexpr uint16_t kCarryLabelFont = 53;
inline constexpr uint16_t kPrintedCarryLabelFont = 51;
// The fonts whose faces are looked for at start-up: every face and style that printed forms use.
inline constexpr uint16_t kCheckedFonts[] = {1, 7, 13, 25, 31, 37, 42, 47, 50};
inline constexpr uint16_t kContinuationLabelFont = 52;

// Shade codes at or past this count take the colour of code 0.
inline constexpr uint8_t kShadeCount = 20;

// Line width codes 0 to 13; a higher code draws as the widest.
inline constexpr uint16_t kLineWidthCodes = 14;
inline constexpr uint16_t kThinLineCode = 1;   // 0.5 point
inline constexpr uint16_t kThickLineCode = 3;  // 2 points
inline constexpr uint16_t kDashLengthCode = 6; // 5 points
inline constexpr uint16_t kDashPitchCode = 9;  // 8 points

// Texts of one call.
inline constexpr uint16_t kMaxTextRuns = 19;
inline constexpr uint16_t kLeaderPairs = 455;

// The cell flags that choose a value's colour.
inline constexpr uint16_t kCellFlagCalculated = 0x02;
inline constexpr uint16_t kCellFlagConverted = 0x04;
inline constexpr uint16_t kCellFlagOverridden = 0x08;
inline constexpr uint16_t kCellFlagItemized = 0x10;
inline constexpr uint16_t kCellFlagImported = 0x20;
inline constexpr uint16_t kCellFlagFinanceProgram = 0x80;
inline constexpr uint16_t kCellFlagTransferred = 0x200;
inline constexpr uint8_t kValueFlagEstimated = 0x10;
inline constexpr uint8_t kValueFlagError = 0x80;

// The field type of a push button, which the device draws as a raised frame.
inline constexpr uint8_t kTypeButton = 23;

// Button styles of Draw3DFrame.
inline constexpr uint16_t kButtonRaised = 0;
inline constexpr uint16_t kButtonPressed = 1;
inline constexpr uint16_t kButtonOutlined = 16;

// ---- Field entry: filter and mask kinds, validation codes, the texts of its messages, its commands and the
// control ids of its windows.

// Which input filter edits a field.
inline constexpr uint16_t kFilterMask = 0;
inline constexpr uint16_t kFilterNumeric = 1;
inline constexpr uint16_t kFilterText = 2;
inline constexpr uint16_t kFilterNone = 3;

// What a masked field holds.
inline constexpr uint16_t kMaskOther = 0;
inline constexpr uint16_t kMaskDate = 1;
inline constexpr uint16_t kMaskIdNumber = 2;
inline constexpr uint16_t kMaskEmployerNumber = 3;

// Typing modes of a view cell.
inline constexpr uint16_t kTypingInsert = 0;
inline constexpr uint16_t kTypingOverstrike = 1;

// The length a field may have when its definition sets none.
inline constexpr uint16_t kNoMaxLength = 65000;

// Validation codes of a parsed entry. kCodeAmountError is an amount with a letter in it; no filter gives
// kCodeInvalidEmployerNumber, whose message stays for callers that set it.
inline constexpr uint16_t kCodeAccepted = 0;
inline constexpr uint16_t kCodeTooLarge = 1;
inline constexpr uint16_t kCodeAmountError = 2;
inline constexpr uint16_t kCodeBelowMinimum = 3;
inline constexpr uint16_t kCodeAboveMaximum = 4;
inline constexpr uint16_t kCodeIncomplete = 5;
inline constexpr uint16_t kCodeInvalid = 6;
inline constexpr uint16_t kCodeInvalidIdNumber = 7;
inline constexpr uint16_t kCodeInvalidEmployerNumber = 8;

// Bits of the attribute descriptor's flags byte that the descriptor sets itself.
inline constexpr uint8_t kAttributeFlag04 = 0x04;
inline constexpr uint8_t kAttributeEstimated = 0x10;
inline constexpr uint8_t kAttributeFlag80 = 0x80;

// Cell flags that a first edit takes from the display copy.
inline constexpr uint16_t kSourceMarks = 0x02 | 0x04 | 0x20 | 0x80 | 0x100 | 0x200;

// Texts (resources/program/fieldentry.rc).
inline constexpr uint16_t kStrMarkEstimated = 10518;
inline constexpr uint16_t kStrUnmarkEstimated = 10519;
inline constexpr uint16_t kStrEditErrorCaption = 10537;
inline constexpr uint16_t kStrTooLarge = 10539;
inline constexpr uint16_t kStrDateFormat = 10540;
inline constexpr uint16_t kStrDayMonthFormat = 10541;
inline constexpr uint16_t kStrMonthYearFormat = 10542;
inline constexpr uint16_t kStrBelowMinimum = 10582;
inline constexpr uint16_t kStrAboveMaximum = 10583;
inline constexpr uint16_t kStrIncomplete = 10584;
inline constexpr uint16_t kStrInvalidIdNumber = 10585;
inline constexpr uint16_t kStrAmountError = 10586;
inline constexpr uint16_t kStrOverrideQuestion = 10587;
inline constexpr uint16_t kStrInvalidEmployerNumber = 10588;

// Commands.
inline constexpr uint16_t kCmdTracera = 10009;
inline constexpr uint16_t kCmdOverride = 10013;
inline constexpr uint16_t kCmdMarkEstimated = 10014;
inline constexpr uint16_t kCmdRefreshFieldState = 10028;

// The field context menu.
inline constexpr uint16_t kMenuFieldContext = 10002;

// Control ids of the popup editors' windows, and the bitmap of their source button.
inline constexpr uint16_t kIdDisplayEditor = 1106;
inline constexpr uint16_t kIdButtonEditor = 1107;
inline constexpr uint16_t kIdCheckBoxEditor = 1108;
// Of the amount editor's face, the drop-down editor's container and its list box.
inline constexpr uint16_t kIdAmountFace = 1103;
inline constexpr uint16_t kIdComboContainer = 1104;
inline constexpr uint16_t kIdComboList = 1105;
inline constexpr uint16_t kBmpEditorButton = 10002;

// A key in a popup field editor, for the form editor to handle (WM_USER + 2003).
inline constexpr unsigned kMsgPopupEditorKey = 0x400 + 2003;

inline constexpr zccStatus kStatusNoNextField = 11050; // no field that the cursor may enter

// Messages of the form windows (WM_USER + n). Keys of the edit-field editor come as kMsgPopupEditorKey too.
inline constexpr unsigned kMsgShowEditor = 0x400 + 2004; // show the current editor and give it the focus
inline constexpr unsigned kMsgGoToField = 0x400 + 2007;  // wParam field, low word of lParam row
inline constexpr unsigned kMsgHideEditor = 0x400 + 2008; // another form window became active
inline constexpr unsigned kMsgTabOut = 0x400 + 2009;     // Tab past the edge of an embedded form
inline constexpr unsigned kMsgRetitle = 0x400 + 2010;    // the window's title changed

inline constexpr zccStatus kStatusEditorRefused = 4; // an editor that may not be left, or no form editor
inline constexpr unsigned kEditFieldEditorId = 100;
inline constexpr uint16_t kStrStoreFailed = 10597; // the value could not be stored, with the status
inline constexpr uint16_t kStrOverride = 10516;
inline constexpr uint16_t kStrWithdrawOverride = 10517;
inline constexpr uint16_t kStrOverrideButton = 10590; // the amount editor's button for the override command

// Control ids of the frame around a table's scroll bar and of the bar.
inline constexpr uint16_t kIdTableScrollFrame = 1100;
inline constexpr uint16_t kIdTableScrollBar = 1101;

// The table commands of the current table, and their messages.
inline constexpr uint16_t kCmdSortTable = 10025;
inline constexpr uint16_t kCmdRemoveTableRow = 10026;
inline constexpr uint16_t kStrTableError = 10599;    // caption
inline constexpr uint16_t kStrRowNotRemoved = 10600; // the row holds data that cannot be removed
inline constexpr uint16_t kStrRowHasForms = 10601;   // forms hang on the row: remove them with it?
inline constexpr uint16_t kStyleRowHasForms = 0x14;  // Yes and No, with the stop icon

// The kind of value text that a form window takes from outside: a number for the field being edited.
inline constexpr uint16_t kOutsideNumber = 1;

// The questions before an amount that the link feature imported is changed, and their message-box styles.
inline constexpr uint16_t kStrEditImported = 20500;
inline constexpr uint16_t kStrImportedOnScheduleD = 20501;
inline constexpr uint16_t kStrRemoveImportedItemization = 20502;
inline constexpr uint16_t kStrItemizeImported = 20503;
inline constexpr uint16_t kStyleEditImported = 0x104;    // Yes and No, No the default
inline constexpr uint16_t kStyleImportedOnScheduleD = 0; // OK
inline constexpr uint16_t kStyleUnlinkImported = 0x134;  // Yes and No, exclamation icon, No the default
// The form whose linked values are edited only in the finance program.
inline constexpr const char* kScheduleDForm = "FSCHD";
