// The tax-line map read from its line and help-text files, as the link feature's outside programs ship them.

#include "foundation/zccFile.h"
#include "import/zimTaxLineMap.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

namespace {

class TaxLineMap : public testing::Test {
protected:
    // The entries as "number kind[copies] section text", one a line.
    static std::string Entries(const zimTaxLineMap& map) {
        std::string listed;
        for (uint16_t at = 0; at < map.Count(); ++at) {
            const zimTaxLineEntry* entry = map.FindEntry(map.NumberAt(at));
            std::string text;
            map.TextAt(at, text);
            listed += std::to_string(map.NumberAt(at)) + (map.IsSectionAt(at) ? " S" : " L") +
                      (entry && entry->AllowsCopies() ? "Y " : " ") + std::to_string(entry ? entry->Section() : 0) +
                      " " + text + "\n";
        }
        return listed;
    }
    std::unique_ptr<zimTaxLineMap> Whole(std::string_view lines, std::string_view help = "") {
        WriteWholeFile(dir.File("tax.scd"), lines);
        WriteWholeFile(dir.File("tax.thp"), help);
        zccStatus status = kStatusOk;
        auto map = std::make_unique<zimTaxLineMap>(dir.File("tax.scd"), dir.File("tax.thp"), status);
        EXPECT_EQ(status, kStatusOk);
        return map;
    }
    std::unique_ptr<zimTaxLineMap> OfForm(std::string_view form, std::string_view lines) {
        WriteWholeFile(dir.File("tax.scd"), lines);
        WriteWholeFile(dir.File("tax.thp"), "");
        zccStatus status = kStatusOk;
        auto map = zimTaxLineMap::zimTaxLineMapForForm(form, dir.File("tax.scd"), dir.File("tax.thp"), status);
        EXPECT_EQ(status, kStatusOk);
        return map;
    }

    TempDirectory dir;
};

constexpr std::string_view kTwoForms =
    ".form est1a\r\n"
    "1 S Mantelbogen\r\n"
    "12 LY Spenden\r\n"
    ".form KSO\n"
    "20 S Anlage KSO\n"
    "21 L Zinsen\n"
    ".form EST1A\n"
    "13 L Kranken\r";

TEST_F(TaxLineMap, AWholeFileMapTakesEverySectionAndAFormMapOnlyItsOwn) {
    EXPECT_EQ(Entries(*Whole(kTwoForms)),
              "1 S 1 Mantelbogen\n12 LY 1 Spenden\n20 S 20 Anlage KSO\n21 L 20 Zinsen\n"
              "13 L 20 Kranken\n");
    // The name is compared in upper case, and a later section of the same name goes on.
    EXPECT_EQ(Entries(*OfForm("Est1a", kTwoForms)), "1 S 1 Mantelbogen\n12 LY 1 Spenden\n13 L 1 Kranken\n");
    const auto none = OfForm("N", kTwoForms);
    EXPECT_EQ(none->Count(), 0);
    std::string text;
    none->GetFormText(12, text);
    EXPECT_EQ(text, "Not found in TAX.SCD file");
}

TEST_F(TaxLineMap, EntryLinesAreTakenOrDroppedByTheirShape) {
    struct Case {
        const char* line;
        const char* entries;
    };
    const Case cases[] = {
        {"12 LY Spenden", "12 LY 0 Spenden\n"},
        {"12 L Yacht", "12 L 0 Yacht\n"}, // the letter after the type is a blank
        {"12\tlyx   Spenden  ", "12 LY 0 Spenden  \n"},
        {"7 S", "7 S 7 \n"},
        {"0 L Null", ""},
        {"12 X Andere", ""},
        {"12 L <none>", ""},
        {" 12 L Eingerückt", ""},
        {"12", ""},
        {"65537 L Übergelaufen", "1 L 0 Übergelaufen\n"}, // sixteen bits, as the files count
    };
    for (const Case& c : cases)
        EXPECT_EQ(Entries(*Whole(c.line)), c.entries) << c.line;
}

TEST_F(TaxLineMap, AMapLineRedirectsOnlyEntriesAboveIt) {
    const auto map = Whole(".map 300=120\n120 L Alt\n300 L Neu\n.map 300= 120\n.map 301 =300\n.map x\n");
    EXPECT_EQ(map->MapNumber(120), 300);
    EXPECT_EQ(map->MapNumber(300), 300) << "the blank before = makes the line void";
    EXPECT_EQ(map->MapNumber(999), 999);
    const auto above = Whole(".map 300=120\n120 L Alt\n");
    EXPECT_EQ(above->MapNumber(120), 120);
}

TEST_F(TaxLineMap, TextsOfFormsLinesAndHelp) {
    const auto map = Whole("5 L Vor jedem Abschnitt\n1 S Mantelbogen\n12 L Spenden\n",
                           ".12  An Vereine \nkein Punkt\n.1 erst\n.1 zuletzt\n.99 niemand\n.ohne Zahl\n");
    std::string text = "vorher";
    map->GetFormText(0, text);
    EXPECT_EQ(text, "vorher");
    map->GetFormText(12, text);
    EXPECT_EQ(text, "Mantelbogen");
    map->GetFormText(5, text);
    EXPECT_EQ(text, "Vor jedem Abschnitt") << "section 0: its own text";
    map->GetFormText(77, text);
    EXPECT_EQ(text, "Not found in TAX.SCD file");
    text = "vorher";
    map->GetLineText(77, text);
    EXPECT_EQ(text, "vorher");
    map->GetLineText(12, text);
    EXPECT_EQ(text, "Spenden");
    const std::string helps[] = {"", "zuletzt", "An Vereine"};
    for (uint16_t at = 0; at < 3; ++at) {
        map->HelpTextAt(at, text);
        EXPECT_EQ(text, helps[at]) << at;
    }
    map->SetDefaultText("Not found in BUSTAX.SCD file");
    map->GetFormText(77, text);
    EXPECT_EQ(text, "Not found in BUSTAX.SCD file");
    EXPECT_EQ(map->NumberAt(3), 0);
}

TEST_F(TaxLineMap, LongLinesGoOnAsTheNextAndBufferEdgesLoseNothing) {
    // 300 characters: 256, then 44, which start with a digit and so are an entry of their own.
    std::string lines = "1 L " + std::string(252, 'a') + "2 L " + std::string(40, 'b') + "\n";
    // Lines across the 512-byte buffer, the last without a line end.
    for (int number = 3; number < 60; ++number)
        lines += std::to_string(number) + " L Zeile " + std::to_string(number) + "\r\n\r\n";
    lines += "60 L Ende";
    const auto map = Whole(lines);
    ASSERT_EQ(map->Count(), 60);
    std::string text;
    map->TextAt(0, text);
    EXPECT_EQ(text.size(), 252u);
    map->TextAt(1, text);
    EXPECT_EQ(text, std::string(40, 'b'));
    map->GetLineText(59, text);
    EXPECT_EQ(text, "Zeile 59");
    map->GetLineText(60, text);
    EXPECT_EQ(text, "Ende");
}

TEST_F(TaxLineMap, AMissingFileIsReportedLineFileFirst) {
    zccStatus status = kStatusOk;
    WriteWholeFile(dir.File("tax.scd"), "1 L Eins\n");
    zimTaxLineMap noHelp(dir.File("tax.scd"), dir.File("fehlt.thp"), status);
    EXPECT_EQ(status, kStatusFileNotFound);
    EXPECT_EQ(noHelp.Count(), 1);
    status = kStatusOk;
    zimTaxLineMap noLines(dir.File("fehlt.scd"), dir.File("fehlt.thp"), status);
    EXPECT_EQ(status, kStatusFileNotFound);
    EXPECT_EQ(noLines.Count(), 0);
}

} // namespace
