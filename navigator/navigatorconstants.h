/*
 * Gathers the numbers by which the navigator's code names its commands, messages, windows,
 * screens, statuses and resources. A number has a meaning only within its own kind: 21000 is a
 * command, the frame window's id and a menu. Two values repeat even within one kind, so check the
 * whole group before adding a number or branching on one. Screens and statuses are 16 bits wide,
 * so new ones must stay at or below 65535.
 */
#pragma once

// Ids of the navigator: its commands, messages, screens, and the resources it reads from its library and from the
// program's own resources.

#include <cstdint>

// Commands.
inline constexpr unsigned kCmdGoToNavigator = 21000;
inline constexpr unsigned kCmdGoToForms = 21001;
inline constexpr unsigned kCmdLeaveNavigator = 21002;
inline constexpr unsigned kCmdResumeNavigator = 21004;
inline constexpr unsigned kCmdStepInterview = 21005;
inline constexpr unsigned kCmdStepAuditor = 21006;
inline constexpr unsigned kCmdClickOption = 21007;
inline constexpr unsigned kCmdLowMemory = 21008;
inline constexpr unsigned kCmdStepStart = 21010;
inline constexpr unsigned kCmdStepImport = 21011;
inline constexpr unsigned kCmdStepPrint = 21012;
inline constexpr unsigned kCmdStepGoal = 21013;
inline constexpr unsigned kCmdNavigatorHelp = 21031;
inline constexpr unsigned kCmdNext = 21040;
inline constexpr unsigned kCmdBack = 21041;
// The second sub area has the lower id, 21085 against 21086, so its command cannot be reached by
// adding an index to the first's. The bitmaps kBmpSubAreaFirst and kBmpSubAreaSecond run the other
// way, 380 and then 381.
inline constexpr unsigned kCmdSubAreaSecond = 21085;
inline constexpr unsigned kCmdSubAreaFirst = 21086;
inline constexpr unsigned kCmdBrowse = 21240;
// This id and the three after it lie outside the 21000 range of the commands above, so a range
// test on that block would miss them.
inline constexpr unsigned kCmdAssessment = 10018;
inline constexpr unsigned kCmdCalculator = 8000;
inline constexpr unsigned kCmdWebBrowser = 20000;
inline constexpr unsigned kCmdHelpIndex = 11200;
// The screens' own buttons.
inline constexpr unsigned kCmdConvert = 21330;
inline constexpr unsigned kCmdLinkImport = 21331;
inline constexpr unsigned kCmdFinanceImport = 21333;
inline constexpr unsigned kCmdImportStart = 21334;
inline constexpr unsigned kCmdPrintStandardAll = 21335;
inline constexpr unsigned kCmdPrintStandard = 21336;
inline constexpr unsigned kCmdPrintAlternateAll = 21337;
inline constexpr unsigned kCmdPrintAlternate = 21338;
// The same number as kCmdPrintStandardAll, so the id alone does not tell the two apart; the screen
// that receives the command has to. A switch that lists both as cases does not compile.
inline constexpr unsigned kCmdUninstall = 21335;
inline constexpr unsigned kCmdStartInterview = 21080;
inline constexpr unsigned kCmdToAuditQuestions = 21064;
inline constexpr unsigned kCmdWelcomeHelpFirst = 1020;
inline constexpr unsigned kCmdWelcomeHelpSecond = 1030;

// Messages.
inline constexpr unsigned kMsgButtonNotice = 2029;
inline constexpr unsigned kMsgScreenDone = 4024;

// The frame window's id, its layout and the ids of the layout's controls.
inline constexpr unsigned kIdNavigatorFrame = 21000;
inline constexpr unsigned kIdFrameLayout = 90;
inline constexpr int kIdStepTabBar = 21020;
inline constexpr int kIdSubAreaTabBar = 21021;

// Screens.
inline constexpr uint16_t kScreenNone = 100;
inline constexpr uint16_t kScreenWelcome = 101;
// This and the next two lie below kScreenNone, so an order comparison with it does not separate
// real screens from none.
inline constexpr uint16_t kScreenEnd = 97;
inline constexpr uint16_t kScreenInterview = 98;
inline constexpr uint16_t kScreenQuestions = 99;
inline constexpr uint16_t kScreenImportStart = 201;
inline constexpr uint16_t kScreenInterviewStart = 300;
inline constexpr uint16_t kScreenAuditStart = 401;
inline constexpr uint16_t kScreenAuditAfterQuestions = 403;
inline constexpr uint16_t kScreenPrintStart = 501;
inline constexpr uint16_t kScreenGoalStart = 701;

// Statuses.
inline constexpr uint16_t kStatusNavigatorNotRunning = 10250;
inline constexpr uint16_t kStatusNoNavigatorWindow = 25005;
// Equal to kStatusNavigatorNotRunning: code that gets 10250 cannot tell from the number which of
// the two was meant.
inline constexpr uint16_t kStatusNoLink = 10250;
// Returned on entering an area when one of its three fonts cannot be created.
inline constexpr uint16_t kStatusFontNotMade = 149;
inline constexpr uint16_t kStatusNoPicture = 3;

// The library's resources.
inline constexpr unsigned kIdsLibraryName = 1543;
// Names a string holding a decimal number; the point sizes are multiplied by it before the
// division by 72 that gives a font height.
inline constexpr uint16_t kIdsFontScale = 128;
inline constexpr uint16_t kIdsControlFace = 129;
inline constexpr uint16_t kIdsControlSize = 130;
inline constexpr uint16_t kIdsThirdFace = 131;
inline constexpr uint16_t kIdsThirdSize = 132;
// The area component combines this size with kIdsControlFace for its first font, not with
// kIdsControlSize.
inline constexpr uint16_t kIdsScreenSize = 133;
inline constexpr uint16_t kIdsTitleFace = 135;
inline constexpr uint16_t kIdsTitleSize = 136;
inline constexpr uint16_t kIdsHeadingFace = 137;
inline constexpr uint16_t kIdsHeadingSize = 138;
inline constexpr uint16_t kIdsSubheadingFace = 139;
inline constexpr uint16_t kIdsSubheadingSize = 140;
inline constexpr uint16_t kIdsHeadingBackground = 160;
inline constexpr uint16_t kIdsHeadingText = 161;
inline constexpr uint16_t kIdsColorA = 164;
inline constexpr uint16_t kIdsTopicArea = 166;
inline constexpr uint16_t kIdsTransparent = 170;
inline constexpr uint16_t kIdsTransparent256 = 171;
inline constexpr uint16_t kIdsNoteRed = 172;
inline constexpr uint16_t kIdsNoteTeal = 174;
inline constexpr uint16_t kIdsColorB = 176;
inline constexpr uint16_t kIdsColorC = 177;
inline constexpr uint16_t kIdsBackground = 178;
inline constexpr uint16_t kIdsTitleColor = 192;
inline constexpr unsigned kBmpPalette = 50;
inline constexpr unsigned kBmpFrameInner = 108;
inline constexpr unsigned kBmpFrameOuter = 109;
inline constexpr unsigned kBmpFrameInner256 = 110;
inline constexpr unsigned kBmpFrameOuter256 = 111;
inline constexpr unsigned kBmpFramePlates = 112;
inline constexpr unsigned kBmpTexture = 114;
inline constexpr unsigned kBmpTabStrip = 115;
inline constexpr unsigned kBmpCheckMark = 117;
inline constexpr unsigned kBmpSubAreaFirst = 380;
inline constexpr unsigned kBmpSubAreaSecond = 381;
inline constexpr unsigned kRcButtonPictures = 80;
inline constexpr int kFramePlateCells = 4;
inline constexpr int kCheckMarkCells = 6;

// Static texts of a screen that have a look of their own.
inline constexpr int kIdTitleText = 21110;
inline constexpr int kIdSubheadingText = 21111;
inline constexpr int kIdRedNote = 21112;
inline constexpr int kIdTealNote = 21113;

// Program resources.
inline constexpr unsigned kDlgWaitWindow = 21002;
inline constexpr unsigned kDlgLowMemory = 21003;
inline constexpr unsigned kMenuNavigatorContext = 21000;
inline constexpr unsigned kIdsUninstallHow = 1550;
