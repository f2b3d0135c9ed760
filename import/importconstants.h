#pragma once

#include "foundation/status.h"

#include <cstdint>

// Link kinds: where imported values came from. A job works for a set of them, one bit each.
namespace zimLinkKind {
constexpr uint8_t kTxf = 1;
constexpr uint8_t kFinanceProgram = 2;
constexpr uint8_t kAccounting = 4;
constexpr uint8_t kTrialBalance = 8;
constexpr uint8_t kOther = 16;
constexpr uint8_t kAll = 31;
// The kinds are walked in this order, and no further.
constexpr uint8_t kWalkOrder[] = {kTxf, kFinanceProgram, kAccounting, kTrialBalance, kOther};
} // namespace zimLinkKind

// The field-cell flags that mark imported values, one per family of kinds.
namespace zimCellMark {
constexpr uint16_t kLinked = 0x80;
constexpr uint16_t kTrialBalance = 0x200;
constexpr uint16_t kTxf = 0x20;
constexpr uint16_t kOther = 0x400;
} // namespace zimCellMark

// The field of the what-if or plan worksheet that says whether a form belongs to the printed return; the other is
// the ordinary one.
inline constexpr const char* kPlanMarkerField = "__POPR__";
inline constexpr const char* kMarkerField = "__POR__";

// The sixth name of the form-set definition's name list names the plan worksheet.
inline constexpr uint16_t kPlanWorksheetNameEntry = 6;

// A list whose line is asked for has none selected.
inline constexpr zccStatus kStatusNothingSelected = 1009;
