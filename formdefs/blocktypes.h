#pragma once

// The resource types of a definition file. Every resource of a definition carries the id of the definition's header.

#include <cstdint>

namespace zfdBlockType {

// Tables
constexpr uint16_t kFields = 1900;
constexpr uint16_t kSecondaryFields = 1901;
constexpr uint16_t kLines = 2000;
constexpr uint16_t kSecondaryLines = 2001;

// Keyed by field or line index
constexpr uint16_t kFieldTexts = 2100;
constexpr uint16_t kContinuationNames = 2101;
constexpr uint16_t kFieldOrder = 2110;
constexpr uint16_t kOrderExceptions = 2111;
constexpr uint16_t kLinkedNames = 2150;
constexpr uint16_t kFieldLimits = 2160;
constexpr uint16_t kLineTableInfo = 2165;
constexpr uint16_t kChoiceLists = 2170;
constexpr uint16_t kFieldHelpFlags = 2175;

// Calculation
constexpr uint16_t kDataVersion = 2400;
constexpr uint16_t kCalcFormat = 2401;
constexpr uint16_t kCalcItems = 2600;
constexpr uint16_t kOwnInputs = 2700;
constexpr uint16_t kOutputs = 2800;
constexpr uint16_t kOtherInputs = 2900;
constexpr uint16_t kItemLinks = 3000;
constexpr uint16_t kCodeNames = 3100;
constexpr uint16_t kLinkRemovals = 3105;
constexpr uint16_t kFormSetLinks = 3110;
constexpr uint16_t kItemCodeBase = 12999;    // + item number, from 1
constexpr uint16_t kLookupTableBase = 14000; // + table number

// Conversion of older returns
constexpr uint16_t kConversionParameters = 3200;
constexpr uint16_t kConversionMapSecondBase = 3215; // + map number
constexpr uint16_t kConversionMapBase = 3220;       // + map number
constexpr uint16_t kConversionProgramBase = 16000;  // + program number

// Interview and screens
constexpr uint16_t kTopics = 3300;
constexpr uint16_t kGroupDescription = 3305;
constexpr uint16_t kGroupPrograms = 3310;
constexpr uint16_t kScreenList = 3400;
constexpr uint16_t kProgramDirectory = 3405;
constexpr uint16_t kPrograms = 3410;
constexpr uint16_t kScreenProgramBase = 15000; // + screen number

// Lists of names and texts
constexpr uint16_t kPrintModuleTexts = 4110;
constexpr uint16_t kLineTitles = 4121;
constexpr uint16_t kNamePair = 4140;
constexpr uint16_t kCatalogNames = 4150;
constexpr uint16_t kRelatedForms = 4160;
constexpr uint16_t kInsertCodes = 4315;
constexpr uint16_t kAssessmentForms = 4340;
constexpr uint16_t kImportLinks = 4410;
constexpr uint16_t kOutlineTexts = 5000;
constexpr uint16_t kStartForm = 7000;

// Layout; + variant (0 print, 1 screen)
constexpr uint16_t kLayoutPictures = 9100;
constexpr uint16_t kLayoutBoxes = 9105;
constexpr uint16_t kLayoutTables = 9110;
constexpr uint16_t kLayoutTexts = 9115;
constexpr uint16_t kLayoutSections = 9120;
constexpr uint16_t kLayoutHeader = 9125;
constexpr uint16_t kLayoutContinuations = 9135;
constexpr uint16_t kLayoutNavigation = 9140;

// Headers; each starts a run of consecutive types
constexpr uint16_t kStoredFormHeader = 11000;
constexpr uint16_t kLastStoredFormHeader = 11999;
constexpr uint16_t kFormHeader = 18000;
constexpr uint16_t kFormSetHeader = 18500;
constexpr uint16_t kLastFormSetHeader = 18999;

constexpr bool IsFormSetHeader(uint16_t type) {
    return type >= kFormSetHeader && type <= kLastFormSetHeader;
}

// Such a header announces field and line tables in the older, stored format.
constexpr bool IsStoredFormHeader(uint16_t type) {
    return type >= kStoredFormHeader && type <= kLastStoredFormHeader;
}

} // namespace zfdBlockType
