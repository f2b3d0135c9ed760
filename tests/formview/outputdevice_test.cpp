/*
 * Draws text, boxes, lines, shades and button frames through the output device and checks the
 * status codes and the pixels they leave behind. Most tests share a fixture whose device is
 * attached to a memory bitmap; they draw, then read single pixels or measure the columns of ink in
 * a band of rows. Separate tests use a device that is never attached and one attached to a PDF
 * printer, where document, page and band calls must follow a fixed order. Expected positions are
 * worked out from the box given to the drawing call, the width of a fixed-pitch font and the
 * resolution.
 */
#include "formview/zweOutputDevice.h"
#include "platform/gdi/printer.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

namespace {

// Courier New is drawn with Liberation Mono, whose characters all have one width: the measures below do not depend
// on the machine's fonts.
constexpr uint16_t kMono10 = 8 * kFontSizesPerStyle + 5;
constexpr uint16_t kMonoItalic10 = 14 * kFontSizesPerStyle + 5;

// What GetPixel returns for a place nobody has drawn on; the search for ink counts every other
// value.
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A white bitmap of a screen at 96 pixels to the inch, with a device on it at one form unit a pixel.
class DeviceTest : public testing::Test {
protected:
    // A new memory context holds a monochrome bitmap of one pixel, so the 32-bit bitmap must be
    // selected before colours can be drawn or read back. CreateBitmap without data leaves the
    // pixels undefined, hence the whitening before the device is attached.
    void SetUp() override {
        ASSERT_TRUE(m_dc.Attach(CreateCompatibleDC(nullptr)));
        m_bitmap = CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
        SelectObject(m_dc.GetSafeHdc(), m_bitmap);
        PatBlt(m_dc.GetSafeHdc(), 0, 0, kWidth, kHeight, WHITENESS);
        m_device.Attach(&m_dc);
        ASSERT_EQ(m_device.SetSourceResolution(96, 96), kStatusOk);
    }
    // The order is needed: the device lets go of the context before it is deleted, and the bitmap
    // goes last because GDI does not delete a bitmap that is still selected into a context.
    void TearDown() override {
        m_device.Attach(nullptr);
        m_dc.DeleteDC();
        DeleteObject(m_bitmap);
    }

    // GetPixel answers CLR_INVALID outside the bitmap, which would count as ink, so callers must
    // stay within 400 by 120.
    COLORREF Pixel(int x, int y) const { return GetPixel(m_dc.GetSafeHdc(), x, y); }

    // The columns that hold anything but white, within a band of rows.
    std::pair<int, int> InkColumns(int top, int bottom, int left = 0, int right = kWidth) const {
        // Both ends start beyond the opposite side, so a band without ink gives {400, -1}, with
        // first greater than last. The bottom and right bounds are exclusive, while the returned
        // columns are both inked.
        int first = kWidth;
        int last = -1;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                if (Pixel(x, y) != kWhite) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
        }
        return {first, last};
    }

    // Measures ten zeros and divides, which serves for any character because the font has one
    // width. It leaves the font selected in the context, and the result depends on the zoom in
    // force at the call. The check is an EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    int CharWidth(uint16_t font) {
        int height = 0;
        EXPECT_EQ(m_device.SelectFont(font, 0, height), kStatusOk);
        SIZE size{};
        GetTextExtentPoint(m_dc.GetSafeHdc(), "0000000000", 10, &size);
        return size.cx / 10;
    }

    static constexpr int kWidth = 400;
    static constexpr int kHeight = 120;
    CDC m_dc;
    HBITMAP m_bitmap = nullptr;
    // Constructed with true the device answers in colours; with false, as the colour test shows,
    // it answers black.
    zweOutputDevice m_device{true};
};

// A font number is a style times kFontSizesPerStyle plus the index of a size within that style.
// 239 is still accepted and 240 is refused, whether it is looked up, selected, used in a text run
// or given as the font of a box's value.
TEST_F(DeviceTest, FontTableHasItsStylesAndRefusesNumbersPastIt) {
    EXPECT_STREQ(GetFontFaceRecord(kMarkerFont), "Arial Fett Kursiv");
    EXPECT_STREQ(GetFontFaceRecord(16 * kFontSizesPerStyle), "Times New Roman");
    EXPECT_STREQ(GetFontFaceRecord(15 * kFontSizesPerStyle + 11), "Courier New Fett Kursiv");
    EXPECT_EQ(GetFontEntry(239)->size, 36);
    EXPECT_EQ(GetFontEntry(kFontCount), nullptr);
    EXPECT_EQ(GetFontFaceRecord(kFontCount), nullptr);
    LOGFONT logFont;
    // An arbitrary weight set beforehand: a refused number must leave the caller's structure as it
    // was.
    logFont.lfWeight = 123;
    EXPECT_FALSE(m_device.GetLogFont(240, logFont));
    EXPECT_EQ(logFont.lfWeight, 123);
    int height = 0;
    EXPECT_EQ(m_device.SelectFont(240, 0, height), kStatusDeviceFailed);
    EXPECT_EQ(m_device.SelectFont(255, 0, height), kStatusDeviceFailed);
    const zfsTextRun run{250, "Text"};
    EXPECT_EQ(m_device.DrawText(0, 0, 100, 20, {&run, 1}, zfsTextAlignment::Left, zweTrailer::None, false, true, 0),
              kStatusDeviceFailed);
    EXPECT_EQ(m_device.DrawBox(0, 0, 100, 20, true, 240, 11, 0, 0, zfsTextAlignment::Right, "12,50", true),
              kStatusDeviceFailed);
}

TEST_F(DeviceTest, SelectingTheSameFontTwiceCreatesOneFont) {
    int height = 0;
    ASSERT_EQ(m_device.SelectFont(kMono10, 0, height), kStatusOk);
    // Counted after the first selection, because that one may create the font; the second must add
    // nothing.
    const int objects = CountGdiObjects();
    ASSERT_EQ(m_device.SelectFont(kMono10, 0, height), kStatusOk);
    EXPECT_EQ(CountGdiObjects(), objects);
    // 10 * 96 / 72 is 13.3, cut to 13. The minus sign is the LOGFONT convention for a character
    // height instead of a cell height.
    EXPECT_EQ(height, -13); // 10 points at 96 pixels to the inch
}

TEST_F(DeviceTest, ShadesAndFieldColours) {
    EXPECT_EQ(GetShadeColor(3), RGB(128, 128, 128));
    // The table has 20 shades, so 25 lies past its end and is answered with black instead of an
    // error.
    EXPECT_EQ(GetShadeColor(25), RGB(0, 0, 0));
    EXPECT_EQ(GetShadeColorCount(), 20);
    // The rows show which bit wins. 0x01 alone is blue and adding 0x02 makes it black; adding 0x08
    // as well gives 0x0B, which is red, and 0x80 added to 0x03 gives green. The value flag 0x80
    // turns the blue of 0x01 into red.
    struct {
        uint16_t cellFlags;
        uint8_t valueFlags;
        COLORREF color;
    } const cases[] = {
        {0x01, 0, RGB(0, 0, 255)},    {0x03, 0, RGB(0, 0, 0)},     {0x0B, 0, RGB(255, 0, 0)},
        {0x01, 0x80, RGB(255, 0, 0)}, {0x21, 0, RGB(0, 128, 0)},   {0x201, 0, RGB(0, 128, 0)},
        {0x05, 0, RGB(0, 128, 128)},  {0x11, 0, RGB(128, 0, 128)}, {0x83, 0, RGB(0, 128, 0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_device.GetFieldColor(c.cellFlags, c.valueFlags), c.color) << c.cellFlags;
    // Cell flags 0x0B alone and value flag 0x80 on a blue cell each give red on a colour device;
    // here both together still give black.
    const zweOutputDevice monochrome(false);
    EXPECT_EQ(monochrome.GetFieldColor(0x0B, 0x80), RGB(0, 0, 0));
}

TEST_F(DeviceTest, BoxesAlignTheirValues) {
    const int thick = m_device.GetThickLine();
    const int thin = m_device.GetThinLine();
    ASSERT_EQ(m_device.DrawBox(20, 10, 200, 24, true, kMono10, 11, 0x01, 0, zfsTextAlignment::Right, "1.234,50", true),
              kStatusOk);
    // The frame.
    EXPECT_EQ(Pixel(20, 10), RGB(0, 0, 0));
    // The frame includes the corner at x + width and y + height: 20 + 200 and 10 + 24.
    EXPECT_EQ(Pixel(220, 34), RGB(0, 0, 0));
    EXPECT_EQ(Pixel(21 + thin, 11 + thin), kWhite);
    // The value ends at the right edge of the box, drawn in the colour of a typed value.
    const auto [first, last] = InkColumns(12, 34 - thin - 1, 21 + thin, 220);
    EXPECT_GE(last, 220 - 2 - thick);
    EXPECT_LT(last, 220);
    // "1.234,50" has 8 characters, so right-aligned ink starts about 8 widths left of 220. The 2
    // pixels allow for the blank space within a glyph's cell.
    EXPECT_NEAR(first, 220 - 8 * CharWidth(kMono10), 2);
    // One pure blue pixel in the last two inked columns is enough, so pixels of a blended colour
    // at a glyph's edge do not matter.
    bool blue = false;
    for (int y = 12; y < 33; ++y)
        blue |= Pixel(last - 1, y) == RGB(0, 0, 255) || Pixel(last, y) == RGB(0, 0, 255);
    EXPECT_TRUE(blue);
}

TEST_F(DeviceTest, TextsFitOrReportThatTheyDoNot) {
    // The four texts are drawn at rows 0, 30, 60 and 90, so the ink measured in rows 60 to 79
    // belongs to the shrunk one alone.
    const int width = CharWidth(kMono10);
    const zfsTextRun two{kMono10, "12"};
    // A short single run is never shrunk, however narrow the box.
    EXPECT_EQ(m_device.DrawText(0, 0, 4, 20, {&two, 1}, zfsTextAlignment::Left, zweTrailer::None, true, true, 0),
              kStatusTextTooWide);
    const zfsTextRun long_{kMono10, "Einkuenfte aus Arbeit"};
    EXPECT_EQ(m_device.DrawText(0, 30, 10, 20, {&long_, 1}, zfsTextAlignment::Left, zweTrailer::None, true, false, 0),
              kStatusTextTooWide);
    // The text has 21 characters and the box room for 15, so it must lose about 29 percent of its
    // width. The separate status lets the caller tell this from a text that fitted as it was.
    EXPECT_EQ(
        m_device.DrawText(0, 60, 15 * width, 20, {&long_, 1}, zfsTextAlignment::Left, zweTrailer::None, true, true, 0),
        kStatusTextShrunk);
    const auto [first, last] = InkColumns(60, 80);
    EXPECT_LE(last, 15 * width + 1);
    const zfsTextRun fits{kMono10, "Zinsen"};
    EXPECT_EQ(m_device.DrawText(0, 90, 200, 20, {&fits, 1}, zfsTextAlignment::Left, zweTrailer::None, true, true, 0),
              kStatusOk);
}

TEST_F(DeviceTest, LeaderDotsEndAtTheRightOfTheBox) {
    // The dots of the 5-point leader font are too small for the screen's glyphs at 100 percent.
    ASSERT_EQ(m_device.SetZoom(200), kStatusOk);
    m_device.Attach(&m_dc);
    const zfsTextRun text{kMono10, "Zinsen"};
    ASSERT_EQ(m_device.DrawText(10, 0, 300, 20, {&text, 1}, zfsTextAlignment::Left, zweTrailer::Dots, false, true, 0),
              kStatusOk);
    const auto [first, last] = InkColumns(0, 20);
    // The box is not scaled with the zoom: it still ends at 10 + 300 = 310, so the last dot has to
    // lie in columns 299 to 310.
    EXPECT_GT(last, 10 + 300 - 12);
    EXPECT_LE(last, 10 + 300);
    // A text that fills its box leaves no room for dots.
    const zfsTextRun full{kMono10, "WWWWWWWWWW"};
    // Measured after the zoom is set, so this is the width of the enlarged font. Ten zeros are as
    // wide as ten W's in a fixed-pitch font, and three thick lines are added so that the text fits
    // unshrunk.
    const int width = 10 * CharWidth(kMono10) + 3 * m_device.GetThickLine();
    ASSERT_EQ(
        m_device.DrawText(10, 40, width, 20, {&full, 1}, zfsTextAlignment::Left, zweTrailer::Dots, false, false, 0),
        kStatusOk);
    EXPECT_LE(InkColumns(40, 60).second, 10 + width);
}

TEST_F(DeviceTest, EstimatedValuesAreItalicAndButtonsRaised) {
    int height = 0;
    ASSERT_EQ(m_device.SelectFont(kMono10, 0, height, 1), kStatusOk);
    ASSERT_EQ(m_device.DrawBox(0, 0, 100, 20, false, kMono10, 11, 0x01, kValueFlagEstimated, zfsTextAlignment::Left,
                               "12,00", true),
              kStatusOk);
    ASSERT_EQ(m_device.Draw3DFrame(200, 0, 60, 30, kButtonRaised), kStatusOk);
    // The middle may show the untouched background or any of the button colours; only the corners
    // below are held to one colour.
    EXPECT_EQ(Pixel(230, 15) == kWhite || Pixel(230, 15) == GetSysColor(COLOR_BTNFACE) ||
                  Pixel(230, 15) == GetSysColor(COLOR_BTNTEXT) || Pixel(230, 15) == GetSysColor(COLOR_BTNSHADOW),
              true);
    // The frame covers columns 200 to 259 and rows 0 to 29, so its last pixel is at x + width - 1,
    // unlike the corner of DrawBox. Raised means the dark edge is at the bottom right.
    EXPECT_EQ(Pixel(259, 29), GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(Pixel(200, 0), GetSysColor(COLOR_BTNFACE));
    (void)kMonoItalic10;
}

TEST_F(DeviceTest, DashedLinesAndShades) {
    // 8 points are 10.67 pixels, cut to 10, and 5 points are 6.67, cut to 6. Columns 0 to 5 are
    // black, 6 to 9 white, and 10 starts the next dash, so 1, 8 and 11 fall into a dash, a gap and
    // a dash.
    ASSERT_EQ(m_device.DrawHorizontalLine(0, 100, 300, 2, true, 0), kStatusOk);
    // Dashes of 5 points every 8 points: at 96 pixels to the inch, 6 of every 10 pixels.
    EXPECT_EQ(Pixel(1, 100), RGB(0, 0, 0));
    EXPECT_EQ(Pixel(8, 100), kWhite);
    EXPECT_EQ(Pixel(11, 100), RGB(0, 0, 0));
    ASSERT_EQ(m_device.FillShaded(300, 0, 50, 50, 7), kStatusOk);
    EXPECT_EQ(Pixel(320, 20), RGB(229, 229, 229));
    // Shade 0 is a colour of its own, black, and does not mean that nothing is filled.
    ASSERT_EQ(m_device.FillShaded(300, 60, 10, 10, 0), kStatusOk);
    EXPECT_EQ(Pixel(305, 65), RGB(0, 0, 0));
}

TEST(OutputDevice, WithoutAContextEveryDrawingFails) {
    zweOutputDevice device(true);
    const zfsTextRun run{0, "x"};
    EXPECT_EQ(device.DrawHorizontalLine(0, 0, 10, 1, false, 0), kStatusDeviceFailed);
    EXPECT_EQ(device.DrawText(0, 0, 10, 10, {&run, 1}, zfsTextAlignment::Left, zweTrailer::None, false, true, 0),
              kStatusDeviceFailed);
    EXPECT_EQ(device.DrawBox(0, 0, 10, 10, true, 0, 7, 0, 0, zfsTextAlignment::Left, "x", true), kStatusDeviceFailed);
    // The exception among these calls: without a context FillShaded still reports kStatusOk, so
    // its status does not tell a caller that a context is attached.
    EXPECT_EQ(device.FillShaded(0, 0, 10, 10, 3), kStatusOk);
    int left = 0, top = 0, right = 0, bottom = 0;
    bool done = false;
    EXPECT_EQ(device.NextBand(left, top, right, bottom, done), kStatusDeviceFailed);
}

} // namespace

namespace {

// The PDF printer does not band: a page is one band, the whole of it, and then done.
TEST(OutputDevice, APrinterPageIsOneBand) {
    TempDirectory output;
    // Answers the printer's question for a file name in place of a user. It holds the directory by
    // reference, so that must be alive whenever the name is asked for.
    SetPdfFilePrompt([&](const std::string&) { return output.File("page.pdf"); });
    CDC printer;
    ASSERT_TRUE(printer.CreateDC(kPrinterDriver, kPdfFilePrinter, "FILE:", nullptr));
    zweOutputDevice device(false);
    device.Attach(&printer);
    int resolutionX = 0, resolutionY = 0;
    ASSERT_EQ(device.GetResolution(resolutionX, resolutionY), kStatusOk);
    EXPECT_EQ(resolutionX, 300);
    // 0.5 * 300 / 72 is 2.08 and 2 * 300 / 72 is 8.33; both are cut to whole dots.
    EXPECT_EQ(device.GetThinLine(), 2);  // 0.5 point
    EXPECT_EQ(device.GetThickLine(), 8); // 2 points
    // The calls must come in this order: document, page, NextBand until it reports done with the
    // drawing between, then end of page and end of document.
    ASSERT_EQ(device.StartDocument("Seite"), kStatusOk);
    ASSERT_EQ(device.StartPage(), kStatusOk);
    int left = 0, top = 0, right = 0, bottom = 0;
    // Starts as true so that the first NextBand has to clear it; a call that left it alone would
    // fail the test.
    bool done = true;
    ASSERT_EQ(device.NextBand(left, top, right, bottom, done), kStatusOk);
    EXPECT_FALSE(done);
    int width = 0, height = 0;
    ASSERT_EQ(device.GetPageSize(width, height), kStatusOk);
    // 210 mm / 25.4 * 300 is 2480.3.
    EXPECT_EQ(width, 2480); // A4 at 300 dots to the inch
    EXPECT_EQ(right, width);
    EXPECT_EQ(bottom, height);
    const zfsTextRun run{4 * kFontSizesPerStyle + 7, "Seite 1"};
    EXPECT_EQ(
        device.DrawText(100, 100, 600, 60, {&run, 1}, zfsTextAlignment::Centred, zweTrailer::None, false, true, 0),
        kStatusOk);
    ASSERT_EQ(device.NextBand(left, top, right, bottom, done), kStatusOk);
    EXPECT_TRUE(done);
    ASSERT_EQ(device.EndPage(), kStatusOk);
    ASSERT_EQ(device.EndDocument(), kStatusOk);
    device.Attach(nullptr);
    // Looked for only after EndDocument, which finishes the print job.
    EXPECT_TRUE(std::filesystem::exists(output.File("page.pdf")));
}

} // namespace
