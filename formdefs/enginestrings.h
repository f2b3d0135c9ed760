#pragma once

// The ids of the string table in the family file Taldres97.FAM. Read them with LoadEngineString.

#include <cstdint>

namespace zfdStringId {

constexpr uint16_t kFormatMpc = 1002;
constexpr uint16_t kFormatWin = 1003;
constexpr uint16_t kDefinitionFilePattern = 1050;
constexpr uint16_t kMessageCaption = 1093;
constexpr uint16_t kAmountsTooLarge = 1100;

// The profile file and the keys of the engine options
constexpr uint16_t kProfileExtension = 1200;
constexpr uint16_t kProfileName = 1201;
constexpr uint16_t kOptionsSection = 1202;
constexpr uint16_t kCachePath = 1210;
constexpr uint16_t kFormPath = 1211;
constexpr uint16_t kAutoSaveOptions = 1212;
constexpr uint16_t kTimedSave = 1213;
constexpr uint16_t kIdleTimedSave = 1214;
constexpr uint16_t kAutoCursor = 1215;
constexpr uint16_t kOverStrikeMode = 1216;
constexpr uint16_t kCollapsibleWSAtEnd = 1217;
constexpr uint16_t kImportProduct = 1218;
constexpr uint16_t kImportItemizations = 1219;
constexpr uint16_t kPMPath = 1220;
constexpr uint16_t kFAMPath = 1221;
constexpr uint16_t kHasPM = 1222;
constexpr uint16_t kHasFAM = 1223;
constexpr uint16_t kShowErrorAlerts = 1224;
constexpr uint16_t kShowStatusBar = 1225;
constexpr uint16_t kSharedFormPath = 1226;

// Input masks and dates
constexpr uint16_t kMaskIdPoints = 1506;
constexpr uint16_t kMaskIdDashes = 1507;
constexpr uint16_t kMaskShortIdPoint = 1508;
constexpr uint16_t kMaskShortIdDash = 1509;
constexpr uint16_t kMaskPostcode = 1510;
constexpr uint16_t kMaskPhone = 1511;
constexpr uint16_t kMaskYear = 1512;
constexpr uint16_t kMaskNineDigits = 1513;
constexpr uint16_t kMaskPhonePlain = 1514;
constexpr uint16_t kMaskIdPlain = 1515;
constexpr uint16_t kMaskShortIdPlain = 1516;
constexpr uint16_t kDefaultYear = 1522;

// Editing amounts
constexpr uint16_t kEditErrorCaption = 1600;
constexpr uint16_t kEntryOverflows = 1601;
constexpr uint16_t kAskOverride = 1602;
constexpr uint16_t kAskOverrideOrTrace = 1603;
constexpr uint16_t kEditMessage = 1605;
constexpr uint16_t kEntryNotBetween = 1606;
constexpr uint16_t kEntryBelowMinimum = 1607;
constexpr uint16_t kEntryAboveMaximum = 1608;

// The text layout of a return file
constexpr uint16_t kKeyVersion = 1700;
constexpr uint16_t kKeyFormat = 1701;
constexpr uint16_t kKeyEngineVersStr = 1702;
constexpr uint16_t kKeyFormset = 1703;
constexpr uint16_t kKeyCents = 1704;
constexpr uint16_t kKeyShowCommas = 1705;
constexpr uint16_t kKeyShowCommmas = 1706;
constexpr uint16_t kKeyWegstufe = 1707;
constexpr uint16_t kKeyInterviewVers = 1708;
constexpr uint16_t kKeyInterviewMode = 1709;
constexpr uint16_t kKeyEngineVersID = 1710;
constexpr uint16_t kKeyShowCollapsibleWorkSheets = 1711;
constexpr uint16_t kKeyDataVersion = 1712;
constexpr uint16_t kKeyFormFileSum = 1713;
constexpr uint16_t kKeyWrittenBy = 1714;
constexpr uint16_t kKeyFehler = 1715;
constexpr uint16_t kYes = 1716;
constexpr uint16_t kNo = 1717;
constexpr uint16_t kSeparatorLine = 1718;
constexpr uint16_t kProductName = 1722;
constexpr uint16_t kEngineVersion = 1723;
constexpr uint16_t kMarkerFormObjectCount = 1727;
constexpr uint16_t kMarkerObject = 1728;
constexpr uint16_t kMarkerFormValueObjectCount = 1729;
constexpr uint16_t kMarkerField = 1730;
constexpr uint16_t kMarkerElement = 1731;
constexpr uint16_t kMarkerFormSetObjectCount = 1732;

// Forms and their copies
constexpr uint16_t kUntitledCopy = 1724;
constexpr uint16_t kCopyOutOfSequence = 1726;
constexpr uint16_t kItemizationTitle = 1733;
constexpr uint16_t kSharedFileName = 1734;
constexpr uint16_t kNoMainForm = 1735;

// Problems the engine works around (ReportEngineWarning)
constexpr uint16_t kCalculationFailed = 1740;
constexpr uint16_t kFormulasInCycle = 1741;
constexpr uint16_t kProblemOfForm = 1742;
constexpr uint16_t kDefinitionFileUnusable = 1743;
constexpr uint16_t kProfileLineInvalid = 1744;
constexpr uint16_t kFormDirectoryMissing = 1745;
constexpr uint16_t kOptionsNotSaved = 1746;
constexpr uint16_t kSharedFormsNotSaved = 1747;
constexpr uint16_t kLabelCopyNumber = 1800;
constexpr uint16_t kLabelSeparator = 1801;
constexpr uint16_t kLabelNewCopy = 1802;
constexpr uint16_t kLabelQuestionMark = 1803;
constexpr uint16_t kLabelStar = 1804;
constexpr uint16_t kLabelNoMark = 1805;
constexpr uint16_t kAmountFieldName = 2100;
constexpr uint16_t kVoucherFieldName = 2101;

// Calculation
constexpr uint16_t kDefinedOutOfRange = 1900;
constexpr uint16_t kCalcMessage = 1901;
constexpr uint16_t kLookupOutOfRange = 1902;
constexpr uint16_t kAppliedFor = 1903;
constexpr uint16_t kNra = 1904;
constexpr uint16_t kInherited = 1905;
constexpr uint16_t kVarious = 1906;
constexpr uint16_t kCheckRuleBase = 1950; // + the number of the failure, 1 to 34
constexpr uint16_t kSeverityBase = 2300;  // + 0 to 3

// Cache files
constexpr uint16_t kFormIndexFile = 2150;
constexpr uint16_t kGrpCacheFile = 2151;
constexpr uint16_t kFcCacheFile = 2152;
constexpr uint16_t kDgCacheFile = 2153;

// Choices; each is the first of three strings: name, description, pattern
constexpr uint16_t kChoicePageBreak = 2200;
constexpr uint16_t kChoiceDateAlpha = 2203;
constexpr uint16_t kChoiceDateDot = 2212;

// Import
constexpr uint16_t kFirstImportMessage = 2425;
constexpr uint16_t kLastImportMessage = 2451;

} // namespace zfdStringId
