#include "foundation/zccFileStream.h"
#include "helptools/letters/letterconstants.h"
#include "helptools/letters/zclBuiltinInsertCodes.h"
#include "helptools/letters/zclLetter.h"
#include "helptools/letters/zclLetterMerge.h"
#include "helptools/letters/zclPersistentInsertCodeCache.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/codepage.h"
#include "returndata/zfsFormSet.h"
#include "returndata/zfsReturnFile.h"
#include "tests/returndata/support/testreturn.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Codes of every kind of value: texts, an amount with Pfennig, a whole amount, a form of kind 2 and the prefix "XX".
constexpr std::string_view kDefinitions = R"(
set S {
    lead_form A
    insert_code "Name" "Name des Steuerpflichtigen" A.NAME
    insert_code "Ort" "Wohnort" A.ORT
    insert_code "Betrag" "Erstattung" A.BETRAG
    insert_code "Ganz" "Ganzer Betrag" A.GANZ
    insert_code "Code" "Ein Text mit Code" A.CODE
    insert_code "XX" "Vorsilbe" A.VOR
    insert_code "KindName" "Name des Kindes" A.KIND
    insert_code "Blatt" "Feld eines Blatts" W.WERT
}
form A main in S {
    field NAME text length 40
    field ORT text length 40
    field BETRAG money
    field GANZ amount
    field CODE text length 40
    field VOR text length 40
    field KIND text length 40
}
form W 2 in S { field WERT text length 40 }
)";

class Letters : public testing::Test {
protected:
    void SetUp() override {
        FreezeLocalTime({1997, 5, 2, 10, 0, 0});
        ASSERT_EQ(zclPersistentInsertCodeCache::Build(*m_formSet.GetReturnFile()), kStatusOk);
    }

    zclPersistentInsertCodeCache& Cache() const {
        return *zclPersistentInsertCodeCache::Of(*m_formSet.GetReturnFile());
    }

    // The text merged with values, in UTF-8 with its LFs; the merge's status into `status`.
    std::string Merged(std::string_view text, zccStatus* status = nullptr) {
        zccStatus made = kStatusOk;
        zclLetter letter(made, *m_formSet.GetReturnFile(), zccString("Brief"), nullptr);
        EXPECT_EQ(made, kStatusOk);
        zccString out;
        const zccStatus merged = letter.MergeText(kMergeValues, zccString(Utf8ToAnsi(text)), out, nullptr);
        if (status)
            *status = merged;
        std::string lines = AnsiToUtf8(out);
        std::erase(lines, '\r');
        return lines;
    }

    TestEnvironment m_product{kDefinitions};
    zfsFormSet& m_formSet = m_product.NewReturn();
    zfsForm& m_form = AddForm(m_formSet, "A");
};

TEST_F(Letters, MergeValuesAndConditions) {
    Enter(m_form, "NAME", "Ann");
    Enter(m_form, "ORT", "Köln");
    Enter(m_form, "BETRAG", "1234,50");
    Enter(m_form, "CODE", "<@Name>");
    Enter(AddForm(m_formSet, "W"), "WERT", "da");
    const struct {
        const char* what;
        const char* text;
        const char* merged;
    } cases[] = {
        {"a value", "Herr <@name> aus <@Ort>.", "Herr Ann aus Köln."},
        {"a text padded behind to the code's width", "[<@Name     >]", "[Ann         ]"},
        {"an amount padded in front", "[<@ Betrag    >]", "[      1.234,50]"},
        {"a value holding a code is not expanded", "<@Code>!", "<@Name>!"},
        {"unknown and empty codes stay", "<@Nix> <@Kindname>", "<@Nix> <@Kindname>"},
        {"not codes", "<@> [@ ] <@Name [@Name <Name> @Name", "<@> [@ ] <@Name [@Name <Name> @Name"},
        {"a condition with a value becomes blanks", "[@Name]Hallo\n\nEnde", "       Hallo\n\nEnde"},
        {"an empty condition takes its paragraph and the first line feed",
         "Anfang\n\n[@KindName]Kind <@KindName>\n\nEnde", "Anfang\n\n\nEnde"},
        {"an empty condition stops at the next condition", "[@KindName]weg [@Name]bleibt", "       bleibt"},
        {"an empty condition stops at a form feed", "[@KindName]weg\fbleibt", "\fbleibt"},
        {"an empty condition at the end", "da [@KindName]weg", "da "},
        {"an unknown condition is empty", "[@Unbekannt]weg\n\nda", "\nda"},
        {"a form of kind 2 gives copy 0 no value", "[@Blatt]weg", ""},
        {"the page break", "a<@PageBreak>b", "a\fb"},
        {"the date with points", "<@DateDot>", "02.05.1997"},
        {"the date in words", "<@DateAlpha>", "2. Mai, 1997"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(Merged(test.text), test.merged) << test.what;
}

TEST_F(Letters, ANumberIsEmptyInAConditionOnlyWhenItIsZero) {
    const struct {
        const char* amount;
        bool kept;
    } cases[] = {{"0,50", true}, {"0", false}, {"-3", true}, {"", false}};
    for (const auto& test : cases) {
        Enter(m_form, "BETRAG", test.amount);
        EXPECT_EQ(Merged("[@Betrag]Erstattung"), test.kept ? "         Erstattung" : "") << test.amount;
    }
}

TEST_F(Letters, AWholeAmountEndingInAPointGetsItsZeros) {
    zclCodeRecord record;
    record.SetName(zccString("Ganz"));
    Enter(m_form, "GANZ", "1200");
    ASSERT_EQ(Cache().RefreshFromFormSet(m_formSet), kStatusOk);
    ASSERT_EQ(Cache().Lookup(zccString("ganz"), record), kStatusOk);
    EXPECT_EQ(std::string(record.GetValueText().View()), "1.200");
    EXPECT_EQ(record.GetMode(), 12);
}

TEST_F(Letters, ThePrefixCodeRenamesTheCodesThatBeginWithIt) {
    Enter(m_form, "VOR", "Kind");
    Enter(m_form, "KIND", "Lena");
    // The code is as wide as written, so the value of the longer name fills that width.
    EXPECT_EQ(Merged("<@XXName>"), "Lena     ");
    EXPECT_EQ(Merged("<@XXName>."), "Lena     .");
    Enter(m_form, "VOR", "");
    EXPECT_EQ(Merged("<@XXName>"), "<@XXName>");
}

TEST_F(Letters, MergedLinesEndInCrLfOnceWhateverTheTemplateUsed) {
    zccStatus status = kStatusOk;
    zclLetter letter(status, *m_formSet.GetReturnFile(), zccString("Brief"), nullptr);
    zccString out;
    ASSERT_EQ(letter.MergeText(kMergeAsIs, zccString("a\r\nb\nc"), out, nullptr), kStatusOk);
    EXPECT_EQ(out.View(), "a\r\nb\r\nc");
}

TEST_F(Letters, DescriptionsReplaceNamesInTheRenameMerge) {
    zccStatus status = kStatusOk;
    zclLetter letter(status, *m_formSet.GetReturnFile(), zccString("Brief"), nullptr);
    zccString out;
    EXPECT_EQ(letter.MergeText(kMergeDescriptions, zccString("[@Ort]<@Name> <@Nix>"), out, nullptr), kStatusNoSuchCode);
    EXPECT_EQ(out.View(), "[@Wohnort]<@Name des Steuerpflichtigen> <@Nix>");
    EXPECT_EQ(letter.MergeText(7, zccString("x"), out, nullptr), kStatusUnknownMergeType);
}

TEST_F(Letters, ValuesAreClearedAfterAMerge) {
    Enter(m_form, "NAME", "Ann");
    EXPECT_EQ(Merged("<@Name>"), "Ann");
    zclCodeRecord record;
    ASSERT_EQ(Cache().Lookup(zccString("Name"), record), kStatusOk);
    EXPECT_FALSE(record.HasValue());
}

TEST_F(Letters, AReturnWithoutCacheMergesNothing) {
    zfsReturnFile& other = m_product.NewEmptyReturn();
    zccStatus status = kStatusOk;
    zclLetter letter(status, other, zccString("Brief"), nullptr);
    zccString out("vorher");
    EXPECT_EQ(letter.MergeText(kMergeValues, zccString("<@Name>"), out, nullptr), kStatusNoInsertCodeCache);
    EXPECT_EQ(out.View(), "vorher");
}

TEST(LetterDates, GermanMonthNamesAndDaysWithoutLeadingZero) {
    zccStatus status = kStatusOk;
    EXPECT_EQ(AnsiToUtf8(FormatLetterDate(zccDate(status, 3, 9, 1997), "%e. %B, %Y")), "9. März, 1997");
    EXPECT_EQ(AnsiToUtf8(FormatLetterDate(zccDate(status, 12, 31, 1996), "%d.%m.%Y %%")), "31.12.1996 %");
}

} // namespace
