#pragma once

// The media windows' resources, control ids and statuses.

#include "foundation/status.h"
#include "platform/win/constants.h"

// Every MCI step that fails, and a picture menu that cannot be shown.
inline constexpr zccStatus kStatusMediaFailed = 10250;
// A picture of the presentation dialog that the picture loader refused.
inline constexpr zccStatus kStatusPictureLoadError = 149;

// Bitmaps.
inline constexpr UINT kIdbStart = 2200;
inline constexpr UINT kIdbPause = 2201;
inline constexpr UINT kIdbChoice = 2202; // 60 x 18
inline constexpr UINT kIdbStop = 2203;
inline constexpr UINT kIdbKnob = 2204;           // 23 x 21
inline constexpr UINT kIdbMissingPicture = 2206; // 160 x 120
inline constexpr UINT kIdbMediaFrame = 2207;     // 173 x 159, the frame around a 160 x 120 content
inline constexpr UINT kIdbMenuTile = 2208;       // 64 x 64
inline constexpr UINT kIdbDialogFrame = 2209;    // 117 x 110
inline constexpr UINT kIdbCloseButton = 2210;
inline constexpr UINT kIdbDialogTile = 2211; // 64 x 64
inline constexpr UINT kIdbPaletteSource = 30003;

// Strings.
inline constexpr UINT kIdsHotKeys = 2360; // the Start, Pause and Stop keys
inline constexpr UINT kIdsStart = 2361;
inline constexpr UINT kIdsPause = 2362;
inline constexpr UINT kIdsStop = 2363;
inline constexpr UINT kIdsClose = 2364;
inline constexpr UINT kIdsTourItem = 2365;
inline constexpr UINT kIdsTourCaption = 2366;
inline constexpr UINT kIdsSystemProfile = 9040;
inline constexpr UINT kIdsVideoSection = 9045;
inline constexpr UINT kIdsZoomKey = 9046;
inline constexpr UINT kIdsVideoLibrary = 9047;

// The presentation dialog's template.
inline constexpr UINT kIddPresentation = 2200;

// Control ids.
inline constexpr UINT kIdcStart = 1000;
inline constexpr UINT kIdcStop = 1001;
inline constexpr UINT kIdcPause = 1002;
inline constexpr UINT kIdcChoice1 = 1003;
inline constexpr UINT kIdcChoice2 = 1004;
inline constexpr UINT kIdcChoice3 = 1005;
inline constexpr UINT kIdcClose = 2; // ends the dialog as a cancel
inline constexpr UINT kIdcNone = static_cast<UINT>(-1);

// Media kinds.
inline constexpr uint16_t kKindVideo = 0x80;
inline constexpr uint16_t kKindSound = 0x40;

// The animation of sound items.
inline constexpr UINT kAnimationTimer = 1;
inline constexpr UINT kAnimationPeriod = 250;

// Buttons and the knob take this colour as transparent.
inline constexpr COLORREF kMediaKeyColor = 0x00FF00FF;

// The zoom between a picture menu and a clip: ten steps out, ten in, each at least this long.
inline constexpr int kZoomSteps = 10;
inline constexpr DWORD kZoomStepTicks = 50;

// A clip that stops closer than this to its end ran to its end.
inline constexpr DWORD kEndTolerance = 100;

// The conventional-memory blocks handed to the video driver when its window is made.
inline constexpr uint16_t kDriverDosBlocks = 2;

// The zoom of [MCIAVI] ZoomBy2, in per cent.
inline constexpr int kHalfZoom = 50;
