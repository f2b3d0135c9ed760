#pragma once

// The built-in font table that form definitions name fonts by, and the shade colours they name colours by. The
// platform maps the faces to installed ones (Arial to Liberation Sans, and so on).

#include "formview/formviewconstants.h"
#include "platform/gdi/gditypes.h"

#include <cstdint>

struct zweFontEntry {
    uint8_t face = 0;       // into the face names
    uint8_t faceRecord = 0; // into the full names
    uint8_t size = 0;       // points
    uint16_t weight = 0;    // 399 regular, 699 bold
    uint8_t italic = 0;
    uint8_t widthPercent = 100;
};

inline constexpr uint8_t kFaceCount = 6;
inline constexpr uint8_t kFaceRecordCount = 16;

// Nothing for an index at or past kFontCount.
const zweFontEntry* GetFontEntry(uint16_t index);
const char* GetFaceName(uint8_t face);
// The full name under which the system reports the face of an entry; null past the table.
const char* GetFontFaceRecord(uint16_t index);

uint8_t GetShadeColorCount();
// Codes at or past the count give the colour of code 0.
COLORREF GetShadeColor(uint8_t code);
