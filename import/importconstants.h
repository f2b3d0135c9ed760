#pragma once

#include "foundation/status.h"
#include "platform/kernel/wintypes.h"

#include <cstdint>

// Link kinds: where imported values came from. A job works for a set of them, one bit each.
namespace zimLinkKind {
constexpr uint8_t kTxf = 1;
constexpr uint8_t kFinanceProgram = 2;
constexpr uint8_t kAccounting = 4;
constexpr uint8_t kTrialBalance = 8;
constexpr uint8_t kOther = 16;
constexpr uint8_t kAll = 31;
// The kinds are walked in this order, and no further.
constexpr uint8_t kWalkOrder[] = {kTxf, kFinanceProgram, kAccounting, kTrialBalance, kOther};
} // namespace zimLinkKind

// The field-cell flags that mark imported values, one per family of kinds.
namespace zimCellMark {
constexpr uint16_t kLinked = 0x80;
constexpr uint16_t kTrialBalance = 0x200;
constexpr uint16_t kTxf = 0x20;
constexpr uint16_t kOther = 0x400;
} // namespace zimCellMark

// The field of the what-if or plan worksheet that says whether a form belongs to the printed return; the other is
// the ordinary one.
inline constexpr const char* kPlanMarkerField = "__POPR__";
inline constexpr const char* kMarkerField = "__POR__";

// The sixth name of the form-set definition's name list names the plan worksheet.
inline constexpr uint16_t kPlanWorksheetNameEntry = 6;

// A list whose line is asked for has none selected.
inline constexpr zccStatus kStatusNoLineSelected = 1009;

// A conversion that its caller stopped.
inline constexpr zccStatus kStatusConversionCancelled = 10108;
// A value that a store had to adjust to its field, which is still a store.
inline constexpr zccStatus kStatusValueAdjusted = 11200;
// A search for a free row in a field that lies in no table.
inline constexpr zccStatus kStatusFieldWithoutRows = 10100;
// The statuses of an import: a problem of one item is reported and the run goes on; the others end the run.
inline constexpr zccStatus kStatusCopyLimitReached = 10301;
inline constexpr zccStatus kStatusWrongValueCount = 10351;
inline constexpr zccStatus kStatusNoDateRange = 10352;
inline constexpr zccStatus kStatusValuesNotWritten = 10353;
// No free row in the itemization, or an item of several values that meets one: nothing of it was written.
inline constexpr zccStatus kStatusItemizationFull = 10354;
// A summary record whose amount differs from the sum of its details, which were imported in its place.
inline constexpr zccStatus kStatusSummaryMismatch = 10355;
inline constexpr zccStatus kStatusTxfNoRecords = 10400;
inline constexpr zccStatus kStatusTxfNoHeader = 10401;
inline constexpr zccStatus kStatusTxfNoCode = 10402;
inline constexpr zccStatus kStatusTxfNoValue = 10403;
inline constexpr zccStatus kStatusTxfShortSale = 10404;
inline constexpr zccStatus kStatusTxfHeaderInRecord = 10405;
inline constexpr zccStatus kStatusTxfFirstForeign = 10406;
inline constexpr zccStatus kStatusTxfLastForeign = 10411;
inline constexpr zccStatus kStatusNoLinkedItem = 25413;
inline constexpr zccStatus kStatusFinanceProgramMissing = 25402;
inline constexpr zccStatus kStatusNoLink = 25410;
inline constexpr zccStatus kStatusNoActiveReturn = 1109;
inline constexpr zccStatus kStatusReportString = 1002;

// The import methods of a code record (its byte 11), the sign rules (bytes 6 and 12) and the row rules (byte 13).
namespace zimCodeRule {
constexpr uint8_t kSingleValue = 1;
constexpr uint8_t kDatedValue = 8;
constexpr uint8_t kUsesCopyKeys = 1;
constexpr uint8_t kSignAbsolute = '+';
constexpr uint8_t kSignNegative = '-';
constexpr uint8_t kSignReversed = 'R';
constexpr uint8_t kRowsInOrder = 'E';
constexpr uint8_t kRowsByLine = 'C';
// The grouping of the link feature's items (byte 9) and the modes they give.
constexpr uint8_t kGroupAll = 'C';
constexpr uint8_t kGroupByName = 'A';
constexpr uint8_t kGroupByPayee = 'P';
constexpr uint16_t kGroupingNone = 0;
constexpr uint16_t kGroupingAll = 1;
constexpr uint16_t kGroupingByName = 2;
constexpr uint16_t kGroupingByPayee = 3;
// A dated code keeps its ranges in parts 1, 3, 5 and 7 and its amounts in the parts after them; an amount without a
// date goes to this part.
constexpr uint8_t kLastDatePart = 7;
constexpr uint8_t kUndatedAmountPart = 6;
} // namespace zimCodeRule

// The columns of every itemization.
inline constexpr const char* kItemAmountField = "BETRAG";
inline constexpr const char* kItemDescriptionField = "BELEG";

// Strings of the family file's table.
namespace zimString {
constexpr uint16_t kDescription = 2428;
constexpr uint16_t kFormLine = 2429;
constexpr uint16_t kAmounts = 2430;
constexpr uint16_t kCannotImport = 2431;
constexpr uint16_t kSeeItemization = 2449;
constexpr uint16_t kNotInMapEmpty = 2439;
constexpr uint16_t kNotInMapRental = 2450;
// The reference number whose absence from the map has a text of its own.
constexpr uint16_t kRentalAutoCode = 329;
} // namespace zimString

// The tax year of the returns this program makes; an import record's period defaults to it.
inline constexpr int kTaxYear = 1996;

// The import kinds of a return's conversion source record.
namespace zimImportKind {
constexpr uint16_t kTransferRequest = 1;
constexpr uint16_t kLastYear = 2;
constexpr uint16_t kFinanceProgram = 3;
} // namespace zimImportKind

// The import's windows and texts in the program's resources.
namespace zimResource {
constexpr UINT kCmdImport = 12402;
constexpr UINT kCmdRemoveImported = 12403;
constexpr UINT kDlgSourceChoice = 12406;
constexpr UINT kDlgConfirmFile = 12408;
constexpr UINT kDlgPassword = 12409;
constexpr UINT kDlgErrorLog = 12410;
constexpr UINT kDlgProgress = 12411;
constexpr UINT kBmpProgress = 12401;
constexpr int kProgressFrames = 4;
constexpr UINT kProgressFrameTime = 200; // ms
constexpr UINT kIdsAlreadyImported = 12555;
constexpr UINT kIdsTxfFilter = 12556;
constexpr UINT kIdsTxfExtension = 12557;
constexpr UINT kIdsTxfTitle = 12558;
constexpr UINT kIdsImportErrorCaption = 12563;
constexpr UINT kIdsImportDone = 12596;
constexpr UINT kIdsNoMemory = 12600;
constexpr UINT kIdsErrorCount = 12604;
constexpr UINT kIdsNotTxf = 12605;
constexpr UINT kIdsErrorLogTitle = 12606;
constexpr UINT kIdsRemovedImported = 12621;
constexpr UINT kIdsAskRemoveImported = 12622;
// The finance program's profile: [Pennlow] ExePath of PENNLOW.INI.
constexpr UINT kIdsPennlowSection = 12623;
constexpr UINT kIdsPennlowKey = 12624;
constexpr UINT kIdsPennlowProfile = 12625;
// The error log's controls.
constexpr int kErrorLogCount = 1010;
constexpr int kErrorLogPrint = 1008;
constexpr int kErrorLogList = 1009;
// The numbered list that takes the template list's place, under an id of its own.
constexpr int kErrorLogNumberedList = 1012;
// The password dialog's name and edit; at most this many characters of a password are taken.
constexpr int kPasswordName = 1001;
constexpr int kPasswordEdit = 1002;
constexpr int kMaxPasswordLength = 16;
// The confirm dialog's name of the data file, and the message of its "Andere...".
constexpr int kConfirmName = 1001;
constexpr UINT kIdsOtherFile = 12554;
constexpr UINT kIdsPennlowImportCaption = 12588;
} // namespace zimResource

// The finance program's link: its statuses, texts and the names of its conversation.
inline constexpr zccStatus kStatusDdeNotInitialized = 25403;
inline constexpr zccStatus kStatusNoConnection = 25404;
inline constexpr zccStatus kStatusNoVersion = 25405;
inline constexpr zccStatus kStatusVersionTooOld = 25406;
inline constexpr zccStatus kStatusVersionTwo = 25407;
inline constexpr zccStatus kStatusNoProbeCommand = 25408;
inline constexpr zccStatus kStatusNoDataFile = 25409;
namespace zimLinkText {
constexpr UINT kService = 12537; // "Pennlow"
constexpr UINT kFirstItem = 12538;
constexpr int kItemCount = 7;
constexpr UINT kUnknownVersion = 12564;
constexpr UINT kProbeFailed = 12565;
constexpr UINT kCannotOpenRemovePassword = 12566;
constexpr UINT kCannotOpen = 12567;
constexpr UINT kCreateFailed = 12568;
constexpr UINT kNotInstalled = 12569;
constexpr UINT kStartReference = 12570;
constexpr UINT kDdeReference = 12571;
constexpr UINT kNoDataFile = 12572;
constexpr UINT kNothingCreated = 12573;
constexpr UINT kTooOldFirst = 12576;
constexpr UINT kTooOldLast = 12579;
constexpr UINT kVersionTwoFirst = 12580;
constexpr UINT kVersionTwoLast = 12582;
constexpr UINT kLowMemory = 12601;
constexpr UINT kInvalidPassword = 12602;
constexpr UINT kNoLinkWindow = 12603;
// The versions that divide the commands, in hundredths.
constexpr int kFirstLinkedVersion = 200;
constexpr int kFirstVersionWithoutProbe = 210;
constexpr int kLastVersionWithoutOpen = 290;
} // namespace zimLinkText
// The transfer of last year's return and the update of a form set: commands, windows and texts.
namespace zimTransferResource {
constexpr UINT kCmdTransfer = 12400;
constexpr UINT kCmdUpdate = 12401;
constexpr UINT kCmdPriorYearImport = 23606;
constexpr UINT kDlgTransferType = 12401;
constexpr UINT kDlgNewReturnKind = 12403;
constexpr UINT kDlgStateFile = 12404;
constexpr UINT kDlgStateData = 12405;
constexpr UINT kDlgProgress = 12412;
constexpr UINT kDlgUpdateProgress = 12413;
constexpr int kTypeList = 1001;
constexpr UINT kIdsCaption = 12503;
constexpr UINT kIdsChooseTitle = 12505;
constexpr UINT kIdsUpdateCaption = 12507;
constexpr UINT kIdsTransferCaption = 12508;
constexpr UINT kIdsDone = 12510;
constexpr UINT kIdsDamaged = 12511;
constexpr UINT kIdsCannotTransfer = 12512;
constexpr UINT kIdsWriteError = 12515;
constexpr UINT kIdsFileError = 12516;
constexpr UINT kIdsFormsMissingUs = 12517;
constexpr UINT kIdsNoMemory = 12518;
constexpr UINT kIdsChooseAnother = 12519;
constexpr UINT kIdsFormsMissing = 12520;
constexpr UINT kIdsInternalError = 12521;
constexpr UINT kIdsUpdateDone = 12522;
constexpr UINT kIdsUsPriorYearExtension = 12523;
constexpr UINT kIdsUsStateExtension = 12524;
constexpr UINT kIdsSteFilter = 12525;
constexpr UINT kIdsCa4Filter = 12526;
constexpr UINT kIdsNotAStateReturn = 12527;
constexpr UINT kIdsAskOverwrite = 12528;
// Last year's installation: [UninstallInfo] InstallPath of the profile file, with a default.
constexpr UINT kIdsInstallSection = 12618;
constexpr UINT kIdsInstallKey = 12619;
constexpr UINT kIdsInstallDefault = 12620;
// The menu's road: its filter and the profile file that names last year's installation.
constexpr UINT kIdsMenuFilter = 23650;
constexpr UINT kIdsMenuProfile = 23680;
} // namespace zimTransferResource

// The statuses of a transfer that the report table knows.
inline constexpr zccStatus kStatusSourceDamaged = 10103;
inline constexpr zccStatus kStatusUsFormsMissing = 10104;
inline constexpr zccStatus kStatusSourceCutShort = 10105;
inline constexpr zccStatus kStatusNotTransferable = 10200;
inline constexpr zccStatus kStatusChooseAnotherReturn = 25201;
// The user stopped a transfer or there was nothing to do; never reported.
inline constexpr zccStatus kStatusTransferStopped = 25150;
// The link feature: no connection to its library or the outside program, and no name of the program's data file.
inline constexpr zccStatus kStatusLinkCancelled = 25411; // cancelled, or already told
inline constexpr zccStatus kStatusNoLinkConnection = 25412;
inline constexpr zccStatus kStatusNoFileName = 25414;
inline constexpr zccStatus kStatusNoDataFileName = 25416;
inline constexpr zccStatus kStatusWrongDataFile = 25417; // another file is open in the program; already told
inline constexpr zccStatus kStatusConnectionLost = 25418;
