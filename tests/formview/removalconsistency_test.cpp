// A removal leaves the return as if the removed forms had never been entered: after recalculation every field holds
// what a fresh return with the same entries holds.

#include "calc/zCalcRecalcManager.h"
#include "formview/zfmRemoveForm.h"
#include "tests/formview/formcommandhost.h"

#include <gmock/gmock.h>

#include <functional>

namespace {

constexpr std::string_view kDefinitions = R"(
    set DEMO { lead_form MAIN }
    form MAIN main {
        title "Haupt"
        field NAME text; field COST money
        line TRIPS rows 4 continued TRIP { field FARE money; field TWICE money = 2 * FARE }
        field TOTAL money = sum(TWICE) + sum(HOUSE[*].NET) + TRIP[2].KM + COST
        field HOUSES integer = copies(HOUSE)
    }
    form TRIP associated of MAIN { copies 4; master MAIN.TRIPS; title_field NAME; field NAME text; field KM integer }
    form HOUSE attachment {
        title "Haus"; copies 3; title_field NAME; field NAME text; field RENT money
        field NET money = RENT - LOAN[1].DUE - LOAN[2].DUE
    }
    form LOAN associated of HOUSE { title "Darlehen"; copies 2; field PAID money; field DUE money = PAID + 1 }
    form ITEM itemization {
        field TTL text output
        line LINES rows unlimited { field BETRAG money }
        calc TOTAL { parent = sum(BETRAG) }
    }
)";

class RemovalConsistency : public testing::Test {
protected:
    using Entries = std::function<void(zfsFormSet&)>;

    static void Calculate(TestEnvironment& product) {
        zccStatus status = kStatusOk;
        product.environment.RunRecalc(status, true, true);
        ASSERT_EQ(status, kStatusOk);
    }

    // The return that the entries give in a product of its own, calculated.
    static std::string Fresh(const Entries& entries) {
        TestEnvironment product(kDefinitions, zCalcRecalcManager::Create);
        zfsFormSet& formSet = product.NewReturn();
        entries(formSet);
        Calculate(product);
        return Describe(formSet);
    }

    static void Common(zfsFormSet& formSet) {
        zfsForm& main = AddForm(formSet, "MAIN");
        Enter(main, "NAME", "Otto");
        Enter(main, "FARE", "10", 1);
        Enter(main, "FARE", "20", 2);
        Enter(AddChild(main, "TRIP", 2), "KM", "7");
    }

    TestEnvironment product{kDefinitions, zCalcRecalcManager::Create};
    zfsFormSet& formSet = product.NewReturn();
    RecordingFormHost host{formSet};
    zfmRemoveForm remover{host};
};

TEST_F(RemovalConsistency, RemovedFormsLeaveNoTraceInTheResults) {
    const Entries kept = [](zfsFormSet& set) {
        Common(set);
        Enter(AddForm(set, "HOUSE"), "RENT", "500");
    };
    Common(formSet);
    zfsForm& first = AddForm(formSet, "HOUSE");
    Enter(first, "RENT", "1000");
    Enter(AddChild(first, "LOAN"), "PAID", "100");
    Enter(AddForm(formSet, "HOUSE"), "RENT", "500");
    zfsForm& itemization = AddItemization(*formSet.FindForm("MAIN"), "COST");
    Enter(itemization, "BETRAG", "30", 1);
    Enter(itemization, "BETRAG", "12", 2);
    Calculate(product);
    ASSERT_EQ(Shown(*formSet.FindForm("MAIN"), "COST"), "42,00");

    // The house with its loan goes without a question, as the forms list removes it; the itemization after one.
    EXPECT_EQ(DeleteForm(first, remover), kStatusOk);
    host.answers = {IDYES};
    EXPECT_TRUE(remover.ConfirmAndRemove(itemization, TRUE));
    Calculate(product);

    const std::string fresh = Fresh(kept);
    EXPECT_EQ(Describe(formSet), fresh);
    EXPECT_THAT(fresh, testing::HasSubstr("HOUSES"));
}

TEST_F(RemovalConsistency, RemovingAContinuationFormClearsWhatItCarried) {
    Common(formSet);
    Calculate(product);
    zfsForm& trip = *formSet.FindForm("MAIN")->FindChildForm("TRIP", 2);
    host.answers = {IDYES};
    EXPECT_TRUE(remover.ConfirmAndRemove(trip, TRUE));
    Calculate(product);
    EXPECT_EQ(Describe(formSet), Fresh([](zfsFormSet& set) {
                  zfsForm& main = AddForm(set, "MAIN");
                  Enter(main, "NAME", "Otto");
                  Enter(main, "FARE", "10", 1);
                  Enter(main, "FARE", "20", 2);
              }));
}

} // namespace

namespace {

// The computation of the shipped set is a worksheet that the calculation makes for the main form: removed, it comes
// back with the next run, as a fresh return with the same entries has it.
TEST(ShippedRemoval, TheComputationComesBackAsAFreshReturnHasIt) {
    const auto entries = [](zfsFormSet& set) {
        Enter(AddForm(set, "EST1A"), "NAME", "Mustermann");
        AddForm(set, "N");
    };
    const auto calculate = [](TestEnvironment& product) {
        zccStatus status = kStatusOk;
        product.environment.RunRecalc(status, true, true);
        EXPECT_EQ(status, kStatusOk);
    };
    TestEnvironment fresh{ShippedDefinitions{}, zCalcRecalcManager::Create};
    zfsFormSet& freshSet = fresh.NewReturn();
    entries(freshSet);
    calculate(fresh);
    ASSERT_NE(freshSet.FindForm("BERECH"), nullptr) << "the calculation makes its worksheet";

    TestEnvironment product{ShippedDefinitions{}, zCalcRecalcManager::Create};
    zfsFormSet& formSet = product.NewReturn();
    entries(formSet);
    calculate(product);
    RecordingFormHost host{formSet};
    zfmRemoveForm remover{host};
    host.answers = {IDYES};
    ASSERT_TRUE(remover.ConfirmAndRemove(*formSet.FindForm("BERECH"), true));
    EXPECT_EQ(formSet.FindForm("BERECH"), nullptr);
    calculate(product);
    EXPECT_EQ(Describe(formSet), Describe(freshSet));
}

} // namespace
