// The list item with a picture before its text.

#include "helptools/media/zmvPictureListItem.h"
#include "platform/mfc/gdiobjects.h"
#include "tests/helptools/media/mediafixtures.h"
#include "tests/platform/win/support/user.h"
#include "tests/support/files.h"
#include "uikit/zafDib.h"
#include "uikit/zafMemoryDC.h"

#include <gmock/gmock.h>

namespace {

constexpr int kWidth = 120;
constexpr int kHeight = 16;

class PictureItem : public testing::Test {
protected:
    // The item drawn into a row of kWidth x kHeight with a grey background and blue text.
    std::vector<COLORREF> Drawn(zafListItem& item) {
        // The bitmap is 10 rows taller than the row handed to DrawText, so pixels that spill below
        // the row can be read too.
        zafMemoryDC dc;
        EXPECT_EQ(dc.Create(nullptr, kWidth, kHeight + 10), kStatusOk);
        // White differs from the item's grey background, so a pixel that is still white was not
        // covered by the drawing.
        dc.PatBlt(0, 0, kWidth, kHeight + 10, WHITENESS);
        dc.SetBkColor(RGB(192, 192, 192));
        dc.SetTextColor(RGB(0, 0, 255));
        item.DrawText(&dc, CRect(0, 0, kWidth, kHeight), false, false);
        // Kept so that a test can check that DrawText put the colours back; the next call of Drawn
        // overwrites it.
        after = {dc.GetBkColor(), dc.GetTextColor()};
        std::vector<COLORREF> pixels;
        for (int y = 0; y < kHeight + 10; ++y)
            for (int x = 0; x < kWidth; ++x)
                pixels.push_back(dc.GetPixel(x, y));
        return pixels;
    }
    COLORREF At(const std::vector<COLORREF>& pixels, int x, int y) {
        // Pixels lie row after row, so (3, 5) is at 5 * 120 + 3 = 603. An x of kWidth or more
        // would slide into the next row.
        return pixels[static_cast<size_t>(y * kWidth + x)];
    }

    User user;
    std::pair<COLORREF, COLORREF> after;
};

TEST_F(PictureItem, WithoutAPictureItDrawsLikeAPlainItem) {
    zafListItem plain("Rundavi", 16);
    zmvPictureListItem item("Rundavi", 16);
    EXPECT_EQ(item.GetPictureSize(), CRect());
    EXPECT_EQ(Drawn(item), Drawn(plain));
}

TEST_F(PictureItem, APictureGoesBeforeTheTextFromTheRowsTopAndTheTextMovesRight) {
    TempDirectory files;
    WriteWholeFile(files.File("p.bmp"), CoordinateBitmap(20, 24)); // taller than the row
    zccStatus status = kStatusOk;
    std::unique_ptr<zafDib> picture = zafDib::zafDibFromFile(status, files.File("p.bmp").c_str(), nullptr);
    ASSERT_EQ(status, kStatusOk);
    // The item gets a plain pointer while picture stays the owner; declared first, the picture is
    // destroyed after the item.
    zmvPictureListItem item(picture.get(), "Rundavi", 16);
    EXPECT_EQ(item.GetPictureSize(), CRect(0, 0, 20, 24));
    const std::vector<COLORREF> drawn = Drawn(item);
    EXPECT_EQ(after, std::make_pair(RGB(192, 192, 192), RGB(0, 0, 255)));
    int x = 0;
    int y = 0;
    ASSERT_TRUE(DecodeCoordinate(At(drawn, 3, 5), x, y));
    EXPECT_EQ(CPoint(x, y), CPoint(3, 5));
    // Colours give coordinates modulo 16, so column 19 reads as 3 and row 20 as 4.
    ASSERT_TRUE(DecodeCoordinate(At(drawn, 19, 20), x, y)); // the rectangle does not clip; the list does
    EXPECT_EQ(CPoint(x, y), CPoint(3, 4));

    // The text as a plain item draws it, 20 pixels further right.
    zafListItem plain("Rundavi", 16);
    const std::vector<COLORREF> text = Drawn(plain);
    // Columns 20 to 119 are held against columns 0 to 99 of the plain drawing.
    int differences = 0;
    for (int row = 0; row < kHeight; ++row)
        for (int column = 20; column < kWidth; ++column)
            differences += At(drawn, column, row) != At(text, column - 20, row);
    EXPECT_EQ(differences, 0);
    // Right of the picture and below the row's last line, 15, the white fill has to survive.
    EXPECT_EQ(At(drawn, 60, 20), RGB(255, 255, 255));
}

} // namespace
