#pragma once

// The numbers of the help viewer: its statuses, its files and the pages it falls back to.

#include "foundation/status.h"

#include <cstddef>
#include <cstdint>

inline constexpr zccStatus kStatusNoHelpPage = 11300;   // no page with that context number
inline constexpr zccStatus kStatusNoHelpTarget = 25423; // no document, or no help menu target
inline constexpr zccStatus kStatusHelpNotLoaded = 25421;
inline constexpr zccStatus kStatusNoHelpWindow = 10250;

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
