#pragma once

// The numbers of the tax auditor: its records, commands, resources and statuses.

#include "foundation/status.h"
#include "shell/documentids.h"

#include <cstdint>

inline constexpr uint16_t kClassIdChoice = 10030;
inline constexpr uint16_t kChoiceBits = 32;

// Commands.

inline constexpr unsigned kCmdNavigatorAuditorStep = 21006;

// The options dialog "Steuerprüfer-Optionen".
inline constexpr unsigned kIddAuditorOptions = 11100;
inline constexpr unsigned kIdiAuditor = 11100;
inline constexpr int kIdcFirstCheckBox = 1000;
inline constexpr int kCheckBoxSlots = 10; // the boxes the code serves; the template has fewer
inline constexpr int kIdcOptionsBorder = 1010;

// The flag of a form-set definition that offers the auditor.
inline constexpr uint16_t kDefinitionFlagAuditor = 0x20;

inline constexpr zccStatus kStatusNoCheckSelected = 10250;
inline constexpr zccStatus kStatusNoFieldFinding = 500;

// The window "Steuerprüfer".
inline constexpr unsigned kIddAuditorWindow = 11101;
inline constexpr unsigned kIdmAuditorContext = 11100;
inline constexpr unsigned kIdbBannerMustFix = 11100;
inline constexpr unsigned kIdbBannerShouldFix = 11101;
inline constexpr unsigned kIdbBannerInformation = 11102;
inline constexpr unsigned kIdsAuditorEnd = 11155;
inline constexpr unsigned kIdsBannerTransparent = 11156;
inline constexpr unsigned kIdsNameFace = 11157;
inline constexpr unsigned kIdsAuditorCaption = 11158; // over a check that failed
inline constexpr int kNameFontWeight = 699;
inline constexpr unsigned kIdcBanner = 1000;
inline constexpr unsigned kIdcHelpText = 1001;
inline constexpr unsigned kIdcNext = 1002;
inline constexpr unsigned kIdcPrevious = 1003;
inline constexpr unsigned kIdcCheckAgain = 1004;
inline constexpr unsigned kIdcPrint = 1005;
inline constexpr unsigned kIdcClose = 1006;
inline constexpr unsigned kIdcCheckName = 1007;
inline constexpr unsigned kIdcGoToField = 1008;
inline constexpr unsigned kIdcDock = 10020;
