// The 37 field formatters of the 1040PC print image, the name lines and the menus of allowed values.

#include "usreturn/print1040pc/zusFieldFormatter.h"

#include <gtest/gtest.h>

namespace {

// One formatter runs through the rows in table order, so a row without an error also proves that
// the error of the row before is gone: kind 5 fails on 1234, and the kind 6 row after it must
// report nothing.
TEST(FieldFormatter, EveryKindWithGoodAndBadValues) {
    const struct {
        int kind;
        const char* input;
        // Characters the kind would otherwise drop. The two o'brien rows show the effect: OBRIEN X
        // with nothing here, O'BRIEN X once the apostrophe is let through.
        const char* extra;
        const char* output;
        // An error does not mean an empty result. Kind 18 still gives 99 for 150, and kind 24
        // gives 130195 for month 13, so the text is compared on failing rows too, and a caller has
        // to ask HasError to tell a forced value from a good one.
        bool error;
    } cases[] = {
        {0, "ab c1", "", "AB C", false},
        {1, "-12.5", "", "13", false},
        {1, "1,234", "", "1234", false},
        {2, "-12.5", "", "-13", false},
        {2, "(7)", "", "-7", false},
        {3, "a-1 b", "", "A1 B", false},
        {4, "123-45", "", "12345", false},
        {5, "123-45-6789", "", "123456789", false},
        {5, "1234", "", "000000000", true},
        {6, "", "", "0", false},
        {6, "x", "", "1", false},
        {7, "2X", "", "2", false},
        {7, "3", "", "", false},
        {9, "7-4-95", "", "070495", false},
        {10, "na", "", "NA", false},
        {10, "-5", "", "-5", false},
        {11, "12a3", "", "123", false},
        {12, "95", "", "1995", false},
        {13, "12", "", "-12", false},
        {14, "123456789", "", "123-45-6789", false},
        {14, "12345", "", "123-45-0000", false},
        {14, "applied for", "", "APPLIED FOR", false},
        {15, "o'brien x", "", "OBRIEN X", false},
        {15, "o'brien x", "'", "O'BRIEN X", false},
        {16, "Apt 4-B", "", "APT 4B", false},
        {17, "12 34", "", "1234", false},
        {18, "7.9", "", "07", false},
        {18, "150", "", "99", true},
        {18, "-3", "", "00", true},
        {19, "-12.5", "", "(13)", false},
        {19, "1234.49", "", "1234", false},
        {19, "1,234.50", "", "1235", false},
        {19, "12.9", "", "13", false},
        {19, "12", "", "12", false},
        {19, "(300)", "", "(300)", false},
        {20, "123456789", "", "12345-6789", false},
        {20, "62701", "", "62701", false},
        {20, "1234567", "", "12345", true},
        {20, "12300", "", "12300", true},
        {22, "ab-1", "", "AB", false},
        {23, "5", "", "00500", false},
        {23, "12.345", "", "01235", false},
        {24, "7/4/1995", "", "070495", false},
        {24, "7-4-95", "", "070495", false},
        {24, "12/31/1999", "", "123199", false},
        {24, "1/1/1901", "", "010101", false},
        {24, "13/1/95", "", "130195", true},
        {24, "1/32/95", "", "013295", true},
        {24, "0/1/95", "", "000195", true},
        {24, "2/3/2001", "", "0203101", true},
        {24, "7/4", "", "", true},
        {25, "7/95", "", "0795", false},
        {25, "7/4/95", "", "0795", false},
        {25, "13/95", "", "1395", true},
        {25, "7/4/3000", "", "071100", true},
        {26, "12a", "", "12", false},
        {26, "a12", "", "12", true},
        {27, "-12.5", "", "0", false},
        {27, "12.5", "", "13", false},
        {28, "361234567", "", "36-1234567", false},
        {28, "36123", "", "36-1230000", true},
        {29, "000120", "", "120", false},
        {30, "12", "", "(12)", false},
        {30, "-12", "", "12", false},
        {31, "ab-1", "-", "AB-", false},
        {32, "123456789", "", "123-45-6789", false},
        {33, "0.5", "", "00500", false},
        {34, "John A Smith 3rd", "", "JOHN A<SMITH<III", false},
        {34, "Cher", "", "CHER", true},
        {35, "Cher", "", "CHER", false},
        {35, "mary  jones", "", "MARY<JONES", false},
        {36, "0.25", "", "02500", false},
    };
    zusFieldFormatter formatter;
    for (const auto& test : cases) {
        formatter.SetExtraCharacters(test.extra);
        EXPECT_EQ(formatter.FormatFieldByKind(test.kind, test.input), test.output) << test.kind << " " << test.input;
        EXPECT_EQ(formatter.HasError(), test.error) << test.kind << " " << test.input;
        if (test.error) {
            // The offending value is the text as it was handed in, not the result: 150 for kind
            // 18, although the formatter returned 99.
            EXPECT_EQ(formatter.OffendingValue(), test.input);
        }
        formatter.SetExtraCharacters({});
    }
}

TEST(FieldFormatter, ZeroFlagsExtraCharactersAndJustification) {
    zusFieldFormatter formatter;
    // Zero is judged on the formatted amount, not the input: 0.2 rounds to nothing under kinds 19
    // and 30. Kind 29 drops leading zeros (000120 gives 120), so it is tried with 000 instead.
    for (int kind : {19, 30, 29}) {
        formatter.FormatFieldByKind(kind, kind == 29 ? "000" : "0.2");
        EXPECT_TRUE(formatter.IsZero()) << kind;
    }
    // The flag is still set from kind 29 here, so this shows both that a call starts it anew and
    // that kind 27 does not raise it even for a plain 0.
    formatter.FormatFieldByKind(27, "0");
    EXPECT_FALSE(formatter.IsZero());
    // Kind 31 keeps the extra characters for the next call, kind 16 uses them up.
    formatter.SetExtraCharacters("-");
    formatter.FormatFieldByKind(31, "a-b");
    EXPECT_EQ(formatter.ExtraCharacters(), "-");
    EXPECT_EQ(formatter.FormatFieldByKind(16, "a-b"), "A-B");
    EXPECT_EQ(formatter.FormatFieldByKind(16, "a-b"), "AB");
    // Kind 8 asks the current form for the filing status items.
    zusFieldFormatter status([](std::string_view name) { return name == "FS3" || name == "FS4"; });
    // Kind 8 ignores its input and works from the callback alone. The callback says yes to FS3 and
    // FS4, and the lower number wins; the formatter built without a callback gives 0.
    EXPECT_EQ(status.FormatFieldByKind(8, ""), "3");
    EXPECT_EQ(formatter.FormatFieldByKind(8, ""), "0");
    std::string untouched = "kept";
    // Kind 37 is one past the highest kind in the table above. The text comes back as it went in,
    // not even put in capitals.
    EXPECT_EQ(formatter.FormatFieldByKind(37, untouched, "x"), "kept");
    int right = 0;
    // Adding up the booleans guards the whole justification table with one number. A kind that
    // gains the property while another loses it leaves the sum at 11, which is why two kinds are
    // also asked by name below.
    for (int kind = 0; kind < zusFieldFormatter::kKinds; ++kind)
        right += zusFieldFormatter::IsRightJustified(kind);
    EXPECT_EQ(right, 11);
    EXPECT_TRUE(zusFieldFormatter::IsRightJustified(19));
    EXPECT_FALSE(zusFieldFormatter::IsRightJustified(27));
}

TEST(FieldFormatter, NameLinesWithOrdinalsSuffixesAndShortening) {
    zusFieldFormatter formatter;
    // The sign < parts first name, last name and suffix. Of two suffixes the first is kept (Jr III
    // gives JR), and ordinals become Roman numerals. With the 24-letter last name the line would
    // be 36 characters, so the initial goes and 34 remain; with the 30-letter one even that leaves
    // 40, so the first name shrinks to its letter as well.
    const struct {
        const char* first;
        const char* initial;
        const char* last;
        const char* line;
    } single[] = {
        {"John", "A", "Smith Jr III", "JOHN A<SMITH<JR"},
        {"Robert", "", "Jones 2nd", "ROBERT<JONES<II"},
        {"James", "T", "Kirk MD", "JAMES T<KIRK<MD"},
        {"Ann", "", "Lee 8", "ANN<LEE<IIX"},
        {"Mary-Jo", "", "O Neil", "MARY-JO<O NEIL"},
        {"Alexandra", "B", "Wolfeschlegelsteinhausenberger", "A<WOLFESCHLEGELSTEINHAUSENBERGER"},
        {"Alexandra", "B", "Wolfeschlegelsteinhausen", "ALEXANDRA<WOLFESCHLEGELSTEINHAUSEN"},
    };
    for (const auto& test : single)
        EXPECT_EQ(formatter.FormatNameLine(test.first, test.initial, test.last), test.line) << test.last;
    const struct {
        const char* first[3];
        const char* spouse[3];
        const char* line;
    } joint[] = {
        {{"John", "A", "Smith"}, {"Mary", "B", "Smith"}, "JOHN A & MARY B<SMITH"},
        {{"John", "A", "Smith"}, {"Mary", "B", "Jones"}, "JOHN A<SMITH<& MARY B JONES"},
        {{"John", "", "Smith Jr"}, {"Mary", "", "Jones"}, "JOHN<SMITH<JR & MARY JONES"},
        // Over 35 characters: the initials go first, then the spouse's first name, then the first person's.
        {{"Christopher", "J", "Montgomery"}, {"Elizabeth", "K", "Montgomery"}, "CHRISTOPHER & ELIZABETH<MONTGOMERY"},
        {{"Christopher", "", "Montgomery"}, {"Elizabethanne", "", "Montgomery"}, "CHRISTOPHER & E<MONTGOMERY"},
        {{"Christopher", "", "Montgomerysmithjones"},
         {"Elizabethanne", "", "Montgomerysmithjones"},
         "C & E<MONTGOMERYSMITHJONES"},
        // The spouse's line is left out when it would be 35 characters or more.
        {{"Al", "", "Bo"}, {"Christopherxxxxxxxxxx", "J", "Montgomeryxxxx"}, "AL<BO"},
    };
    for (const auto& test : joint) {
        const std::string line = formatter.FormatJointNameLine(test.first[0], test.first[1], test.first[2],
                                                               test.spouse[0], test.spouse[1], test.spouse[2]);
        EXPECT_EQ(line, test.line);
        EXPECT_LE(line.size(), zusFieldFormatter::kMaxNameLine);
    }
}

TEST(FieldFormatter, MenusDecideMismatchAndOverflow) {
    zusFieldFormatter formatter;
    formatter.SetMenu({"A", "B"});
    // The input is trimmed and put in capitals before it is compared, so a blank, a small b and a
    // tab still find the entry B.
    EXPECT_EQ(formatter.FormatFieldByKind(21, " b\t"), "B");
    EXPECT_FALSE(formatter.HasError());
    // An empty menu entry means that the field may stay blank. ExpectedValues spells it out as a
    // phrase, because an empty string in a list of allowed values would tell the user nothing.
    formatter.SetMenu({"A", ""});
    EXPECT_EQ(formatter.FormatFieldByKind(21, "c"), "");
    EXPECT_TRUE(formatter.HasError());
    EXPECT_TRUE(formatter.MenuMismatch());
    EXPECT_EQ(formatter.ExpectedValues(), (std::vector<std::string>{"A", "Blank Is OK"}));
    // Without a menu kind 21 gives nothing and an error; the menu was used up by the call before.
    EXPECT_EQ(formatter.FormatFieldByKind(21, "A"), "");
    EXPECT_TRUE(formatter.HasError());
    formatter.SetMenu({"A", ""});
    // Two blanks are trimmed to nothing and so match the empty entry, which makes this a hit and
    // not a missing value.
    EXPECT_EQ(formatter.FormatFieldByKind(16, "  "), "");
    EXPECT_FALSE(formatter.HasError());
    // A no-error menu leaves a mismatch silent and the formatter goes on.
    formatter.SetMenu({"A"}, true);
    EXPECT_EQ(formatter.FormatFieldByKind(16, "zz 9"), "ZZ 9");
    EXPECT_FALSE(formatter.HasError());
    EXPECT_TRUE(formatter.MenuMismatch());
    EXPECT_EQ(formatter.ExpectedDescription(), "A Bunch of Alphabetic (A-Z), Numeric (0-9) and Space Characters");
    // An unreadable date keeps the menu in force for the next call.
    formatter.SetMenu({"NONE"});
    // The date cannot be read and the menu does not match either. Because the menu outlives this
    // call, the next one can still accept none without a second SetMenu.
    formatter.FormatFieldByKind(24, "7/4");
    EXPECT_TRUE(formatter.MenuMismatch());
    EXPECT_EQ(formatter.FormatFieldByKind(24, "none"), "NONE");
    formatter.SetMenu(std::vector<std::string>(24, "X"));
    // The menu is checked when a field is formatted, so the overflow is read after this call. It
    // is kept apart from HasError, as a mistake in the setup and not in the entry.
    formatter.FormatFieldByKind(16, "X");
    EXPECT_EQ(formatter.InternalError(), "(**Internal Error** Menu Count Overflow2)");
    // Cleared first, so that the message read next cannot be the one left by the menu with too
    // many entries.
    formatter.ClearInternalError();
    // One entry can also be too long by itself, a limit separate from the number of entries and
    // with a message of its own.
    formatter.SetMenu({std::string(64, 'X')});
    formatter.FormatFieldByKind(19, "1");
    EXPECT_EQ(formatter.InternalError(), "(**Internal Error** Table/Menu BUF Overflow2)");
}

} // namespace
