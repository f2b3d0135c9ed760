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
