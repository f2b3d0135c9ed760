#pragma once

// The numbers of the help viewer: its statuses, its files and the pages it falls back to.

#include "foundation/status.h"
#include "platform/kernel/wintypes.h"

#include <cstddef>
#include <cstdint>

inline constexpr zccStatus kStatusNoHelpPage = 11300;   // no page with that context number
inline constexpr zccStatus kStatusNoHelpTarget = 25423; // no document, or no help menu target
inline constexpr zccStatus kStatusHelpNotLoaded = 25421;
inline constexpr zccStatus kStatusNoHelpWindow = 10250;
inline constexpr zccStatus kStatusHelpWithoutReturn = 539;      // the engine's document holds no return
inline constexpr zccStatus kStatusHelpWithoutCurrentForm = 501; // its return has no current form

// Help flags of a field (block 2175).
inline constexpr uint8_t kHelpFlagOwnTopic = 1;
inline constexpr uint8_t kHelpFlagFormHelp = 2;

// The type codes of what an index file holds.
inline constexpr uint16_t kTypeIndexItem = 1260;
inline constexpr uint16_t kTypeIgnoredList = 1261;
inline constexpr uint16_t kTypeTopicTable = 1262;
inline constexpr uint16_t kTypeFieldTopicTable = 1263; // asks for the current field's anchor
inline constexpr uint16_t kTypeFormTopicTable = 1264;  // asks for any anchor on the form's page
inline constexpr uint16_t kTypeNamedEntry = 1267;
inline constexpr uint16_t kTypeMenuEntry = 1266;

// The pages every help file has: the default of each kind of help.
inline constexpr int16_t kTopicTaxHelp = 999;
inline constexpr int16_t kTopicInstructions = 12999;
inline constexpr int16_t kTopicReference = 13999;
inline constexpr int16_t kTopicProgramHelp = 8600;

// Limits of the formats.
inline constexpr uint16_t kMaxChunkLength = 32760;
inline constexpr uint8_t kMaxKeywordLength = 199;
inline constexpr size_t kMaxAnchorName = 8;
inline constexpr size_t kMaxIndexTitle = 255;
inline constexpr size_t kMaxIndexHelpName = 12;

inline constexpr char kHelpSignature[] = "HyperHelp 6";
inline constexpr char kSpaceRunLeaf = '~'; // a leaf that stands for five blanks
inline constexpr uint16_t kSpaceRunLength = 5;

// The help centre and the help menu of a return document.
inline constexpr UINT kDlgHelpCentre = 10010;
inline constexpr UINT kIdbHelpCentreBackground = 1004;
inline constexpr UINT kIdcCentreTaxHelp = 1020;
inline constexpr UINT kIdcCentreVideos = 1021;
inline constexpr UINT kIdcCentreTaxSaving = 1023;
inline constexpr UINT kIdcCentreTaxStrategy = 1024;
inline constexpr COLORREF kCentreKeyColor = 0x00FF00FF;

inline constexpr UINT kCmdHelpCentre = 11200;
inline constexpr UINT kCmdTaxHelp = 11201;
inline constexpr UINT kCmdFormHelp = 11203;
inline constexpr UINT kCmdProgramHelp = 11204;
inline constexpr UINT kCmdSearchHelp = 11220;
inline constexpr UINT kCmdVideoLibrary = 11221;
inline constexpr UINT kCmdTour = 11222;
inline constexpr UINT kCmdTaxSavingBook = 11223;
inline constexpr UINT kCmdTaxStrategyBook = 11224;

// What a button of the help centre chose.
enum class zmvCentreChoice : uint16_t {
    None = 0,
    VideoLibrary = 1,
    TaxSavingBook = 3,
    TaxStrategyBook = 4,
    TaxHelp = 10
};

// The multimedia viewer and its titles, in the directory View of the media directory.
inline constexpr char kViewerProgram[] = "MVIEWER2.EXE";
inline constexpr char kViewerFolder[] = "View";
inline constexpr char kVideoLibraryTitle[] = "VIDEOLIB.MVB";
inline constexpr char kTaxSavingTitle[] = "SPAREN.MVB";
inline constexpr char kTaxStrategyTitle[] = "STRATEGI.MVB";

// The navigator's import step opens on the screen of data that came in.
inline constexpr uint16_t kScreenImportStep = 202;
inline constexpr uint16_t kScreenImportDone = 203;
