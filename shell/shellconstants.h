#pragma once

// The numbers of the application shell: commands, private window messages, resources and statuses.

#include "foundation/status.h"
#include "platform/win/constants.h"

#include <cstdint>

// Commands
inline constexpr UINT kCmdNewReturn = 10000;
inline constexpr UINT kCmdOpenReturn = 10001;
inline constexpr UINT kCmdFontCheck = 10027;
inline constexpr UINT kCmdFieldKindChanged = 10028;
inline constexpr UINT kCmdStartUpOpen = 20001;
inline constexpr UINT kCmdCloseWindow = 8001;
inline constexpr UINT kCmdCloseAll = 8002;
inline constexpr UINT kCmdToggleToolBar = 8003;
inline constexpr UINT kCmdAbout = 57664;
inline constexpr UINT kCmdCascade = 57650;
inline constexpr UINT kCmdTileHorizontal = 57651;
inline constexpr UINT kCmdTileVertical = 57652;
inline constexpr UINT kCmdArrangeIcons = 57649;
// From a picture thumb to its owner when the user takes hold of it.
inline constexpr UINT kCmdThumbPressed = 1002;

// Private window messages
inline constexpr UINT kMsgActivation = WM_USER + 1002;
inline constexpr UINT kMsgHostWindow = WM_USER + 1003;
inline constexpr UINT kMsgTitle = WM_USER + 1004;
inline constexpr UINT kMsgRelayout = WM_USER + 1006;
inline constexpr UINT kMsgBarsChanged = WM_USER + 1007;
inline constexpr UINT kMsgIdleDialog = WM_USER + 1009;
inline constexpr UINT kMsgFormChanged = WM_USER + 2001;
inline constexpr UINT kMsgRecalcDone = WM_USER + 2005;
inline constexpr UINT kMsgFormTouched = WM_USER + 2006;

// Resources
inline constexpr UINT kIdMainMenu = 30000;
inline constexpr UINT kIdReturnMenu = 30001;
inline constexpr UINT kIdToolBarButtons = 30000;
inline constexpr UINT kIdToolBarBitmap = 30001;
inline constexpr UINT kIdSplashBitmap = 30000;
inline constexpr UINT kIdSplashDialog = 8002;
inline constexpr UINT kIdStartSound = 30002;
inline constexpr UINT kIdColourWarning = 30003;
inline constexpr UINT kIdDiskPrompt = 2100;
inline constexpr UINT kIdStartDialog = 10001;
inline constexpr UINT kIdProgramIcon = 1;
inline constexpr UINT kIdFirstBusyIcon = 10001;
inline constexpr UINT kIdLastBusyIcon = 10006;
inline constexpr char kAcceleratorTable[] = "ID_APP_ACCEL";
inline constexpr char kSoundResourceType[] = "WAVE";

// Controls
inline constexpr UINT kIdcList = 1000;
inline constexpr UINT kIdcDrive = 1000;

// Strings
inline constexpr UINT kIdsUntitled = 9002;
inline constexpr UINT kIdsProfileName = 9041;
inline constexpr UINT kIdsMediaFile = 2340;
inline constexpr UINT kIdsMediaSection = 2352;
inline constexpr UINT kIdsMediaKey = 2353;
inline constexpr UINT kIdsMediaDirectory = 20600;
inline constexpr UINT kIdsBuildCache = 10508;
inline constexpr UINT kIdsVersionFile = 10589;
inline constexpr UINT kIdsPreferences = 10591;
inline constexpr UINT kIdsSaveDirectory = 10592;
inline constexpr UINT kIdsUninstallSection = 10595;
inline constexpr UINT kIdsSourcePath = 10596;
inline constexpr UINT kIdsFrameClass = 10598;
inline constexpr UINT kIdsCaption = 10515;
inline constexpr UINT kIdsMissingFonts = 10630;
inline constexpr UINT kIdsQuitNow = 10631;
inline constexpr UINT kIdsHomePage = 20603;
inline constexpr UINT kIdsSeveralFiles = 20504;
inline constexpr UINT kIdsOpenCaption = 9004;
inline constexpr UINT kIdsRecalculating = 10548;
inline constexpr UINT kIdsCalculatingPane = 10575;
inline constexpr UINT kIdsWhatIfPane = 10649;
inline constexpr UINT kIdsFieldKindWidth = 10580;
inline constexpr UINT kIdsNotDefined = 0; // no string: the tip says "Not Defined"

// Status-bar panes
inline constexpr UINT kIdPaneFormName = 10500;
inline constexpr UINT kIdPaneRecalc = 10501;
inline constexpr UINT kIdPaneWhatIf = 10508;
inline constexpr UINT kIdPaneFieldKind = 10503;

// Statuses
inline constexpr zccStatus kStatusUnknownHostKind = 25003;
inline constexpr zccStatus kStatusNoHostFrame = 25005;
inline constexpr zccStatus kStatusDiskPromptLeft = 25700;
inline constexpr zccStatus kStatusModelessFailed = 25012;

// Hosting kinds of a document window
inline constexpr uint16_t kHostMdiChild = 0;
inline constexpr uint16_t kHostPopup = 1;

// The name of the document target that the rest of the program looks for.
inline constexpr char kDocumentTargetName[] = "ztfDocument";
inline constexpr char kFileIOTargetName[] = "ztfFileIO";

// The status bar's texts of a field
inline constexpr UINT kFormattedTexts[] = {10558, 10559, 10560}; // postcode, telephone, year
inline constexpr UINT kIdsEstimated = 10562;
inline constexpr UINT kIdsLinkField = 10568;
inline constexpr UINT kIdsCalculated = 10561;
inline constexpr UINT kIdsTracera = 10549;

// The return navigation's questions and failures
inline constexpr UINT kIdsRemoveQuestion = 23651;
inline constexpr UINT kIdsChooseGoTo = 23670;
inline constexpr UINT kIdsChooseRemove = 23671;
inline constexpr UINT kIdsOperationFailed = 23662;
inline constexpr UINT kIdsDriveNotReady = 23663;

// The progress notice: its template, icon and text control
inline constexpr UINT kIdsTemplate = 8000;
inline constexpr uint16_t kStandardIconId = 1006;
inline constexpr UINT kTextId = 1000;

// The controls of a timed dialog's template: its animation and its frame
inline constexpr UINT kIdcAnimation = 1000;
inline constexpr UINT kIdcFrame = 1001;
