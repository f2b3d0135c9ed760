#pragma once

// The statuses, flags and fixed numbers of printing.

#include "formview/formviewconstants.h"

#include <cstdint>

inline constexpr zccStatus kStatusNoPlacement = 10; // a continued table whose heading and one row fit no page
inline constexpr zccStatus kStatusProgressWindowFailed = 25012;
inline constexpr zccStatus kStatusPrintRefused = 25152;
inline constexpr zccStatus kStatusNothingSelected = 25156;
inline constexpr zccStatus kStatusNoReturnData = 4; // a print job whose document has no return

// The caption of the message boxes of printing into official forms.
inline constexpr int kStrOfficialCaption = 12148;

// Page kinds of a layout's page table.
inline constexpr uint16_t kPageKindCentred = 0;
inline constexpr uint16_t kPageKindOfficial = 3; // for pre-printed paper

// The texts of printed pages in the form set's definition (block 4110).
inline constexpr uint16_t kPrintTextHeaderForm = 2;
inline constexpr uint16_t kPrintTextHeaderField = 3;
inline constexpr uint16_t kPrintTextWorksheetTitle = 4;
inline constexpr uint16_t kPrintTextFooter = 5;

// Continuation pages.
inline constexpr char kContinuedMarker[] = "Fortsetzung    ";
inline constexpr uint16_t kFirstRuleWeight = 2;
inline constexpr uint16_t kThinRuleWeight = 1;
inline constexpr int kBodyReservedLines = 1;
inline constexpr int kWorksheetReservedLines = 2;

// Worksheet parts on shared pages.
inline constexpr int kWorksheetsPerPage = 20;
inline constexpr int kWorksheetGapPoints = 10;
inline constexpr int kSmallTextWidth = 70;

// The progress dialog of print jobs and its texts.
inline constexpr uint16_t kNoProgressDialog = 0x7FF0;
inline constexpr uint16_t kDlgPrintProgress = 8005;
inline constexpr uint16_t kBmpPrintAnimation = 8000;
inline constexpr uint16_t kPrintAnimationFrames = 6;
inline constexpr uint16_t kIdProgressPageText = 1002;
inline constexpr uint16_t kIdProgressAnimation = 1000;
inline constexpr uint16_t kStrPrintingPage = 9037;

// Pre-checks of a print run.
inline constexpr zccStatus kStatusPlanMode = 25155;
inline constexpr zccStatus kStatusReturnHasErrors = 25154;

// The profile section of the print adjustments
inline constexpr uint16_t kIdsAdjustmentSection = 12152;

// The row marks of the print run's list
inline constexpr uint16_t kBmpRowMarks = 8001;
