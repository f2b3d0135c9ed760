#pragma once

// The numbers of the return document, its file commands and its passwords: statuses, commands and texts.

#include "foundation/status.h"

// Statuses
inline constexpr zccStatus kStatusPasswordCancelled = 1113;
inline constexpr zccStatus kStatusCancelledByUser = 25001;
// A transfer that was stopped or had nothing to do; never reported.
inline constexpr zccStatus kStatusNothingTransferred = 25150;
inline constexpr zccStatus kStatusFormSetNotStored = 25157;
inline constexpr zccStatus kStatusFormNotShown = 25605;
// The file at the document's path is no longer the one it was opened from, or the path leads through a link.
inline constexpr zccStatus kStatusFileReplaced = 25606;
inline constexpr zccStatus kStatusPathIsLink = 25607;
// A name the file system cannot take as a file name.
inline constexpr zccStatus kStatusBadFileName = 25608;

// Commands
inline constexpr unsigned kCmdSaveReturn = 10002;
inline constexpr unsigned kCmdSaveReturnAs = 10003;
inline constexpr unsigned kCmdCloseReturn = 10004;
inline constexpr unsigned kCmdChangePassword = 10031;
inline constexpr unsigned kCmdSetupPassword = 10032;
inline constexpr unsigned kCmdEnterPassword = 10033;
inline constexpr unsigned kCmdTogglePasswordPrompt = 10034;
// Return navigation
inline constexpr unsigned kCmdGoToMain = 23600;
inline constexpr unsigned kCmdGoToSecondary = 23601;
inline constexpr unsigned kCmdRemoveSecondary = 23602;
inline constexpr unsigned kCmdRemoveThisSecondary = 23603;
inline constexpr unsigned kCmdToggleGoTo = 23604;
inline constexpr unsigned kCmdToggleRemove = 23605;
inline constexpr unsigned kCmdPriorYearImport = 23606;
// Sent to the main window when a return opens in the interview navigator.
inline constexpr unsigned kCmdNavigatorResume = 21004;
inline constexpr unsigned kCmdRefreshNavigation = 23607;
// The commands that stay unavailable while the interview navigator runs
inline constexpr unsigned kCmdAuditor = 10019;
inline constexpr unsigned kCmdWhatIfWorksheet = 10022;
inline constexpr unsigned kCmdYearComparison = 10023;
inline constexpr unsigned kCmdFormErrors = 11300;
inline constexpr unsigned kCmdErrorAlerts = 11301;
inline constexpr unsigned kCmdMyTaxData = 11302;
inline constexpr unsigned kCmdRemoveForm = 12212;
inline constexpr unsigned kCmdWorkLists = 12214;
inline constexpr unsigned kCmdImportPennlow = 12402;
inline constexpr unsigned kCmdRemoveImported = 12403;
inline constexpr unsigned kCmdShowAllForms = 24000;
inline constexpr unsigned kCmdShowReturnForms = 24001;

// Texts of the file I/O target
inline constexpr unsigned kIdsSaveQuestion = 9018;
inline constexpr unsigned kIdsOverwriteQuestion = 9017;
inline constexpr unsigned kIdsCaptionSave = 9003;
inline constexpr unsigned kIdsCaptionOpen = 9004;
inline constexpr unsigned kIdsCaptionClose = 9005;
inline constexpr unsigned kIdsBadFileName = 9029;
inline constexpr unsigned kIdsPasswordCancelled = 9051;
inline constexpr unsigned kIdsPasswordNotChanged = 9052;
inline constexpr unsigned kIdsUnreadable = 9028;
inline constexpr unsigned kIdsDamagedFile = 9055;
inline constexpr unsigned kIdsFileReplaced = 9053;
inline constexpr unsigned kIdsPathIsLink = 9054;
inline constexpr unsigned kIdsFilter = 10500;
inline constexpr unsigned kIdsDefaultExtension = 10501;
inline constexpr unsigned kIdsSaveTitle = 10502;
inline constexpr unsigned kIdsOpenTitle = 10503;
inline constexpr unsigned kIdsDefaultName = 10504;

// The dialogs of the letter templates' files and their controls
inline constexpr unsigned kIddOpenFile = 8006;
inline constexpr unsigned kIddSaveLetter = 8007;
inline constexpr int kDescriptionText = 1000;
inline constexpr int kLetterDescriptionEdit = 1000;
inline constexpr int kLetterNameEdit = 1001;

// The password dialogs, their controls and their texts
inline constexpr unsigned kSetupTemplate = 10007;
inline constexpr unsigned kEnterTemplate = 10008;
inline constexpr unsigned kChangeTemplate = 10009;
inline constexpr int kFieldPassword = 1011;
inline constexpr int kFieldOld = 1012;
inline constexpr int kFieldNew = 1013;
inline constexpr int kFieldConfirmation = 1014;
inline constexpr int kEnterText = 1015;
inline constexpr unsigned kIdsNotConfirmed = 10609;
inline constexpr unsigned kIdsWrongPassword = 10610;
inline constexpr unsigned kIdsWrongOldPassword = 10611;
inline constexpr unsigned kIdsTypeAgain = 10613;
inline constexpr unsigned kIdsTypeOldAgain = 10614;
inline constexpr unsigned kIdsConfirmAgain = 10615;
inline constexpr unsigned kIdsNotChanged = 10616;
inline constexpr unsigned kIdsNotProtected = 10617;
inline constexpr unsigned kIdsHowToProtectLater = 10618;
inline constexpr unsigned kIdsNoChangeMade = 10619;
inline constexpr unsigned kIdsChanged = 10620;
inline constexpr unsigned kIdsPleaseSave = 10621; // not in the string table: only the line break shows
inline constexpr unsigned kIdsSetupTitle = 10625;
inline constexpr unsigned kIdsEnterTitle = 10626;
inline constexpr unsigned kIdsChangeTitle = 10627;
inline constexpr unsigned kIdsSetupPromptKey = 10629;

// The document's texts: its save question, the calculation in progress, what a lost form or field leaves
inline constexpr unsigned kIdsComputing = 10548;
inline constexpr unsigned kIdsSaveFirst = 10511;
inline constexpr unsigned kIdsSaveChanges = 10512;
inline constexpr unsigned kIdsSaveButton = 10513;
inline constexpr unsigned kIdsDiscardButton = 10514;
inline constexpr unsigned kIdsFormNotFound = 10545;
inline constexpr unsigned kIdsFieldNotFound = 10546;
inline constexpr unsigned kIdsDataLost = 10547;
