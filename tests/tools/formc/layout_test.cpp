/*
 * Compiles small forms and reads the resulting layout back in the ways a program uses it: painted
 * on a recording device, as page records, as bands of a continued table and as navigation tables.
 * Several tests share kForm, and their expected positions and numbers all follow from its order of
 * fields and sections. A change to that source therefore has to be carried through each of them.
 */
#include "tests/formdefs/support/paintedlayout.h"
#include "tests/formdefs/support/testproduct.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Navigation = zfsBlock9140View;

// Fields are numbered from 1 in this order, counting hidden fields, group heads and columns: NAME
// is 1, M is 5, WHAT is 7 and SUM is 11. The navigation test relies on these numbers. COSTS has no
// fixed number of rows, so its table has to say how many it shows.
constexpr std::string_view kForm = R"(set S; form F main {
    field NAME text "Name" length 9;  field BORN date "Born";  field SECRET amount hidden
    field SEX one_of "";  field M check "m";  field W check "w"
    line COSTS rows unlimited { field WHAT text "What"; field COST money "DM" }
    line BOTH rows 2 { field PAY amount "Pay"; field TAX amount "Tax" }
    field SUM amount "Sum"
}
extend form F in S { layout {
    section { boxes NAME BORN; checks SEX; number 30; table COSTS rows 3 }
    worksheet { table BOTH across "He" "She" }
    page landscape kind 2
    section { row "In *all* cases" SUM blank; rule dashed; picture 12 { "#.#"; "."; "" } }
} })";

// Splits a record into 16-bit numbers up to its end, so the record must have an even length.
std::vector<int> WordsOf(ByteSpan record) {
    std::vector<int> words;
    for (ByteReader reader(record); reader.Remaining() > 0;)
        words.push_back(reader.U16());
    return words;
}

TEST(CompiledLayout, PlacesWhatTheStatementsName) {
    const TestProduct product(kForm);
    RecordingDevice device;
    ASSERT_EQ(PaintLayout(product.Form("F"), device), kStatusOk);
    // Each box reads as column, row, width and height. Neighbours leave one column free: NAME
    // covers columns 5 to 73 and BORN starts at 75. In the table set across, the rows of BOTH
    // become columns, at 58 and 73.
    EXPECT_EQ(Describe(device.boxes),
              "5,1 69x1 NAME; 75,1 12x1 BORN; 5,2 2x1 M; 11,2 2x1 W; "
              "5,4 68x1 WHAT[1]; 73,4 14x1 COST[1]; 5,5 68x1 WHAT[2]; 73,5 14x1 COST[2]; 5,6 68x1 WHAT[3]; 73,6 14x1 "
              "COST[3]; "
              "58,9 14x1 PAY[1]; 58,10 14x1 TAX[1]; 73,9 14x1 PAY[2]; 73,10 14x1 TAX[2]; 58,12 14x1 SUM");
    // The asterisks in the source do not appear in the text; the bars mark where the font changes.
    for (const char* text :
         {"75,0 12x1 Born", "0,2 4x1 2", "0,4 4x1 30", "73,8 14x1 She", "5,12 52x1 In |all| cases...", "0,12 4x1 35"})
        EXPECT_THAT(Describe(device.texts), HasSubstr(text));
    EXPECT_THAT(Describe(device.lines), HasSubstr("5,13 82x0 1/1/0"));
    // The rows of the picture differ in length, and the shorter ones are filled up to the longest,
    // giving 3x3.
    EXPECT_EQ(Describe(device.pictures), "5,14 3x3 \x5F\xFF\xFF\xFF\xFF\xFF");
}

TEST(CompiledLayout, PagesLeaveWorksheetsOut) {
    const TestProduct product(kForm);
    zccStatus status = kStatusOk;
    zfsBlock9125View header(status, &product.Form("F"), zfsLayoutVariant::kScreen);
    zfdFixedRecordArray pages;
    ASSERT_EQ(header.Load(), kStatusOk);
    ASSERT_EQ(header.AttachPages(pages), kStatusOk);
    std::vector<std::tuple<int, int, bool>> found;
    for (zfsBlock9125PageRecord page; pages.Next(page);)
        found.emplace_back(page.GetHeight(), page.GetKind(), page.IsLandscape());
    // The worksheet between the two pages has no record, although its boxes are painted.
    EXPECT_THAT(found, ElementsAre(std::tuple(8, 0, false), std::tuple(5, 2, true)));
    // 8 is the height of the first page alone, so the rows of the worksheet are not counted.
    EXPECT_EQ(header.GetFirstRow(2, false), 8);
}

TEST(CompiledLayout, TheBandsOfAContinuedTableHoldItsHeadingAndOneRow) {
    const TestProduct product(kForm);
    zfsBlock9135View continuations(&product.Form("F"), zfsLayoutVariant::kScreen);
    zfsBlock9135Record table(1);
    ASSERT_EQ(continuations.Load(), kStatusOk);
    ASSERT_TRUE(continuations.Count() == 1 && continuations.Next(table) && table.GetLine() == 1);
    // The rectangle of the first row only. The heading lies directly above it, which is how its
    // band is worked out below.
    const zfsGridRect row = table.GetRect();

    RecordingDevice heading, firstRow;
    // Both bands are shifted left by the table's own column, so WHAT moves from column 5 to 0 and
    // COST from 73 to 68. The rows are not shifted.
    heading.band = {{row.x, row.y - table.GetHeadingHeight(), row.width, table.GetHeadingHeight()}, -row.x, 0};
    firstRow.band = {row, -row.x, 0};
    PaintLayout(product.Form("F"), heading);
    PaintLayout(product.Form("F"), firstRow);
    // Texts and boxes are joined, so a box that strayed into the heading would fail the comparison
    // too.
    EXPECT_EQ(Describe(heading.texts) + Describe(heading.boxes), "0,3 68x1 What; 68,3 14x1 DM");
    EXPECT_EQ(Describe(heading.areas), "0,3 82x1 6");
    EXPECT_EQ(Describe(firstRow.texts) + Describe(firstRow.boxes), "0,4 68x1 WHAT[1]; 68,4 14x1 COST[1]");
}

TEST(CompiledLayout, NavigationListsTheBoxesRowByRow) {
    const TestProduct product(kForm);
    Navigation block(&product.Form("F"));
    ASSERT_EQ(block.Load(), kStatusOk);
    const auto table = [&](Navigation::Table which) {
        std::vector<std::vector<int>> records;
        for (size_t i = 0; i < block.GetCount(which); ++i)
            records.push_back(WordsOf(block.GetRecord(which, i)));
        return records;
    };
    using Records = std::vector<std::vector<int>>;
    // Pairs of field number and entry index. Only fields outside a line are listed: SUM, field 11,
    // is entry 14, the last one.
    EXPECT_EQ(table(block.kKeys), (Records{{1, 0}, {2, 1}, {5, 2}, {6, 3}, {11, 14}}));
    // A cell starts with field, row and line and ends with its entry index. PAY[2] is entry 11,
    // before TAX[1] at 12, because entries follow the rows on the screen and not the rows of the
    // line.
    EXPECT_EQ(table(block.kCells), (Records{{7, 1, 1, 3, 3, 4},
                                            {7, 2, 1, 3, 3, 6},
                                            {7, 3, 1, 3, 3, 8},
                                            {8, 1, 1, 3, 3, 5},
                                            {8, 2, 1, 3, 3, 7},
                                            {8, 3, 1, 3, 3, 9},
                                            {9, 1, 2, 2, 0, 10},
                                            {9, 2, 2, 2, 0, 11},
                                            {10, 1, 2, 2, 0, 12},
                                            {10, 2, 2, 2, 0, 13}}));
    // One group for each row of boxes, ending in the index of its first entry. The two rows of the
    // worksheet, from entries 10 and 12, carry 0x8000.
    EXPECT_EQ(table(block.kGroups), (Records{{0, 0, 0, 0},
                                             {0, 0, 0, 2},
                                             {0, 0, 0, 4},
                                             {0, 0, 0, 6},
                                             {0, 0, 0, 8},
                                             {0, 0, 0x8000, 10},
                                             {0, 0, 0x8000, 12},
                                             {0, 0, 0, 14}}));
    const Records entries = table(block.kEntries);
    ASSERT_EQ(entries.size(), 15u);
    // The first two numbers are the first and last column, both inclusive: 75 and 12 wide gives
    // 86. The fourth is the group. The last is the field number for a single field, here 2 for
    // BORN, but for a column the index in the cell table, as 3 for COST[1].
    EXPECT_THAT(entries[1], ElementsAre(75, 86, 0x0001, 0, 2));
    EXPECT_THAT(entries[5], ElementsAre(73, 86, 0x0306, 2, 3));
    EXPECT_THAT(entries[6], ElementsAre(5, 72, 0x0006, 3, 1));
    EXPECT_THAT(entries[8], ElementsAre(5, 72, 0xFD06, 4, 2));
    EXPECT_THAT(entries[11], ElementsAre(73, 86, 0x000A, 5, 7));
}

TEST(CompiledLayout, OnlyCheckBoxesAndButtonsKeepTheirSmallBox) {
    const TestProduct product(R"(form F main in S { field A text length 1; field B button
        layout { section { boxes A "" width 10 B "" width 10 } } })");
    RecordingDevice device;
    ASSERT_EQ(PaintLayout(product.Form("F"), device), kStatusOk);
    // A takes the whole width of 10 despite its length of 1, while B stays 2 wide and only its
    // place, 5 + 10 + 1, follows from the width.
    EXPECT_EQ(Describe(device.boxes), "5,1 10x1 A; 16,1 2x1 B");
}

TEST(CompiledLayout, ALongTextIsBrokenAndItsFieldStandsOnTheLastRow) {
    // In a raw string the \n reaches the form compiler as an escape and is not a line break of the
    // source. The layout for print comes first, yet painting must use the unnamed one.
    const TestProduct product(R"(form F main in S { field A text; layout print { section { row A } }
        layout { section { row "one two *three\nfour* five six seven eight" A width 69 } } })");
    RecordingDevice device;
    ASSERT_EQ(PaintLayout(product.Form("F"), device), kStatusOk);
    // The font switched on before the break lasts into the second row, up to the closing asterisk.
    EXPECT_EQ(Describe(device.texts),
              "5,0 12x1 one two |three; 5,1 12x1 four| five six; 5,2 12x1 seven eight...; 0,2 4x1 1");
    // The text takes rows 0 to 2 and the box stands on row 2, one column after the text.
    EXPECT_EQ(Describe(device.boxes), "18,2 69x1 A");
    // The print layout has a box list of its own, which must load as well.
    EXPECT_EQ(zccBoxListHandle(&product.Form("F"), zfsLayoutVariant::kPrint).Load(), kStatusOk);
}

} // namespace
