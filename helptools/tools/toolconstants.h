#pragma once

// Commands, string ids and statuses of the tools.

#include "foundation/status.h"
#include "platform/kernel/wintypes.h"

inline constexpr UINT kCmdCalculator = 8000;
inline constexpr UINT kCmdWebLaunch = 20000;

inline constexpr UINT kIddCalculator = 8001;
inline constexpr UINT kIdsCalculatorOverflow = 9015;
inline constexpr UINT kIdsCalculatorDivideByZero = 9016;
inline constexpr UINT kIdsCalculatorNotOpened = 25012; // the text of the status of a window that could not be made

inline constexpr UINT kIdsPreferencesSection = 10591;
inline constexpr UINT kIdsBrowserKey = 20606;
inline constexpr UINT kIdsNoOnlineService = 20505;

// The calculator's controls.
inline constexpr int kCalcDisplay = 1000;
inline constexpr int kCalcAdd = 1001;
inline constexpr int kCalcSubtract = 1002;
inline constexpr int kCalcMultiply = 1003;
inline constexpr int kCalcDivide = 1004;
inline constexpr int kCalcInsert = 1005;
inline constexpr int kCalcClear = 1006;
inline constexpr int kCalcBack = 1007;
inline constexpr int kCalcClearEntry = 1008;
inline constexpr int kCalcEquals = 1009;
inline constexpr int kCalcChangeSign = 1010;
inline constexpr int kCalcFirstDigit = 1011; // "0"; the other digits follow
inline constexpr int kCalcSeparator = 1021;

// What-if returns.
inline constexpr UINT kCmdMakeWhatIf = 10035;
inline constexpr UINT kCmdMakeReturn = 10036;
inline constexpr uint16_t kIdsReturnFilesFilter = 10500;
inline constexpr uint16_t kIdsReturnExtensionLower = 10501;
inline constexpr uint16_t kIdsReturnSaveAsTitle = 10502;
inline constexpr uint16_t kIdsReturnOpenTitle = 10503;
inline constexpr uint16_t kIdsWhatIfFilter = 10641;
inline constexpr uint16_t kIdsWhatIfExtension = 10642;
inline constexpr uint16_t kIdsWhatIfTitle = 10644;
inline constexpr uint16_t kIdsWhatIfFailed = 10646;
inline constexpr uint16_t kIdsReturnExtension = 9001;
inline constexpr uint16_t kIdsReturnSaveTitle = 9003;
inline constexpr uint16_t kIdsReturnFilter = 10647; // 9053 holds another text in this program

// The tax assessment.
inline constexpr UINT kCmdAssessment = 10018;
inline constexpr UINT kCmdCloseAssessment = 10037;
inline constexpr UINT kIddFormPage = 10006;
inline constexpr UINT kIdsAssessmentCaption = 10572;
inline constexpr UINT kIdsAssessmentPrint = 10650;
inline constexpr UINT kIdsAssessmentClose = 10651;
inline constexpr UINT kIdsAssessmentHelp = 10652;
inline constexpr UINT kIdsPrintRunning = 10602;
inline constexpr UINT kIdAssessmentPrint = 1008;
inline constexpr UINT kIdAssessmentClose = 1009;
inline constexpr UINT kIdAssessmentHelp = 1010;
inline constexpr DWORD kHelpAssessment = 0x20000 + 8694;
