#pragma once

// The numbers of the help texts and their views.

#include "foundation/status.h"

inline constexpr zccStatus kStatusReferenceWithoutFormSet = 530;
inline constexpr zccStatus kStatusBadFieldReference = 531;
inline constexpr zccStatus kStatusFontNotCreated = 25013;
inline constexpr zccStatus kStatusNoHelpFile = 25421;

inline constexpr unsigned kIdsTextViewFace = 11250;
inline constexpr unsigned kIdsNoHelpFile = 11251;
inline constexpr unsigned kIdcHotSpot = 11200;

// Type codes of the hot spots of a laid-out text.
inline constexpr uint16_t kTypeHotSpot = 1250;
inline constexpr uint16_t kTypeFieldHotSpot = 1251;
inline constexpr uint16_t kTypePageHotSpot = 1252;

// Plan mode.
inline constexpr unsigned kCmdPlanMode = 10017;
inline constexpr uint16_t kIdsPlanModeQuestion = 10543;
inline constexpr uint16_t kIdsPlanModeCaption = 10544;
