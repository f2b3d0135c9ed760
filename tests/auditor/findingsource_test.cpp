// The findings that the interview asks for a field, as the check scripts give them.

#include "auditor/zrvFindingSource.h"
#include "interview/znvFormSetRecords.h"
#include "platform/kernel/codepage.h"
#include "returndata/zfsFieldCell.h"
#include "returndata/zfsFormSet.h"
#include "tests/auditor/support/auditorsupport.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

const std::string kInterviewChecks = R"(
set AUDIT {
    lead_form MAIN
    group "G" { node "Betrag"(n) { } }
    scripts MAIN {
        script FRAGE about MAIN.BETRAG says "Frage" leads_to "G" "Betrag"(4) { report }
        script UEBER(a) { report_overrides MAIN }
    }
}
form MAIN main in AUDIT {
    field BETRAG money "Betrag"
    field ZINS money "Zinsen"
}
)";

TEST(AuditorFindingSource, AScriptGivesItsQuestionsAndTheOverridesOfItsForm) {
    AuditorDocument audit(kInterviewChecks);
    InstallAuditorFindingSource();
    zinFindingSource* source = GetFindingSource();
    ASSERT_NE(source, nullptr);
    zccStatus status = kStatusOk;

    const std::vector<zinFindingSource::Entry> questions =
        source->FindingsFor(status, audit.formSet, zccNameKey("MAIN"), zccNameKey("FRAGE"), zCalcValueArray());
    ASSERT_EQ(status, kStatusOk);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].kind, zinFindingSource::Entry::Kind::TextItem);
    EXPECT_EQ(questions[0].group.ToStdString(), "G");
    EXPECT_EQ(questions[0].node.ToStdString(), "Betrag");
    ASSERT_EQ(questions[0].arguments.GetCount(), 1u);
    zCalcValue argument;
    questions[0].arguments.GetAt(0, argument);
    EXPECT_EQ(argument.GetInteger(), 4);

    // The interview's arguments go to the script's parameters.
    Enter(audit.main, "ZINS", "20", 0, kCellOverridden);
    zCalcValueArray arguments;
    arguments.Resize(1);
    const std::vector<zinFindingSource::Entry> findings =
        source->FindingsFor(status, audit.formSet, zccNameKey("MAIN"), zccNameKey("UEBER"), arguments);
    ASSERT_EQ(status, kStatusOk);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].kind, zinFindingSource::Entry::Kind::Finding);
    EXPECT_EQ(findings[0].severity, 0);
    EXPECT_EQ(findings[0].form, &audit.main);
    EXPECT_EQ(findings[0].field, FieldOf(audit.main, "ZINS"));
    EXPECT_EQ(AnsiToUtf8(findings[0].text.ToStdString()), "Überschriebener Betrag.");

    EXPECT_THAT(source->FindingsFor(status, audit.formSet, zccNameKey("MAIN"), zccNameKey("NOSUCH"), {}), IsEmpty());
    EXPECT_EQ(status, kStatusOk);
    SetFindingSource(nullptr);
}

} // namespace
