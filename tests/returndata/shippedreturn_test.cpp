// A return on the shipped definitions, edited the way a user would.

#include "tests/returndata/support/samplereturn.h"
#include "tests/returndata/support/testreturn.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

class ShippedReturnTest : public testing::Test {
protected:
    ShippedReturnTest() {
        FillSampleReturn(formSet);
        calc.TakeChanges();
    }

    zfsForm& MainForm() { return *formSet.FindForm("EST1A"); }
    zfsForm& Employment(uint16_t copy) { return *formSet.FindForm("N", copy); }

    // Each row of the table of journeys with the title of its worksheet.
    std::vector<std::string> Journeys(zfsForm& form) {
        std::vector<std::string> rows;
        const uint16_t line = LineOf(form, "REISEN");
        for (uint16_t row = 1; row <= form.GetRowCount(status, line); ++row) {
            const zfsForm* sheet = form.GetTableRowForm(status, line, row);
            rows.push_back(Shown(form, "R_BETRAG", row) + " " + (sheet ? Shown(*sheet, "ZIEL") : "-"));
        }
        return rows;
    }

    TestEnvironment env{ShippedDefinitions{}};
    RecordingCalc& calc = env.Calc();
    zfsFormSet& formSet = env.NewReturn("EST96");
    zccStatus status = kStatusOk;
};

TEST_F(ShippedReturnTest, HoldsItsFormsCopiesAndMarks) {
    std::vector<std::string> paths;
    for (const zfsForm* form : formSet.GetForms())
        paths.push_back(PathOf(*form));
    EXPECT_THAT(paths, ElementsAre("EST1A", "GSE[1]", "N[1]:ITEMD(WEITERE)", "KSO", "N[1]", "N[2]", "N[1]:REISE[1]",
                                   "N[2]:REISE[1]", "N[1]:REISE[2]", "V[1]"));
    EXPECT_EQ(formSet.FindForm("V", 1)->GetDisplayName(status), "Anlage V (M\xFCnchen, Am Anger 3)");
    EXPECT_EQ(MainForm().GetState(), kStateLeadForm);
    EXPECT_EQ(Employment(1).FindChildForm("REISE", 2)->GetDisplayName(status),
              "Anlage N (Hans Muster) -- Dienstreise (Augsburg, Kunde)");
    EXPECT_EQ(zfsForm::Create(status, formSet, "N", 3), nullptr);
    EXPECT_EQ(status, kStatusCopyLimit);

    const RecordingCalc::Message provisional{&MainForm(), FieldOf(MainForm(), "KRANKEN"), 0, kStatusProvisionalValue};
    EXPECT_THAT(calc.messages, ElementsAre(provisional));
}

TEST_F(ShippedReturnTest, EveryEntryReachesTheChangeQueueOnce) {
    Enter(MainForm(), "GETRENNT", "X");
    Enter(MainForm(), "KRANKEN", "612,10");
    Enter(MainForm(), "BLIND", "X", 2);
    Enter(Employment(2), "BRUTTO", "24.100,90");
    Enter(Employment(2), "EINK", "20.000", 0, kCellOverridden);
    Enter(MainForm(), "SPENDEN", "");
    EXPECT_EQ(calc.changesOffered, 6u);
    EXPECT_THAT(calc.TakeChanges(), ElementsAre("EST1A.VERANL", "EST1A.KRANKEN", "EST1A.MERKMALE", "N[2].BRUTTO",
                                                "N[2].EINK", "EST1A.SPENDEN"));

    EXPECT_EQ(Shown(MainForm(), "VERANL") + Shown(MainForm(), "ZUSAMMEN"), "2");
    EXPECT_EQ(Shown(MainForm(), "MERKMALE", 1) + Shown(MainForm(), "MERKMALE", 2), "1");
    EXPECT_EQ(Shown(MainForm(), "KRANKEN"), "613");
    EXPECT_EQ(Shown(Employment(2), "BRUTTO"), "24100");
    EXPECT_THAT(calc.messages, ElementsAre());
    EXPECT_FALSE(Employment(2).SetFieldValueFromCalc(status, false, FieldOf(Employment(2), "EINK"), 0,
                                                     MakeValue(kTypeWholeAmount, 22'100), false));
}

TEST_F(ShippedReturnTest, AnItemizationsTotalReachesItsFieldAndLeavesWithIt) {
    zfsForm& husband = Employment(1);
    zfsForm& itemization = *husband.FindItemizationForm(FieldOf(husband, "WEITERE"), 0);
    int32_t total = 0;
    for (uint16_t row = 1; row <= itemization.GetRowCountByName(status, "POSTEN"); ++row)
        total += itemization.GetFieldValueByName(status, "BETRAG", row)->GetPayload();
    itemization.GetParentForm()->StoreItemizationTotal(itemization.GetParentField(), itemization.GetParentRow(),
                                                       MakeValue(kTypeWholeAmount, total));
    EXPECT_THAT(Describe(formSet), testing::HasSubstr("N[1].WEITERE = 214 calculated itemized\n"));

    delete &itemization;
    EXPECT_EQ(Shown(husband, "WEITERE"), "");
    EXPECT_THAT(calc.TakeChanges(), ElementsAre("N[1].WEITERE"));
}

TEST_F(ShippedReturnTest, JourneysAreInsertedSortedAndDeletedWithTheirWorksheets) {
    zfsForm& husband = Employment(1);
    const uint16_t line = LineOf(husband, "REISEN");
    const auto calculate = [&](uint16_t row, int32_t amount) {
        husband.SetFieldValueFromCalc(status, false, FieldOf(husband, "R_BETRAG"), row,
                                      MakeValue(kTypeWholeAmount, amount), false);
    };
    calculate(1, 908);
    calculate(2, 173);

    EXPECT_EQ(husband.MoveRow(line, 2, 3), kStatusOk);
    EXPECT_THAT(calc.TakeChanges(), ElementsAre("N[1].R_BETRAG"));
    Enter(AddChild(husband, "REISE"), "ZIEL", "Berlin");
    calculate(2, 540);
    EXPECT_THAT(Journeys(husband), ElementsAre("908 Köln, Messe", "540 Berlin", "173 Augsburg, Kunde"));

    husband.SortRows(line, [&](uint16_t first, uint16_t second) {
        return Shown(husband, "R_BETRAG", first).compare(Shown(husband, "R_BETRAG", second));
    });
    EXPECT_THAT(Journeys(husband), ElementsAre("173 Augsburg, Kunde", "540 Berlin", "908 Köln, Messe"));

    EXPECT_EQ(husband.DeleteRows(line, 1, 1), kStatusOk);
    EXPECT_THAT(Journeys(husband), ElementsAre("540 Berlin", "908 Köln, Messe"));
    EXPECT_THAT(Journeys(Employment(2)), ElementsAre(" Nürnberg, Lehrgang"));
    EXPECT_EQ(status, kStatusOk);
}

} // namespace
