#include "returndata/zfdRefName.h"

#include "returndata/zfdFieldRef.h"
#include "returndata/zfsImageStream.h"
#include "tests/returndata/support/testreturn.h"

#include <gtest/gtest.h>

namespace {

class RefName : public testing::Test {
protected:
    TestEnvironment m_product{R"(
        set T
        form MAIN main {
            field NAME text
            line TWO rows 2 { field L12 money }
            line MANY rows unlimited { field L13 money }
            field CHILD link opens KIND
        }
        form KIND attachment { copies 3; title_field NAME; field NAME text }
        form ZUSATZ associated of KIND { copies 2; field KM integer }
        form ITEM itemization { field TTL text })"};
    zfsFormSet& m_set = m_product.NewReturn();
    zccStatus m_status = kStatusOk;
};

TEST_F(RefName, ValidatesPaths) {
    const struct {
        const char* text;
        zccStatus status;
        uint16_t parts;
    } cases[] = {
        {"main", 0, 1},
        {"MAIN[0]", 0, 1},
        {"KIND[3]:ZUSATZ[2]", 0, 2},
        {"KIND[1]:ZUSATZ", 0, 2},
        {"", 0, 0},
        {"MAIN[1]", 532, 0},
        {"KIND", 532, 0},
        {"KIND[4]", 532, 0},
        {"KIND[65537]", 532, 0},
        {"KIND[1]:ITEM", 532, 1},
        {"NOSUCH", 532, 0},
        {"KIND[123456]", 531, 0},
        {"KIND[1", 531, 0},
        {"KIND[-1]", 531, 0},
        {"KIND[1]X", 531, 0},
        {"MAIN:NINECHARS", 531, 1},
    };
    for (const auto& [text, status, parts] : cases) {
        SCOPED_TRACE(text);
        zfdRefName name(m_status, &m_set);
        EXPECT_EQ(name.SetText(text), status);
        EXPECT_EQ(name.GetPartCount(), parts);
        EXPECT_STREQ(name.GetTextPtr(), text);
    }
}

TEST_F(RefName, FindsAndCreatesForms) {
    zfdRefName name(m_status, &m_set);
    ASSERT_EQ(name.AppendPart("KIND", 2), kStatusOk);
    ASSERT_EQ(name.AppendPart("ZUSATZ", 1), kStatusOk);
    EXPECT_FALSE(name.HasParts(m_status));

    zfsForm* form = name.Parse(m_status);
    ASSERT_TRUE(form);
    EXPECT_EQ(m_set.FormCount(), 3u);
    EXPECT_EQ(name.ParseParts(m_status), form);
    EXPECT_EQ(name.FindFormDef(m_status), form->GetDefinition());
    EXPECT_STREQ(zfdRefName(m_status, *form).GetTextPtr(), "KIND[2]:ZUSATZ[1]");
    zccNameKey innermost;
    EXPECT_EQ(name.GetFormName(innermost), 1);
    EXPECT_EQ(innermost, "ZUSATZ");
    EXPECT_EQ(m_status, kStatusOk);
}

TEST_F(RefName, ReadsFieldReferences) {
    const struct {
        const char* text;
        zccStatus status;
        uint16_t field = 0;
    } cases[] = {
        {"MAIN.NAME", 0, 1},  {"MAIN.L12[2]", 0, 2}, {"MAIN.L13[65520]", 0, 3}, {"KIND[1]:ZUSATZ.KM", 0, 1},
        {"MAIN.L12[3]", 532}, {"MAIN.NAME[1]", 532}, {"MAIN.KM", 532},          {"MAIN", 531},
        {".NAME", 531},       {"MAIN.L12[1]x", 531}, {"MAIN.NINECHARS", 531},
    };
    for (const auto& [text, expected, field] : cases) {
        SCOPED_TRACE(text);
        zccStatus status = kStatusOk;
        const zfdFieldRefName name(status, &m_set, text);
        ASSERT_EQ(status, expected);
        zccString dotted;
        name.FormatDotted(status, dotted);
        EXPECT_EQ(dotted, expected == kStatusOk ? text : "");
        EXPECT_EQ(name.ResolveFieldIndex(status), field);
    }
    zfdFieldRefName name(m_status, &m_set, "MAIN.NAME");
    EXPECT_EQ(name.SetFieldByIndex(5, 0), kStatusBadFieldIndex);
    EXPECT_EQ(name.SetFieldByIndex(2, 1), kStatusOk);
    EXPECT_EQ(name.GetFieldNameKey(), "L12");
}

TEST_F(RefName, ALinkShowsTheTitleOfItsForm) {
    zfsForm& main = AddForm(m_set, "MAIN");
    zfsForm& child = AddForm(m_set, "KIND");
    Enter(child, "NAME", "Anna");
    ASSERT_EQ(main.ResetLinkField(FieldOf(main, "CHILD"), 0, &child), kStatusOk);
    zccString text;
    EXPECT_EQ(FormatFieldValue(text, kFormatDisplay, *main.FindCell(FieldOf(main, "CHILD")), main), kStatusOk);
    EXPECT_EQ(text, "Anna");
}

TEST_F(RefName, FieldValuesCarryTheirFlagsAsSuffixes) {
    const struct {
        const char* text;
        uint8_t type;
        int format;
        uint16_t flags;
        const char* written;
        zccStatus status = kStatusOk;
    } cases[] = {
        {"1.234,56~ec", 11, 13, 0x03, "1.234,56~ec"},
        {"5~lmioCc", 10, 13, 0xBF, "5~cCoiml"},
        {"~c", 11, 13, 0x02, "~c"},
        {"~~o", 7, 13, 0x09, "~~o"},
        {"1.2.1996o", 4, 13, 0x09, "1.2.1996o"},
        {"1.2.1996~e", 4, 13, 0x01, "1.2.1996~e"},
        {"April~", 4, 13, 0x01, "April~"},
        {"1234,56CNV", 11, 6, 0x05, "1.234,56~C"},
        {"7 o\xCA*/+- ", 10, 6, 0x0B, "7~co"},
        {"Otto ovr", 7, 6, 0x09, "Otto~o"},
        {"1234,56CNV", 11, 13, 0x01, "0,00~", kStatusTagMismatch},
    };
    for (const auto& [text, type, format, flags, written, status] : cases) {
        SCOPED_TRACE(text);
        zfdFieldRef reference;
        EXPECT_EQ(reference.ParseValue(text, type, format), status);
        EXPECT_EQ(reference.GetFlags(), flags);
        EXPECT_EQ(zfdFieldRef::IsMarkedName(format, text), (flags & 0x0A) == 0x02);
        zfsImageStream stream(zccStreamMode::Text);
        EXPECT_EQ(reference.WriteValueText(stream), kStatusOk);
        EXPECT_EQ(AsText(stream.Image()), written);
    }
}

// A text or a date held for another heap is what a plain parse stores, wherever its "~" stands or when it has none.
TEST_F(RefName, AHeldTextIsWhatAParseStores) {
    const struct {
        const char* text;
        uint8_t type;
        const char* held;
    } cases[] = {
        {"1.2.1996", kTypeDate, "1.2.1996"},  {"1.2.1996~e", kTypeDate, "1.2.1996"},
        {"1.2~19~96", kTypeDate, "1.2~19"},   {"~1.2.1996", kTypeDate, ""},
        {"Band 1~", kTypeText, "Band 1"},     {"a~b~!", kTypeText, "a~b"},
        {"Hans", kTypeText, "Hans"},          {"x~~e", kTypeText, "x~"},
        {"1.2.1996o", kTypeDate, "1.2.1996"}, {"Mai 96 est", kTypeDate, "Mai 96"},
    };
    for (const auto& [text, type, held] : cases) {
        SCOPED_TRACE(text);
        zfdFieldRef parsed;
        ASSERT_EQ(parsed.ParseValue(text, type, 13), kStatusOk);
        zfdFieldRef holding;
        std::string_view kept;
        ASSERT_EQ(holding.ParseValueHeld(text, type, 13, kept), kStatusOk);
        EXPECT_EQ(kept, held);
        EXPECT_EQ(parsed.GetValueCell().TextView(), held);
        EXPECT_EQ(holding.GetValueCell().GetFlags(), parsed.GetValueCell().GetFlags());
        EXPECT_EQ(holding.GetFlags(), parsed.GetFlags());
    }
}

// A value of a plain shape read up to its line's end means what a parse of the value means; any other shape, and a line
// that ends on the last byte the reader holds, is left to the parse, with nothing changed. The reads of a number at a
// known scale and of a held text answer as the read by the type does.
TEST_F(RefName, AValueReadToItsLineEndMeansWhatAParseOfItMeans) {
    const struct {
        const char* line;
        uint8_t type;
        bool plain;
        bool more = true; // a line end follows the line's own in the bytes held
    } cases[] = {
        {"12~\n", kTypeInteger, true},
        {"1.234,56~\r\n", kTypeAmount, true},
        {"-5,00~\n", kTypeAmount, true},
        {"3,125~\n", kTypeDecimal3, true},
        {"12,5~\n", kTypeAmount, false},
        {"12~o\n", kTypeInteger, false},
        {"1234567890~\n", kTypeInteger, false},
        {"12~\n", kTypeInteger, false, false},
        {"Band 1~\n", kTypeText, true},
        {"1.3.96\r\n", kTypeDate, true},
        {"a~b~\n", kTypeText, false},
        {"Hans\n", kTypeText, false},
        {"~\n", kTypeText, false},
        {"Band 1~\n", kTypeText, false, false},
        {"123456789~\n", kTypeIdNumber, false},
    };
    for (const auto& [line, type, plain, more] : cases) {
        SCOPED_TRACE(line);
        const std::string bytes = std::string(line) + (more ? "\n" : "");
        const char* const begin = bytes.data();
        const char* const end = begin + bytes.size();
        const size_t lineEnd = bytes.find_first_of("\r\n");
        const bool holds = type == kTypeText || IsDateType(type);
        zfdFieldRef read;
        std::string_view held;
        const char* const answered = read.ParsePlainLine(begin, end, type, &held);
        zfdFieldRef known;
        std::string_view knownHeld;
        const char* const byShape = holds ? known.ParsePlainHeldLine(begin, end, type, knownHeld)
                                    : IsNumberType(type)
                                        ? known.ParsePlainNumberLine(begin, end, type, GetValueTypeScale(type))
                                        : nullptr;
        EXPECT_EQ(byShape, answered);
        EXPECT_EQ(knownHeld, held);
        if (!plain) {
            EXPECT_EQ(answered, nullptr);
            EXPECT_EQ(read.GetFlags(), 0);
            continue;
        }
        ASSERT_EQ(answered, begin + lineEnd);
        const std::string_view value(begin, lineEnd);
        zfdFieldRef parsed;
        std::string_view parsedHeld;
        ASSERT_EQ(holds ? parsed.ParseValueHeld(value, type, 13, parsedHeld) : parsed.ParseValue(value, type, 13),
                  kStatusOk);
        EXPECT_EQ(held, parsedHeld);
        EXPECT_EQ(read.GetFlags(), parsed.GetFlags());
        EXPECT_EQ(read.GetValueCell().GetType(), parsed.GetValueCell().GetType());
        EXPECT_EQ(read.GetValueCell().GetFlags(), parsed.GetValueCell().GetFlags());
        if (!holds) {
            EXPECT_EQ(read.GetValueCell().GetPayload(), parsed.GetValueCell().GetPayload());
        }
    }
}

} // namespace
