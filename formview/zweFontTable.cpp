#include "formview/zweFontTable.h"

#include <array>

namespace {

constexpr const char* kFaceNames[kFaceCount] = {"Arial",  "Times New Roman", "Courier New",
                                                "Symbol", "Wingdings",       "Courier New"};

constexpr const char* kFaceRecords[kFaceRecordCount] = {"Arial",
                                                        "Arial Fett",
                                                        "Arial Kursiv",
                                                        "Arial Fett Kursiv",
                                                        "Times New Roman",
                                                        "Times New Roman Fett",
                                                        "Times New Roman Kursiv",
                                                        "Times New Roman Fett Kursiv",
                                                        "Courier New",
                                                        "Courier New Bold",
                                                        "Symbol",
                                                        "Wingdings",
                                                        "Courier New",
                                                        "Courier New Fett",
                                                        "Courier New Kursiv",
                                                        "Courier New Fett Kursiv"};

struct Style {
    uint8_t face;
    uint8_t faceRecord;
    uint16_t weight;
    uint8_t italic;
    uint8_t widthPercent;
};

constexpr uint16_t kRegular = 399;
constexpr uint16_t kBold = 699;

constexpr Style kStyles[kFontCount / kFontSizesPerStyle] = {
    {0, 0, kRegular, 0, 100},  {0, 1, kBold, 0, 100},  {0, 2, kRegular, 1, 100},  {0, 3, kBold, 1, 100},
    {1, 4, kRegular, 0, 100},  {1, 5, kBold, 0, 100},  {1, 6, kRegular, 1, 100},  {1, 7, kBold, 1, 100},
    {2, 8, kRegular, 0, 100},  {2, 9, kBold, 0, 100},  {3, 10, kRegular, 0, 100}, {4, 11, kRegular, 0, 100},
    {5, 12, kRegular, 0, 100}, {5, 13, kBold, 0, 100}, {5, 14, kRegular, 1, 100}, {5, 15, kBold, 1, 100},
    {1, 4, kRegular, 0, 80},   {1, 5, kBold, 0, 80},   {1, 6, kRegular, 1, 80},   {1, 7, kBold, 1, 80},
};

constexpr uint8_t kSizes[kFontSizesPerStyle] = {5, 6, 7, 8, 9, 10, 11, 12, 14, 18, 24, 36};

constexpr std::array<zweFontEntry, kFontCount> BuildTable() {
    std::array<zweFontEntry, kFontCount> table{};
    for (uint16_t index = 0; index < kFontCount; ++index) {
        const Style& style = kStyles[index / kFontSizesPerStyle];
        table[index] = {style.face,   style.faceRecord, kSizes[index % kFontSizesPerStyle],
                        style.weight, style.italic,     style.widthPercent};
    }
    return table;
}

constexpr std::array<zweFontEntry, kFontCount> kFonts = BuildTable();

constexpr COLORREF kShades[kShadeCount] = {
    RGB(0, 0, 0),       RGB(255, 255, 255), RGB(76, 76, 76),    RGB(128, 128, 128), RGB(153, 153, 153),
    RGB(192, 192, 192), RGB(204, 204, 204), RGB(229, 229, 229), RGB(242, 242, 242), RGB(0, 128, 0),
    RGB(0, 255, 0),     RGB(191, 255, 160), RGB(255, 214, 41),  RGB(0, 0, 0),       RGB(0, 128, 128),
    RGB(128, 0, 128),   RGB(255, 0, 0),     RGB(0, 0, 255),     RGB(0, 128, 0),     RGB(0, 0, 0),
};

static_assert(kFonts[kLeaderFont].size == 5 && kFonts[kMarkerFont].weight == kBold && kFonts[kMarkerFont].italic &&
              kFonts[kMarkerFont].size == 12);

} // namespace

const zweFontEntry* GetFontEntry(uint16_t index) {
    return index < kFontCount ? &kFonts[index] : nullptr;
}

const char* GetFaceName(uint8_t face) {
    return kFaceNames[face < kFaceCount ? face : 0];
}

const char* GetFontFaceRecord(uint16_t index) {
    const zweFontEntry* entry = GetFontEntry(index);
    return entry ? kFaceRecords[entry->faceRecord] : nullptr;
}

uint8_t GetShadeColorCount() {
    return kShadeCount;
}

COLORREF GetShadeColor(uint8_t code) {
    return kShades[code < kShadeCount ? code : 0];
}
