#include "formview/formviewconstants.h"
#include "formview/zweInputFilter.h"
#include "foundation/zccString.h"
#include "platform/kernel/codepage.h"
#include "returndata/zfsFieldType.h"
#include "tests/formview/entryreturn.h"
#include "tests/formview/typing.h"

#include <gtest/gtest.h>

namespace {

struct Field {
    uint8_t type;
    uint8_t attribute;
    uint16_t typingMode = kTypingInsert;
    uint16_t maxLength = 0;
};

// An empty field of that kind, ready for typing.
struct FilterCell {
    explicit FilterCell(Field field) {
        zccString text;
        EXPECT_EQ(cell.Format(nullptr, text, field.type, field.attribute, field.typingMode, field.maxLength),
                  kStatusOk);
        EXPECT_TRUE(text.IsEmpty());
    }
    zweInputViewCell cell;
};

// What the field holds before, what the user types or pastes, and what it holds after.
struct EditCase {
    const char* what;
    Field field;
    std::string before;
    std::string input;
    std::string after;
    int beeps;
};

std::ostream& operator<<(std::ostream& stream, const EditCase& edit) {
    return stream << edit.what;
}

class Typing : public testing::TestWithParam<EditCase> {};

TEST_P(Typing, KeyByKeyGivesTheTextAndItsBeeps) {
    const EditCase& typing = GetParam();
    FilterCell cell(typing.field);
    TypedField field{typing.before};
    field.CaretAtEnd();
    field.Type(cell.cell, typing.input);
    EXPECT_EQ(field.text, typing.after);
    EXPECT_EQ(field.beeps, typing.beeps);
}

const std::string kUmlautA = "ä"_ansi;
const std::string kCapitalUmlautA = "Ä"_ansi;
const std::string kSharpS = "ß"_ansi;

INSTANTIATE_TEST_SUITE_P(
    Masks, Typing,
    testing::Values(EditCase{"a full stop closes the day and the month", {4, 3}, "", "1.2.97", "01.02.97", 0},
                    EditCase{"digits alone get their separators", {4, 3}, "", "010297", "01.02.97", 0},
                    EditCase{"a full date takes no more", {4, 3}, "01.02.97", "1", "01.02.97", 1},
                    EditCase{"a letter in a date is dropped with a beep", {4, 3}, "12", "a", "12", 1},
                    EditCase{"V in an empty strict date gives Various", {4, 5}, "", "V", "Various", 0},
                    EditCase{"v after a digit goes through the mask", {4, 5}, "1", "v", "1v", 0},
                    EditCase{"hyphens of the hyphen date", {4, 4}, "", "3-1-96", "03-01-96", 0},
                    EditCase{"day and month", {5, 0}, "", "0101", "01.01", 0},
                    EditCase{"month and year", {6, 0}, "", "4.96", "04.96", 0},
                    EditCase{"month and year of the other attribute", {6, 3}, "", "4.96", "04.96", 0},
                    EditCase{"month and year without separators", {6, 1}, "", "04965", "0496", 1},
                    EditCase{"a date of four-digit year typed in digits", {4, 0}, "", "15031960", "15.03.1960", 0},
                    EditCase{"a date of two-digit year typed in digits", {4, 0}, "", "150360", "15.03.60", 0},
                    EditCase{"a date typed with points", {4, 0}, "", "15.03.1960", "15.03.1960", 0},
                    EditCase{"a date of two-digit year with points", {4, 0}, "", "15.3.60", "15.03.60", 0},
                    EditCase{"a full date takes no fifth digit of a year", {4, 0}, "15.03.1960", "1", "15.03.1960", 1},
                    EditCase{"four-digit year", {4, 6}, "", "1.2.1997", "01.02.1997", 0},
                    EditCase{"date of digits only", {4, 2}, "", "123196", "123196", 0},
                    EditCase{"identification number", {8, 0}, "", "123456789", "123-45-6789", 0},
                    EditCase{"identification number with points", {8, 1}, "", "123456789", "123.45.6789", 0},
                    EditCase{"a strict number may hold other text", {8, 0}, "12", "a", "12a", 0},
                    EditCase{"employer number", {9, 0}, "", "123456789", "12-3456789", 0},
                    EditCase{"postal code", {21, 1}, "", "123456789", "12345-6789", 0},
                    EditCase{"telephone number", {21, 2}, "", "0301234567", "(030) 123-4567", 0},
                    EditCase{"a digit typed inside a full mask is refused", {8, 2}, "123456789", "", "123456789", 0}));

INSTANTIATE_TEST_SUITE_P(
    Numbers, Typing,
    testing::Values(EditCase{"German decimal comma", {11, 0}, "", "1234,56", "1234,56", 0},
                    EditCase{"a second comma is refused", {11, 0}, "12,5", ",", "12,5", 1},
                    EditCase{"a typed full stop is refused", {11, 0}, "1", ".5", "15", 1},
                    EditCase{"a minus leads an empty number", {12, 0}, "", "-300", "-300", 0},
                    EditCase{"a minus behind digits is refused", {12, 0}, "300", "-", "300", 1},
                    EditCase{"a second minus is refused", {12, 0}, "-", "-", "-", 1},
                    EditCase{"a letter stays for the message of the entry", {10, 0}, "", "1a2", "1a2", 0},
                    EditCase{"a letter behind digits stays", {11, 0}, "12", "x3", "12x3", 0},
                    EditCase{
                        "a limit of five takes one more digit", {12, 0, kTypingInsert, 5}, "1234", "56", "12345", 1},
                    EditCase{"whole amounts take a comma while typing", {12, 1}, "", "7,5", "7,5", 0}));

INSTANTIATE_TEST_SUITE_P(
    Texts, Typing,
    testing::Values(EditCase{"anything goes in a plain text", {7, 0}, "", "Ab 1-", "Ab 1-", 0},
                    EditCase{"letters and blanks only", {7, 1}, "", "Am 1.", "Am ", 2},
                    EditCase{"upper case, no digits", {7, 3}, "", "a1", "A", 1},
                    EditCase{"umlauts become capitals", {7, 6}, "", kUmlautA, kCapitalUmlautA, 0},
                    EditCase{"the sharp s has no capital and is refused", {7, 6}, "", kSharpS, "", 1},
                    EditCase{"a length limit", {7, 0, kTypingInsert, 3}, "", "abcd", "abc", 1},
                    EditCase{"a postcode of digits", {7, 7, kTypingInsert, 5}, "", "8O331x0", "83310", 2},
                    EditCase{"overstrike at the end appends", {7, 0, kTypingOverstrike}, "ab", "c", "abc", 0}));

class Pasting : public testing::TestWithParam<EditCase> {};

// The whole text is selected, as when the user pastes over a field.
TEST_P(Pasting, ReplacesTheSelectionWithWhatTheFilterMakesOfIt) {
    const EditCase& paste = GetParam();
    FilterCell cell(paste.field);
    TypedField field{paste.before, 0, static_cast<uint16_t>(paste.before.size())};
    field.Paste(cell.cell, paste.input);
    EXPECT_EQ(field.text, paste.after);
    EXPECT_EQ(field.beeps, paste.beeps);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Pasting,
    testing::Values(EditCase{"an amount with points and a currency", {11, 0}, "", "1.234,56 EUR", "1234,56", 1},
                    EditCase{"a sign over a selection that starts the text", {11, 0}, "7", "-12,5", "-12,5", 0},
                    EditCase{"a sign into an empty field is dropped", {11, 0}, "", "-12,5", "12,5", 1},
                    EditCase{"a second comma cuts the number", {11, 0}, "1,5", "2,3,4", "2,3", 1},
                    EditCase{"letters into an amount", {11, 0}, "", "abc", "", 1},
                    EditCase{"a long number", {12, 0, kTypingInsert, 5}, "", "1234567", "", 1},
                    EditCase{"a long text is cut to the limit", {7, 0, kTypingInsert, 5}, "", "abcdefgh", "abcde", 1},
                    EditCase{"disallowed characters leave", {7, 3}, "", "ab1", "AB", 1},
                    EditCase{"a date with full stops", {4, 3}, "", "1.2.97", "01.02.97", 0},
                    EditCase{"a date of digits", {4, 3}, "", "311296", "31.12.96", 0},
                    EditCase{"a date with a letter in it", {4, 3}, "", "31x1296", "31.12.96", 1},
                    EditCase{"an identification number", {8, 0}, "", "123456789", "123-45-6789", 0}));

TEST(MaskFilter, ASeparatorJumpsBehindTheNextOneWithoutInserting) {
    FilterCell cell({4, 3});
    TypedField field{"01.02.97", 1, 1};
    field.Type(cell.cell, ".");
    EXPECT_EQ(field.text, "01.02.97");
    EXPECT_EQ(field.start, 3);
    field.Type(cell.cell, ".");
    EXPECT_EQ(field.start, 6);
    field.Type(cell.cell, ".");
    EXPECT_EQ(field.beeps, 1) << "no separator left";
}

TEST(MaskFilter, AFullFieldIsDeletedBackAndRetyped) {
    FilterCell cell({4, 3});
    TypedField field{"01.02.97"};
    field.CaretAtEnd();
    field.Delete(cell.cell, 0);
    EXPECT_EQ(field.beeps, 1) << "Delete at the end";
    field.Delete(cell.cell, 1);
    field.Delete(cell.cell, 1);
    EXPECT_EQ(field.text, "01.02.");
    field.Type(cell.cell, "98");
    EXPECT_EQ(field.text, "01.02.98");
    field.start = field.end = 0;
    field.Delete(cell.cell, 1);
    EXPECT_EQ(field.beeps, 2) << "Backspace at the start";
}

TEST(MaskFilter, MergesAsTheExamplesSay) {
    struct Merge {
        uint8_t type;
        uint8_t attribute;
        std::string input;
        std::string output;
        bool didNotFit;
    };
    for (const Merge& merge : {Merge{5, 0, "0101", "01.01", false}, Merge{21, 3, "12a3", "123", true},
                               Merge{21, 3, "123456", "1234", true}, Merge{4, 3, "1.", "01.", false}}) {
        FilterCell cell({merge.type, merge.attribute});
        auto* filter = dynamic_cast<zweMaskFilter*>(cell.cell.GetActiveFilter());
        ASSERT_NE(filter, nullptr);
        std::string text = merge.input;
        uint16_t caret = static_cast<uint16_t>(text.size());
        bool didNotFit = false;
        bool changed = false;
        ASSERT_EQ(filter->MaskMerge(text, caret, false, didNotFit, changed), kStatusOk);
        EXPECT_EQ(text, merge.output) << merge.input;
        EXPECT_EQ(didNotFit, merge.didNotFit) << merge.input;
        EXPECT_EQ(caret, merge.output.size()) << merge.input;
    }
}

TEST(MaskFilter, ShortDateMasksMakeRoomForVarious) {
    FilterCell strict({4, 5});
    EXPECT_EQ(strict.cell.GetMaxLength(), 9);
    FilterCell plain({4, 3});
    EXPECT_FALSE(plain.cell.HasMaxLength());
    FilterCell identification({8, 0, kTypingInsert, 30});
    EXPECT_EQ(identification.cell.GetMaxLength(), 11);
}

TEST(InputFilter, TruncateCutsOnlyALongerText) {
    FilterCell cell({7, 0});
    zweCellText edit;
    ASSERT_EQ(cell.cell.SetMaxLength(9, "abcdefghijkl", edit), kStatusOk);
    TypedField field{"abcdefghijkl"};
    field.Apply(edit);
    EXPECT_EQ(field.text, "abcdefghi");
    zweCellText none;
    ASSERT_EQ(cell.cell.SetMaxLength(9, "abcdefgh", none), kStatusOk);
    EXPECT_FALSE(none.HasEdit());
}

TEST(InputFilter, DeleteAndBackspaceRefuseAtTheEnds) {
    FilterCell cell({12, 0});
    TypedField field{"123", 0, 0};
    field.Delete(cell.cell, 1);
    EXPECT_EQ(field.beeps, 1);
    field.Delete(cell.cell, 0);
    EXPECT_EQ(field.text, "23");
    field.CaretAtEnd();
    field.Delete(cell.cell, 0);
    EXPECT_EQ(field.beeps, 2);
    field.start = 0;
    field.Delete(cell.cell, 0);
    EXPECT_EQ(field.text, "");
}

TEST(NumericFilter, NormalizesFormattedNumbers) {
    FilterCell amount({11, 0});
    auto* filter = dynamic_cast<zweNumericFilter*>(amount.cell.GetActiveFilter());
    ASSERT_NE(filter, nullptr);
    std::string text = "-1.234,56 DM";
    EXPECT_TRUE(filter->NormalizeNumber(text));
    EXPECT_EQ(text, "-1.234,56");
    FilterCell integer({10, 0});
    filter = dynamic_cast<zweNumericFilter*>(integer.cell.GetActiveFilter());
    text = "1.234,56";
    EXPECT_TRUE(filter->NormalizeNumber(text));
    EXPECT_EQ(text, "1.234") << "a comma where none is allowed ends the number";
    std::string tooLong(255, '1');
    bool dropped = false;
    EXPECT_EQ(zweNumericFilter::CleanPastedNumber(tooLong, dropped), kStatusNotSupported);
}

struct ParseCase {
    Field field;
    std::string text;
    uint16_t code;
};

// Identification numbers and dates are read with the engine's strings. The return holds only real dates, so the
// "Various" that a strict date field lets the user type is refused when it is stored.
class Parsing : public testing::TestWithParam<ParseCase> {
protected:
    static void SetUpTestSuite() { s_return = new EntryReturn; }
    static void TearDownTestSuite() { delete std::exchange(s_return, nullptr); }
    static inline EntryReturn* s_return = nullptr;
};

TEST_P(Parsing, GivesTheValidationCode) {
    const ParseCase& parse = GetParam();
    FilterCell cell(parse.field);
    uint16_t code = 99;
    zfsValuePtr value;
    ASSERT_EQ(cell.cell.ParseText(parse.text, code, value), kStatusOk);
    EXPECT_EQ(code, parse.code) << parse.text;
    EXPECT_EQ(value != nullptr, (code == kCodeAccepted || code == kCodeIncomplete) && !parse.text.empty())
        << parse.text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Parsing,
    testing::Values(
        ParseCase{{4, 3}, "", kCodeAccepted}, ParseCase{{4, 3}, "12.03.96", kCodeAccepted},
        ParseCase{{4, 3}, "12.03", kCodeIncomplete}, ParseCase{{4, 5}, "Various", kCodeInvalid},
        ParseCase{{4, 3}, "32.13.96", kCodeInvalid}, ParseCase{{5, 0}, "15.04", kCodeAccepted},
        ParseCase{{6, 0}, "04.96", kCodeAccepted}, ParseCase{{6, 0}, "04", kCodeInvalid},
        ParseCase{{8, 0}, "123-45-6789", kCodeAccepted}, ParseCase{{8, 0}, "000-12-3456", kCodeInvalidIdNumber},
        ParseCase{{8, 0}, "650-12-3456", kCodeInvalidIdNumber}, ParseCase{{8, 0}, "699-12-3456", kCodeInvalidIdNumber},
        ParseCase{{8, 0}, "700-12-3456", kCodeAccepted}, ParseCase{{8, 0}, "729-12-3456", kCodeInvalidIdNumber},
        ParseCase{{8, 0}, "899-12-3456", kCodeInvalidIdNumber}, ParseCase{{8, 0}, "123-00-0000", kCodeInvalidIdNumber},
        ParseCase{{8, 0}, "923-00-0000", kCodeAccepted}, ParseCase{{8, 0}, "999-99-9999", kCodeInvalidIdNumber},
        ParseCase{{8, 0}, "12", kCodeAccepted}, ParseCase{{9, 0}, "00-0000000", kCodeAccepted},
        ParseCase{{11, 0}, "1.234,56", kCodeAccepted}, ParseCase{{11, 0}, "99999999999", kCodeTooLarge},
        ParseCase{{11, 0}, "12x3", kCodeAmountError}, ParseCase{{12, 0}, "a100", kCodeAmountError},
        ParseCase{{7, 0}, "Hamburg", kCodeAccepted}));

// A date is taken as a German user types it: the day first, a year of four digits as it stands, one of two in the
// 1900s and none as the year of the return; whatever is no whole date is refused, not stored in another meaning.
TEST_F(Parsing, DatesAreStoredAsTheyWereTyped) {
    const struct {
        std::string typed;
        std::string stored; // empty: refused
    } cases[] = {
        {"15.03.1960", "15.03.1960"},
        {"15.03.60", "15.03.1960"},
        {"01.02.2003", "01.02.2003"},
        {"15.03", "15.03.1996"},
        {"15.03.196", ""},
        {"31.02.1960", ""},
        {"15.13.60", ""},
    };
    for (const auto& [typed, stored] : cases) {
        FilterCell cell({4, 0});
        uint16_t code = 99;
        zfsValuePtr value;
        ASSERT_EQ(cell.cell.ParseText(typed, code, value), kStatusOk);
        EXPECT_EQ(code, stored.empty() ? kCodeInvalid : kCodeAccepted) << typed;
        ASSERT_EQ(value != nullptr, !stored.empty()) << typed;
        if (!value)
            continue;
        zccString text;
        ASSERT_EQ(value->Format(text, kFormatDisplay, 0), kStatusOk);
        EXPECT_EQ(text, stored) << typed;
        // Shown again in the field, the stored date reads as it was typed, and is not cut.
        zccString shown;
        ASSERT_EQ(cell.cell.Format(value.get(), shown, 4, 0, kTypingInsert, 0), kStatusOk);
        EXPECT_EQ(shown, stored) << typed;
    }
}

TEST(NumericFilter, ChecksTheBoundsOfTheField) {
    FilterCell cell({11, 0});
    ASSERT_EQ(cell.cell.SetLimits(10000, 50000), kStatusOk);
    for (const auto& [text, expected] : {std::pair{"50", kCodeBelowMinimum}, std::pair{"100", kCodeAccepted},
                                         std::pair{"500,01", kCodeAboveMaximum}, std::pair{"500", kCodeAccepted}}) {
        uint16_t code = 99;
        zfsValuePtr value;
        ASSERT_EQ(cell.cell.ParseText(text, code, value), kStatusOk);
        EXPECT_EQ(code, expected) << text;
    }
}

TEST(FieldAttributes, TablesAndFlags) {
    zweFieldAttributes attributes;
    attributes.Init(11, 0, 0x10);
    EXPECT_TRUE(attributes.IsFlag10());
    attributes.SetFlag10(true);
    EXPECT_EQ(attributes.GetDirty(), 1) << "dirty also when the bit stays";
    attributes.SetFlag80(true);
    attributes.SetFlag04(true);
    EXPECT_EQ(attributes.GetFlags(), 0x94);
    attributes.Init(4, 3, 0);
    EXPECT_EQ(attributes.GetDirty(), 0);

    EXPECT_EQ(GetFilterKind(22), kFilterNone);
    EXPECT_EQ(GetFilterKind(1), kFilterNone);
    EXPECT_EQ(GetFilterKind(21), kFilterMask);
    EXPECT_EQ(GetFilterKind(15), kFilterNumeric);
    EXPECT_EQ(GetFilterKind(7), kFilterText);

    zccString mask = "x";
    zccString separators = "y";
    uint16_t strict = 7;
    uint16_t kind = 7;
    ASSERT_EQ(GetMaskFormat(4, 3, mask, separators, strict, kind), kStatusOk);
    EXPECT_EQ(mask, "DD.MM.YY");
    EXPECT_EQ(strict, 0);
    ASSERT_EQ(GetMaskFormat(4, 5, mask, separators, strict, kind), kStatusOk);
    EXPECT_EQ(mask, "DD.MM.YY");
    EXPECT_EQ(strict, 1);
    EXPECT_EQ(kind, kMaskDate);
    ASSERT_EQ(GetMaskFormat(4, 9, mask, separators, strict, kind), kStatusOk);
    EXPECT_EQ(mask, "DD.MM.YY") << "no row leaves the outputs";

    uint16_t point = 9;
    uint16_t comma = 9;
    uint16_t decimals = 9;
    GetNumericFormat(18, 1, point, comma, decimals);
    EXPECT_EQ(decimals, 6);
    GetNumericFormat(18, 2, point, comma, decimals);
    EXPECT_EQ(decimals, 6);
    zweTextClasses classes;
    GetTextClasses(7, 7, classes);
    EXPECT_EQ(classes.digits, 1) << "a postcode takes digits";
    EXPECT_EQ(classes.upper + classes.lower + classes.blanks + classes.other, 0) << "and nothing else";
    classes.other = 5;
    GetTextClasses(7, 8, classes);
    EXPECT_EQ(classes.other, 5);
}

TEST(TextFilter, AFieldWithoutClassesTakesNothing) {
    FilterCell cell({7, 9});
    TypedField field;
    field.Type(cell.cell, "a1 .");
    EXPECT_EQ(field.text, "");
    EXPECT_EQ(field.beeps, 4);
}

} // namespace
