#pragma once

#include <cstdint>

namespace formc {

constexpr uint16_t kFormHeader = 18000, kSetHeader = 18500;
constexpr uint16_t kFieldTable = 1900, kLineTable = 2000;
constexpr uint16_t kFieldTexts = 2100, kContinuationTitles = 2101, kLineTitles = 4121, kFieldLinks = 2150;
constexpr uint16_t kFieldOrder = 2110, kOrderExceptions = 2111, kLimits = 2160, kTableOptions = 2165;
constexpr uint16_t kChoices = 2170, kHelpFlags = 2175, kImportLinks = 4410, kInsertCodes = 4315, kSiblings = 4160;
constexpr uint16_t kOutline = 5000, kSetTexts = 7000, kPlanMode = 4140;
constexpr uint16_t kMainForm = 1, kAttachment = 2, kAssociated = 4, kItemization = 8;
constexpr uint8_t kOneOf = 1, kAnyOf = 2, kCheck = 3, kText = 7, kInteger = 10, kMoney = 11, kAmount = 12;
constexpr uint8_t kDecimal1 = 13, kDecimal8 = 20, kLink = 22;
constexpr uint16_t kOnLine = 0x40, kInput = 0x80, kHasChoices = 0x100, kSummable = 0x200, kItemized = 0x400;
constexpr uint16_t kRoundUp = 0x1000, kRoundDown = 0x2000, kPrintZero = 0x8000;
constexpr uint16_t kUnlimitedRows = 0xFFF0, kGroupEntry = 0xFDE8, kMasterTied = 8, kMovable = 0x40;

} // namespace formc
