#pragma once

// The status codes of the calculation messages and of the interview, beside those of foundation/ and calc/
// (kStatusTooFewValues and kStatusTooManyValues for a call with the wrong number of arguments).

#include "calc/status.h"
#include "foundation/status.h"

inline constexpr zccStatus kStatusNoMessageEntry = 1009; // no message at that index
inline constexpr zccStatus kStatusGroupItemNotFound = 1101;
inline constexpr zccStatus kStatusChecklistNotFound = 1104;
inline constexpr zccStatus kStatusChecklistItemNotFound = 1105;
inline constexpr zccStatus kStatusNoTopics = 1106;
inline constexpr zccStatus kStatusStateNotKept = 1108;
inline constexpr zccStatus kStatusMalformedItem = 1110;
