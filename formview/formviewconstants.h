#pragma once

// The statuses, colours and fixed tables of the form display.

#include "foundation/status.h"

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
