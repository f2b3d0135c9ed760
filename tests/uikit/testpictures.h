#pragma once

// Pictures of every layout that a bitmap resource or a .BMP file can hold, written from a grid of pixels.

#include "platform/gdi/gditypes.h"
#include "platform/kernel/bytes.h"

#include <vector>

struct TestPicture {
    int width = 7;
    int height = 5;
    int bits = 8;
    bool core = false;
    bool topDown = false;
    DWORD compression = BI_RGB;
    std::vector<RGBQUAD> colors;
    // Top row first; a colour index, or for 24 and 32 bits 0x00RRGGBB.
    std::vector<uint32_t> pixels;

    // A pattern that differs in every pixel as far as the colours allow, with a full colour table.
    static TestPicture Pattern(int bits, bool core = false, bool topDown = false, DWORD compression = BI_RGB);

    COLORREF ColorAt(int x, int y) const;
    // Header, colours and pixels, as a bitmap resource holds them.
    Bytes Packed() const;
    // The same behind a file header, as a .BMP file.
    Bytes File() const;
};
