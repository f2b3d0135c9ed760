#pragma once

// The statuses and fixed numbers of the 1040PC print image and of the check before a print for its outside module.

#include <cstdint>

// Codes of zusPrintStatus.
inline constexpr int16_t kPcNoError = 0;
inline constexpr int16_t kPcInvalidFile = 1;
inline constexpr int16_t kPcInvalidFile2 = 2;
inline constexpr int16_t kPcInvalidFile3 = 3;
inline constexpr int16_t kPcTaxError = 4;
inline constexpr int16_t kPcNotSetUp = 5;
inline constexpr int16_t kPcNoMemory = 6;
inline constexpr int16_t kPcDiskError = 7;
inline constexpr int16_t kPcFailed = 8;
inline constexpr int16_t kPcProcessingError = 9;
inline constexpr int16_t kPcDefineTooLong = 10;
inline constexpr int16_t kPcNoDefines = 11;
inline constexpr int16_t kPcInternalError = 12;
inline constexpr int16_t kPcCancelled = 13;
inline constexpr int16_t kPcPrinted = 14;

// The check before a print for the outside 1040PC print module.
inline constexpr uint16_t kPrintTypeModule = 2;
inline constexpr uint16_t kIdsModuleName = 12180;    // "1040PC.DLL"
inline constexpr uint16_t kModuleAvailableText = 20; // of the form set's print module texts
inline constexpr uint16_t kStatusModuleError = 25151;
inline constexpr uint16_t kStatusModuleUnbound = 25153;
inline constexpr char kModuleIsAvailable[] = "IsAvailable";
inline constexpr char kModuleEndPrinting[] = "WEndPrinting";
