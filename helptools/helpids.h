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

// The check-script evaluator (zclInsertCodeContext.h), beside the foundation's and the calculation's statuses that it
// gives too. The interview has names of its own for 1101 and 1108.
inline constexpr zccStatus kStatusNoQuestionSource = 810;
inline constexpr zccStatus kStatusScriptNotLoaded = 1101; // a script entry that cannot be loaded, or no such script
inline constexpr zccStatus kStatusNoEvaluationMode = 1108;
inline constexpr zccStatus kStatusNoEvaluationFormSet = 1109;
inline constexpr uint16_t kIdsOverriddenAmount = 2300; // "Überschriebener Betrag." of the family file

// Plan mode.
inline constexpr unsigned kCmdPlanMode = 10017;
inline constexpr uint16_t kIdsPlanModeQuestion = 10543;
inline constexpr uint16_t kIdsPlanModeCaption = 10544;
