/*
 * Checks the buffer that gathers help text: how it grows and where it stops, which markup bytes it
 * stores, and how references to form fields become lines with a label and a value. The first tests
 * fill buffers directly. The reference tests share a fixture that builds a return from
 * kDefinitions and gives its form set to the buffer, without which there would be no forms to look
 * in. A reference arrives either through ExpandReference or inside raw text, and both ways store a
 * line of the shape <<path>label<value>>.
 */
#include "helptools/helpids.h"
#include "helptools/zhpTextBuffer.h"
#include "platform/kernel/codepage.h"
#include "returndata/zfsFormSet.h"
#include "tests/returndata/support/testreturn.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

TEST(TextBuffer, GrowsByItsStepOrByWhatIsAppended) {
    zhpTextBuffer buffer(2000, 1000);
    zccStatus status = kStatusOk;
    buffer.AppendText(status, std::string(2500, 'a'));
    // The first text is larger than the initial 2000, so the capacity becomes just what it needs.
    // One more byte then adds the whole step: 2500 + 1000 = 3500.
    EXPECT_EQ(buffer.Capacity(), 2500u);
    buffer.AppendText(status, "b");
    EXPECT_EQ(buffer.Capacity(), 3500u);
    EXPECT_EQ(status, kStatusOk);
    EXPECT_EQ(buffer.Length(), 2501u);
}

TEST(TextBuffer, RefusesToGrowBeyondSixtyFourKilobytes) {
    zhpTextBuffer buffer(2000, 1000);
    zccStatus status = kStatusOk;
    buffer.AppendText(status, std::string(65'000, 'a'));
    ASSERT_EQ(status, kStatusOk);
    // 65 000 + 1000 is above the limit, and the step is not cut back to the 536 bytes that are left.
    buffer.AppendText(status, "more");
    EXPECT_EQ(status, kStatusFull);
    // A refused append stores nothing, not even the part that would have fitted.
    EXPECT_EQ(buffer.Length(), 65'000u);

    zhpTextBuffer empty(2000, 1000);
    // The status still holds kStatusFull from the append above, so it is reset to let the next
    // check speak for this buffer alone.
    status = kStatusOk;
    // One byte more than 64 * 1024 = 65 536.
    empty.AppendText(status, std::string(65'537, 'a'));
    EXPECT_EQ(status, kStatusFull);
    EXPECT_EQ(empty.Length(), 0u);
}

TEST(TextBuffer, WritesTextAndLinksWithoutTheirMarkupBytes) {
    struct Case {
        const char* what;
        std::function<void(zccStatus&, zhpTextBuffer&)> append;
        std::string_view stored;
    };
    // Bars enclose bold and backslashes italic text, with italic inside bold; a link is
    // [text^target]. Such bytes within the given text are dropped, as they would end the markup
    // early. Raw text keeps its bar as markup but loses a > that closes nothing.
    const Case cases[] = {
        {"bold", [](zccStatus& s, zhpTextBuffer& b) { b.AppendText(s, "a|b", true); }, "|ab|"},
        {"bold italic", [](zccStatus& s, zhpTextBuffer& b) { b.AppendText(s, "x<y>", true, true); }, "|\\xy\\|"},
        {"link", [](zccStatus& s, zhpTextBuffer& b) { b.AppendLink(s, 12, "Seite [zwei]"); }, "[Seite zwei^12]"},
        {"raw", [](zccStatus& s, zhpTextBuffer& b) { b.AppendRaw(s, "a>b|c"); }, "ab|c"},
    };
    for (const Case& test : cases) {
        zhpTextBuffer buffer;
        zccStatus status = kStatusOk;
        test.append(status, buffer);
        EXPECT_EQ(status, kStatusOk) << test.what;
        EXPECT_EQ(buffer.Text(), test.stored) << test.what;
    }
}

// KOSTEN is a table of 3 rows lettered from "a", so its fields need a row in a reference. KIND is
// an attachment that can have several copies, which a reference picks by number.
const std::string kDefinitions = R"(
    set BUND { lead_form MAIN; display_name "Federal" }
    form MAIN main { field NAME text length 30; field BETRAG money; line KOSTEN rows 3 label "a" { field WAS text; field WIEVIEL money } }
    form KIND attachment { title "Kind"; title_field NAME; field NAME text; field AGE integer }
)";

class TextBufferReferences : public testing::Test {
protected:
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::string_view text = buffer.Text();
        // Text after the last carriage return is not returned: "x\ry" would give "x" alone.
        for (size_t end; (end = text.find('\r')) != std::string_view::npos; text.remove_prefix(end + 1))
            lines.emplace_back(text.substr(0, end));
        return lines;
    }
    // Starts from a fresh status, so a failure does not carry over to the next call. Without a
    // context form the reference has to name its form.
    zccStatus Expand(std::string_view reference, const zfsForm* context = nullptr) {
        zccStatus status = kStatusOk;
        buffer.ExpandReference(status, reference, context);
        return status;
    }

    TestEnvironment product{kDefinitions};
    // Refers into product, which therefore has to be declared first and outlive it.
    zfsFormSet& formSet = product.NewReturn("BUND");
    zhpTextBuffer buffer;

    void SetUp() override { buffer.SetFormSet(&formSet); }
};

TEST_F(TextBufferReferences, EveryCopyGivesALineInCopyOrder) {
    for (const char* name : {"Anna", "Ben", "Cora"})
        Enter(AddForm(formSet, "KIND"), "NAME", name);
    // Copy 0 stands for all copies, while the lines themselves count from 1.
    ASSERT_EQ(Expand("KIND[0].NAME"), kStatusOk);
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_THAT(lines[0], testing::StartsWith("<<KIND[1].NAME>"));
    EXPECT_THAT(lines[1], testing::StartsWith("<<KIND[2].NAME>"));
    EXPECT_THAT(lines[2], testing::StartsWith("<<KIND[3].NAME>"));
    EXPECT_THAT(lines[2], testing::EndsWith("<Cora>>"));
}

TEST_F(TextBufferReferences, AMissingCopyIsNamedByItsTitleAndANumberShowsZero) {
    // No KIND form was added, yet the reference is valid: the line shows the form's title with the
    // copy number, and an empty number field as 0.
    ASSERT_EQ(Expand("KIND[2].AGE"), kStatusOk);
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], testing::MatchesRegex("<<KIND\\[2\\]\\.AGE>Kind \\(Copy 2\\) -- .*<0>>"));
}

TEST_F(TextBufferReferences, RowsOfATableAndFieldsOfTheContextForm) {
    zfsForm& main = AddForm(formSet, "MAIN");
    // Row 2 is the one that the reference below calls "b".
    Enter(main, "WIEVIEL", "12", 2);
    Enter(main, "NAME", "Jörg <Chef>");
    ASSERT_EQ(Expand("WIEVIEL[b]", &main), kStatusOk);
    ASSERT_EQ(Expand("NAME", &main), kStatusOk);
    ASSERT_EQ(Expand("MAIN.WIEVIEL[0]"), kStatusOk);
    const std::vector<std::string> lines = Lines();
    // One line for row b, one for NAME and three for row 0, which stands for the whole table.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_THAT(lines[0], testing::MatchesRegex("<<MAIN\\.WIEVIEL\\[2\\]>.*-b<12,00>>"));
    // The value loses its < and >, since these bytes mark where the parts of a line begin and end.
    EXPECT_THAT(lines[1], testing::EndsWith("<Jörg Chef>>"_ansi));
    EXPECT_THAT(lines[4], testing::StartsWith("<<MAIN.WIEVIEL[3]>"));
}

TEST_F(TextBufferReferences, MalformedReferencesGiveNoLine) {
    AddForm(formSet, "MAIN");
    // Among these are a capital row letter, a table field without a row, a row for a field outside
    // a table, row 4 of 3 and text after the field name.
    for (const char* reference :
         {"MAIN.LANGERNAM", "MAIN.WIEVIEL[B]", "MAIN.WIEVIEL", "MAIN.NAME[1]", "MAIN.WIEVIEL[4]", "KIND[x].NAME",
          "NOSUCH.NAME", "MAIN.NOSUCH", "MAIN;NAME", "MAIN.NAME extra"}) {
        EXPECT_EQ(Expand(reference), kStatusBadFieldReference) << reference;
        // The buffer is shared by the whole loop, so a piece left behind by one reference would
        // show up here.
        EXPECT_EQ(buffer.Length(), 0u) << reference;
    }
}

TEST_F(TextBufferReferences, RawTextExpandsWhatStandsBetweenALessThanAndACarriageReturn) {
    Enter(AddForm(formSet, "MAIN"), "NAME", "Otto");
    zccStatus status = kStatusOk;
    // The reference is split between two appends, so the buffer has to remember an open < until
    // the carriage return comes. That return becomes the end of the expanded line and is not
    // stored twice.
    buffer.AppendRaw(status, "Name: <MAIN.NA");
    buffer.AppendRaw(status, "ME\rEnde");
    ASSERT_EQ(status, kStatusOk);
    EXPECT_THAT(std::string(buffer.Text()), testing::MatchesRegex("Name: <<MAIN\\.NAME>.*<Otto>>\rEnde"));
}

} // namespace
