#include "import/importconstants.h"
#include "import/zimImportItem.h"
#include "import/zimLinkList.h"
#include "platform/kernel/codepage.h"
#include "tests/returndata/support/testreturn.h"

#include <gmock/gmock.h>

namespace {

// The strings of the family file come with the environment.
class ReportTest : public testing::Test {
protected:
    TestEnvironment env{"set DEMO { lead_form MAIN }\nform MAIN main { field A money }"};
};

TEST_F(ReportTest, EveryErrorCodeHasItsDescription) {
    const struct {
        zccStatus status;
        uint16_t code;
        const char* description;
    } cases[] = {
        {kStatusFormDefNotFound, 1, "Das Steuerformular, in das Daten"},
        {kStatusNameNotFound, 1, "Die Steuerformularzeile, in die Daten"},
        {kStatusInvalid, 1, "Der Importbetrag hat ein ungültiges Datum."},
        {kStatusCopyLimitReached, 1, "Es kann kein weiteres Formular erstellt werden"},
        {kStatusWrongValueCount, 1, "Your imported investment data is not complete."},
        {kStatusTxfNoCode, 1, "Die Import-Kennzahl fehlt."},
        {kStatusTxfNoValue, 1, "Der Importbetrag fehlt."},
        {kStatusTxfShortSale, 1, "this appears to be a short sale"},
        {kStatusValuesNotWritten, 1, "purchase and/or sale date is missing"},
        {kStatusNoDateRange, 1, "stammt aus dem Vorjahr"},
        {kStatusTagMismatch, 1, "Der Importbetrag ist ungültig."},
        {10406, 1, "sale of residence"},
        {10407, 1, "casualty loss"},
        {10408, 1, "sale of business property"},
        {10409, 1, "installment sale"},
        {10410, 1, "Nondeductible portion"},
        {10411, 1, "Schedule C-EZ"},
        {kStatusNoImportLink, 329, "Rental (Schedule E) auto expenses"},
        {kStatusItemizationFull, 1, "Kann nicht importiert werden."},
        {77, 1, "Kann nicht importiert werden."},
    };
    for (const auto& c : cases) {
        std::string text;
        ASSERT_EQ(FormatProblem("\n", text, zimImportProblem(c.status, c.code)), kStatusOk);
        EXPECT_THAT(AnsiToUtf8(text), testing::StartsWith("  Beschreibung::  ")) << c.status;
        EXPECT_THAT(AnsiToUtf8(text), testing::HasSubstr(c.description)) << c.status;
    }
}

TEST_F(ReportTest, AnEntryNamesItsLineAndItsAmounts) {
    zimLinkList report;
    zccStatus status = kStatusNameNotFound;
    zimImportItem item;
    item.AddValue("1/2/96");
    item.AddValue("-625.00");
    report.AddProblem(status, 287, "Zeile 3", item);
    EXPECT_EQ(status, kStatusOk);
    status = kStatusNoImportLink;
    report.AddProblem(status, 999);
    status = kStatusCopyLimitReached;
    const std::string texts[] = {"Anna", "10.00"};
    report.AddProblem(status, 5, "Lohn", "Anlage N", texts);
    ASSERT_EQ(report.Count(), 3u);

    std::string text;
    ASSERT_EQ(FormatProblem("\n", text, *report.At(0)), kStatusOk);
    EXPECT_EQ(AnsiToUtf8(text),
              "  Beschreibung::  Die Steuerformularzeile, in die Daten importiert werden sollen, ist in dieser "
              "Version von Fiscalon nicht verfügbar.\n"
              "  Steuerformularzeile:  (287) Zeile 3\n"
              "  Beträge:  1/2/96, -625.00\n\n");
    text.clear();
    ASSERT_EQ(FormatProblem("\n", text, *report.At(1)), kStatusOk);
    EXPECT_EQ(text, "  Beschreibung::  \n  Steuerformularzeile:  (999) Kann nicht importiert werden.\n\n");
    text.clear();
    ASSERT_EQ(FormatProblem("|", text, *report.At(2)), kStatusOk);
    EXPECT_THAT(AnsiToUtf8(text),
                testing::EndsWith("|  Steuerformularzeile:  (5) Anlage N, Lohn|  Beträge:  Anna, 10.00||"));
}

} // namespace
