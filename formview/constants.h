#pragma once

// The numbers of field entry: filter and mask kinds, validation codes, the texts of its messages, its commands and
// the control ids of its windows.

#include <cstdint>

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

// Validation codes of a parsed entry. No filter gives kCodeAmountError or kCodeInvalidEmployerNumber: their
// messages stay for callers that set them.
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
inline constexpr uint16_t kStrUndoItem = 10589;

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
inline constexpr uint16_t kBmpEditorButton = 10002;

// A key in a popup field editor, for the form editor to handle (WM_USER + 2003).
inline constexpr unsigned kMsgPopupEditorKey = 0x400 + 2003;
