#pragma once

// Sizes, statuses and fixed numbers of the transfer from the US product's prior-year files.

#include "foundation/status.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace usreturn {

// Statuses of a run, besides those of the file layer and the return model that pass through.
inline constexpr zccStatus kStatusStopped = 10261;         // the walk's cancel hook asked to stop
inline constexpr zccStatus kStatusReturnExists = 11201;    // target + ".TAX" is there and may not be overwritten
inline constexpr zccStatus kStatusBadVersion = 11202;      // the data file is of another year's product
inline constexpr zccStatus kStatusSideFileMissing = 15029; // PERXFER.TBL or PERName.X15 does not open
// Some values of the prior year could not be stored; the return holds the rest.
inline constexpr zccStatus kStatusSomeNotStored = kStatusNameNotFound;

// The prior-year line tables: entry 0 of each is not used.
inline constexpr size_t kAmountLines = 7500;
inline constexpr size_t kRealLines = 1000;
inline constexpr size_t kCopyStoreEntries = 5400;
inline constexpr size_t kTextLines = 3300;
inline constexpr size_t kCopyOffsets = 3000;
inline constexpr size_t kHeap1Size = 18402;
inline constexpr size_t kHeap2Size = 13002;
inline constexpr uint16_t kHeap1MostEnd = 18400;
inline constexpr uint16_t kHeap2MostEnd = 13000;
inline constexpr uint16_t kHeapFirstValue = 256; // below it a heap holds nothing that is read
inline constexpr size_t kListTexts = 512;
inline constexpr size_t kListDescriptionSize = 31; // length byte and up to 30 characters
inline constexpr size_t kListReals = 513;
inline constexpr size_t kListStarts = 128;
inline constexpr size_t kSlots = 92;
inline constexpr size_t kExtraFlagsA = 414;
inline constexpr size_t kExtraFlagsB = 376;
inline constexpr size_t kPriorYearForms = 108;
inline constexpr size_t kCopiesPerForm = 9;
inline constexpr size_t kActivityBlocks = 89;
inline constexpr size_t kActivityAmounts = 10;
inline constexpr size_t kCopyCountEntries = 40;
inline constexpr size_t kMostTextLength = 79;

// Positions of the data file, numbers least significant byte first.
inline constexpr size_t kVersionOffset = 41;
inline constexpr size_t kHeaderOffset = 252;
inline constexpr size_t kHeaderSize = 128;
inline constexpr uint16_t kFirstVersion = 9400;
inline constexpr uint16_t kLastVersion = 9499;
inline constexpr size_t kBitmapSize = 939;
inline constexpr size_t kSkippedBeforePresence = 3057;
inline constexpr size_t kSkippedBeforeLists = 256;
inline constexpr size_t kRealSize = 6;
// Fields of the header, as byte offsets.
inline constexpr size_t kHeaderPackedSize = 0;
inline constexpr size_t kHeaderHeap1End = 2;
inline constexpr size_t kHeaderFlagsLength = 4;
inline constexpr size_t kHeaderListAmountCount = 8;
inline constexpr size_t kHeaderTestMode = 14;
inline constexpr size_t kHeaderHeap2End = 18;
inline constexpr size_t kHeaderRealFlagsLength = 30;
inline constexpr size_t kHeaderCopyFlagsLength = 34;

// The product combined the bytes of its text heaps with this key by exclusive or. It is part of the file format,
// like a signature, and protects nothing.
inline constexpr std::array<uint8_t, 8> kHeapKey = {'P', 'Y', '9', '4', 'H', 'E', 'A', 'P'};

// A line index entry from here on names a copy offset; the same value with the top bit cleared is a heap position.
inline constexpr uint16_t kPerCopyIndexBase = 60000;
inline constexpr uint16_t kValueStartBit = 0x80;
inline constexpr uint8_t kPaddingMark = 0x80;

// The side files in the program's directory.
inline constexpr const char* kLocationFileName = "PERXLOC.DAT";
inline constexpr const char* kNameListFileName = "PERName.X15";
inline constexpr const char* kTransferTableFileName = "PERXFER.TBL";
inline constexpr size_t kLocationRecords = 28;
inline constexpr size_t kLocationRecordSize = 11;
inline constexpr size_t kLocationFileSize = kLocationRecords * kLocationRecordSize; // 308
inline constexpr uint8_t kLocationEnd = 0xFF;
inline constexpr size_t kNameLineSize = 10;
inline constexpr size_t kNameListPlaces = 40;
inline constexpr size_t kTableRecordSize = 24;
inline constexpr size_t kCountedNameSize = 9; // length byte and up to 8 characters

// Origins that the transfer gives its values.
inline constexpr uint16_t kOriginFederal = 4;
inline constexpr uint16_t kOriginState = 260;

inline constexpr const char* kReturnExtension = ".TAX";
inline constexpr const char* kFederalExtension = ".94F";
inline constexpr const char* kStateExtension = ".CA4";

// Scratch lines of the amount table that rules write and later records read.
inline constexpr uint16_t kScratchAmount = 2001;
inline constexpr uint16_t kScratchSecondAmount = 2015;
inline constexpr uint16_t kScratchHundredfold = 2018;
inline constexpr uint16_t kScratchHighLine = 2037;
inline constexpr uint16_t kScratchActivityFirst = 4071;
inline constexpr uint16_t kScratchReal = 98;
inline constexpr uint16_t kScratchHighReal = 31;

// The Schedule E record that hands the section its copy.
inline constexpr const char* kCopyRecordName = "000";

// Prior-year form numbers that the steps name.
namespace priorform {
inline constexpr uint8_t kSchedC = 5;
inline constexpr uint8_t kSchedCExtra = 4;
inline constexpr uint8_t kSchedF = 10;
inline constexpr uint8_t kForm2106 = 14;
inline constexpr uint8_t kTaxpayerSpouse1 = 19;
inline constexpr uint8_t kTaxpayerSpouse2 = 20;
inline constexpr uint8_t kForm4137 = 24;
inline constexpr uint8_t kForm5329 = 32;
inline constexpr uint8_t kInstallment = 35;
inline constexpr uint8_t kForm8606 = 40;
inline constexpr uint8_t kForm57 = 57;
inline constexpr uint8_t kDispositions = 68;
inline constexpr uint8_t kSales = 69;
inline constexpr uint8_t kAssets = 74;
inline constexpr uint8_t kForm78 = 78;
inline constexpr uint8_t kForm79 = 79;
inline constexpr uint8_t kActivities = 81;
} // namespace priorform

// The text line of Form 4835 whose "X" says that the farm rental is not to be carried over.
inline constexpr uint16_t kFarmRentalDropLine = 3290;

} // namespace usreturn
