#include "platform/gdi/iconpicture.h"
#include "platform/kernel/module.h"
#include "tests/platform/gdi/canvas.h"

namespace {

TEST(Blits, RasterOperationsFollowTheirTruthTables) {
    constexpr COLORREF kPattern = 0xF0, kSource = 0xCC, kDestination = 0xAA;
    for (DWORD rop : {SRCCOPY, SRCAND, SRCPAINT, SRCINVERT, PATCOPY, PATINVERT, DSTINVERT, BLACKNESS, WHITENESS,
                      NOTSRCCOPY, MERGECOPY, PATPAINT}) {
        Canvas from(1, 1);
        Canvas to(1, 1);
        SetPixel(from, 0, 0, kSource);
        SetPixel(to, 0, 0, kDestination);
        SelectObject(to, CreateSolidBrush(kPattern));
        BitBlt(to, 0, 0, 1, 1, from, 0, 0, rop);
        // These three values enumerate all inputs, so the result spells the table.
        EXPECT_EQ(GetRValue(GetPixel(to, 0, 0)), rop >> 16) << std::hex << rop;
    }
}

TEST(Blits, AMaskMadeFromAColourLetsTheBackgroundThrough) {
    Canvas picture({"grg", "r.r"});
    Canvas mask(3, 2, 1);
    SetBkColor(picture, kGreen);
    BitBlt(mask, 0, 0, 3, 2, picture, 0, 0, SRCCOPY);
    EXPECT_EQ(mask.Shown(), (Picture{".#.", "###"}));

    Canvas screen({"bbbb", "bbbb"});
    BitBlt(screen, 1, 0, 3, 2, picture, 0, 0, SRCINVERT);
    BitBlt(screen, 1, 0, 3, 2, mask, 0, 0, SRCAND);
    BitBlt(screen, 1, 0, 3, 2, picture, 0, 0, SRCINVERT);
    EXPECT_EQ(screen.Shown(), (Picture{"bbrb", "br.r"}));

    SetTextColor(screen, kRed);
    SetBkColor(screen, kGreen);
    BitBlt(screen, 0, 0, 3, 1, mask, 0, 0, SRCCOPY);
    EXPECT_EQ(screen.Shown()[0], "grgb");
}

TEST(Blits, StretchMirrorOverlapAndOverhang) {
    Canvas source({"rg", "b#"});
    Canvas canvas(4, 2);
    StretchBlt(canvas, 4, 0, -4, 2, source, 0, 0, 2, 2, SRCCOPY);
    EXPECT_EQ(canvas.Shown(), (Picture{"ggrr", "##bb"}));
    BitBlt(canvas, 1, 0, 3, 2, canvas, 0, 0, SRCCOPY);
    EXPECT_EQ(canvas.Shown(), (Picture{"gggr", "###b"}));
    BitBlt(canvas, 0, 0, 4, 2, source, -1, 1, SRCCOPY);
    EXPECT_EQ(canvas.Shown(), (Picture{"gb#r", "###b"}));
}

TEST(Blits, ShrinkingAMonochromeBitmapKeepsThinStrokes) {
    const uint8_t bits[] = {0b01111111, 0};
    const HBITMAP bitmap = CreateBitmap(8, 1, 1, 1, bits);
    uint8_t readBack[4] = {};
    EXPECT_EQ(GetBitmapBits(bitmap, 4, readBack), 2);
    EXPECT_EQ(readBack[0], bits[0]);

    const HDC source = CreateCompatibleDC(nullptr);
    SelectObject(source, bitmap);
    Canvas canvas(2, 1);
    StretchBlt(canvas, 0, 0, 2, 1, source, 0, 0, 8, 1, SRCCOPY);
    EXPECT_EQ(canvas.Shown(), Picture{"#."});
}

// Three rows of two pixels in red, green and blue.
BITMAPINFO SmallDib(int height = 3) {
    return {{sizeof(BITMAPINFOHEADER), 2, height, 1, 8, BI_RGB, 0, 0, 0, 3, 0},
            {{0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}}};
}
constexpr uint8_t kSmallBits[] = {0, 1, 0, 0, 2, 2, 0, 0, 1, 9, 0, 0};

TEST(Dibs, RowsCountFromTheBottomUnlessTheHeightIsNegative) {
    Canvas canvas(6, 3);
    const BITMAPINFO up = SmallDib();
    const BITMAPINFO down = SmallDib(-3);
    EXPECT_EQ(StretchDIBits(canvas, 0, 0, 2, 2, 0, 0, 2, 2, kSmallBits, &up, DIB_RGB_COLORS, SRCCOPY), 2);
    StretchDIBits(canvas, 2, 0, 2, 3, 0, 0, 2, 3, kSmallBits, &down, DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(SetDIBitsToDevice(canvas, 4, 0, 2, 3, 0, 0, 1, 1, kSmallBits + 4, &up, DIB_RGB_COLORS), 1);
    EXPECT_EQ(canvas.Shown(), (Picture{"bbrg..", "rgbbbb", "..g#.."}));
}

TEST(Dibs, TheHeaderIsReadNoFurtherThanItsOwnSize) {
    Canvas canvas(1, 1);
    const auto draw = [&](const Bytes& info) {
        const uint8_t bits[4] = {0x80};
        return StretchDIBits(canvas, 0, 0, 1, 1, 0, 0, 1, 1, bits, reinterpret_cast<const BITMAPINFO*>(info.data()),
                             DIB_RGB_COLORS, SRCCOPY);
    };
    EXPECT_EQ(draw({8, 0, 0, 0, 1, 0, 1, 0}), 0);
    EXPECT_EQ(draw({12, 0, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 255, 0}), 1);
    EXPECT_EQ(canvas.Shown(), Picture{"g"});
}

ByteWriter PackedHeader(int width, int height, int depth, DWORD compression) {
    ByteWriter writer;
    writer.U32(40).U32(width).U32(height).U16(1).U16(depth).U32(compression).Zeros(12).U32(depth > 8 ? 0 : 2).U32(0);
    if (depth <= 8)
        writer.U32(0xFF0000).U32(0x0000FF);
    return writer;
}

Picture Decoded(HBITMAP bitmap) {
    BITMAP facts;
    if (!GetObject(bitmap, sizeof facts, &facts))
        return {};
    Canvas canvas(facts.bmWidth, facts.bmHeight);
    SelectObject(canvas, bitmap);
    return canvas.Shown();
}

TEST(Dibs, PackedOnesOfEveryDepthLoadAndDamagedOnesAreRefused) {
    const struct {
        const char* name;
        Bytes bytes;
        Picture expected;
    } cases[] = {
        {"1 bit", PackedHeader(3, 1, 1, BI_RGB).U32(0xA0).Data(), {"brb"}},
        {"4 bits", PackedHeader(3, 1, 4, BI_RGB).U32(0x1001).Data(), {"rbb"}},
        {"24 bits", PackedHeader(1, 2, 24, BI_RGB).U32(0x00FF00).U32(0xFF0000).Data(), {"r", "g"}},
        {"runs",
         PackedHeader(3, 2, 8, BI_RLE8).Append(Bytes{9, 1, 0, 0, 0, 3, 0, 1, 0, 0, 0, 1}).Data(),
         {"rbr", "bbb"}},
        {"core",
         ByteWriter().U32(12).U16(1).U16(1).U16(1).U16(1).Append(Bytes{0, 0, 0, 0, 255, 0}).U32(0x80).Data(),
         {"g"}},
        {"short bits", PackedHeader(4, 2, 8, BI_RGB).U32(0).Data(), {}},
        {"huge", PackedHeader(30000, 30000, 8, BI_RLE8).U16(0x0100).Data(), {}},
        {"runs at their densest",
         PackedHeader(255, 1, 8, BI_RLE8).Append(Bytes{255, 1}).Data(),
         {std::string(255, 'b')}},
        {"runs claiming a pixel more", PackedHeader(256, 1, 8, BI_RLE8).Append(Bytes{255, 1}).Data(), {}},
        {"a few bytes claiming a large picture", PackedHeader(4000, 4000, 4, BI_RLE4).Append(Bytes{0, 1}).Data(), {}},
        {"no width", PackedHeader(0, 1, 8, BI_RGB).U32(0).Data(), {}},
        {"odd depth", PackedHeader(1, 1, 7, BI_RGB).U32(0).Data(), {}},
    };
    for (const auto& test : cases) {
        ResourceLibrary resources;
        resources.Add(RT_BITMAP, "PICTURE", test.bytes);
        SetProgramResources(resources);
        EXPECT_EQ(Decoded(LoadBitmap(nullptr, "PICTURE")), test.expected) << test.name;
    }
    EXPECT_EQ(LoadBitmap(nullptr, "MISSING"), nullptr);
}

TEST(Icons, KeepTheBackgroundWhereTheyAreTransparent) {
    Canvas canvas({"ggg"});
    DrawIconPicture(canvas, 1, 0, {2, 1, {PixelFromColor(kRed), 0}, {false, true}});
    EXPECT_EQ(canvas.Shown(), Picture{"grg"});
}

TEST(Palettes, ColoursByIndexAndByNearness) {
    const LOGPALETTE description{0x300, 2, {{255, 0, 0, 0}, {0, 0, 255, 0}}};
    const HPALETTE palette = CreatePalette(&description);
    Canvas canvas(4, 1);
    EXPECT_EQ(SelectPalette(canvas, palette, FALSE), GetStockObject(DEFAULT_PALETTE));
    EXPECT_EQ(GetNearestPaletteIndex(palette, RGB(10, 0, 200)), 1u);
    SetPixel(canvas, 0, 0, PALETTEINDEX(1));
    SetPixel(canvas, 1, 0, PALETTERGB(0, 255, 0));
    SetDisplayColors(DisplayColors::Palette256);
    SetPixel(canvas, 2, 0, PALETTERGB(200, 50, 0));
    BITMAPINFO indexed = SmallDib();
    indexed.bmiColors[0] = {1, 0, 0, 0};
    StretchDIBits(canvas, 3, 0, 1, 1, 0, 0, 1, 1, kSmallBits, &indexed, DIB_PAL_COLORS, SRCCOPY);
    EXPECT_EQ(canvas.Shown(), Picture{"bgrb"});
}

TEST(Palettes, OnlyA256ColourDisplayHasASystemPalette) {
    const LOGPALETTE description{0x300, 3, {{1, 2, 3, 0}, {255, 255, 255, 0}, {1, 2, 3, PC_NOCOLLAPSE}}};
    Canvas canvas(1, 1);
    SelectPalette(canvas, CreatePalette(&description), FALSE);
    EXPECT_GT(static_cast<int16_t>(GetDeviceCaps(canvas, NUMCOLORS)), 256);
    EXPECT_EQ(RealizePalette(canvas), 0u);
    SetDisplayColors(DisplayColors::Sixteen);
    EXPECT_EQ(GetDeviceCaps(canvas, NUMCOLORS), 16);
    EXPECT_FALSE(GetDeviceCaps(canvas, RASTERCAPS) & RC_PALETTE);

    SetDisplayColors(DisplayColors::Palette256);
    EXPECT_EQ(RealizePalette(canvas), 2u);
    EXPECT_EQ(RealizePalette(canvas), 0u);
    PALETTEENTRY entries[300];
    ASSERT_EQ(GetSystemPaletteEntries(canvas, 0, 300, entries), 256u);
    EXPECT_EQ(entries[11], (PALETTEENTRY{1, 2, 3, 0}));
    EXPECT_EQ(entries[255], (PALETTEENTRY{255, 255, 255, 0}));
}

} // namespace
