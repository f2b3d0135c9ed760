#include "platform/kernel/codepage.h"
#include "platform/kernel/rect.h"
#include "tests/platform/gdi/canvas.h"

namespace {

using testing::ElementsAre;

TEXTMETRIC MetricsOf(HDC dc) {
    TEXTMETRIC metrics;
    GetTextMetrics(dc, &metrics);
    return metrics;
}

int WidthOf(HDC dc, LPCSTR text) {
    return LOWORD(GetTextExtent(dc, text, -1));
}

TEST(Text, MetricsFitTheDrawnGlyphsOfEveryFace) {
    for (LPCSTR face : {"Arial", "Times New Roman", "Courier New", "MS Sans Serif", "System", "Symbol", "Wingdings"}) {
        for (const auto& [height, weight] : {std::pair(-11, 399), {-13, 699}, {-16, 399}, {-42, 699}}) {
            SCOPED_TRACE(testing::Message() << face << " " << height);
            const LPCSTR text = "HÄgjß 1.234,5H"_ansi;
            Canvas canvas(640, 70);
            SelectObject(canvas, MakeFont(face, height, weight));
            const TEXTMETRIC metrics = MetricsOf(canvas);
            const int width = WidthOf(canvas, text);
            TextOut(canvas, 5, 5, text, -1);
            const RECT ink = canvas.Ink();
            const int slack = metrics.tmHeight / 4;
            EXPECT_THAT(ink.left, testing::AllOf(testing::Ge(5), testing::Le(5 + slack)));
            EXPECT_THAT(ink.right, testing::AllOf(testing::Le(5 + width), testing::Ge(5 + width - slack)));
            EXPECT_GE(ink.top, 5);
            EXPECT_LE(ink.bottom, 5 + metrics.tmHeight);
            EXPECT_GT(RectHeight(ink), metrics.tmHeight / 2);
        }
    }
}

TEST(Text, FacesHaveTheWidthsThatFormsWereLaidOutFor) {
    // Ten digits at 100 pixels to the em.
    const std::pair<LPCSTR, int> cases[] = {
        {"Arial", 560}, {"Times New Roman", 500}, {"Courier New", 600}, {"unknown", 560}};
    Canvas canvas(1, 1);
    for (const auto& [face, width] : cases) {
        SelectObject(canvas, MakeFont(face, -100));
        EXPECT_EQ(WidthOf(canvas, "0123456789"), width) << face;
    }
}

// The columns of a canvas that hold ink, counted as runs between blank columns.
int InkRuns(const Canvas& canvas) {
    const Picture shown = canvas.Shown();
    int runs = 0;
    bool inked = false;
    for (size_t x = 0; x < shown[0].size(); ++x) {
        const bool column = std::ranges::any_of(shown, [&](const std::string& row) { return row[x] != '.'; });
        runs += column && !inked;
        inked = column;
    }
    return runs;
}

// The small labels of a form on the screen, in the form's sans serif faces, unsmoothed: two letters stay apart, so
// that "rn" does not read as "m".
TEST(Text, SmallLettersOnTheScreenStayApart) {
    for (LPCSTR face : {"Arial", "Arial Narrow"}) {
        for (const int height : {-6, -7, -8}) {
            for (LPCSTR pair : {"rn", "rm", "ri", "fi", "):"}) {
                SCOPED_TRACE(testing::Message() << face << " " << height << " " << pair);
                Canvas canvas(30, 16);
                SelectObject(canvas, MakeFont(face, height));
                TextOut(canvas, 3, 2, pair, -1);
                EXPECT_EQ(InkRuns(canvas), 2) << testing::PrintToString(canvas.Shown());
            }
        }
    }
}

TEST(Text, HeightAndWidthOfTheDescriptionAreMet) {
    Canvas canvas(1, 1);
    SelectObject(canvas, MakeFont("Arial", 30));
    EXPECT_THAT(MetricsOf(canvas).tmHeight, testing::AnyOf(29, 30));
    SelectObject(canvas, MakeFont("MS Sans Serif", -11));
    EXPECT_EQ(MetricsOf(canvas).tmHeight, 13);

    SelectObject(canvas, MakeFont("Times New Roman", -50));
    const int natural = WidthOf(canvas, "Einkommensteuer");
    SelectObject(canvas, MakeFont("Times New Roman", -50, FW_NORMAL, false, MetricsOf(canvas).tmAveCharWidth * 8 / 10));
    EXPECT_NEAR(WidthOf(canvas, "Einkommensteuer"), natural * 0.8, natural * 0.02);

    SetMapMode(canvas, MM_TWIPS);
    SelectObject(canvas, MakeFont("Courier New", -1500));
    EXPECT_EQ(WidthOf(canvas, "12"), 1800);
}

TEST(Text, AlignmentPlacesTheCell) {
    Canvas probe(1, 1);
    const int width = WidthOf(probe, "HH");
    const TEXTMETRIC metrics = MetricsOf(probe);
    const std::pair<UINT, POINT> cases[] = {{TA_LEFT | TA_TOP, {30, 20}},
                                            {TA_RIGHT | TA_BOTTOM, {30 - width, 20 - metrics.tmHeight}},
                                            {TA_CENTER | TA_BASELINE, {30 - width / 2, 20 - metrics.tmAscent}}};
    for (const auto& [align, corner] : cases) {
        Canvas canvas(60, 40);
        SetBkColor(canvas, kRed);
        SetTextAlign(canvas, align);
        TextOut(canvas, 30, 20, "HH", 2);
        EXPECT_EQ(canvas.Ink(), (RECT{corner.x, corner.y, corner.x + width, corner.y + metrics.tmHeight})) << align;
    }
    Canvas canvas(60, 40);
    SetTextAlign(canvas, TA_BASELINE);
    TextOut(canvas, 0, 20, "H", 1);
    EXPECT_EQ(canvas.Ink().bottom, 20);
}

// The leader dots of forms are periods of 5 points, 6 to 7 pixels on the screen: each keeps at least one pixel.
TEST(Text, APeriodOfASmallFontKeepsItsDot) {
    for (const int height : {-5, -6, -7, -9}) {
        Canvas canvas(60, 20);
        SelectObject(canvas, MakeFont("Arial", height));
        TextOut(canvas, 2, 2, ". . . .", -1);
        const RECT ink = canvas.Ink();
        EXPECT_FALSE(IsRectEmpty(&ink)) << height;
        EXPECT_GE(RectWidth(ink), 3 * WidthOf(canvas, ". ")) << height;
    }
    Canvas blank(40, 20);
    TextOut(blank, 2, 2, "    ", -1);
    const RECT none = blank.Ink();
    EXPECT_TRUE(IsRectEmpty(&none)) << "a blank has no ink to keep";
}

TEST(Text, TheRectangleOfExtTextOutFillsAndClips) {
    Canvas canvas(60, 20);
    const RECT box{2, 3, 20, 10};
    SetBkMode(canvas, TRANSPARENT);
    SetBkColor(canvas, kGreen);
    ExtTextOut(canvas, 0, 0, ETO_OPAQUE | ETO_CLIPPED, &box, "HHHHH", 5, nullptr);
    EXPECT_EQ(canvas.Ink(), box);
    EXPECT_THAT(canvas.Shown()[5], testing::ContainsRegex("#g"));
}

TEST(Text, JustificationStretchesAndSqueezesTheBlanks) {
    Canvas natural(120, 20);
    TextOut(natural, 0, 0, "H H H H", -1);
    for (int extra : {20, -7}) {
        Canvas canvas(120, 20);
        SetTextJustification(canvas, extra, 3);
        TextOut(canvas, 0, 0, "H H H H", -1);
        EXPECT_EQ(canvas.Ink().right, natural.Ink().right + extra);
        EXPECT_EQ(WidthOf(canvas, "H H H H"), WidthOf(natural, "H H H H") + extra);
    }
}

TEST(DrawText, MeasuresLinesInCharacterCells) {
    Canvas canvas(1, 1);
    SelectObject(canvas, MakeFont("Courier New", -20));
    const SIZE cell{WidthOf(canvas, "x"), MetricsOf(canvas).tmHeight};
    const struct {
        LPCSTR text;
        UINT format;
        SIZE cells;
    } cases[] = {
        {"one two three four", DT_WORDBREAK, {10, 2}},
        {"one two three four", 0, {18, 1}},
        {"a Donaudampfschiff b", DT_WORDBREAK, {16, 3}},
        {"a\r\n\r\nbb\nc\n", DT_WORDBREAK, {2, 4}},
        {"a\nb", DT_SINGLELINE, {3, 1}},
        {"&Save && go", 0, {9, 1}},
        {"&Save", DT_NOPREFIX, {5, 1}},
        {"ab\tc", DT_EXPANDTABS, {9, 1}},
    };
    for (const auto& test : cases) {
        RECT rect{0, 0, 10 * cell.cx, 0};
        EXPECT_EQ(DrawText(canvas, test.text, -1, &rect, test.format | DT_CALCRECT), test.cells.cy * cell.cy)
            << test.text;
        EXPECT_EQ(rect, (RECT{0, 0, test.cells.cx * cell.cx, test.cells.cy * cell.cy})) << test.text;
    }
}

TEST(DrawText, AlignsClipsAndUnderlines) {
    const auto inkOf = [](LPCSTR text, UINT format) {
        Canvas canvas(100, 60);
        SetBkColor(canvas, kRed);
        RECT rect{10, 10, 70, 50};
        DrawText(canvas, text, -1, &rect, format);
        return canvas.Ink();
    };
    Canvas canvas(40, 20);
    const int width = WidthOf(canvas, "HH");
    EXPECT_EQ(inkOf("HH", DT_RIGHT | DT_BOTTOM | DT_SINGLELINE), (RECT{70 - width, 34, 70, 50}));
    EXPECT_EQ(inkOf("HH", DT_CENTER | DT_VCENTER | DT_SINGLELINE), (RECT{40 - width / 2, 22, 40 + width / 2, 38}));
    EXPECT_EQ(inkOf("HHHHHHHHHHHH", 0).right, 70);
    EXPECT_EQ(inkOf("HHHHHHHHHHHH", DT_NOCLIP).right, 100);
    EXPECT_EQ(inkOf("\tH", DT_EXPANDTABS | DT_TABSTOP | 2 << 8).left, 10 + 2 * MetricsOf(canvas).tmAveCharWidth);

    RECT rect{0, 0, 40, 20};
    DrawText(canvas, "H&H", -1, &rect, 0);
    const std::string underline = canvas.Shown()[MetricsOf(canvas).tmAscent + 1];
    EXPECT_EQ(underline.substr(0, width + 1), std::string(width / 2, '.') + std::string(width / 2, '#') + '.');
}

TEST(Text, TabsGoToTheirStops) {
    Canvas canvas(200, 20);
    const int letter = WidthOf(canvas, "H");
    const int stops[] = {30, 100};
    EXPECT_EQ(LOWORD(GetTabbedTextExtent(canvas, "H\tH\tH", -1, 2, stops)), 100 + letter);
    EXPECT_EQ(LOWORD(GetTabbedTextExtent(canvas, "H\tH\tH", -1, 1, stops)), 60 + letter);
    SetBkColor(canvas, kRed);
    TabbedTextOut(canvas, 10, 0, "H\tH", -1, 2, stops, 5);
    EXPECT_EQ(canvas.Shown()[0].substr(9, 27 + letter), '.' + std::string(25 + letter, 'r') + '.');
}

TEST(Fonts, EnumerationGivesTheFullNamesOfAGermanSystem) {
    const auto namesOf = [](LPCSTR face) {
        std::vector<std::string> names;
        const auto collect = [](const ENUMLOGFONT* font, const TEXTMETRIC*, int type, LPARAM data) {
            if (type & TRUETYPE_FONTTYPE)
                reinterpret_cast<std::vector<std::string>*>(data)->push_back(font->elfFullName);
            return 1;
        };
        EnumFontFamilies(Canvas(1, 1), face, collect, reinterpret_cast<LPARAM>(&names));
        return names;
    };
    EXPECT_THAT(namesOf("Arial"), ElementsAre("Arial", "Arial Fett", "Arial Kursiv", "Arial Fett Kursiv"));
    EXPECT_THAT(namesOf(nullptr), ElementsAre("Arial", "Times New Roman", "Courier New", "Symbol", "Wingdings"));
    EXPECT_THAT(namesOf("Frutiger"), ElementsAre());
}

} // namespace
