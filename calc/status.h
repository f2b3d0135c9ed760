#pragma once

// The status codes that the calculation engine adds to those of the foundation.

#include "foundation/status.h"

inline constexpr zccStatus kStatusUnknownRecordKind = 3; // a statement or operand of an expression that has no view
inline constexpr zccStatus kStatusBadProgram = 121;      // compiled code that breaks the rules of the machine
inline constexpr zccStatus kStatusBadFormKind = 804;
inline constexpr zccStatus kStatusWalkStackEmpty = 809;
inline constexpr zccStatus kStatusFromInvalidValue = 812;
inline constexpr zccStatus kStatusValueClamped = 813; // the result is still delivered
inline constexpr zccStatus kStatusUnknownOpcode = 814;
inline constexpr zccStatus kStatusTooFewValues = 1102;
inline constexpr zccStatus kStatusTooManyValues = 1103;
