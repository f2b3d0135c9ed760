#include "platform/gdi/surface.h"
#include "tests/platform/gdi/canvas.h"

namespace {

TEST(Lines, LeaveOutTheirLastPointAndJoinWithoutOverlap) {
    Canvas canvas(6, 5);
    SetROP2(canvas, R2_NOT);
    MoveToEx(canvas, 0, 0);
    LineTo(canvas, 5, 0);
    LineTo(canvas, 1, 4);
    LineTo(canvas, 1, 1);
    EXPECT_EQ(canvas.Shown(), (Picture{"######", "....#.", ".#.#..", ".##...", ".#...."}));
}

TEST(Lines, GapsOfADottedPenFollowTheBackgroundMode) {
    Canvas canvas(10, 2);
    SelectObject(canvas, CreatePen(PS_DOT, 1, kRed));
    SetBkColor(canvas, kBlue);
    for (int y : {0, 1}) {
        const POINT line[] = {{0, y}, {10, y}};
        SetBkMode(canvas, y == 0 ? OPAQUE : TRANSPARENT);
        Polyline(canvas, line, 2);
    }
    EXPECT_EQ(canvas.Shown(), (Picture{"rrrbbbrrrb", "rrr...rrr."}));
}

TEST(Shapes, ThePenDecidesWhereARectangleEnds) {
    const struct {
        int style;
        int width;
        Picture expected;
    } cases[] = {
        {PS_SOLID, 0, {".......", ".#####.", ".#ggg#.", ".#ggg#.", ".#ggg#.", ".#####.", "......."}},
        {PS_INSIDEFRAME, 2, {".......", ".#####.", ".#####.", ".##g##.", ".#####.", ".#####.", "......."}},
        {PS_SOLID, 3, {"#######", "#######", "#######", "###g###", "#######", "#######", "#######"}},
        {PS_NULL, 1, {".......", ".gggg..", ".gggg..", ".gggg..", ".gggg..", ".......", "......."}},
    };
    for (const auto& test : cases) {
        Canvas canvas(7, 7);
        SelectObject(canvas, CreatePen(test.style, test.width, kBlack));
        SelectObject(canvas, CreateSolidBrush(kGreen));
        Rectangle(canvas, 6, 6, 1, 1);
        EXPECT_EQ(canvas.Shown(), test.expected) << "style " << test.style << ", width " << test.width;
    }
}

TEST(Shapes, EllipsesAndPolygonsAreFilledInsideTheirOutline) {
    Canvas canvas(12, 5);
    SelectObject(canvas, CreateSolidBrush(kRed));
    Ellipse(canvas, 0, 0, 6, 5);
    const POINT triangle[] = {{7, 0}, {11, 4}, {7, 4}};
    Polygon(canvas, triangle, 3);
    EXPECT_EQ(canvas.Shown(),
              (Picture{".####..#....", "##rr##.##...", "#rrrr#.#r#..", "##rr##.#rr#.", ".####..#####"}));
}

TEST(Shapes, MixModesCombinePenAndDestination) {
    constexpr COLORREF kPen = 0x0000CC;
    constexpr COLORREF kBefore = 0x0000AA;
    const std::pair<int, COLORREF> cases[] = {{R2_MERGEPEN, kPen | kBefore},    {R2_MASKPEN, kPen & kBefore},
                                              {R2_XORPEN, kPen ^ kBefore},      {R2_NOP, kBefore},
                                              {R2_MASKNOTPEN, ~kPen & kBefore}, {R2_NOT, kWhite ^ kBefore}};
    for (const auto& [mode, expected] : cases) {
        Canvas canvas(1, 1);
        SetPixel(canvas, 0, 0, kBefore);
        SelectObject(canvas, CreatePen(PS_SOLID, 1, kPen));
        SetROP2(canvas, mode);
        LineTo(canvas, 1, 0);
        EXPECT_EQ(GetPixel(canvas, 0, 0), expected) << mode;
    }
}

TEST(Fills, FramesFocusAndInversion) {
    Canvas canvas(9, 4);
    const RECT left{0, 0, 4, 4};
    const RECT right{5, 0, 9, 4};
    FrameRect(canvas, &left, CreateSolidBrush(kRed));
    DrawFocusRect(canvas, &right);
    EXPECT_EQ(canvas.Shown(), (Picture{"rrrr.#.#.", "r..r....#", "r..r.#...", "rrrr..#.#"}));
    DrawFocusRect(canvas, &right);
    const RECT inside{1, 1, 3, 3};
    InvertRect(canvas, &inside);
    EXPECT_EQ(canvas.Shown(), (Picture{"rrrr.....", "r##r.....", "r##r.....", "rrrr....."}));
}

TEST(Fills, APatternBrushTakesTheContextsColoursAndOrigin) {
    const uint16_t rows[8] = {0x0F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    Canvas canvas(10, 2);
    SelectObject(canvas, CreatePatternBrush(CreateBitmap(8, 8, 1, 1, rows)));
    SetTextColor(canvas, kRed);
    SetBkColor(canvas, kBlue);
    SetBrushOrgEx(canvas, 1, 1);
    PatBlt(canvas, 0, 0, 10, 2, PATCOPY);
    EXPECT_EQ(canvas.Shown(), (Picture{"bbbbbbbbbb", "brrrrbbbbr"}));
}

TEST(Fills, ASystemColourBrushFollowsTheColour) {
    Canvas canvas(2, 1);
    const HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    SetSysColor(COLOR_BTNFACE, kGreen);
    const RECT first{0, 0, 1, 1};
    const RECT second{1, 0, 2, 1};
    FillRect(canvas, &first, face);
    FillRect(canvas, &second, HandleFromNumber<HBRUSH>(COLOR_BTNFACE + 1));
    EXPECT_EQ(canvas.Shown(), Picture{"gg"});
}

TEST(Clipping, RegionsAreInDeviceUnitsRectanglesInLogicalOnes) {
    Canvas canvas(6, 3);
    SetViewportOrgEx(canvas, 2, 0);
    EXPECT_EQ(SelectClipRgn(canvas, CreateRectRgn(1, 0, 5, 3)), SIMPLEREGION);
    SaveDC(canvas);
    EXPECT_EQ(ExcludeClipRect(canvas, 0, 1, 2, 2), COMPLEXREGION);
    RECT box;
    GetClipBox(canvas, &box);
    EXPECT_EQ(box, (RECT{-1, 0, 3, 3}));
    PatBlt(canvas, -100, -100, 200, 200, BLACKNESS);
    EXPECT_EQ(canvas.Shown(), (Picture{".####.", ".#..#.", ".####."}));
    EXPECT_EQ(IntersectClipRect(canvas, 0, 1, 2, 2), NULLREGION);
    RestoreDC(canvas, -1);
    EXPECT_TRUE(PtVisible(canvas, 0, 1));
}

TEST(Mapping, ScalesAndTurnsTheAxes) {
    Canvas canvas(6, 4);
    SetMapMode(canvas, MM_ANISOTROPIC);
    SetWindowExtEx(canvas, 10, 10);
    SetViewportExtEx(canvas, 2, -1);
    SetWindowOrgEx(canvas, 100, 0);
    SetViewportOrgEx(canvas, 0, 4);
    PatBlt(canvas, 105, 10, 20, 20, BLACKNESS);
    EXPECT_EQ(canvas.Shown(), (Picture{"......", ".####.", ".####.", "......"}));
    POINT point{3, 1};
    DPtoLP(canvas, &point, 1);
    EXPECT_EQ(point, (POINT{115, 30}));

    SetMapMode(canvas, MM_TWIPS);
    point = {100 + 1440, -720};
    LPtoDP(canvas, &point, 1);
    EXPECT_EQ(point, (POINT{96, 4 + 48}));

    SetMapMode(canvas, MM_ISOTROPIC);
    SetWindowExtEx(canvas, 100, 100);
    SetViewportExtEx(canvas, 200, -50);
    SIZE extent;
    GetViewportExtEx(canvas, &extent);
    EXPECT_EQ(extent, (SIZE{50, -50}));
}

TEST(Surfaces, AContextDrawsAtItsOriginWithinItsRegionAndSaysWhere) {
    struct Window : DrawingSurface {
        PixelView Pixels() override { return {pixels.data(), 4, 2, 5}; }
        POINT Origin() override { return {1, 1}; }
        const Region& VisibleRegion() override { return visible; }
        void Dirtied(const RECT& area) override { dirty |= area; }

        std::vector<Pixel> pixels = std::vector<Pixel>(10);
        Region visible{RECT{2, 0, 100, 100}};
        Region dirty;
    };
    const auto window = std::make_shared<Window>();
    FillSolidRect(CreateSurfaceDC(window), {0, 0, 50, 50}, RGB(0, 0, 7));
    EXPECT_EQ(window->pixels, (std::vector<Pixel>{0, 0, 0, 0, 0, 0, 0, 7, 7, 0}));
    EXPECT_EQ(window->dirty, Region(RECT{2, 1, 4, 2}));
}

TEST(Objects, StaleAndForeignHandlesAreRefused) {
    Canvas canvas(1, 1);
    const int before = CountGdiObjects();
    const HBRUSH brush = CreateSolidBrush(kRed);
    EXPECT_EQ(SelectObject(canvas, brush), GetStockBrush(WHITE_BRUSH));
    EXPECT_FALSE(PatBlt(reinterpret_cast<HDC>(brush), 0, 0, 1, 1, PATCOPY));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_EQ(SelectObject(canvas, brush), nullptr);
    PatBlt(canvas, 0, 0, 1, 1, PATCOPY);
    EXPECT_EQ(canvas.Shown(), Picture{"r"});
    DeleteObject(GetStockObject(BLACK_PEN));
    EXPECT_TRUE(IsGDIObject(GetStockObject(BLACK_PEN)));
    EXPECT_EQ(CountGdiObjects(), before);
}

} // namespace
