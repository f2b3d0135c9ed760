// The manager, the item queue and the links, on small definitions.

#include "calc/zCalcFormState.h"
#include "calc/zCalcLookupCache.h"
#include "calc/zCalcMessages.h"
#include "calc/zCalcRecalcManager.h"
#include "platform/kernel/codepage.h"
#include "tests/calc/support/enginereturns.h"
#include "tests/returndata/support/storedbytes.h"
#include "tests/returndata/support/testreturn.h"

#include <gmock/gmock.h>

#include <functional>
#include <sstream>

using namespace testing;

namespace {

// Builds a program from the given text and lets a test drive its calculation step by step. Read
// brings the calculation to rest before it answers, while Shown gives the cell as it stands; the
// tests rely on that difference.
class Engine : public ScriptedReturn {
public:
    // The options land between the braces of the set: "link_table" becomes "set TEST
    // {link_table}", followed by the forms on the next line.
    explicit Engine(const std::string& forms, const std::string& options = "")
        : Engine(std::make_unique<TestProgram>("set TEST {" + options + "}\n" + forms)) {}

    // Usable only while there is a manager, since Current() is null after the environment has shut
    // down.
    zCalcRecalcManager& Manager() { return *zCalcRecalcManager::Current(); }
    uint32_t Pending() { return Manager().GetPendingCount(); }
    std::vector<std::string> Graph() { return DescribeGraph(FormSet()); }

    // The path of the form that the step reports, or "".
    std::string Step(zccStatus expected = kStatusOk) {
        zfsForm* changed = nullptr;
        // With false as the second argument Run does one step and listens to the yield; with true
        // it goes on until nothing is pending. A step that completes no form's pass leaves the
        // pointer null.
        EXPECT_EQ(Manager().Run(changed, false, false), expected);
        return changed ? PathOf(*changed) : "";
    }
    // The statuses of the steps that fail on the way to rest.
    std::vector<zccStatus> RunToRest() {
        std::vector<zccStatus> failures;
        zfsForm* changed = nullptr;
        // The bound turns a queue that does not empty into a failed expectation below instead of
        // an endless loop.
        for (int steps = 0; Pending() > 0 && steps < 1000; ++steps) {
            // kStatusOk counts as false here, so just the failures are kept, in the order in which
            // they happen.
            if (const zccStatus status = Manager().Run(changed, false, false))
                failures.push_back(status);
        }
        EXPECT_EQ(Pending(), 0u);
        return failures;
    }

    // Hands out the item that belongs to the form's own calculation state, so the reference is
    // good only as long as that form lives. An unknown name throws instead of giving a null to
    // follow.
    zCalcItem& Item(std::string_view form, std::string_view name) {
        for (const auto& item : zCalcFormState::Of(Form(form))->Items()) {
            if (item->GetName() == name)
                return *item;
        }
        throw std::runtime_error("no item " + std::string(name));
    }

    std::vector<std::string> warnings;

private:
    // The base is built first, from the program that the parameter still owns. Ownership then
    // moves to the member, and the program itself stays at its address.
    explicit Engine(std::unique_ptr<TestProgram> program) : ScriptedReturn(*program), m_program(std::move(program)) {
        // The message hook keeps the text and returns the answer it was offered, so no test waits
        // for a user. The yield hook looks up the yield member at the time of the call, which lets
        // a test replace it between steps; true asks the engine to stop.
        Environment().SetHooks(
            {.message =
                 [this](zccStatus&, const zccString& text, const zccString&, uint16_t, int16_t answer) {
                     warnings.push_back(AnsiToUtf8(text));
                     return answer;
                 },
             .yield = [this] { return yield(); }});
    }

    std::unique_ptr<TestProgram> m_program;
};

// The formulas of MAIN are written in the reverse of the order in which they must run: B, then C,
// and D last, after the Y of the PART copies as well. With A = 0 and one PART whose X is 100, B is
// 1, C is 2, Y is 101 and D is 103.
const std::string kChain = R"(
    form MAIN main {
        field A integer
        field NOTE text
        field D integer = C + sum(PART[*].Y)
        field C integer = B * 2
        field B integer = A + 1
    }
    form PART attachment {
        field X integer
        field Y integer = X + MAIN.B
    }
)";

} // namespace

TEST(Recalculation, AChangeIsQueuedOnceThenEachStepRunsOneItemInOrder) {
    Engine engine(kChain);
    engine.Enter("MAIN.A=0 PART[1].X=100");
    engine.Calculate();
    const int refreshes = engine.RefreshCount();
    // Two entries in the same field make one pending change, and the first step merely follows it
    // to its readers. B therefore still shows the 1 that came from A = 0.
    engine.Enter("MAIN.A=1 MAIN.A=2");
    EXPECT_EQ(engine.Pending(), 1u);
    EXPECT_EQ(engine.Step(), "");
    EXPECT_EQ(Shown(engine.Form("MAIN"), "B"), "1");

    std::vector<std::string> reported;
    while (engine.Pending() > 0)
        reported.push_back(engine.Step());
    // B runs first and completes no form. Y completes PART[1], C completes nothing, and D
    // completes MAIN. With A = 2 that makes B 3, C 6, Y 103 and D 6 + 103 = 109.
    EXPECT_THAT(reported, ElementsAre("", "PART[1]", "", "MAIN"));
    EXPECT_EQ(engine.Read("MAIN.D"), "109");

    // No formula reads NOTE, so its change is used up in one step and queues no item. A further
    // step with nothing pending is allowed and reports no form.
    engine.Enter("MAIN.NOTE=unread");
    EXPECT_EQ(engine.Step(), "");
    EXPECT_EQ(engine.Pending(), 0u);
    EXPECT_EQ(engine.Step(), "");
    // One refresh for the whole calculation, however many steps it took, and none on top for the
    // unread note.
    EXPECT_EQ(engine.RefreshCount(), refreshes + 1);
}

// Runs the same edits with one item per step and with up to ten, and compares which forms are
// reported and in what order. With A = 1 and X = 6 in PART[2], B is 2, C is 4 and the two Y are
// 102 and 8, so D is 114.
TEST(Recalculation, ALargerStepRunsTheSameItemsAndStillEndsWithEachFormsPass) {
    const auto run = [](unsigned itemsPerStep) {
        Engine engine(kChain);
        engine.Enter("MAIN.A=0 PART[1].X=100 PART[2].X=5");
        engine.Calculate();
        engine.Manager().SetItemsPerStep(itemsPerStep);
        engine.Enter("MAIN.A=1 PART[2].X=6");
        std::vector<std::string> passes;
        int steps = 0;
        for (; engine.Pending() > 0; ++steps) {
            if (const std::string changed = engine.Step(); !changed.empty())
                passes.push_back(changed);
        }
        passes.push_back(engine.Read("MAIN.D") + " " + engine.Read("PART[2].Y"));
        return std::pair(passes, steps);
    };
    const auto [single, singleSteps] = run(1);
    const auto [larger, largerSteps] = run(10);
    EXPECT_EQ(larger, single);
    EXPECT_THAT(single, ElementsAre("PART[2]", "PART[1]", "MAIN", "114 8"));
    // Two changes, then one step for each pass.
    EXPECT_EQ(largerSteps, 2 + 3);
    EXPECT_GT(singleSteps, largerSteps);

    // An item that the yield stops ends the step, as it ends a single one.
    const auto interrupted = [](unsigned itemsPerStep) {
        Engine engine(kChain);
        engine.Enter("MAIN.A=0 PART[1].X=1");
        engine.Calculate();
        engine.Manager().SetItemsPerStep(itemsPerStep);
        engine.Enter("MAIN.A=5");
        // No form in view: nothing is promoted, which the yield would stop as well.
        engine.FormSet().SetCurrentForm(nullptr);
        // This step follows the change of A before the yield is replaced, so the steps that are
        // counted below begin with the items already found.
        engine.Step();
        int polls = 0;
        // The answer is true at each poll; the counter is there to show that both step sizes ask
        // equally often. Pending work and polls are compared after each of three steps.
        engine.yield = [&polls] { return ++polls > 0; };
        std::vector<std::pair<uint32_t, int>> afterSteps;
        for (int step = 0; step < 3; ++step) {
            engine.Step();
            afterSteps.emplace_back(engine.Pending(), polls);
        }
        return afterSteps;
    };
    EXPECT_EQ(interrupted(10), interrupted(1));
}

// The yield asks to stop at each poll, yet one call must bring everything to rest. D also shows
// that naming PART[2] brings a PART[1] with an empty X: B is 3, C is 6, and the two Y are 103 and
// 3, which makes 112.
TEST(Recalculation, RunningEverythingIgnoresTheYield) {
    Engine engine(kChain);
    engine.yield = [] { return true; };
    engine.Enter("MAIN.A=2 PART[2].X=100");
    zfsForm* changed = nullptr;
    EXPECT_EQ(engine.Manager().Run(changed, true, false), kStatusOk);
    EXPECT_EQ(engine.Pending(), 0u);
    EXPECT_EQ(changed, &engine.Form("MAIN"));
    EXPECT_EQ(Shown(*changed, "D"), "112");
}

TEST(Recalculation, AnInterruptedWalkResumesAndAnInterruptedItemComesNext) {
    Engine engine(kChain);
    engine.Enter("MAIN.A=0 PART[2].X=0");
    engine.Calculate();
    engine.Enter("MAIN.A=5");
    engine.yield = [] { return true; };
    // One step for each of the five items, and one that finds the walk at its end.
    for (int step = 0; step < 6; ++step)
        engine.Step();
    // Although the walk went over five items, just B is queued, being the one item that is ready
    // to run; the others wait for it or for what follows it.
    ASSERT_THAT(engine.Manager().ItemQueue().Items(), ElementsAre(&engine.Item("MAIN", "B")));
    EXPECT_EQ(engine.Pending(), 1u);

    engine.Step();
    // The next item is taken from the back of the list, so an interrupted B has to stand there
    // again. By then its followers C, D and the two Y are queued too, which makes five.
    EXPECT_EQ(engine.Manager().ItemQueue().Items().back(), &engine.Item("MAIN", "B"));
    EXPECT_EQ(engine.Pending(), 5u);
    engine.yield = [] { return false; };
    // A = 5 gives B 6, C 12 and 6 for each Y, so D is 12 + 6 + 6 = 24.
    EXPECT_EQ(engine.Read("MAIN.D"), "24");
}

TEST(Recalculation, WorkGoesWithItsFormOrItsReturn) {
    Engine engine(kChain);
    engine.Enter("MAIN.A=1 PART[1].X=10 PART[2].X=20");
    engine.Calculate();
    engine.Enter("PART[1].X=11 MAIN.A=2");
    engine.yield = [] { return true; };
    // Stops in the middle of the work, so that the deletion meets changes and items of PART[1]
    // that may still be waiting.
    for (int step = 0; step < 4; ++step)
        engine.Step();
    delete &engine.Form("PART[1]");
    engine.yield = [] { return false; };
    // The former PART[2] is now PART[1], which is why the graph must not name a second copy. Its X
    // of 20 gives Y = 23, and with C = 6 the total is 29.
    EXPECT_EQ(engine.Read("MAIN.D"), "29");
    EXPECT_THAT(engine.Graph(), Not(Contains(HasSubstr("PART[2]"))));

    engine.Enter("PART[2].X=1");
    EXPECT_GT(engine.Pending(), 1u);
    // Deleting the file must take its waiting changes and items out of the manager, because they
    // refer to forms that go with it.
    delete engine.FormSet().GetReturnFile();
    EXPECT_EQ(engine.Pending(), 0u);
}

TEST(Recalculation, OpenReturnsDoNotSeeEachOther) {
    Engine engine(kChain);
    engine.Enter("MAIN.A=1 PART[1].X=0");
    zccStatus status = kStatusOk;
    auto* file = new zfsReturnFile(status, *engine.Environment().GetProductContext());
    auto* other = new zfsFormSet(status, *file, "TEST");
    Enter(AddForm(*other, "MAIN"), "A", "1000");
    zfsForm& otherPart = AddForm(*other, "PART");
    // One calculation serves both returns, so the other one needs no call of its own. Here B is 2
    // and Y is 0 + 2; there B is 1001 and Y is 1001. A sum or path that crossed between the
    // returns would mix these numbers.
    EXPECT_EQ(engine.Read("PART[1].Y"), "2");
    EXPECT_EQ(Shown(otherPart, "Y"), "1001");
}

// When a program runs again and does not store a result it stored before, the old result has to
// go. A value that the user put over it is kept.
TEST(Recalculation, ResultsThatAreNotStoredAgainGoButTheUsersStay) {
    Engine engine(R"(
        form MAIN main {
            field ON integer
            field PLAIN integer output; field OWN integer output
            field GROUP one_of output; field BOX check output
            line SHORT rows 5 { field S integer output }
            line LONG rows unlimited { field L integer output }
            calc SMALL { if ON { PLAIN = 1; OWN = 2; BOX = true; S[4] = 3 } }
            calc WIDE { if ON { L[300] = 4 } }
            field ROWS integer = rows(SHORT) + rows(LONG)
            field TICKED integer = if BOX then 1 else 0
        })");
    engine.Enter("MAIN.ON=1");
    // Writing to row 4 and to row 300 makes the tables that long, so the sum is 4 + 300 = 304,
    // also for the table with unlimited rows.
    EXPECT_EQ(engine.Read("MAIN.ROWS"), "304");
    EXPECT_EQ(engine.Read("MAIN.TICKED"), "1");
    Enter(engine.Form("MAIN"), "OWN", "9", 0, kCellOverridden);
    engine.Enter("MAIN.ON=");
    engine.Calculate();
    // PLAIN, BOX and both table cells have gone with the condition, and the two row counts are
    // back to 0. OWN keeps the 9 although its program no longer stores anything.
    EXPECT_EQ(Describe(engine.FormSet()),
              "MAIN\nMAIN.OWN = 9 overridden\nMAIN.ROWS = 0 calculated\nMAIN.TICKED = 0 calculated\n");

    engine.Enter("MAIN.ON=1");
    engine.Calculate();
    // Taking the override back must queue the program again by itself, since no input changes
    // here; the 2 then comes from the formula.
    engine.Form("MAIN").RemoveOverride(FieldOf(engine.Form("MAIN"), "OWN"), 0);
    EXPECT_EQ(engine.Read("MAIN.OWN"), "2");

    // An override that is taken back goes even when the formula has nothing to put in its place.
    engine.Enter("MAIN.ON=");
    Enter(engine.Form("MAIN"), "OWN", "9", 0, kCellOverridden);
    engine.Calculate();
    engine.Form("MAIN").RemoveOverride(FieldOf(engine.Form("MAIN"), "OWN"), 0);
    EXPECT_EQ(engine.Read("MAIN.OWN"), "");
    EXPECT_THAT(engine.warnings, IsEmpty());
}

TEST(Recalculation, FormsMayOutliveTheEngine) {
    TestEnvironment product("set TEST\n" + kChain, zCalcRecalcManager::Create);
    zfsFormSet& formSet = product.NewReturn();
    AddForm(formSet, "MAIN");
    AddForm(formSet, "PART");
    // Work has to be pending at this point, so that the shutdown meets a filled queue and linked
    // forms rather than an idle engine.
    EXPECT_GT(zCalcRecalcManager::Current()->GetPendingCount(), 0u);
    product.environment.Shutdown();
    // From here on the forms exist without a manager, and whatever is still done to them, their
    // destruction included, must get by with a null Current().
    EXPECT_EQ(zCalcRecalcManager::Current(), nullptr);
}

TEST(Recalculation, AReturnOfOtherDefinitionsIsLinkedAndCalculatedAnew) {
    const std::string itemization = "form ITEMD itemization { field SUM amount; calc PASS { parent = SUM } }";
    TestEnvironment product("set TEST\nform MAIN main { field COST amount; field TOTAL amount = COST }\n" + itemization,
                            zCalcRecalcManager::Create);
    const auto calculate = [&] {
        zccStatus status = kStatusOk;
        product.environment.RunRecalc(status, true, false);
        EXPECT_EQ(status, kStatusOk);
    };
    zfsFormSet& saved = product.NewReturn();
    Enter(AddItemization(AddForm(saved, "MAIN"), "COST"), "SUM", "5");
    calculate();
    zfsImageStream image;
    // Only the image is carried over the restart. The references into the first return are not
    // used again below.
    ASSERT_EQ(saved.GetReturnFile()->SaveBinary(image), kStatusOk);

    // COST moves from first to last place and TOTAL now hangs on it through TWICE, so neither
    // field numbers nor links of the saved return would fit any more.
    product.Restart(
        "set TEST\nform MAIN main { field TOTAL amount = TWICE + 1; field TWICE amount = 2 * COST; "
        "field COST amount }\n" +
        itemization);
    BytesInStream in(AsText(image.Image()));
    zfsReturnFile& file = product.NewEmptyReturn();
    file.AttachStream(in);
    zfsNamedList stored;
    zccStatus status = file.ListStoredFormSets(stored);
    const zfsFormSet* loaded = file.CreateFormSet(status, stored.GetAt(0));
    ASSERT_EQ(status, kStatusOk);
    // The stream stays attached until the form set has been created from it, and the object behind
    // it has to live at least that long.
    file.DetachStream(status);
    calculate();
    // Loading queues the return without an entry being made: SUM 5 goes up into COST, TWICE is 10
    // and TOTAL 11. The later 7 gives 15, which shows that the itemization is linked as well.
    EXPECT_EQ(Shown(*loaded->FindForm("MAIN"), "TOTAL"), "11");
    Enter(*loaded->FindFirstForm("ITEMD"), "SUM", "7");
    calculate();
    EXPECT_EQ(Shown(*loaded->FindForm("MAIN"), "TOTAL"), "15");
}

TEST(Ordering, PromotionBringsTheFormInViewForwardAsFarAsTheLinksAllow) {
    Engine engine(R"(
        form T main { calc T0 { }; calc T1 { } }
        form F main { calc F0 { }; calc F1 { }; calc F2 { }; calc F3 { } }
        form G main { calc G0 { } })");
    // The first letter of an item's name is also the name of its form, so F2 is looked up in form
    // F.
    const auto item = [&](const std::string& name) -> zCalcItem& { return engine.Item(name.substr(0, 1), name); };
    engine.Form("T");
    engine.Form("F");
    engine.Form("G");
    // Brings the engine's own queue to rest first, because the queues below set marks on the very
    // same items.
    engine.Calculate();
    // Fills a queue from the names, puts form T in view and returns the resulting list, with dots
    // added if the yield broke the promotion off. Items run from the back of the list, so being
    // brought forward means moving to the right.
    const auto promote = [&](const char* names) {
        zCalcItemQueue queue;
        std::istringstream words(names);
        for (std::string name; words >> name;)
            queue.Add(item(name), true);
        EXPECT_THAT(queue.Order(), IsEmpty());
        queue.Promote(&engine.Form("T"));
        std::string order;
        int position = 0;
        for (const zCalcItem* queued : queue.Items()) {
            // Marks are the positions counted from 1 and must be renewed when items move. The mark
            // of the form's marker may not lie behind any queued item of that form.
            EXPECT_EQ(queued->GetMark(), ++position);
            EXPECT_LE(queued->GetState().GetMarker()->GetMark(), position);
            order += (order.empty() ? "" : " ") + queued->GetName();
        }
        return order + (queue.WasPromotionInterrupted() ? "..." : "");
    };
    // An item that is added twice stands in the queue once. With no item of T present the order
    // stays as it was.
    EXPECT_EQ(promote("F0 F1 F0"), "F0 F1");
    EXPECT_EQ(promote("T0 F1 F2 F3"), "F1 F2 F3 T0");
    // With just two others in the way the items of T end up spread out: T1 goes to the back and T0
    // passes F2 alone.
    EXPECT_EQ(promote("T0 T1 F2 F3"), "F2 T0 F3 T1");
    EXPECT_EQ(promote("F0 T1 F2"), "F0 F2 T1");
    // The form's items pass a long run of others together, as each would on its own.
    EXPECT_EQ(promote("T0 T1 F0 F1 F2 F3"), "F0 F1 F2 F3 T0 T1");
    EXPECT_EQ(promote("T0 F0 T1 F1 F2 F3"), "F0 F1 F2 F3 T0 T1");
    // What other forms read stops none of the form's items, however many of them pass it.
    item("F2").AddLink(item("G0"));
    // The link makes G0 a reader of F2. Adding F2 brings G0 in unasked, and G0 stands to the left
    // because it must run later.
    EXPECT_EQ(promote("T0 T1 F2 F3"), "G0 F2 F3 T0 T1");
    item("F2").RemoveLink(item("G0"));
    item("F1").AddLink(item("T0"));
    EXPECT_EQ(promote("F1"), "T0 F1");
    // T0 now reads F1, so it may pass F2 but has to stay to the left of F1, which runs first.
    EXPECT_EQ(promote("T0 F1 F2"), "F2 T0 F1");
    int polls = 0;
    engine.yield = [&] { return ++polls == 2; };
    // The first poll lets T1 move to the back and the second one stops before T0 has moved. The
    // queue stays complete, and each item keeps a valid place.
    EXPECT_EQ(promote("T0 T1 F0 F1 F2 F3"), "T0 F0 F1 F2 F3 T1...");
    engine.yield = [] { return true; };
    EXPECT_EQ(promote("T1 F2"), "T1 F2...");
}

// The change of A reaches all three copies, so it is the view alone that decides which one is
// completed first. MAIN cannot come first, as D waits for each Y.
TEST(Ordering, TheFormInViewIsReportedFirst) {
    for (const char* inView : {"PART[1]", "PART[2]", "PART[3]"}) {
        Engine engine(kChain);
        engine.Enter("MAIN.A=1 PART[3].X=1");
        engine.Calculate();
        engine.FormSet().SetCurrentForm(&engine.Form(inView));
        engine.Enter("MAIN.A=2");
        std::string first;
        while (first.empty())
            first = engine.Step();
        EXPECT_EQ(first, inView);
    }
}

TEST(Ordering, TheShownFormComesFromWhatTheEnvironmentWasGiven) {
    // Declared before the engine and therefore destroyed after it, so the pointer that the
    // environment holds stays valid.
    struct Shown : zfdShownForm {
        const zfsForm* form = nullptr;
        const zfsForm* GetShownForm() const override { return form; }
    } shown;
    Engine engine(kChain);
    engine.Enter("MAIN.A=1 PART[3].X=1");
    engine.Calculate();
    // The form set names PART[1] as its current form on purpose: the loop expects other forms, so
    // an engine that asked the set instead of the environment would fail.
    engine.FormSet().SetCurrentForm(&engine.Form("PART[1]"));
    engine.Environment().SetShownForm(&shown);
    for (const char* inView : {"PART[2]", "PART[3]"}) {
        shown.form = &engine.Form(inView);
        // The two rounds need different values of A, as the second one has to bring a change of
        // its own.
        engine.Enter(inView == std::string("PART[2]") ? "MAIN.A=2" : "MAIN.A=3");
        std::string first;
        while (first.empty())
            first = engine.Step();
        EXPECT_EQ(first, inView);
        engine.Calculate();
    }
    engine.Environment().SetShownForm(nullptr);
    // Without a provider the environment falls back on the current form of the form set.
    EXPECT_EQ(engine.Environment().GetShownForm(), &engine.Form("PART[1]"));
}

TEST(Failures, AFailingItemIsReportedOnceAndLeavesNoStaleValue) {
    // The list has two places. INDEX = 1 runs through and gives 1 + 5 = 6; INDEX = 3 breaks off
    // after FIRST has been stored and before SECOND is.
    Engine engine(R"(
        form PART attachment {
            field INDEX integer
            field FIRST integer output; field SECOND integer output
            calc RISKY { var list integer[2]; FIRST = INDEX; list[INDEX or 1] = 7; SECOND = 5 }
            field AFTER integer = FIRST + SECOND
        })");
    engine.Enter("PART[1].INDEX=1 PART[2].INDEX=1");
    EXPECT_EQ(engine.Read("PART[1].AFTER"), "6");
    engine.Enter("PART[1].INDEX=3 PART[2].INDEX=3");
    // Both copies fail with a status of their own, but the user gets a single warning for the
    // program they share.
    EXPECT_THAT(engine.RunToRest(), ElementsAre(kStatusBadProgram, kStatusBadProgram));
    EXPECT_THAT(engine.warnings, ElementsAre(AllOf(HasSubstr("PART"), HasSubstr("121"))));
    // AFTER still runs and counts the new FIRST of 3 with nothing for SECOND. The 5 of the earlier
    // run must not survive, or the result would be 8.
    EXPECT_EQ(engine.Read("PART[1].AFTER"), "3");
    const zfsForm& form = engine.Form("PART[1]");
    EXPECT_EQ(form.FindCell(FieldOf(form, "SECOND"), 0, true)->GetValue().GetPayload(), 0);
}

TEST(Failures, AnItemWithoutCodeFailsAndTheOthersRun) {
    Engine engine("form MAIN main { field A integer = 1; field B integer = A + 2; omit 13000 }");
    engine.Form("MAIN");
    EXPECT_THAT(engine.RunToRest(), ElementsAre(kStatusNoSuchResource));
    // A is the item that has no code, so it stays empty and B is 0 + 2. If A had run, B would be
    // 3.
    EXPECT_EQ(engine.Read("MAIN.B"), "2");
}

TEST(Failures, ItemsThatWaitForEachOtherRunOnceAndAreReported) {
    // The formulas by themselves make only B wait for A; the block adds the opposite direction and
    // closes the ring.
    Engine engine(R"(
        form MAIN main {
            field X integer
            field A integer = X + 1
            field B integer = A + 1
            block 3000 { u16 2  1 2  2 1 }
        })");
    for (const char* entry : {"MAIN.X=1", "MAIN.X=5"}) {
        engine.Enter(entry);
        EXPECT_THAT(engine.RunToRest(), IsEmpty());
    }
    // Both items run once in spite of the ring, in an order that still gives A = 6 and B = 7 for X
    // = 5. The two rounds bring one warning together, and the ring does not count as a failed
    // step.
    EXPECT_EQ(engine.Read("MAIN.B"), "7");
    EXPECT_THAT(engine.warnings, ElementsAre(HasSubstr("im Kreis")));
}

TEST(Failures, ItemsThatReadEachOtherAcrossARemovedLinkComeToRest) {
    Engine engine(R"(
        form MAIN main {
            field G1 one_of output; field B1 check output
            field G2 one_of output; field B2 check output
            calc ONE { if G2 or true { B1 = true } }
            calc TWO { if G1 or true { B2 = true } }
            independent ONE of MAIN.TWO
        })");
    engine.Form("MAIN");
    engine.RunToRest();
    // Starts again from stored results, where each program could set the other off once more.
    // RunToRest fails if that does not settle within its limit of steps.
    engine.Manager().CalcQueueAllForms(engine.FormSet());
    engine.RunToRest();
    // Two texts are joined here, "1" and "1"; it is not a sum of eleven.
    EXPECT_EQ(engine.Read("MAIN.G1") + engine.Read("MAIN.G2"), "11");
    EXPECT_THAT(engine.warnings, IsEmpty());
}

TEST(Failures, DamagedItemTablesRefuseTheForm) {
    const std::pair<const char*, zccStatus> cases[] = {
        {"block 3000 { u16 1  1 9 }", kStatusNoObject},
        {"block 3000 { u16 1  0 1 }", kStatusNoObject},
        {"block 2700 { u16 1 4000 }", kStatusNoDataToAttach},
        {"block 2900 { u16 1 4 60000 }", kStatusNoDataToAttach},
        {"block 3100 { u16 3; name MAIN }", kStatusNoDataToAttach},
        {"omit 2401", kStatusCalcFormat},
        {"omit 3100", kStatusOk},
        {"omit 2600 3000", kStatusOk},
    };
    // A fresh engine for each case keeps one damage from reaching the next. Nothing may be left
    // pending whether the form is refused or, as in the last two cases, accepted.
    for (const auto& [damage, expected] : cases) {
        Engine engine("form MAIN main { field A integer = 1; " + std::string(damage) + " }");
        zccStatus status = kStatusOk;
        zfsForm::Create(status, engine.FormSet(), "MAIN");
        EXPECT_EQ(status, expected) << damage;
        EXPECT_EQ(engine.Pending(), 0u) << damage;
    }
}

TEST(Failures, AStepStartedFromInsideAStepDoesNothing) {
    Engine engine(kChain);
    engine.Enter("MAIN.A=1");
    int polls = 0;
    // Calls Step from inside a running step. The inner call must return kStatusOk and leave the
    // pending count alone. The answer is false throughout, so the outer step is not interrupted.
    engine.yield = [&] {
        const uint32_t before = engine.Pending();
        engine.Step();
        EXPECT_EQ(engine.Pending(), before);
        return ++polls < 0;
    };
    EXPECT_EQ(engine.Read("MAIN.D"), "4");
    // Makes sure that the yield was asked at all; otherwise the expectations inside it would have
    // passed without running.
    EXPECT_GT(polls, 0);
}

namespace {

// Values go down the family and come back up: RATE reaches BASE, the SHEET and the itemization
// read BASE from their parent, and both feed SUM, which TOTAL adds up. PASS writes straight into
// the field that is itemized.
const std::string kFamily = R"(
    form MAIN main {
        field RATE integer = 2
        field TOTAL integer = sum(PART[*].SUM)
    }
    form PART attachment {
        field BASE integer = MAIN.RATE
        field SUM integer = SHEET.OWN + COST
        field COST amount
    }
    form SHEET associated of PART { field OWN integer = parent.BASE }
    form ITEMD itemization {
        field COUNT integer
        calc PASS { parent = COUNT * parent.BASE }
    }
)";

} // namespace

TEST(Links, FollowKindAndKinshipWithOrWithoutAReadyMadeTable) {
    // All four options have to lead to the same links and the same values, so a table in the set
    // may not change what is found.
    for (const char* options : {"", "link_table", "block 3110 { u16 2 0 }", "block 3110 { u16 1 1 9999 }"}) {
        Engine engine(kFamily, options);
        // The child is asked for before MAIN exists, so links must also be made when the form they
        // start from arrives later.
        engine.Form("PART[1]:SHEET");
        engine.Form("PART[2]");
        engine.Form("MAIN");
        Enter(engine.Itemize("PART[2].COST"), "COUNT", "10");
        // Lines without item names are links between forms, the others links from an item to its
        // reader. COST has no program of its own, which is why PASS is linked directly to SUM.
        EXPECT_THAT(
            engine.Graph(),
            UnorderedElementsAre("MAIN > PART[1]", "MAIN > PART[2]", "PART[1] > MAIN", "PART[2] > MAIN",
                                 "PART[1] > PART[1]:SHEET", "PART[1]:SHEET > PART[1]", "PART[2] > PART[2]:ITEMD(COST)",
                                 "PART[2]:ITEMD(COST) > PART[2]", "PART[2]:ITEMD(COST) > MAIN",
                                 "MAIN.RATE > PART[1].BASE", "MAIN.RATE > PART[2].BASE",
                                 "PART[1].BASE > PART[1]:SHEET.OWN", "PART[1]:SHEET.OWN > PART[1].SUM",
                                 "PART[2].BASE > PART[2]:ITEMD(COST).PASS", "PART[2]:ITEMD(COST).PASS > PART[2].SUM",
                                 "PART[1].SUM > MAIN.TOTAL", "PART[2].SUM > MAIN.TOTAL"))
            << options;
        // PART[1] gets 2 from its SHEET and PART[2] gets 10 * 2 from the itemization. After BASE
        // is overridden with 3 in PART[2] that part is 30, and the total 32.
        EXPECT_EQ(engine.Read("MAIN.TOTAL"), "22");
        Enter(engine.Form("PART[2]"), "BASE", "3", 0, kCellOverridden);
        EXPECT_EQ(engine.Read("MAIN.TOTAL"), "32");
    }
}

TEST(Links, MoveWithAnItemization) {
    Engine engine(kFamily);
    engine.Enter("MAIN.RATE=2 PART[2].COST=0");
    zfsForm& itemization = engine.Itemize("PART[1].COST");
    Enter(itemization, "COUNT", "10");
    engine.Calculate();
    ASSERT_EQ(itemization.AttachToParent(engine.Form("PART[2]"), FieldOf(engine.Form("PART[2]"), "COST"), 0),
              kStatusOk);
    // Brings the move itself to rest first, so that the next change of COUNT has to travel over
    // the new link alone. Over the old one SUM would stay at 20 instead of reaching 22.
    engine.Calculate();
    Enter(itemization, "COUNT", "11");
    EXPECT_EQ(engine.Read("PART[2].SUM"), "22");
    EXPECT_THAT(engine.Graph(), Not(Contains(AllOf(HasSubstr("ITEMD"), HasSubstr("PART[1]")))));
}

TEST(Links, RemovalsCutTheNamedLinksWhicheverFormComesFirst) {
    for (const char* first : {"ONE", "TWO"}) {
        // B reads C, D and A, and two of these links are taken away by name, one across forms and
        // one within the form. What is left is D, plus the link between the forms that it needs.
        Engine engine(R"(
            form ONE main {
                field A integer = 1
                field B integer = TWO.C + TWO.D + A
                independent B of TWO.C
                independent B of ONE.A
            }
            form TWO main { field C integer = 2; field D integer = 3 })");
        engine.Form(first);
        engine.Form("ONE");
        engine.Form("TWO");
        EXPECT_THAT(engine.Graph(), UnorderedElementsAre("TWO > ONE", "TWO.D > ONE.B"));
    }
}

TEST(Paths, AreFoundByTheirWholeChainAndTheLastThreeStayLocked) {
    Engine engine(kFamily);
    zfsForm& sheet = engine.Form("PART[2]:SHEET");
    zfsForm& main = engine.Form("MAIN");
    const zfsFormSet& set = engine.FormSet();
    const zCalcFormPath sheetPath = BuildContextChain(sheet);
    EXPECT_EQ(CalcFindForm(set, sheetPath), &sheet);
    // The last part of the path alone finds nothing, and neither does the right name under the
    // wrong parent.
    EXPECT_EQ(CalcFindForm(set, {sheetPath.back()}), nullptr);
    EXPECT_EQ(CalcFindForm(set, {{"PART", 1}, sheetPath.back()}), nullptr);
    // A search for copies takes no notice of the copy number in the path: 7 does not exist, and
    // both copies are found.
    EXPECT_THAT(CalcFindCopies(set, {{"PART", 7}}), ElementsAre(&engine.Form("PART[1]"), &engine.Form("PART[2]")));

    zCalcLookupCache cache;
    const auto isLocked = [](const zfsForm& form) { return form.GetDefinition()->GetFieldTable().IsLocked(); };
    cache.Resolve(set, sheetPath);
    cache.Resolve(set, {{"MAIN", 0}});
    cache.Resolve(set, {{"PART", 1}});
    // Counts as a use of the oldest entry. The next new path therefore pushes out MAIN, and the
    // lock on MAIN's field table goes with it.
    EXPECT_EQ(cache.Find(set, sheetPath), &sheet);
    EXPECT_TRUE(isLocked(main));
    cache.Resolve(set, {{"PART", 2}});
    EXPECT_EQ(cache.Find(set, {{"MAIN", 0}}), nullptr);
    EXPECT_TRUE(isLocked(sheet) && !isLocked(main));
    cache.Clear();
    EXPECT_FALSE(isLocked(sheet));

    // A form that has moved since it was found is looked for again, and its lock goes with the old answer.
    zfsForm& second = engine.Form("PART[2]");
    // The cache was cleared above, so this is the single entry that keeps the PART table locked,
    // and the lock can tell whether the entry is gone.
    EXPECT_EQ(cache.Resolve(set, {{"PART", 2}}), &second);
    ASSERT_EQ(second.SetCopyNumber(3), kStatusOk);
    // Find answers from the cache alone and drops an entry whose form no longer fits its path;
    // Resolve goes on to search the form set.
    EXPECT_EQ(cache.Find(set, {{"PART", 2}}), nullptr);
    EXPECT_FALSE(second.GetDefinition()->GetFieldTable().IsLocked());
    EXPECT_EQ(cache.Resolve(set, {{"PART", 3}}), &second);
}

TEST(Paths, ItemsThatShareALookupSeeTheFormsAsTheyAreWhenEachRuns) {
    const std::string forms = R"(
        form MAIN main {
            field A integer
            line SHOPS rows 5 continued SHOP { field TOWN text }
            field FIRST integer = SHOP[2].SIZE + A
            field SECOND integer = SHOP[2].SIZE * 10 + A
        }
        form SHOP attachment { master MAIN.SHOPS; field SIZE integer })";
    const struct {
        const char* edit;
        std::function<void(Engine&)> apply;
    } cases[] = {
        {"the copy before is deleted", [](Engine& engine) { delete &engine.Form("SHOP[1]"); }},
        {"its row changes places",
         [](Engine& engine) {
             zfsForm& main = engine.Form("MAIN");
             main.SwapRows(main.GetDefinition()->FindLineIndexByKey("SHOPS"), 2, 3);
         }},
        {"a row before it is deleted", [](Engine& engine) { engine.Form("MAIN").DeleteRowsByName("SHOPS", 1, 1); }},
        {"a copy is added", [](Engine& engine) { AddForm(engine.FormSet(), "SHOP"); }},
    };
    for (const auto& c : cases) {
        Engine engine(forms);
        engine.Enter("MAIN.TOWN[1]=a MAIN.TOWN[2]=b MAIN.TOWN[3]=c SHOP[1].SIZE=1 SHOP[2].SIZE=2 SHOP[3].SIZE=3");
        engine.Calculate();
        engine.Enter("MAIN.A=1");
        // The change finds both readers, and the first of them finds the copy.
        engine.Step();
        engine.Step();
        // One reader has run and one is left. The edit falls between the two, when an answer kept
        // from the first would be out of date for the second.
        ASSERT_EQ(engine.Pending(), 1u) << c.edit;
        c.apply(engine);
        // The size is read back because the edits can leave another form as copy 2. The leading
        // "0" turns an empty answer into 0. A size of 2 gives 3 and 21.
        const int size = std::stoi("0" + engine.Read("SHOP[2].SIZE"));
        EXPECT_EQ(engine.Read("MAIN.FIRST"), std::to_string(size + 1)) << c.edit;
        EXPECT_EQ(engine.Read("MAIN.SECOND"), std::to_string(size * 10 + 1)) << c.edit;
    }
}

// The code of every PART names SHEET the same way, but each means its own: within one step of many items, a path found
// for one form is not the answer for the next.
TEST(Paths, ARelativePathInCodeThatManyFormsShareLeadsEachToItsOwnForm) {
    Engine engine(R"(
        form MAIN main { field RATE integer }
        form PART attachment { field SUM integer = SHEET.OWN + MAIN.RATE }
        form SHEET associated of PART { field OWN integer })");
    // Lets one step run many items, so that the SUM of several copies can be worked out with the
    // same lookups.
    engine.Manager().SetItemsPerStep(zCalcRecalcManager::kIdleStepItems);
    for (const int copy : {1, 2, 3})
        Enter(engine.Form("PART[" + std::to_string(copy) + "]:SHEET"), "OWN", std::to_string(copy * 10));
    engine.Enter("MAIN.RATE=1");
    EXPECT_EQ(engine.Read("PART[1].SUM") + " " + engine.Read("PART[2].SUM") + " " + engine.Read("PART[3].SUM"),
              "11 21 31");
    // The sheets are known by now and only RATE changes, so the three sums are asked for again
    // together. Each must still add its own 10, 20 or 30.
    engine.Enter("MAIN.RATE=2");
    EXPECT_EQ(engine.Read("PART[1].SUM") + " " + engine.Read("PART[2].SUM") + " " + engine.Read("PART[3].SUM"),
              "12 22 32");
}

TEST(Messages, AreAlwaysAboutAFieldThatExists) {
    // SHARE stores into no field, so its message is put on B, which it reads. The message of STRAY
    // must appear nowhere: neither list below has an entry for it.
    Engine engine(R"(
        form MAIN main {
            field A integer; field B integer
            calc SHARE { if 10 / B > 1 { } }
            asm STRAY { push_integer 99; push_integer 0; push_text "lost"; message }
        })");
    engine.Enter("MAIN.B=0");
    EXPECT_THAT(engine.Messages(), ElementsAre("MAIN.B: 34"));
    // A run without the fault has to take the message of the run before away.
    engine.Enter("MAIN.B=1");
    EXPECT_THAT(engine.Messages(), IsEmpty());
}

TEST(Messages, AValueOutOfRangeIsClampedAndOtherCodesHaveTheirNumbers) {
    Engine engine("form MAIN main { field A money }");
    zfsForm& form = engine.Form("MAIN");
    const struct {
        int32_t payload;
        zccStatus code;
        int32_t stored;
        const char* message;
    } cases[] = {
        {1'000'000'000, kStatusOk, 999'999'999, "34"},
        {-2'000'000'000, kStatusInvalid, -999'999'999, "34"},
        {999'999'999, kStatusOk, 999'999'999, nullptr},
        {5, kStatusAboveMaximum, 5, "31"},
        {5, kStatusOverflow, 5, "1"},
        {5, kStatusNotInChoiceList, 5, nullptr},
    };
    for (const auto& c : cases) {
        const zfsValuePtr value = MakeValue(kTypeAmount, c.payload);
        // The return value is kStatusOk in each case; the outcome shows in the value, its flag and
        // the message.
        EXPECT_EQ(CalcClampValue(form, 0, 1, 0, value.get(), c.code), kStatusOk);
        EXPECT_EQ(value->GetPayload(), c.stored);
        // The flag marks a value that was changed by clamping. The 5 keeps its flags clear even
        // where its code brings a message.
        EXPECT_EQ(value->GetFlags(), c.stored != c.payload ? kValueInError : 0);
        EXPECT_EQ(engine.Messages(),
                  c.message ? std::vector{"MAIN.A: " + std::string(c.message)} : std::vector<std::string>());
        // The cases share one form, so a message left behind would turn up in the list of the next
        // case.
        CalcRemoveFieldMessages(form, 1, 0);
    }
}
