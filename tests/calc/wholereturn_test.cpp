// Whole returns under the whole engine: whatever happens to one, a full recalculation must find nothing left to do.

#include "calc/zCalcFormState.h"
#include "calc/zCalcPersistentDependencies.h"
#include "calc/zCalcRecalcManager.h"
#include "tests/calc/support/enginereturns.h"
#include "tests/foundation/support/streams.h"
#include "tests/returndata/support/samplereturn.h"
#include "tests/returndata/support/storedbytes.h"
#include "tests/returndata/support/testreturn.h"

#include <gmock/gmock.h>

#include <random>
#include <sstream>

using namespace testing;

namespace {

// Installs in the constructor, so as a fixture member it is complete before the next member is
// built.
struct ShippedProgram : TestProgram {
    ShippedProgram() { InstallShipped(); }
};

// Every test starts from the filled sample with its calculation at rest.
class SampleReturn : public Test {
protected:
    SampleReturn() {
        FillSampleReturn(sample.FormSet());
        Wages().RemoveOverride(FieldOf(Wages(), "ABZUG"), 0);
        sample.Enter("BERATER.NAME=Kanzlei");
        sample.Calculate();
    }

    zfsCalcServices& Engine() { return *sample.Environment().GetRecalcScheduler(); }
    // Looked up on each call, because deleting or reloading replaces the object. If no N[1]
    // exists, the call creates one.
    zfsForm& Wages() { return sample.Form("N[1]"); }

    // The messages and the cells, sorted.
    std::vector<std::string> Outcome() {
        // Messages calculates first, so the cells described next are at rest too.
        std::vector<std::string> lines = sample.Messages();
        std::istringstream cells(Describe(sample.FormSet()));
        for (std::string line; std::getline(cells, line);)
            lines.push_back(line);
        std::sort(lines.begin(), lines.end());
        return lines;
    }
    // The central check of these tests. It takes the outcome of the step-by-step calculation,
    // queues every form for a full one and compares the two. A missed dependency shows up as a
    // line that only one side has. Both lists have to be sorted for the set difference, which
    // Outcome sees to.
    void ExpectUpToDate() {
        const std::vector<std::string> stepwise = Outcome();
        Engine().CalcQueueAllForms(sample.FormSet());
        const std::vector<std::string> full = Outcome();
        std::vector<std::string> differences;
        std::set_symmetric_difference(stepwise.begin(), stepwise.end(), full.begin(), full.end(),
                                      std::back_inserter(differences));
        EXPECT_THAT(differences, IsEmpty());
    }
    void InterruptOneIn(unsigned polls) {
        // The counter goes up only when the draw asks for a stop, and the comparison after it is
        // then true. The generator has a fixed seed, so runs can be repeated.
        sample.yield = [this, polls] { return m_random() % polls == 0 && ++interruptions > 0; };
    }

    // Declared before sample, which opens the product from this program's directory and needs it
    // for its whole life.
    ShippedProgram program;
    ScriptedReturn sample{program};
    unsigned interruptions = 0;

private:
    std::mt19937 m_random{1};
};

class SampleReturnInLayout : public SampleReturn, public WithParamInterface<zccStreamMode> {};

size_t CountRecords(const zfsRecordList& records, uint16_t classId) {
    return std::count_if(records.begin(), records.end(),
                         [&](const auto* record) { return record->IsClassId(classId); });
}

// One change that a user could make.
class RandomUser {
public:
    RandomUser(ScriptedReturn& taxReturn, unsigned seed) : m_return(taxReturn), m_random(seed) {}

    // Out of 20 draws, 0 to 12 change a field, 13 to 15 rows, 16 to 18 add a form and 19 deletes
    // one. The returned text tells what was done, for the trace of a failed round.
    std::string Act() {
        zfsForm& form = *m_return.FormSet().FormAt(Below(m_return.FormSet().FormCount()));
        const std::string place = PathOf(form);
        const zfdTableLock tables(*form.GetDefinition());
        const unsigned choice = Below(20);
        if (choice < 13)
            return place + ": " + ChangeField(form, choice);
        if (choice < 16)
            return place + ": " + ChangeRows(form, choice);
        if (choice < 19)
            return AddSomeForm();
        // EST1A stays, which also keeps the form count above zero; Below divides by it.
        if (form.GetNameKey() == "EST1A")
            return "nothing";
        // The path was taken at the start, as the form can no longer be asked for it afterwards.
        delete &form;
        return "delete " + place;
    }

private:
    // The limit must not be 0.
    uint16_t Below(size_t limit) { return static_cast<uint16_t>(m_random() % limit); }

    std::string ChangeField(zfsForm& form, unsigned choice) {
        const zfdFormDef& definition = *form.GetDefinition();
        const auto field = static_cast<uint16_t>(1 + Below(definition.GetFieldCount()));
        const zfdFieldRecord record = *definition.GetFieldRecord(field);
        const uint16_t rows = definition.GetRowCountOfField(field);
        // Row 0 is the cell of a field without rows. In a table only the first three rows are
        // used, so that changes often meet the same cells.
        const auto row = static_cast<uint16_t>(rows == 0 ? 0 : 1 + Below(std::min<uint16_t>(rows, 3)));
        const zfsFieldCell* cell = form.FindCell(field, row, true);
        const std::string name = record.name.ToText() + "[" + std::to_string(row) + "]";
        zccStatus status = kStatusOk;
        // A field with an itemization form is left alone, as are group heads and names starting
        // with "__".
        if (IsGroupHeadType(record.type) || name.starts_with("__") || form.FindItemizationForm(field, row))
            return "nothing";
        // An override met again is taken back, so overrides do not pile up and their removal is
        // tested as well.
        if (cell && cell->HasFlags(kCellOverridden)) {
            EXPECT_EQ(form.RemoveOverride(field, row), kStatusOk);
            return "restore " + name;
        }
        // Draws 0 and 1 itemize where the field allows it and otherwise fall through to an
        // ordinary entry.
        if (choice < 2 && form.IsItemizedField(status, field, row)) {
            Enter(AddItemization(form, record.name, row), "BETRAG", "77", 1);
            return "itemize " + name;
        }
        // Draw 2 empties the field. A field that is not for input can only be changed as an
        // override.
        const std::string text = choice == 2 ? "" : TextFor(record.type);
        Enter(form, record.name, text, row, record.Has(zfdFieldRecord::kInput) ? 0 : kCellOverridden);
        return name + " = " + text;
    }

    std::string TextFor(uint8_t type) {
        if (type == kTypeCheckMark)
            return "X";
        // Days stop at 28, so each date exists.
        if (IsDateType(type))
            return std::to_string(1 + Below(28)) + ".03." + (Below(2) ? "1996" : "1925");
        return std::to_string(Below(type == kTypeInteger ? 100 : 60'000));
    }

    std::string ChangeRows(zfsForm& form, unsigned choice) {
        const uint16_t lineCount = form.GetDefinition()->GetLineTable().GetLineCount();
        const auto line = static_cast<uint16_t>(lineCount == 0 ? 0 : 1 + Below(lineCount));
        // Both changes are made only where there are two rows: swapping uses rows 1 and 2,
        // deleting removes row 1.
        zccStatus status = kStatusOk;
        // The computation's tables have a fixed row for each spouse.
        if (form.GetNameKey() == "BERECH" || line == 0 || form.GetRowCount(status, line) < 2)
            return "nothing";
        // Draws 13 and 15 swap, 14 deletes.
        EXPECT_EQ(choice % 2 ? form.SwapRows(line, 1, 2) : form.DeleteRows(line, 1, 1), kStatusOk);
        return (choice % 2 ? "swap rows of line " : "delete a row of line ") + std::to_string(line);
    }

    std::string AddSomeForm() {
        const char* const paths[] = {"N[1]",          "N[2]",          "KSO",          "BERATER",
                                     "N[1]:REISE[1]", "N[1]:REISE[3]", "N[2]:REISE[2]"};
        // A path that already exists changes nothing, while "N[2]:REISE[2]" adds N[2] as well if
        // it is missing.
        const char* path = paths[Below(std::size(paths))];
        m_return.Form(path);
        return std::string("add ") + path;
    }

    ScriptedReturn& m_return;
    std::mt19937 m_random;
};

} // namespace

TEST_F(SampleReturn, FollowsEveryKindOfChangeDownToTheBalance) {
    // 2772 for the way to work, 908 + 73 for the trips, 214 itemized.
    EXPECT_EQ(sample.Read("N[1].WK"), "3967");
    std::string balance = sample.Read("BERECH.SALDO");
    // Checks the costs and that the balance moved with them. The exchange returns the old balance
    // and keeps the new one for the next call.
    const auto expectCosts = [&](const char* costs) {
        EXPECT_EQ(sample.Read("N[1].WK"), costs);
        EXPECT_NE(std::exchange(balance, sample.Read("BERECH.SALDO")), sample.Read("BERECH.SALDO")) << costs;
        ExpectUpToDate();
    };
    // The expected costs follow step by step: 3967 + 1000 = 4967, + 500 for the hotel = 5467, -
    // 908 for the deleted first trip = 4559.
    sample.Enter("N[1].VERBAND=1000");
    expectCosts("4967");
    sample.Enter("N[1]:REISE[3].HOTEL=500");
    expectCosts("5467");
    ASSERT_EQ(Wages().DeleteRows(LineOf(Wages(), "REISEN"), 1, 1), kStatusOk);
    expectCosts("4559");
    // The rows below the deleted one moved up, so the third trip is now in row 2.
    EXPECT_EQ(sample.Read("N[1].R_BETRAG[2]"), "500");

    zfsForm& itemization = *Wages().FindItemizationForm(FieldOf(Wages(), "WEITERE"), 0);
    // 4559 + 850 = 5409. Deleting the itemization then takes away both its 214 and these 850,
    // which leaves 4345.
    Enter(itemization, "BETRAG", "850", 3);
    expectCosts("5409");
    delete &itemization;
    expectCosts("4345");
    Enter(Wages(), "WK", "9000", 0, kCellOverridden);
    expectCosts("9000");
    Wages().RemoveOverride(FieldOf(Wages(), "WK"), 0);
    expectCosts("4345");

    delete &Wages();
    expectCosts("96");
    // N[1] still resolves after the deletion, now to a form whose BRUTTO is 24000.
    EXPECT_EQ(sample.Read("N[1].BRUTTO"), "24000");
    delete &sample.Form("BERECH");
    ExpectUpToDate();
    // The balance has to return to its last value without the test adding the deleted form again.
    EXPECT_EQ(sample.Read("BERECH.SALDO"), balance);
}

TEST_F(SampleReturn, DeletedItemizationLeavesTheMessagesOfTheFieldItWasAbout) {
    // The church tax paid is below the one withheld, which the return's own check reports at the field.
    sample.Enter("N[1].KIST=500");
    const std::string message = "EST1A.KIST: ist niedriger als die vom Arbeitslohn einbehaltene Kirchensteuer";
    ASSERT_THAT(sample.Messages(), Contains(message));
    zfsForm& income = sample.Form("EST1A");
    // Deleted before its total arrives, and after.
    for (const bool calculated : {false, true}) {
        // In the first pass the total is still pending when the form is deleted; in the second,
        // the Read below brings it into the field first.
        Enter(AddItemization(income, "KIST"), "BETRAG", "77", 1);
        if (calculated) {
            EXPECT_EQ(sample.Read("EST1A.KIST"), "77");
        }
        delete income.FindItemizationForm(FieldOf(income, "KIST"), 0);
        // The field must be empty again and not keep the 77.
        EXPECT_EQ(sample.Read("EST1A.KIST"), "") << calculated;
        EXPECT_THAT(sample.Messages(), Contains(message)) << calculated;
        ExpectUpToDate();
    }
}

TEST_F(SampleReturn, InterruptedStepsEndWithTheSameValues) {
    const std::vector<std::string> uninterrupted = Outcome();
    for (const unsigned polls : {2u, 3u, 7u}) {
        // Moves the return away from its initial values, so that each round has real work to do on
        // the way back.
        sample.Enter("EST1A.GETRENNT=X N[1].BRUTTO=1");
        sample.Calculate();
        InterruptOneIn(polls);
        interruptions = 0;
        // Also changes the current form, so the result must not depend on which one that is.
        sample.FormSet().SetCurrentForm(&sample.Form("KSO"));
        sample.Enter("EST1A.ZUSAMMEN=X N[1].BRUTTO=68400");
        EXPECT_EQ(Outcome(), uninterrupted) << polls;
        // Makes sure that steps really were interrupted; otherwise the equality would prove
        // little.
        EXPECT_GT(interruptions, 5u);
    }
}

TEST_F(SampleReturn, StaysUpToDateUnderARandomUser) {
    // Another user for every seed of --gtest_shuffle.
    RandomUser user(sample, UnitTest::GetInstance()->random_seed() * GTEST_FLAG_GET(shuffle));
    InterruptOneIn(13);
    // Stops after the first failing round, since later differences would only be consequences of
    // it.
    for (int round = 0; round < 150 && !HasFailure(); ++round) {
        std::string actions = "round " + std::to_string(round);
        // The next change comes while the last is still being worked off.
        for (int action = 0; action <= round % 4; ++action) {
            actions += "; " + user.Act();
            sample.FormSet().SetCurrentForm(sample.FormSet().FormAt(round % sample.FormSet().FormCount()));
            zfsForm* changed = nullptr;
            for (int step = 0; step < round % 9; ++step)
                ASSERT_EQ(Engine().Run(changed, false, false), kStatusOk);
        }
        SCOPED_TRACE(actions);
        ExpectUpToDate();
    }
}

INSTANTIATE_TEST_SUITE_P(Both, SampleReturnInLayout, Values(zccStreamMode::Binary, zccStreamMode::Text));

TEST_P(SampleReturnInLayout, KeepsItsLinksThroughSavingAndLoading) {
    const std::vector<std::string> graph = DescribeGraph(sample.FormSet());
    const std::string values = Describe(sample.FormSet());
    // A second time, and in the binary layout, for what only a loaded return lacks.
    for (const zccStreamMode layout : {GetParam(), zccStreamMode::Binary}) {
        // The first pass uses the layout under test; the second saves what was loaded by the
        // first.
        sample.SaveAndReopen(layout);
        EXPECT_EQ(DescribeGraph(sample.FormSet()), graph);
        // Exactly one record of each class: saving a loaded return must not add a second.
        EXPECT_EQ(CountRecords(sample.FormSet().Records(), zCalcPersisDepHelper::kClassId), 1u);
        EXPECT_EQ(CountRecords(Wages().Records(), zCalcPersistentDependencies::kClassId), 1u);
        sample.Calculate();
        EXPECT_EQ(Describe(sample.FormSet()), values);
    }
    sample.Enter("N[1]:REISE[1].KM=1250 BERATER.NAME=Neu");
    // 52 more than the original 3967, which shows that a trip still reaches the wages form through
    // the loaded links.
    EXPECT_EQ(sample.Read("N[1].WK"), "4019");
    EXPECT_EQ(sample.Read("EST1A.MITWIRK"), "Neu");
    ExpectUpToDate();
}

TEST_F(SampleReturn, LinksComeFromTheFileWhileTheDefinitionsAreTheSame) {
    // The test adds this link by hand, so finding it after loading shows that the links were read
    // and not rebuilt from the definitions.
    const std::string extraLink = "N[1].VORGABE > KSO.PRUEFE_STEUERN";
    zCalcFormState::Of(Wages())->ItemByNumber(1)->AddLink(*zCalcFormState::Of(sample.Form("KSO"))->ItemByNumber(3));
    sample.SaveAndReopen();
    EXPECT_THAT(DescribeGraph(sample.FormSet()), Contains(extraLink));

    // A text is written without the checksum that vouches for its links.
    const std::string text =
        TextWritten([&](zccStream& out) { sample.FormSet().SaveText(out, false, false, kKindClassOwn); });
    for (const uint32_t checksum : {0u, GetCurrentDefinitionChecksum()}) {
        zccString vouched;
        // The text holds the checksum as a signed number, so a value with the top bit set has to
        // be written as negative.
        vouched.AssignReplaced(text, "FormFileSum=0", "FormFileSum=" + std::to_string(static_cast<int32_t>(checksum)));
        zccStatus status = kStatusOk;
        zfsReturnFile file(status, *sample.Environment().GetProductContext());
        auto* loaded = new zfsFormSet(status, file);
        BytesInStream in(vouched, zccStreamMode::Text);
        EXPECT_EQ(loaded->LoadText(in, nullptr, true), kStatusOk);
        // The condition serves as the count: the link is expected once with the current checksum
        // and not at all with 0.
        EXPECT_THAT(DescribeGraph(*loaded), Contains(extraLink).Times(checksum != 0));
    }
}

TEST_P(SampleReturnInLayout, SavedInTheMiddleOfARecalculationFinishesItAfterLoading) {
    sample.Enter("N[1].VERBAND=1000");
    sample.Calculate();
    const std::string finished = Describe(sample.FormSet());
    // Takes the change back and settles, so that entering it again starts the same recalculation
    // from the beginning.
    sample.Enter("N[1].VERBAND=");
    sample.Calculate();
    sample.Enter("N[1].VERBAND=1000");
    zfsForm* changed = nullptr;
    for (int step = 0; step < 3; ++step)
        Engine().Run(changed, false, false);
    // Without pending work at this point the test would not save in the middle of anything.
    ASSERT_GT(Engine().GetPendingCount(), 0u);
    sample.SaveAndReopen(GetParam());
    sample.Calculate();
    EXPECT_EQ(Describe(sample.FormSet()), finished);
}

TEST_F(SampleReturn, SavedWithoutItsLinksGetsThemAnew) {
    const std::vector<std::string> graph = DescribeGraph(sample.FormSet());
    // First the records of two forms are removed, then that of the form set. The last save and
    // load checks that the rebuilt links are themselves stored.
    delete Wages().FindRecordByType(zCalcPersistentDependencies::kClassId);
    delete sample.Form("BERECH").FindRecordByType(zCalcPersistentDependencies::kClassId);
    sample.SaveAndReopen();
    delete sample.FormSet().FindRecordByType(zCalcPersisDepHelper::kClassId);
    sample.SaveAndReopen();
    sample.SaveAndReopen();
    sample.Enter("N[1].VERBAND=1000");
    EXPECT_EQ(sample.Read("N[1].WK"), "4967");
    EXPECT_EQ(DescribeGraph(sample.FormSet()), graph);
    ExpectUpToDate();
}

TEST(LargeReturn, AddsUpTwoHundredFormsBeforeAndAfterLoading) {
    const TestProgram program(LargeSetDefinitions());
    ScriptedReturn large(program);
    // The 199 copies give 199000 from their rows and 5572 from their steps, 204572 in all.
    EnterLargeReturn(large, 200);
    // Copy n has ten rows of n, and 28 steps that each add the rate.
    EXPECT_EQ(large.Read("MAIN.TOTAL"), std::to_string(10 * 199 * 200 / 2 + 199 * 28));
    large.SaveAndReopen();
    // Loading a settled return must not queue any calculation.
    EXPECT_EQ(large.Environment().GetRecalcScheduler()->GetPendingCount(), 0u);
    large.Enter("MAIN.RATE=2");
    delete &large.Form("PART[1]");
    // Without copy 1 its rows' 10 are missing, and each of the other 198 copies now adds 28 times
    // 2: 198990 + 11088 = 210078.
    EXPECT_EQ(large.Read("MAIN.TOTAL"), std::to_string(10 * 199 * 200 / 2 - 10 + 198 * 56));
}

TEST(LargeReturn, FormWithMoreThan255ItemsKeepsItsOrderAfterLoading) {
    std::string fields = "field F0 integer\n";
    // The fields are declared from F280 down, so each one depends on a field declared after it and
    // declaration order would calculate them wrongly. With F0 there are 281 fields, more than one
    // byte can number.
    for (int i = 280; i > 0; --i)
        fields += "field F" + std::to_string(i) + " integer = F" + std::to_string(i - 1) + " + 1\n";
    const TestProgram program("set LONG\nform MAIN main {\n" + fields + "}");
    ScriptedReturn chain(program);
    chain.Form("MAIN");
    chain.Calculate();
    chain.SaveAndReopen();
    chain.Enter("MAIN.F0=1000");
    // Each of the 280 links adds 1 to the 1000 in F0, so one link lost or out of order would
    // change the result.
    EXPECT_EQ(chain.Read("MAIN.F280"), "1280");
}
