#include "calc/zCalcRecalcManager.h"
#include "import/zimConversionJob.h"
#include "import/zimFormListCheck.h"
#include "returndata/zfsFieldCell.h"
#include "returndata/zfsFormSet.h"
#include "tests/returndata/support/testreturn.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

namespace {

struct Carried {
    const char* form;
    uint16_t copy;
    const char* field;
    uint16_t row;
    const char* shown;
};
const Carried kCarried[] = {
    {"EST1A", 0, "STEUERNR", 0, "203/5818/0427"},
    {"EST1A", 0, "FINAMT", 0, "Bonn-Innenstadt"},
    {"EST1A", 0, "NAME", 0, "Brandauer"},
    {"EST1A", 0, "VORNAME", 0, "Konrad"},
    {"EST1A", 0, "GEBURT", 0, "14.03.1958"},
    {"EST1A", 0, "BERUF", 0, "Ingenieur"},
    {"EST1A", 0, "STRASSE", 0, "Lindenallee 12"},
    {"EST1A", 0, "PLZ", 0, "53111"},
    {"EST1A", 0, "ORT", 0, "Bonn"},
    {"EST1A", 0, "E_VORNAM", 0, "Helga"},
    {"EST1A", 0, "E_GEBURT", 0, "02.11.1961"},
    {"EST1A", 0, "E_BERUF", 0, "Lehrerin"},
    {"EST1A", 0, "KONTO", 0, "4711081"},
    {"EST1A", 0, "BLZ", 0, "38050000"},
    {"EST1A", 0, "BANK", 0, "Sparkasse Bonn"},
    {"EST1A", 0, "K_NAME", 1, "Anna"},
    {"EST1A", 0, "K_GEBURT", 1, "21.06.1987"},
    {"EST1A", 0, "K_NAME", 2, "Jonas"},
    {"EST1A", 0, "K_GEBURT", 2, "03.09.1990"},
    {"EST1A", 0, "KRANKEN", 0, "3120"},
    {"EST1A", 0, "UNFALL", 0, "240"},
    {"EST1A", 0, "LEBEN", 0, "2400"},
    {"EST1A", 0, "HAFTPFL", 0, "180"},
    {"N", 1, "NAME", 0, "Konrad Brandauer"},
    {"N", 1, "F_ORT", 1, "Köln"},
    {"N", 1, "F_MITTEL", 1, "Pkw"},
    {"N", 1, "F_TAGE", 1, "220"},
    {"N", 1, "F_KM", 1, "28"},
    {"N", 1, "VERBAND", 0, "360"},
    {"N", 2, "NAME", 0, "Helga Brandauer"},
    {"N", 2, "F_ORT", 1, "Bonn"},
    {"N", 2, "F_MITTEL", 1, "Fahrrad"},
    {"N", 2, "F_TAGE", 1, "190"},
    {"N", 2, "F_KM", 1, "4"},
    {"KSO", 0, "R_BEGINN", 2, "01.07.1993"},
    {"BERATER", 0, "NAME", 0, "Dr. Ilse Wagenknecht"},
    {"BERATER", 0, "ANSCHR", 0, "Poststraße 3, 53111 Bonn"},
    {"BERATER", 0, "TELEFON", 0, "0228 631455"},
};

// The sample of last year's return that ships in samples/, converted into a new return of the shipped set.
class LastYear : public testing::Test {
protected:
    zccStatus Convert() {
        zccStatus status = kStatusOk;
        zimFormListCheck list(status, "EST95", "EST96", zimProductNames::kTransfer, false);
        zimProductNames entry;
        if (status != kStatusOk || (status = list.GetEntry(0, entry)) != kStatusOk)
            return status;
        zimConversionJob job(status, formSet, entry, (ShippedDirectory() / "samples" / "Vorjahr1995.ste").string());
        return status != kStatusOk ? status : job.Run({}, true);
    }
    bool Converted(zfsForm& form, const zccNameKey& field, uint16_t row = 0) {
        const zfsFieldCell* cell = form.FindCell(form.FindField(field), row);
        return cell && cell->HasFlags(kCellHasValue | kCellConverted);
    }

    TestEnvironment env{ShippedDefinitions{}};
    zfsFormSet& formSet = env.NewReturn("EST96");
};

TEST_F(LastYear, EveryCarriedValueArrivesInItsPlaceAndNothingElse) {
    ASSERT_EQ(Convert(), kStatusOk);
    size_t entered = 0;
    for (const Carried& value : kCarried) {
        zfsForm* form = formSet.FindForm(value.form, value.copy);
        ASSERT_NE(form, nullptr) << value.form << value.copy;
        EXPECT_EQ(Shown(*form, value.field, value.row), value.shown) << value.form << "." << value.field;
        EXPECT_TRUE(Converted(*form, value.field, value.row)) << value.form << "." << value.field;
    }
    // Nothing else was entered: every other cell with a value is one the program calculated or made itself.
    for (zfsForm* form : formSet.GetForms()) {
        form->GetCellTable()->ForEachCell([&](zfsFieldCell& cell) {
            if (cell.HasValue() && !cell.HasFlags(kCellCalculated))
                entered += 1;
        });
    }
    zfsForm& main = *formSet.FindForm("EST1A");
    zfsForm* premiums = main.FindItemizationForm(main.FindField("LEBEN"), 0);
    ASSERT_NE(premiums, nullptr);
    EXPECT_EQ(Shown(*premiums, "BELEG", 2), "Kapitalversicherung - Vertrag 1");
    EXPECT_EQ(Shown(*premiums, "BETRAG", 3), "800");
    zfsForm& his = *formSet.FindForm("N", 1);
    EXPECT_EQ(Shown(his, "BRUTTO"), "") << "last year's wages do not carry";
    // The carried values and the three flat rows of the life insurance, voucher and amount.
    EXPECT_EQ(entered, std::size(kCarried) + 3 * 2);
}

// The same values typed into a return of their own, itemizations included, calculate to the same return.
TEST(LastYearCalculated, EqualsAReturnWhereTheSameValuesWereTyped) {
    TestEnvironment env{ShippedDefinitions{}, zCalcRecalcManager::Create};
    zfsFormSet& converted = env.NewReturn("EST96");
    zccStatus status = kStatusOk;
    const zimFormListCheck list(status, "EST95", "EST96", zimProductNames::kTransfer, false);
    zimProductNames entry;
    ASSERT_EQ(list.GetEntry(0, entry), kStatusOk);
    zimConversionJob job(status, converted, entry, (ShippedDirectory() / "samples" / "Vorjahr1995.ste").string());
    ASSERT_EQ(job.Run({}, true), kStatusOk);

    zfsFormSet& typed = env.NewReturn("EST96");
    for (const Carried& value : kCarried) {
        zfsForm* form = typed.FindForm(value.form, value.copy);
        zfsForm& into = form ? *form : AddForm(typed, value.form, value.copy);
        Enter(into, value.field, value.shown, value.row);
    }
    zfsForm& premiums = AddItemization(*typed.FindForm("EST1A"), "LEBEN");
    const std::pair<const char*, const char*> rows[] = {{"Risikoversicherung", "600"},
                                                        {"Kapitalversicherung - Vertrag 1", "1000"},
                                                        {"Kapitalversicherung - Vertrag 2", "800"}};
    for (uint16_t row = 1; row <= 3; ++row) {
        Enter(premiums, "BELEG", rows[row - 1].first, row);
        Enter(premiums, "BETRAG", rows[row - 1].second, row);
    }
    for (zfsFormSet* formSet : {&converted, &typed}) {
        zfsForm* changed = nullptr;
        ASSERT_EQ(formSet->GetCalcServices()->CalcQueueAllForms(*formSet), kStatusOk);
        ASSERT_EQ(formSet->GetCalcServices()->Run(changed, true, false), kStatusOk);
    }
    EXPECT_NE(Describe(converted).find("BERECH.ZVE = "), std::string::npos) << "calculated down to the zvE";
    EXPECT_EQ(Describe(converted), Describe(typed));
}

} // namespace
