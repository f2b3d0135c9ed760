// The cursor over the findings of the chosen checks.

#include "auditor/zrvFindingCursor.h"
#include "calc/status.h"
#include "returndata/zfsFormSet.h"
#include "tests/auditor/support/auditorsupport.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

// The checks of the findings, walked forward to the end.
std::vector<uint16_t> Walk(zrvFindingCursor& cursor) {
    std::vector<uint16_t> checks;
    zccStatus status = kStatusOk;
    while (zclCodeItem* item = cursor.Next(status))
        checks.push_back(item->GetNumber());
    EXPECT_EQ(status, kStatusOk);
    return checks;
}

TEST(AuditorCursor, WalksTheChosenChecksPassingThoseWithoutFindingsAndBack) {
    AuditorDocument audit(CheckSet(5, {2}));
    audit.Choice().DeselectCheck(3);
    zccStatus status = kStatusOk;
    zrvAuditorCursor cursor(status, &audit.formSet, &audit.product.List());
    ASSERT_EQ(status, kStatusOk);
    ASSERT_EQ(cursor.First(), kStatusOk);
    EXPECT_THAT(Walk(cursor), ElementsAre(0, 2, 4));
    EXPECT_TRUE(cursor.IsDone());
    EXPECT_EQ(cursor.GetCurrentFinding()->GetNumber(), 4);
    // Back, and forward over what was found already.
    EXPECT_EQ(cursor.Previous(status)->GetNumber(), 2);
    EXPECT_EQ(cursor.Previous(status)->GetNumber(), 0);
    EXPECT_EQ(cursor.Previous(status), nullptr);
    EXPECT_THAT(Walk(cursor), ElementsAre(2, 4));

    // First starts again at the first selected check.
    ASSERT_EQ(cursor.First(), kStatusOk);
    EXPECT_FALSE(cursor.IsDone());
    EXPECT_THAT(Walk(cursor), ElementsAre(0, 2, 4));
}

TEST(AuditorCursor, TheHelpTextAndFieldOfAFinding) {
    AuditorDocument audit(CheckSet(2));
    zccStatus status = kStatusOk;
    zrvAuditorCursor cursor(status, &audit.formSet, &audit.product.List());
    zfsForm* form = nullptr;
    uint16_t field = 9, row = 9;
    EXPECT_EQ(cursor.CurrentFieldRef(form, field, row), kStatusNoFieldFinding);
    EXPECT_EQ(form, nullptr);
    EXPECT_EQ(field, 0);

    std::unique_ptr<zhpTextBuffer> text = cursor.NextTextFinding(status);
    ASSERT_NE(text, nullptr);
    EXPECT_THAT(std::string(text->Text()), StartsWith("Prüfung 1: der \n<<MAIN.BETRAG>"_ansi));
    ASSERT_EQ(cursor.CurrentFieldRef(form, field, row), kStatusOk);
    EXPECT_EQ(form, &audit.main);
    EXPECT_EQ(field, FieldOf(audit.main, "BETRAG"));
    EXPECT_EQ(std::string(cursor.CurrentTextFinding(status)->Text()), std::string(text->Text()));
    ASSERT_NE(cursor.NextTextFinding(status), nullptr);
    EXPECT_EQ(cursor.NextTextFinding(status), nullptr);
    EXPECT_THAT(std::string(cursor.PreviousTextFinding(status)->Text()), StartsWith("Prüfung 1"_ansi));
    EXPECT_EQ(status, kStatusOk);
}

const std::string kBrokenChecks = R"(
set AUDIT {
    flags auditor
    lead_form MAIN
    audit "Tief" "Zu tief" { call MAIN.SELBST() }
    audit "Gut" "Gut" { call MAIN.LEER() }
    audit "Endlos" "Endlos" { while 1 { var i = 1 } }
    scripts MAIN {
        script SELBST { call SELBST() }
        script LEER about MAIN.BETRAG says "fehlt" { report }
    }
}
form MAIN main in AUDIT { field BETRAG money "Betrag" }
)";

TEST(AuditorCursor, AFailingCheckIsReportedOnceAndPassedOver) {
    AuditorDocument audit(kBrokenChecks);
    zccStatus status = kStatusOk;
    zrvAuditorCursor cursor(status, &audit.formSet, &audit.product.List());
    EXPECT_THAT(Walk(cursor), ElementsAre(1));
    EXPECT_TRUE(cursor.IsDone());
    EXPECT_EQ(cursor.TakeCheckFailure(), kStatusBadProgram);
    EXPECT_EQ(cursor.TakeCheckFailure(), kStatusOk);
}

} // namespace
