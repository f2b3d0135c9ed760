// Entries on the page image: lines that fit, long entries spread both ways, and the form title.

#include "usreturn/print1040pc/zusFieldFormatter.h"
#include "usreturn/print1040pc/zusPageImage.h"

#include <gtest/gtest.h>

namespace {

// The lines of the first entry column from row 19 on, the form's title line left out.
class Column : public zusPageOutput {
public:
    void PutCellText(int column, int row, std::string_view text) override {
        if (column == 6 && row > 18)
            lines.emplace_back(text);
    }
    void NextDevicePage() override {}
    bool IsCounting() const override { return false; }

    std::vector<std::string> lines;
};

std::vector<std::string> Printed(bool left, const char* text, const char* value, int textWidth, int valueWidth) {
    Column column;
    zusFieldFormatter formatter;
    zusPageImage page(column, formatter);
    page.StartEntryPages(1);
    page.BeginFormEntries("SCHEDULE C");
    page.PrintEntry(left, "27", text, value, textWidth, valueWidth);
    EXPECT_EQ(page.InternalError(), "");
    return column.lines;
}

TEST(PageImage, EntriesThatFitTakeOneLine) {
    EXPECT_EQ(Printed(false, "WAGES", "12345", 11, 11), (std::vector<std::string>{"27---WAGES-------12345"}));
    EXPECT_EQ(Printed(true, "", "ACME", 11, 11), (std::vector<std::string>{"27---ACME-------------"}));
    EXPECT_EQ(Printed(true, "RENT", "400", 11, 11), (std::vector<std::string>{"27---RENT----------400"}))
        << "text and value always go right";
    EXPECT_EQ(Printed(false, "", "12345678901234567", 11, 20), (std::vector<std::string>{"27---12345678901234567"}));
    EXPECT_EQ(Printed(false, "A  B", "1  2", 11, 11), (std::vector<std::string>{"27---A B-----------1 2"}))
        << "double blanks collapse";
    EXPECT_TRUE(Printed(false, "TEXT", "", 11, 11).empty()) << "nothing without a value";
}

TEST(PageImage, LongEntriesSpreadOverSeveralLines) {
    // A long value with a short text: the value is broken from its end at the first blank of its last 16
    // characters, which stays with the piece; the pieces are right-aligned, all but the last one place early.
    EXPECT_EQ(Printed(false, "RENT", "OFFICE RENT AND TELEPHONE COSTS", 11, 40),
              (std::vector<std::string>{"27---RENT-------------", "    --OFFICE RENT AND-", "    -- TELEPHONE COSTS"}));
    EXPECT_EQ(Printed(false, "RENT", "OFFICE AND TELEPHONE", 11, 40),
              (std::vector<std::string>{"27---RENT------OFFICE-", "    ---- AND TELEPHONE"}))
        << "the first value piece shares the last text line";
    EXPECT_EQ(Printed(true, "RENT", "OFFICE AND TELEPHONE", 11, 40),
              (std::vector<std::string>{"27---RENT------OFFICE-", "    ---- AND TELEPHONE"}))
        << "with a text the entry goes right whatever it asked";
    // A long text with a short value: the text is broken at blanks, the value follows on the last piece.
    EXPECT_EQ(Printed(false, "PAYMENTS TO CONTRACTORS", "900", 30, 11),
              (std::vector<std::string>{"27---PAYMENTS TO------", "    -CONTRACTORS---900"}));
    // A left-justified value without a text is broken itself.
    EXPECT_EQ(Printed(true, "", "ACME TOOLS AND HARDWARE SUPPLY", 11, 40),
              (std::vector<std::string>{"27---ACME TOOLS AND---", "    -HARDWARE SUPPLY--"}));
    // Too many pieces at the blanks for the widths: hard pieces of 17 characters.
    EXPECT_EQ(Printed(true, "", "AB CDEFGHIJKLMNOPQRS TUVWXYZ", 11, 20),
              (std::vector<std::string>{"27---AB CDEFGHIJKLMNOP", "    -QRS TUVWXYZ------"}));
}

TEST(PageImage, AFormTitleIsCutToItsField) {
    Column column;
    zusFieldFormatter formatter;
    zusPageImage page(column, formatter);
    const std::string title = "SCHEDULE C PROFIT OR LOSS FROM BUSINESS SOLE PROPRIETORSHIP - 01A 12";
    page.BeginFormEntries(title);
    EXPECT_EQ(page.Title(), title.substr(0, zusPageImage::kMaxTitle));
}

} // namespace
