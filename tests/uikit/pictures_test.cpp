/*
 * Feeds generated bitmaps to the picture classes and checks drawing, masks, tiling, copying,
 * palette mapping and the refusal of malformed data. A TestPicture supplies both the encoded bytes
 * and the expected colours; SetBitmapResources installs the bytes as program resources, from which
 * zafBitmap and zafDib load by id. Drawing goes into an off-screen Canvas whose pixels are then
 * compared with the picture. SetBitmapResources replaces the program's resources as a whole, so a
 * test calls it before constructing its pictures. Loading reports failure through a status
 * argument, and the tests reset it before reusing it.
 */
#include "platform/kernel/module.h"
#include "tests/support/files.h"
#include "tests/uikit/testpictures.h"
#include "uikit/uikitconstants.h"
#include "uikit/zafDib.h"
#include "uikit/zafDibLayout.h"
#include "uikit/zafPalette.h"

#include <gmock/gmock.h>

namespace {

// A 32-bit memory picture to draw into, white to begin with.
class Canvas {
public:
    // A null device gives a context compatible with the screen. The bitmap is 32 bits deep so that
    // colours read back exactly, without rounding to a palette.
    Canvas(int width = 20, int height = 12) {
        m_dc.CreateCompatibleDC(nullptr);
        m_bitmap.CreateBitmap(width, height, 1, 32, nullptr);
        m_previous = m_dc.SelectObject(&m_bitmap);
        FillSolidRect(m_dc.GetSafeHdc(), {0, 0, width, height}, RGB(255, 255, 255));
    }
    // GDI does not delete a bitmap that is still selected into a context, so the old one goes back
    // in before the members are destroyed.
    ~Canvas() { m_dc.SelectObject(m_previous); }

    CDC* DC() { return &m_dc; }
    COLORREF At(int x, int y) const { return ::GetPixel(m_dc.GetSafeHdc(), x, y); }

    // Every pixel of the picture, drawn with its top left at (x0, y0).
    void ExpectShows(const TestPicture& picture, int x0, int y0, const std::string& what) const {
        // Counts mismatches so that no more than three are reported for a picture. The increment
        // sits behind the comparison and runs only for a wrong pixel.
        int wrong = 0;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                if (At(x0 + x, y0 + y) != picture.ColorAt(x, y) && wrong++ < 3)
                    ADD_FAILURE() << what << ": pixel (" << x << ", " << y << ") is " << std::hex << At(x0 + x, y0 + y)
                                  << ", not " << picture.ColorAt(x, y);
    }

private:
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_previous = nullptr;
};

// Installs a library holding just the given bitmaps; an empty list leaves the program with none,
// which the test for missing pictures relies on.
void SetBitmapResources(std::initializer_list<std::pair<UINT, Bytes>> bitmaps) {
    ResourceLibrary library;
    for (const auto& [id, bytes] : bitmaps)
        library.Add(RT_BITMAP, MAKEINTRESOURCE(static_cast<WORD>(id)), bytes);
    SetProgramResources(std::move(library));
}

struct Layout {
    const char* name;
    int bits;
    bool core;
    bool topDown;
    DWORD compression;
};

// Core headers and top-down rows are paired with uncompressed data only. A top-down RLE picture is
// listed among the broken ones instead.
const Layout kLayouts[] = {
    {"1-bit info", 1, false, false, BI_RGB},    {"1-bit core", 1, true, false, BI_RGB},
    {"1-bit top-down", 1, false, true, BI_RGB}, {"4-bit info", 4, false, false, BI_RGB},
    {"4-bit core", 4, true, false, BI_RGB},     {"4-bit top-down", 4, false, true, BI_RGB},
    {"4-bit RLE", 4, false, false, BI_RLE4},    {"8-bit info", 8, false, false, BI_RGB},
    {"8-bit core", 8, true, false, BI_RGB},     {"8-bit top-down", 8, false, true, BI_RGB},
    {"8-bit RLE", 8, false, false, BI_RLE8},    {"24-bit info", 24, false, false, BI_RGB},
    {"24-bit core", 24, true, false, BI_RGB},   {"24-bit top-down", 24, false, true, BI_RGB},
    {"32-bit info", 32, false, false, BI_RGB},
};

TEST(Pictures, EveryLayoutIsDrawnPixelForPixel) {
    for (const Layout& layout : kLayouts) {
        const TestPicture picture = TestPicture::Pattern(layout.bits, layout.core, layout.topDown, layout.compression);
        SetBitmapResources({{1, picture.Packed()}});

        zccStatus status = kStatusOk;
        zafBitmap bitmap(status, 1, nullptr);
        ASSERT_EQ(status, kStatusOk) << layout.name;
        EXPECT_EQ(bitmap.GetRect(), CRect(0, 0, 7, 5)) << layout.name;
        Canvas canvas;
        EXPECT_EQ(bitmap.DrawAt(canvas.DC(), 3, 2), kStatusOk);
        canvas.ExpectShows(picture, 3, 2, std::string(layout.name) + " bitmap");
        // Drawn at (3, 2), the 7 x 5 picture covers x 3 to 9 and y 2 to 6, so this pixel and the
        // next lie just outside and must stay white.
        EXPECT_EQ(canvas.At(2, 2), RGB(255, 255, 255)) << layout.name;
        EXPECT_EQ(canvas.At(10, 7), RGB(255, 255, 255)) << layout.name;

        // A zafDib accepts 8-bit pictures only, so the other depths stop here.
        if (layout.bits != 8)
            continue;
        for (const bool fromFile : {false, true}) {
            const std::string what = std::string(layout.name) + (fromFile ? " file" : " resource");
            TempDirectory directory;
            WriteWholeFile(directory.File("p.bmp"), AsText(picture.File()));
            status = kStatusOk;
            std::unique_ptr<zafDib> dib = fromFile
                                              ? zafDib::zafDibFromFile(status, directory.File("p.bmp").c_str(), nullptr)
                                              : std::make_unique<zafDib>(status, 1, nullptr, nullptr);
            ASSERT_EQ(status, kStatusOk) << what;
            EXPECT_EQ(dib->NumColors(), 256) << what;
            Canvas dibCanvas;
            EXPECT_EQ(dib->DrawAt(dibCanvas.DC(), 1, 4), kStatusOk);
            dibCanvas.ExpectShows(picture, 1, 4, what);
            // The top-left pixel, whatever the row order.
            EXPECT_EQ(*dib->PixelAddress(0, 0), picture.pixels[0]) << what;
            // Pixels are listed row by row from the top: (6, 4) is 4 * 7 + 6 = 34, the last of 35.
            EXPECT_EQ(*dib->PixelAddress(6, 4), picture.pixels[34]) << what;
        }
    }
}

TEST(Pictures, APartOfAPictureLandsWhereTheClipAllows) {
    const TestPicture picture = TestPicture::Pattern(8);
    SetBitmapResources({{1, picture.Packed()}});
    zccStatus status = kStatusOk;
    zafDib dib(status, 1, nullptr, nullptr);
    zafBitmap bitmap(status, 1, nullptr);
    ASSERT_EQ(status, kStatusOk);
    for (zafBitmap* drawn : {static_cast<zafBitmap*>(&dib), &bitmap}) {
        Canvas canvas;
        // Source (2, 1)-(6, 4) into (10, 5), clipped to x < 12.
        EXPECT_EQ(drawn->Draw(canvas.DC(), CRect(10, 5, 20, 12), CRect(2, 1, 6, 4), CRect(0, 0, 12, 12), {0, 0}),
                  kStatusOk);
        // Source (2, 1) lands on (10, 5). The part is four wide and three high, so it would cover
        // x 10 to 13 and y 5 to 7, and the clip cuts it to x 10 and 11. That leaves (12, 5)
        // clipped away and (10, 8) below the part.
        EXPECT_EQ(canvas.At(10, 5), picture.ColorAt(2, 1));
        EXPECT_EQ(canvas.At(11, 7), picture.ColorAt(3, 3));
        EXPECT_EQ(canvas.At(12, 5), RGB(255, 255, 255));
        EXPECT_EQ(canvas.At(10, 8), RGB(255, 255, 255));
    }
}

TEST(Pictures, TransparentDrawingShowsTheBackgroundThroughTheKeyColour) {
    TestPicture picture = TestPicture::Pattern(8);
    picture.colors[5] = {255, 0, 255, 0}; // magenta
    // Row 1 begins at index 7, so these are the pixels (0, 1), (3, 1) and (6, 1): both edges and
    // the middle.
    for (int x : {0, 3, 6})
        picture.pixels[static_cast<size_t>(7 + x)] = 5;
    SetBitmapResources({{1, picture.Packed()}});
    zccStatus status = kStatusOk;
    zafBitmap bitmap(status, 1, nullptr);
    ASSERT_EQ(status, kStatusOk);
    Canvas canvas;
    FillSolidRect(canvas.DC()->GetSafeHdc(), {0, 0, 20, 12}, RGB(0, 128, 0));
    zafDrawOptions transparent;
    transparent.transparent = true;
    transparent.transparentColor = RGB(255, 0, 255);
    EXPECT_EQ(bitmap.DrawAt(canvas.DC(), 0, 0, transparent), kStatusOk);
    for (int x = 0; x < 7; ++x) {
        const bool key = x == 0 || x == 3 || x == 6;
        EXPECT_EQ(canvas.At(x, 1), key ? RGB(0, 128, 0) : picture.ColorAt(x, 1)) << x;
        // The key colour was given only to the drawing call, so the bitmap must have kept what it
        // learned there for this question.
        EXPECT_EQ(bitmap.IsOpaque({x, 1}), !key) << x;
    }
    EXPECT_EQ(canvas.At(1, 0), picture.ColorAt(1, 0));
    // One past the right edge counts as not opaque, like a key pixel.
    EXPECT_FALSE(bitmap.IsOpaque({7, 1}));
    // A mask already exists after the transparent drawing, and a second one is refused.
    EXPECT_EQ(bitmap.CreateMask(canvas.DC(), RGB(255, 0, 255)), kStatusBadPicture);
}

TEST(Pictures, ADibMasksThePixelsOfAColour) {
    TestPicture picture = TestPicture::Pattern(8);
    SetBitmapResources({{1, picture.Packed()}});
    zccStatus status = kStatusOk;
    zafDib dib(status, 1, nullptr, nullptr);
    ASSERT_EQ(status, kStatusOk);
    const uint8_t key = *dib.PixelAddress(2, 1);
    // PALETTEINDEX names the colour by its table index rather than by its RGB value; no device
    // context is needed for that.
    EXPECT_EQ(dib.CreateMask(nullptr, PALETTEINDEX(key)), kStatusOk);
    ASSERT_NE(dib.Mask(), nullptr);
    EXPECT_EQ(dib.CreateMask(nullptr, PALETTEINDEX(key)), kStatusBadPicture);
    // Read the mask back through a device bitmap: white where the key is.
    zafBitmap mask(static_cast<HBITMAP>(dib.Mask()->Detach()));
    // GetBitmapBits pads rows to 16 bits, so seven 1-bit pixels take 2 bytes and five rows take
    // 10.
    std::vector<uint8_t> bits(2 * 5);
    ASSERT_EQ(mask.GetBitmapBits(static_cast<LONG>(bits.size()), bits.data()), 10);
    // The leftmost pixel is the highest bit: for x = 2 the shift is 7 - 2 = 5.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ((bits[static_cast<size_t>(y * 2 + x / 8)] >> (7 - x % 8)) & 1,
                      *dib.PixelAddress(x, y) == key ? 1 : 0)
                << x << ", " << y;
}

TEST(Pictures, TilesFillTheAreaButNotTheExcludedRectangles) {
    const TestPicture picture = TestPicture::Pattern(24);
    SetBitmapResources({{1, picture.Packed()}});
    zccStatus status = kStatusOk;
    zafBitmap bitmap(status, 1, nullptr);
    Canvas canvas(30, 20);
    // The excluded strip covers x 14 and 15, the first two columns of the third tile.
    const std::vector<CRect> exclude{CRect(14, 0, 16, 20)};
    EXPECT_EQ(
        bitmap.Tile(canvas.DC(), CRect(0, 0, 25, 12), CRect(0, 0, 7, 5), CRect(0, 0, 30, 20), CPoint(0, 0), &exclude),
        kStatusOk);
    // Tiles repeat every 7 by 5 pixels from the origin, so (9, 8) lies in the second column and
    // second row at source (2, 3).
    EXPECT_EQ(canvas.At(7 + 2, 5 + 3), picture.ColorAt(2, 3));
    // The point (24, 11) is the last one inside the area of 25 x 12. It belongs to the tile
    // starting at (21, 10), which the area cuts off.
    EXPECT_EQ(canvas.At(21 + 3, 10 + 1), picture.ColorAt(3, 1));
    EXPECT_EQ(canvas.At(14, 6), RGB(255, 255, 255));
    EXPECT_EQ(canvas.At(25, 3), RGB(255, 255, 255));
    EXPECT_EQ(canvas.At(3, 12), RGB(255, 255, 255));
    // The clip is back: a later drawing reaches the excluded strip.
    FillSolidRect(canvas.DC()->GetSafeHdc(), {14, 0, 16, 20}, RGB(1, 2, 3));
    EXPECT_EQ(canvas.At(14, 6), RGB(1, 2, 3));
}

TEST(Pictures, AnEmptyPictureDrawsNothing) {
    // A picture without a bitmap reports a bad picture when drawn and has an empty rectangle,
    // whereas a resource id that is not there gets a status of its own.
    zafBitmap empty;
    Canvas canvas;
    EXPECT_EQ(empty.DrawAt(canvas.DC(), 0, 0), kStatusBadPicture);
    EXPECT_EQ(empty.GetRect(), CRect(0, 0, 0, 0));
    SetBitmapResources({});
    zccStatus status = kStatusOk;
    zafBitmap missing(status, 7, nullptr);
    EXPECT_EQ(status, kStatusBitmapMissing);
    zccStatus dibStatus = kStatusOk;
    zafDib missingDib(dibStatus, 7, nullptr, nullptr);
    EXPECT_EQ(dibStatus, kStatusBitmapMissing);
    // The object exists even after a failed load, so callers have to expect a null address from
    // it.
    EXPECT_EQ(missingDib.PixelAddress(0, 0), nullptr);
}

// What an outside picture can claim, each of which must be refused without reading beyond its bytes.
struct Broken {
    const char* name;
    // A plain function pointer takes the captureless lambdas below as well as HugeRle by name, and
    // the bytes are built only when the test asks for them.
    Bytes (*make)();
};

// Works on its own copy, so the caller's picture stays intact. The at() call throws on an offset
// past the end instead of writing there. For packed pictures the offsets follow the 40-byte info
// header: 4 is the width, 8 the height, 12 the planes, 14 the bits, 16 the compression, 20 the
// image size and 32 the colour count.
Bytes Patched(Bytes bytes, size_t at, std::initializer_list<uint8_t> values) {
    for (uint8_t value : values)
        bytes.at(at++) = value;
    return bytes;
}

// The valid starting point for most cases: 40 bytes of header, 256 colours of 4 bytes, then five
// rows of 7 pixels padded to 8, in all 40 + 1024 + 40 = 1104 bytes.
Bytes Eight() {
    return TestPicture::Pattern(8).Packed();
}

Bytes HugeRle() {
    // 8192 x 4096 = 32 M pixels from a handful of bytes.
    TestPicture picture = TestPicture::Pattern(8, false, false, BI_RLE8);
    // Numbers are stored low byte first: 00 20 is 0x2000 = 8192 and 00 10 is 0x1000 = 4096.
    return Patched(picture.Packed(), 4, {0x00, 0x20, 0, 0, 0x00, 0x10, 0, 0});
}

const Broken kBroken[] = {
    {"no header",
     [] {
         // Even the size field is incomplete, as it takes four bytes.
         return Bytes{40, 0};
     }},
    {"header cut short",
     [] {
         Bytes b = Eight();
         b.resize(30);
         return b;
     }},
    {"header size 20", [] { return Patched(Eight(), 0, {20}); }},
    {"header size beyond the bytes",
     [] {
         // The size becomes 0xFFFF = 65535, far more than the 1104 bytes present.
         return Patched(Eight(), 0, {0xFF, 0xFF});
     }},
    {"width 0",
     [] {
         return Patched(Eight(), 4, {0, 0, 0, 0});
     }},
    {"negative width",
     [] {
         // The bytes F9 FF FF FF are -7 as a signed number. A negative height would mean top-down
         // rows, but a negative width has no meaning.
         return Patched(Eight(), 4, {0xF9, 0xFF, 0xFF, 0xFF});
     }},
    {"height 0",
     [] {
         return Patched(Eight(), 8, {0, 0, 0, 0});
     }},
    {"width of 2^31",
     [] {
         return Patched(Eight(), 4, {0, 0, 0, 0x80});
     }},
    {"1 M x 1 M pixels",
     [] {
         // Both sides are 0x100000 = 1048576, so their product of 2^40 does not fit in 32 bits and
         // a narrow multiplication would wrap to 0.
         return Patched(Eight(), 4, {0, 0, 0x10, 0, 0, 0, 0x10, 0});
     }},
    {"two planes", [] { return Patched(Eight(), 12, {2}); }},
    {"3 bits per pixel", [] { return Patched(Eight(), 14, {3}); }},
    {"unknown compression", [] { return Patched(Eight(), 16, {7}); }},
    {"RLE8 with 4 bits", [] { return Patched(TestPicture::Pattern(4, false, false, BI_RLE4).Packed(), 16, {1}); }},
    {"top-down RLE",
     [] {
         // The height becomes -5, the right number of rows but top-down, which the format does not
         // allow together with RLE.
         return Patched(TestPicture::Pattern(8, false, false, BI_RLE8).Packed(), 8, {0xFB, 0xFF, 0xFF, 0xFF});
     }},
    {"300 colours",
     [] {
         // The bytes 2C 01 are 0x012C = 300, more than the 256 that 8 bits can address.
         return Patched(Eight(), 32, {0x2C, 0x01});
     }},
    {"20 colours for 4 bits", [] { return Patched(TestPicture::Pattern(4).Packed(), 32, {20}); }},
    {"colour table cut",
     [] {
         Bytes b = Eight();
         // Keeps the header and 500 of the 1024 colour bytes.
         b.resize(40 + 500);
         return b;
     }},
    {"pixels cut",
     [] {
         Bytes b = Eight();
         // A single missing byte, in the padding or the pixels of the last stored row, is enough
         // for refusal.
         b.resize(b.size() - 1);
         return b;
     }},
    {"RLE size beyond the bytes",
     [] {
         // The image size claims 0x00010000 = 65536 bytes.
         return Patched(TestPicture::Pattern(8, false, false, BI_RLE8).Packed(), 20, {0, 0, 1, 0});
     }},
    {"RLE claiming 32 M pixels", HugeRle},
    {"RLE run past the row",
     [] {
         Bytes b = TestPicture::Pattern(8, false, false, BI_RLE8).Packed();
         // Keeps the header and the colour table and drops the encoded pixels, so the bytes
         // appended next are the entire RLE stream.
         b.resize(40 + 1024);
         // A run of eight pixels of colour 1 in a row seven wide, followed by the end-of-picture
         // mark 0, 1.
         for (uint8_t byte : {8, 1, 0, 1})
             b.push_back(byte);
         return b;
     }},
    {"RLE jump out of the picture",
     [] {
         Bytes b = TestPicture::Pattern(8, false, false, BI_RLE8).Packed();
         b.resize(40 + 1024);
         // The escape 0, 2 moves the position by 3 to the right and 9 rows on, but there are five
         // rows. The run 1, 1 would then write outside.
         for (uint8_t byte : {0, 2, 3, 9, 1, 1, 0, 1})
             b.push_back(byte);
         return b;
     }},
    {"RLE literal past the bytes",
     [] {
         Bytes b = TestPicture::Pattern(8, false, false, BI_RLE8).Packed();
         b.resize(40 + 1024);
         // The escape 0, 6 announces six literal pixels, and only two bytes follow.
         for (uint8_t byte : {0, 6, 1, 2})
             b.push_back(byte);
         return b;
     }},
};

TEST(Pictures, BadPicturesAreRefusedWith10250) {
    for (const Broken& broken : kBroken) {
        const Bytes bytes = broken.make();
        zafDibLayout layout;
        std::vector<uint8_t> rows;
        const zccStatus read = zafDibLayout::ReadPacked(bytes, layout);
        // Either stage may refuse: a bad header ends at ReadPacked, while a faulty RLE stream can
        // pass it and fail only in Decompress. Both must give the same status.
        const zccStatus decoded = read == kStatusOk ? layout.Decompress(rows) : read;
        EXPECT_EQ(decoded, kStatusBadPicture) << broken.name;

        // The same bytes again as a resource, to show that both constructors pass the refusal on
        // and keep neither a handle nor pixels.
        SetBitmapResources({{1, bytes}});
        zccStatus status = kStatusOk;
        zafBitmap bitmap(status, 1, nullptr);
        EXPECT_EQ(status, kStatusBadPicture) << broken.name;
        EXPECT_EQ(bitmap.GetSafeHandle(), nullptr) << broken.name;
        status = kStatusOk;
        zafDib dib(status, 1, nullptr, nullptr);
        EXPECT_EQ(status, kStatusBadPicture) << broken.name;
        EXPECT_TRUE(dib.Pixels().empty()) << broken.name;
    }
}

TEST(Pictures, BadFileHeadersAreRefusedWith10250) {
    const Bytes good = TestPicture::Pattern(8).File();
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // A file has 14 bytes ahead of the info header, with the pixel offset at 10. An offset of 54 =
    // 14 + 40 points at the colour table, and 0x7FFFFFFF lies far behind the end.
    const Case cases[] = {
        {"empty", {}},
        {"not BM", Patched(good, 0, {'B', 'A'})},
        {"pixels before the colours", Patched(good, 10, {54, 0, 0, 0})},
        {"pixels behind the end", Patched(good, 10, {0xFF, 0xFF, 0xFF, 0x7F})},
        {"fewer pixels than the rows need", Bytes(good.begin(), good.end() - 4)},
    };
    TempDirectory directory;
    for (const Case& c : cases) {
        WriteWholeFile(directory.File("bad.bmp"), AsText(c.bytes));
        zccStatus status = kStatusOk;
        const auto dib = zafDib::zafDibFromFile(status, directory.File("bad.bmp").c_str(), nullptr);
        EXPECT_EQ(status, kStatusBadPicture) << c.name;
        // The returned pointer is dereferenced on failure too, so the loader must hand back an
        // object even when it refuses the file.
        EXPECT_TRUE(dib->Pixels().empty()) << c.name;
    }
    zccStatus status = kStatusOk;
    zafDib::zafDibFromFile(status, directory.File("missing.bmp").c_str(), nullptr);
    EXPECT_EQ(status, kStatusFileNotFound);
}

TEST(Pictures, ADibTakesOnlyEightBitPictures) {
    SetBitmapResources({{4, TestPicture::Pattern(4).Packed()}, {8, TestPicture::Pattern(8, true).Packed()}});
    zccStatus status = kStatusOk;
    zafDib four(status, 4, nullptr, nullptr);
    EXPECT_EQ(status, kStatusBadPicture);
    status = kStatusOk;
    zafDib core(status, 8, nullptr, nullptr);
    ASSERT_EQ(status, kStatusOk);
    // A core header stores colours as three bytes without the reserved one. The loaded table must
    // nevertheless equal that of the info picture, and the header is widened to the 40-byte form.
    const RGBQUAD expected = TestPicture::Pattern(8).colors[9];
    EXPECT_EQ(core.Colors()[9].rgbRed, expected.rgbRed);
    EXPECT_EQ(core.Colors()[9].rgbGreen, expected.rgbGreen);
    EXPECT_EQ(core.Colors()[9].rgbBlue, expected.rgbBlue);
    EXPECT_EQ(core.Info().bmiHeader.biSize, 40u);
}

TEST(Pictures, PixelAddressesStayInsideThePicture) {
    zafDib dib(7, 5);
    EXPECT_NE(dib.PixelAddress(6, 4), nullptr);
    for (const CPoint outside : {CPoint(7, 0), CPoint(0, 5), CPoint(-1, 0), CPoint(0, -1), CPoint(1000, 1000)})
        EXPECT_EQ(dib.PixelAddress(outside.x, outside.y), nullptr) << outside.x << ", " << outside.y;
    // Rows are padded to 8 bytes; the last pixel of the bottom row is the first row's seventh byte.
    EXPECT_EQ(dib.PixelAddress(6, 4), dib.Pixels().data() + 6);
    // Rows are stored bottom-up, so row y starts at (4 - y) * 8: row 0 at byte 32 and row 4 at
    // byte 0.
    EXPECT_EQ(dib.PixelAddress(0, 0), dib.Pixels().data() + 4 * 8);
}

TEST(Pictures, CopyBitsCopiesOnlyWhatBothPicturesHold) {
    zafDib source(4, 4, 256, true);
    // Each pixel holds 10 * y + x + 1, so a value tells its origin: 32 is column 1 of row 3. Pixel
    // (1, 1) is then set to 0 to serve as the transparent one.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            *source.PixelAddress(x, y) = static_cast<uint8_t>(10 * y + x + 1);
    *source.PixelAddress(1, 1) = 0;

    zafDib target(5, 3);
    // The target corner (3, -1) cuts off the first source row, and columns 2 and 3 would fall on 5
    // and 6, beyond the width of 5. So (3, 0) receives source (0, 1) = 11 and (4, 2) receives
    // source (1, 3) = 32.
    EXPECT_EQ(source.CopyBits(target, 3, -1, 4, 4, 0, 0, 0), kStatusOk);
    // Source rows 1 to 3 land on target rows 0 to 2, columns 0 and 1 on 3 and 4.
    EXPECT_EQ(*target.PixelAddress(3, 0), 11);
    EXPECT_EQ(*target.PixelAddress(4, 0), 0); // transparent, left as it was
    EXPECT_EQ(*target.PixelAddress(4, 2), 32);
    EXPECT_EQ(*target.PixelAddress(2, 0), 0);

    zafDib other(5, 3);
    // Starting at source column -50, the first real column would land on target column 50, outside
    // both the width and the view. Nothing is copied, yet the call succeeds.
    EXPECT_EQ(source.CopyBits(other, 0, 0, 100, 100, -50, 2, -1), kStatusOk);
    EXPECT_EQ(*other.PixelAddress(0, 0), 0);
    // Two by two pixels from source (1, 2): the first is 10 * 2 + 1 + 1 = 22 and the last, from
    // (2, 3), is 33.
    EXPECT_EQ(source.CopyBits(other, 0, 0, 2, 2, 1, 2), kStatusOk);
    EXPECT_EQ(*other.PixelAddress(0, 0), 22);
    EXPECT_EQ(*other.PixelAddress(1, 1), 33);
    // A width of 0 is an empty copy and not an error.
    EXPECT_EQ(source.CopyBits(other, 0, 0, 0, 5, 0, 0), kStatusOk);
}

// A 256-colour palette whose entries are (i, 255 - i, 7).
std::unique_ptr<zafPalette> GreyRamp() {
    // A single pixel is enough, because only the colour table matters to the palette.
    zafDib colors(1, 1, 256);
    auto* table = const_cast<RGBQUAD*>(colors.Colors());
    // RGBQUAD lists blue, green, red, so i in third place is the red part.
    for (int i = 0; i < 256; ++i)
        table[i] = {7, static_cast<BYTE>(255 - i), static_cast<BYTE>(i), 0};
    zccStatus status = kStatusOk;
    auto palette = std::make_unique<zafPalette>(status, colors);
    EXPECT_EQ(status, kStatusOk);
    return palette;
}

TEST(Pictures, MappingOntoAPaletteMakesItsColoursThePictures) {
    TestPicture picture = TestPicture::Pattern(8);
    picture.colors.resize(20);
    // Colour i equals palette entry 10i + 1 exactly: for i = 3 both are red 31, green 224, blue 7.
    // The nearest match is therefore unambiguous.
    for (int i = 0; i < 20; ++i)
        picture.colors[i] = {7, static_cast<BYTE>(254 - i * 10), static_cast<BYTE>(i * 10 + 1), 0};
    // Keeps the indexes inside the shortened table of 20 colours.
    for (uint32_t& pixel : picture.pixels)
        pixel %= 20;
    SetBitmapResources({{1, picture.Packed()}});
    const auto palette = GreyRamp();
    EXPECT_EQ(palette->EntryCount(), 256u);

    zccStatus status = kStatusOk;
    zafDib mapped(status, 1, palette.get(), nullptr);
    ASSERT_EQ(status, kStatusOk);
    EXPECT_EQ(mapped.NumColors(), 256);
    EXPECT_EQ(mapped.Colors()[200].rgbRed, 200);
    // Colour i of the picture, red 10i + 1, is nearest to palette entry 10i + 1.
    EXPECT_EQ(*mapped.PixelAddress(3, 0), 31);
    // The pixel was 2 * 7 + 4 = 18, so it becomes 18 * 10 + 1 = 181.
    EXPECT_EQ(*mapped.PixelAddress(4, 2), (2 * 7 + 4) % 20 * 10 + 1);

    // The setting is global and outlives the pictures, so it is switched back at the end for the
    // tests that follow. While it is on, the picture keeps its 20 colours and its own indexes
    // despite the palette.
    SetSkipDibColorMapping(true);
    status = kStatusOk;
    zafDib untouched(status, 1, palette.get(), nullptr);
    EXPECT_EQ(untouched.NumColors(), 20);
    EXPECT_EQ(*untouched.PixelAddress(3, 0), 3);
    SetSkipDibColorMapping(false);
}

TEST(Pictures, APaletteNeedsColours) {
    // The third argument is the number of colours; with 0 there is nothing to build a palette
    // from, and the object is left with no entries.
    zafDib none(2, 2, 0);
    zccStatus status = kStatusOk;
    zafPalette palette(status, none);
    EXPECT_EQ(status, kStatusBadPicture);
    EXPECT_EQ(palette.EntryCount(), 0u);
}

TEST(Pictures, DevicePicturesAreMadeFromTheDib) {
    // Top-down rows are used here so that a conversion which lost track of the row order would
    // show the picture upside down.
    const TestPicture picture = TestPicture::Pattern(8, false, true);
    SetBitmapResources({{1, picture.Packed()}});
    zccStatus status = kStatusOk;
    zafDib dib(status, 1, nullptr, nullptr);
    Canvas canvas;
    std::unique_ptr<zafBitmap> bitmap = dib.CreateBitmap(canvas.DC(), nullptr);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->DrawAt(canvas.DC(), 0, 0), kStatusOk);
    canvas.ExpectShows(picture, 0, 0, "device picture");
    CBitmap target;
    // This variant fills a CBitmap owned by the caller, where CreateBitmap returns a new picture.
    EXPECT_EQ(dib.ToBitmap(canvas.DC(), nullptr, target), kStatusOk);
    EXPECT_NE(target.GetSafeHandle(), nullptr);
    zafDib empty(0 + 1, 1);
    EXPECT_NE(empty.CreateDDB(canvas.DC(), nullptr), nullptr);
}

} // namespace
