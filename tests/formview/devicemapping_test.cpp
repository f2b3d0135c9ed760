#include "formview/formviewconstants.h"
#include "formview/zweDeviceMapping.h"

#include <gtest/gtest.h>

namespace {

// A sheet of A4 at the given resolution with a printable area inset by a margin.
class FakeMapping : public zweDeviceMapping {
public:
    explicit FakeMapping(int dpi, int margin = 0) : m_dpi(dpi), m_margin(margin) {}

    zccStatus GetResolution(int& x, int& y) override {
        x = y = m_dpi;
        return kStatusOk;
    }
    zccStatus GetPageSize(int& width, int& height) override {
        width = m_dpi * 827 / 100;
        height = m_dpi * 1169 / 100;
        return kStatusOk;
    }
    zccStatus GetPrintableSize(int& width, int& height) override {
        GetPageSize(width, height);
        width -= 2 * m_margin;
        height -= 2 * m_margin;
        return kStatusOk;
    }
    zccStatus GetPrintingOffset(int& x, int& y) override {
        x = y = m_margin;
        return kStatusOk;
    }

private:
    int m_dpi;
    int m_margin;
};

struct PointCase {
    int dpi;
    int16_t formUnits;
    int16_t zoom;
    int16_t originX;
    int x, y;
    int dx, dy;
};

TEST(DeviceMapping, MapsFormPointsWithZoomAndOrigin) {
    const PointCase cases[] = {
        {300, 300, 100, 0, 17, 33, 17, 33}, // same resolution: no floating point
        {300, 300, 100, 5, 17, 33, 12, 33}, // minus the origin
        {96, 96, 50, 0, 100, 200, 50, 100}, // zoom 50
        {96, 12, 100, 0, 10, 6, 80, 48},    // 12 columns to the inch on a screen
        {96, 12, 120, 0, 10, 6, 96, 57},    // 57.6 truncated
        {96, 192, 100, 0, -3, 0, -1, 0},    // negative values truncate toward zero
    };
    for (const PointCase& c : cases) {
        FakeMapping mapping(c.dpi);
        ASSERT_EQ(mapping.SetSourceResolution(c.formUnits, c.formUnits), kStatusOk);
        ASSERT_EQ(mapping.SetZoom(c.zoom), kStatusOk);
        ASSERT_EQ(mapping.SetOrigin(c.originX, 0), kStatusOk);
        int dx = 0;
        int dy = 0;
        mapping.MapPoint(c.x, c.y, dx, dy);
        EXPECT_EQ(dx, c.dx) << c.dpi << " " << c.zoom << " " << c.x;
        EXPECT_EQ(dy, c.dy) << c.dpi << " " << c.zoom << " " << c.y;
        int x = 0;
        int y = 0;
        mapping.UnmapPoint(dx, dy, x, y);
        EXPECT_NEAR(x, c.x, 1);
        EXPECT_NEAR(y, c.y, 1);
    }
}

TEST(DeviceMapping, RefusesZeroAndKeepsThePreviousState) {
    FakeMapping mapping(96);
    ASSERT_EQ(mapping.SetSourceResolution(96, 96), kStatusOk);
    ASSERT_EQ(mapping.SetZoom(200), kStatusOk);
    EXPECT_EQ(mapping.SetZoom(0), kStatusNullArgument);
    EXPECT_EQ(mapping.GetZoom(), 200);
    EXPECT_EQ(mapping.SetSourceResolution(0, 12), kStatusNullArgument);
    EXPECT_EQ(mapping.MapX(10), 20);
}

TEST(DeviceMapping, LineWidthsAndFontHeights) {
    FakeMapping screen(96);
    ASSERT_EQ(screen.SetZoom(100), kStatusOk);
    EXPECT_EQ(screen.GetLineWidth(0, false), 1); // 0.27 pixels, at least 1
    EXPECT_EQ(screen.GetLineWidth(3, true), 2);  // 2 points
    EXPECT_EQ(screen.GetLineWidth(13, false), 16);
    EXPECT_EQ(screen.GetLineWidth(200, false), 16); // past the table: the widest
    FakeMapping printer(300);
    ASSERT_EQ(printer.SetZoom(100), kStatusOk);
    EXPECT_EQ(printer.PointsToDeviceY(12), 50);
    ASSERT_EQ(printer.SetZoom(50), kStatusOk);
    EXPECT_EQ(printer.PointsToDeviceY(12), 25);
}

TEST(DeviceMapping, ScalesBitmapsToTheDevice) {
    FakeMapping printer(300);
    ASSERT_EQ(printer.SetZoom(100), kStatusOk);
    int width = 96;
    int height = 48;
    EXPECT_EQ(printer.ScaleBitmapSize(96, width, height), 1);
    EXPECT_EQ(width, 300);
    EXPECT_EQ(height, 150);
    FakeMapping screen(96);
    ASSERT_EQ(screen.SetZoom(100), kStatusOk);
    width = 96;
    EXPECT_EQ(screen.ScaleBitmapSize(96, width, height), 0);
    EXPECT_EQ(width, 96);
}

TEST(DeviceMapping, PlacesAPageOnTheSheet) {
    // A page of 90 by 66 units at 12 by 6 to the inch (7.5 by 11 inches) with margins of 4 and 2 units.
    FakeMapping printer(300, 50);
    ASSERT_EQ(printer.SetSourceResolution(12, 6), kStatusOk);
    ASSERT_EQ(printer.MapPageRect(4, 2, 86, 64, 90, 66, false), kStatusOk);
    int x = 0;
    int y = 0;
    printer.MapPoint(0, 0, x, y);
    // Centred on the sheet: (2481 - 2250) / 2 - 50 = 65; the top margin of 100 dots less the offset.
    EXPECT_EQ(x, 65);
    EXPECT_EQ(y, 50);
    printer.MapPoint(90, 66, x, y);
    EXPECT_EQ(x, 2250 + 65);
    EXPECT_EQ(y, 3300 + 50);
    EXPECT_EQ(printer.GetPrintableWidth(), 2481 - 100);

    // Keeping the left margin puts the page at its own margin of 4 columns, 100 dots.
    FakeMapping left(300, 50);
    ASSERT_EQ(left.SetSourceResolution(12, 6), kStatusOk);
    ASSERT_EQ(left.MapPageRect(4, 2, 86, 64, 90, 66, true), kStatusOk);
    EXPECT_EQ(left.MapX(0), 50);

    // A page wider than the printable area shrinks to it.
    FakeMapping narrow(300, 50);
    ASSERT_EQ(narrow.SetSourceResolution(12, 6), kStatusOk);
    ASSERT_EQ(narrow.MapPageRect(0, 0, 120, 66, 120, 66, false), kStatusOk);
    EXPECT_EQ(narrow.MapX(120), 2481 - 100);

    // Under fixed placement the page goes to the stored offsets with zoom 100 + delta, whatever its margins.
    FakeMapping fixed(300, 50);
    ASSERT_EQ(fixed.SetSourceResolution(12, 6), kStatusOk);
    fixed.SetFixedPlacement({-10, -20, -50});
    ASSERT_EQ(fixed.MapPageRect(40, 20, 86, 64, 90, 66, false), kStatusOk);
    EXPECT_EQ(fixed.GetZoom(), 50);
    EXPECT_EQ(fixed.MapX(0), 10);
    EXPECT_EQ(fixed.MapY(0), 20);
    EXPECT_EQ(fixed.MapX(90), 10 + 1125);
    fixed.SetOffPage();
    int16_t offPage = 0;
    fixed.ClearFixedPlacement(offPage);
    EXPECT_EQ(offPage, 1);
    EXPECT_FALSE(fixed.IsFixedPlacementOn());
}

} // namespace
