/*
 * Follows help text from markup to placed segments. The scanner cuts the text into tokens, and a
 * layout takes ownership of a text buffer and turns it into segments with positions, hot spots and
 * a total height. Most layout tests use a layout with fixed character sizes, so that expected
 * positions can be worked out by hand; the last one uses real fonts and checks bounds instead.
 * Text with field references needs a form set on its buffer before it is appended and when it is
 * laid out.
 */
#include "helptools/helpids.h"
#include "helptools/zhpFontTextLayout.h"
#include "helptools/zhpMarkupScanner.h"
#include "platform/gdi/gdi.h"
#include "returndata/zfsFormSet.h"
#include "tests/returndata/support/testreturn.h"

#include <gmock/gmock.h>

namespace {

// Every character 10 units wide, lines 16 high: results can be counted by hand.
class CountingLayout final : public zhpTextLayout {
public:
    static constexpr int32_t kCharWidth = 10;
    static constexpr int32_t kHeight = 16;

protected:
    zhpTextExtent MeasureSegment(std::string_view text, bool bold, bool, bool) override {
        // Bold adds 1 to a whole segment, not to each character, so a bold "cd" is 21 wide and
        // shifts what follows by one visible unit.
        return {static_cast<int32_t>(text.size()) * kCharWidth + (bold ? 1 : 0), kHeight, 12};
    }
    int32_t GetAverageCharWidth() override { return kCharWidth; }
    void DrawSegment(HDC, const zhpTextSegment&, int32_t) override {}
};

std::unique_ptr<zhpTextBuffer> BufferOf(std::string_view text, zfsFormSet* formSet = nullptr) {
    auto buffer = std::make_unique<zhpTextBuffer>();
    zccStatus status = kStatusOk;
    // Has to come before AppendRaw, which looks up field references in the form set while it
    // appends.
    buffer->SetFormSet(formSet);
    buffer->AppendRaw(status, text);
    return buffer;
}

struct LaidOut {
    zccStatus status = kStatusOk;
    std::vector<std::string> lines; // the segments of each line, joined by "|"
    int32_t height = 0;
};

LaidOut Lay(zhpTextLayout& layout, std::string_view text, int32_t width, zfsFormSet* formSet = nullptr) {
    LaidOut result;
    // The width is set while the layout has no text yet; handing over the buffer then does the
    // real layout.
    layout.SetValueAndRelayout(result.status, width);
    layout.SetTextBuffer(result.status, BufferOf(text, formSet));
    // The first line is at y 0, so -1 makes the first segment open a new line.
    int32_t lastY = -1;
    for (size_t i = 0; i < layout.GetSegmentCount(); ++i) {
        const zhpTextSegment& segment = layout.SegmentAt(i);
        // Segments are grouped by equal y, so a blank line, which has no segment, leaves no entry.
        // Two segments on one line read "ab@0|cd@20".
        if (segment.y != lastY)
            result.lines.emplace_back();
        else
            result.lines.back() += "|";
        result.lines.back() += std::string(segment.Text()) + "@" + std::to_string(segment.x);
        lastY = segment.y;
    }
    result.height = layout.GetTextLength();
    return result;
}

TEST(MarkupScanner, CutsTheTextIntoTokens) {
    zhpMarkupScanner scanner("ab|c\\d[Ziel^42]x\r\n<<P>L<V>>\rz[ohne^]");
    using Kind = zhpToken::Kind;
    std::vector<std::pair<Kind, std::string>> tokens;
    // Tokens carry offsets and not text, so the same string is needed again to cut them out.
    const std::string_view text = "ab|c\\d[Ziel^42]x\r\n<<P>L<V>>\rz[ohne^]";
    std::vector<int32_t> targets;
    for (zhpToken token = scanner.Next(); token.kind != Kind::End; token = scanner.Next()) {
        tokens.emplace_back(token.kind, std::string(text.substr(token.start, token.length)));
        if (token.kind == Kind::Link)
            targets.push_back(token.target);
    }
    using P = std::pair<Kind, std::string>;
    // Style marks and link brackets are in no token. CR and LF give a line break each, but the CR
    // after a reference line belongs to that line and gives none.
    EXPECT_THAT(tokens,
                testing::ElementsAre(P{Kind::Text, "ab"}, P{Kind::Text, "c"}, P{Kind::Text, "d"}, P{Kind::Link, "Ziel"},
                                     P{Kind::Text, "x"}, P{Kind::LineBreak, ""}, P{Kind::LineBreak, ""},
                                     P{Kind::ReferenceLine, "<<P>L<V>>"}, P{Kind::Text, "z"}, P{Kind::Link, "ohne"}));
    // A link with nothing after its ^ has target 0.
    EXPECT_THAT(targets, testing::ElementsAre(42, 0));
}

TEST(MarkupScanner, AnUnfinishedLinkOrReferenceEndsWithTheText) {
    for (const std::string_view text : {"[ohne Ende", "[Ziel^12", "<<P>L<V>>", "|\\"}) {
        zhpMarkupScanner scanner(text);
        int tokens = 0;
        // The limit of 10 ends the loop even if the scanner stops advancing, so such an error
        // fails the test instead of hanging it.
        for (zhpToken token = scanner.Next(); token.kind != zhpToken::Kind::End && tokens < 10; token = scanner.Next())
            ++tokens;
        EXPECT_LT(tokens, 10) << text;
        EXPECT_EQ(scanner.Position(), text.size()) << text;
    }
}

TEST(TextLayout, LineBreaksAndHeights) {
    struct Case {
        const char* text;
        int32_t height;
        std::vector<int32_t> tops;
    };
    // The height is 16 for each line plus 1: one line gives 17, three give 49. A break at the end
    // adds no line.
    const Case cases[] = {
        {"abc", 17, {0}},
        {"abc\r", 17, {0}},
        {"abc\r\rdef", 16 * 3 + 1, {0, 32}}, // a blank line takes the height of the one before
        {"\rabc", 17, {0}},                  // a break at the start adds nothing
        {"abc\r\ndef", 16 * 3 + 1, {0, 32}}, // CR LF is two breaks
    };
    for (const Case& test : cases) {
        CountingLayout layout;
        const LaidOut result = Lay(layout, test.text, 500);
        EXPECT_EQ(result.height, test.height) << test.text;
        std::vector<int32_t> tops;
        for (size_t i = 0; i < layout.GetSegmentCount(); ++i)
            tops.push_back(layout.SegmentAt(i).y);
        EXPECT_EQ(tops, test.tops) << test.text;
    }
}

TEST(TextLayout, WrapsAtBlanks) {
    struct Case {
        const char* text;
        int32_t width;
        std::vector<std::string> lines;
    };
    // The blank at a break is dropped. In "ab|cd|ef gh" the parts end at 20, 41 and 61, and " gh"
    // would reach 91, beyond 65. In "aaaa |bb|cc" the bold part ends at 71 and still fits 80, but
    // "cc" would reach 91; "bbcc" is 41 wide and fits an empty line, so both move.
    const Case cases[] = {
        {"aaa bbb ccc", 75, {"aaa bbb@0", "ccc@0"}},
        {"aaa bbb ccc", 200, {"aaa bbb ccc@0"}},
        {"ein Bandwurmwort", 60, {"ein@0", "Bandwurmwort@0"}}, // wider than the line: alone on its own
        {"ab|cd|ef gh", 65, {"ab@0|cd@20|ef@41", "gh@0"}},
        // "bb" ends inside a word that goes on in normal type: the whole word moves to the next line.
        {"aaaa |bb|cc", 80, {"aaaa @0", "bb@0|cc@21"}},
        // A run that would not fit an empty line with the rest of its word either stays.
        {"aaa dd|ee| f", 60, {"aaa dd@0", "ee@0| f@21"}},
    };
    for (const Case& test : cases) {
        CountingLayout layout;
        const LaidOut result = Lay(layout, test.text, test.width);
        EXPECT_EQ(result.status, kStatusOk);
        EXPECT_EQ(result.lines, test.lines) << test.text;
    }
}

TEST(TextLayout, LinksAreHotSpotsAndShowTheirTextAsItIs) {
    CountingLayout layout;
    const LaidOut result = Lay(layout, "Siehe [Seite|zwei^7] oder [dort^] .", 1000);
    // Inside a link the bars are ordinary characters: "Seite|zwei" is 10 of them, from 60 to 160,
    // and the " oder " after it ends at 220.
    EXPECT_EQ(result.lines, std::vector<std::string>{"Siehe @0|Seite|zwei@60| oder @160|dort@220| .@260"});
    ASSERT_EQ(layout.GetHotSpotCount(), 2u);
    const zhpHotSpot* link = layout.HotSpotAt(65, 3);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->TypeCode(), kTypePageHotSpot);
    // The cast relies on the type code checked just before.
    EXPECT_EQ(static_cast<const zhpPageHotSpot*>(link)->GetTarget(), 7);
    EXPECT_EQ(static_cast<const zhpPageHotSpot*>(layout.HotSpotAt(225, 3))->GetTarget(), 0);
    EXPECT_EQ(layout.HotSpotAt(5, 3), nullptr);
    EXPECT_EQ(layout.HotSpotAt(65, 16), nullptr) << "below the text";
    // Counted in the marked-up text: "Siehe [" takes places 0 to 6, so 7 is the first letter of
    // the link.
    EXPECT_EQ(layout.FindSegmentOfChar(7)->Text(), "Seite|zwei");
}

TEST(TextLayout, ReferenceLinesShareAValueColumnOfAtMostHalfTheWidth) {
    TestEnvironment product(R"(
        set BUND { lead_form MAIN }
        form MAIN main { field X text; field Y text; field Z text }
    )");
    zfsFormSet& formSet = product.NewReturn("BUND");
    zfsForm& main = AddForm(formSet, "MAIN");
    Enter(main, "X", "12");
    Enter(main, "Y", "123456789012345");
    Enter(main, "Z", "1");
    auto buffer = std::make_unique<zhpTextBuffer>();
    // Set before the raw text is appended, because the references are expanded during the append.
    buffer->SetFormSet(&formSet);
    zccStatus status = kStatusOk;
    buffer->AppendRaw(status, "Werte:\r<MAIN.X\r<MAIN.Y\r<MAIN.Z\r");
    ASSERT_EQ(status, kStatusOk);

    CountingLayout layout;
    layout.SetValueAndRelayout(status, 200);
    layout.SetTextBuffer(status, std::move(buffer));
    ASSERT_EQ(status, kStatusOk);
    // The widest value is 150 wide; the column takes half of 200 and starts at 100.
    std::vector<std::pair<std::string, int32_t>> values;
    for (size_t i = 0; i < layout.GetSegmentCount(); ++i) {
        const zhpTextSegment& segment = layout.SegmentAt(i);
        // The value column starts at 100 and the labels to its left, so this picks out the values.
        if (segment.x >= 100)
            values.emplace_back(segment.Text(), segment.y);
    }
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0], std::make_pair(std::string("12"), 16));
    EXPECT_EQ(values[1].first, "123456789012345");
    EXPECT_EQ(values[1].second, 48) << "too wide beside its label: on a line of its own, in the column";
    EXPECT_EQ(values[2], std::make_pair(std::string("1"), 64));
    // Y's label line covers y 32 to 47, so 33 is in it; its value stands on the line below, at 48.
    const zhpHotSpot* field = layout.HotSpotAt(5, 33);
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->TypeCode(), kTypeFieldHotSpot);
    EXPECT_EQ(static_cast<const zhpFieldHotSpot*>(field)->GetPath(), "MAIN.Y");
    // Five lines: the heading, X, Y's label, Y's value and Z.
    EXPECT_EQ(layout.GetTextLength(), 16 * 5 + 1);
    EXPECT_EQ(layout.HotSpotAt(105, 49), field) << "the value belongs to the field's hot spot";

    // Without a form set the lines cannot be laid out.
    auto copy = std::make_unique<zhpTextBuffer>();
    // Copies the expanded text but not the form set, so the copy still holds reference lines with
    // nothing to look them up in.
    copy->AppendBuffer(status, *layout.GetTextBuffer());
    CountingLayout without;
    without.SetValueAndRelayout(status, 200);
    zccStatus failed = kStatusOk;
    without.SetTextBuffer(failed, std::move(copy));
    EXPECT_EQ(failed, kStatusReferenceWithoutFormSet);
    // A failed layout leaves no segments behind, not even for the plain "Werte:" line.
    EXPECT_EQ(without.GetSegmentCount(), 0u);
}

TEST(ScreenTextLayout, MeasuresAndDrawsWithRealFonts) {
    zhpScreenTextLayout layout;
    const LaidOut result = Lay(layout, "|Fett| und \\kursiv\\ und [ein Verweis^3] auf eine Seite.\rZweite Zeile", 150);
    ASSERT_EQ(result.status, kStatusOk);
    // Real fonts differ in width, so the test checks limits: at least three lines, more than two
    // lines' height, and no segment beyond 150.
    EXPECT_GE(result.lines.size(), 3u);
    EXPECT_GT(layout.GetTextLength(), 2 * 16);
    for (size_t i = 0; i < layout.GetSegmentCount(); ++i)
        EXPECT_LE(layout.SegmentAt(i).x + layout.SegmentAt(i).width, 150) << layout.SegmentAt(i).Text();

    const HDC dc = CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = CreateBitmap(150, layout.GetTextLength(), 1, 32, nullptr);
    // A new memory DC holds a bitmap of a single pixel, so drawing needs this one selected first.
    const HGDIOBJ old = SelectObject(dc, bitmap);
    layout.DrawRange(dc, 0, layout.GetTextLength(), 0, 150, RGB(0, 0, 255));
    // The old bitmap goes back first, since a bitmap must not be deleted while it is selected into
    // a DC.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

} // namespace
