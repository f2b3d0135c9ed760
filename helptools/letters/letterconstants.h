#pragma once

// Statuses, string ids and other numbers of the letters.

#include "foundation/status.h"
#include "platform/kernel/wintypes.h"

#include <cstddef>
#include <cstdint>

inline constexpr zccStatus kStatusNoSuchCode = 11400;      // no insert code of that name
inline constexpr zccStatus kStatusCodeHasNoValue = 11401;  // the code exists, its value is not known
inline constexpr zccStatus kStatusLetterNameTaken = 11402; // another letter of the return has the name
inline constexpr zccStatus kStatusNoInsertCodeCache = 11403;
inline constexpr zccStatus kStatusUnknownMergeType = 11405;

// Merge types.
inline constexpr uint16_t kMergeAsIs = 0;
inline constexpr uint16_t kMergeDescriptions = 1; // codes shown by their descriptions
inline constexpr uint16_t kMergeValues = 2;       // conditions judged, values inserted

inline constexpr uint16_t kCmdClientLetter = 20002;

// The family file's string table: the built-in codes.
inline constexpr uint16_t kIdsPageBreakName = 2200;
inline constexpr uint16_t kIdsPageBreakDescription = 2201;
inline constexpr uint16_t kIdsPageBreakValue = 2202;
inline constexpr uint16_t kIdsDateAlphaName = 2203;
inline constexpr uint16_t kIdsDateAlphaDescription = 2204;
inline constexpr uint16_t kIdsDateAlphaPattern = 2205;
inline constexpr uint16_t kIdsDateDotName = 2212;
inline constexpr uint16_t kIdsDateDotDescription = 2213;
inline constexpr uint16_t kIdsDateDotPattern = 2214;

// The program's string table.
inline constexpr UINT kIdsLetterFilter = 20607;
inline constexpr UINT kIdsLetterDefaultExtension = 20608;
inline constexpr UINT kIdsClientLetterSection = 20609;
inline constexpr UINT kIdsTemplateDirKey = 20611;
inline constexpr UINT kIdsLetterFolder = 20612;
inline constexpr UINT kIdsDescriptionsFile = 20613;
inline constexpr UINT kIdsDescriptionsSection = 20614;
inline constexpr UINT kIdsLetterCaption = 20615;
inline constexpr UINT kIdsTemplateExtension = 20616;
inline constexpr UINT kIdsLetterExtension = 20617;
inline constexpr UINT kIdsLetterExists = 20618;
inline constexpr UINT kIdsLetterNameInvalid = 20619;
inline constexpr UINT kIdsDescriptionTooLong = 20620;
inline constexpr UINT kIdsLetterNotWritten = 20621;
inline constexpr UINT kIdsFirstMonthName = 20630; // January; the other eleven follow
inline constexpr UINT kIdsLaunchErrorNumber = 9056;
inline constexpr UINT kIdsLaunchErrorUnknown = 9057;

// Help contexts of the two dialogs.
inline constexpr DWORD kHelpLetterTemplates = 0x20000 + 8699;
inline constexpr DWORD kHelpLetterSave = 0x20000 + 8700;

// The longest description that BRIEFE.INI keeps.
inline constexpr size_t kLongestLetterDescription = 255;
