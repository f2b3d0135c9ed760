#include "formdefs/zfdFormulaBlock.h"
#include "tests/calc/support/itemrunner.h"
#include "tests/calc/support/scriptedreturn.h"

#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

Texts Read(const zfsForm& form, std::initializer_list<const char*> fields) {
    Texts values;
    for (const char* field : fields)
        values.push_back(ItemRunner::Read(form, field));
    return values;
}

std::string MainForm(const std::string& body) {
    return "set S\nform MAIN main {\n" + body + "\n}\n";
}

TEST(FieldHost, StoresSpareOverridesEntriesAndPresentValuesAsAsked) {
    ItemRunner runner(MainForm(R"(
        field A money; field B money; field C money; field D money; field E money; field F text; field G money
        calc ALL { A = 1; default B = 2; update C = empty; D = empty; default E = 5; F = true; clear G })"));
    for (const char* field : {"B", "C", "D", "G"})
        runner.Enter(runner.Main(), field, "11:9");
    runner.Enter(runner.Main(), "A", "11:9", 0, kCellOverridden);
    EXPECT_EQ(runner.Run(runner.Main()), kStatusOk);
    EXPECT_EQ(Read(runner.Main(), {"A", "B", "C", "D", "E", "F", "G"}),
              (Texts{"11:9,00", "11:9,00", "11:9,00", "", "11:5,00", "7:1", ""}));
}

// A result that replaces an older one or an entry in its cell leaves the cell as a new cell would be left.
TEST(FieldHost, AResultStoredOverAnotherLeavesTheCellAsANewOne) {
    ItemRunner runner(MainForm(R"(line L rows 3 { field V integer; field W money = V * 2 }
        field TOTAL amount = sum(W); field USED integer = rows(L))"));
    zfsForm& form = runner.Main();
    runner.Enter(form, "V", "10:4", 1);
    runner.Enter(form, "V", "10:7", 3);
    const auto cells = [&form] {
        std::vector<std::tuple<uint16_t, uint16_t, uint16_t, uint8_t, int32_t>> seen;
        for (uint16_t field : {2, 3, 4})
            for (uint16_t row = 0; row <= 3; ++row)
                if (const zfsFieldCell* cell = form.FindCell(field, row, true))
                    seen.emplace_back(field, row, cell->GetFlags(), cell->GetValue().GetType(),
                                      cell->GetValue().GetPayload());
        return seen;
    };
    EXPECT_EQ(runner.RunAll(form), kStatusOk);
    const auto fresh = cells();
    EXPECT_EQ(Read(form, {"TOTAL", "USED"}), (Texts{"12:22", "10:3"}));
    EXPECT_EQ(runner.RunAll(form), kStatusOk);
    EXPECT_EQ(cells(), fresh);
    // An entry in a calculated field that is not an override gives way as well.
    runner.Enter(form, "TOTAL", "12:5");
    runner.Enter(form, "W", "11:1", 3);
    EXPECT_EQ(runner.RunAll(form), kStatusOk);
    EXPECT_EQ(cells(), fresh);
    EXPECT_EQ(form.FindCell(3)->GetFlags(), kCellHasValue | kCellCalculated | kCellStoredByCalc);
}

// A number of another scale goes into the cell of an older result rounded and flagged as into a new cell.
TEST(FieldHost, ANumberRoundedToItsFieldReplacesAnotherAsANewCellWouldTakeIt) {
    ItemRunner runner(MainForm("field X money; field WHOLE amount = X; field THIRD money = X / 3"));
    const auto cells = [&runner] {
        std::vector<std::tuple<uint16_t, uint8_t, int32_t, uint8_t>> seen;
        for (uint16_t field : {2, 3}) {
            const zfsFieldCell* cell = runner.Main().FindCell(field);
            seen.emplace_back(cell->GetFlags(), cell->GetValue().GetType(), cell->GetValue().GetPayload(),
                              cell->GetValue().GetFlags());
        }
        return seen;
    };
    for (const auto& [x, whole, third] :
         {std::tuple{"11:12,50", 13, 417}, {"11:-12,49", -12, -416}, {"11:-12,50", -13, -417}, {"11:0,01", 0, 0}}) {
        runner.Restart();
        runner.Enter(runner.Main(), "X", x);
        ASSERT_EQ(runner.RunAll(runner.Main()), kStatusOk) << x;
        const auto fresh = cells();
        EXPECT_EQ(std::get<2>(fresh[0]), whole) << x;
        EXPECT_EQ(std::get<2>(fresh[1]), third) << x;
        // The second run finds the cells holding numbers.
        ASSERT_EQ(runner.RunAll(runner.Main()), kStatusOk) << x;
        EXPECT_EQ(cells(), fresh) << x;
    }
}

TEST(FieldHost, AFieldRoundsAComputedValueInItsOwnDirection) {
    ItemRunner runner(MainForm("field X money; field UP amount round_up = X; field DOWN amount round_down = X"));
    for (const auto& [x, up, down] : {std::tuple{"11:12,30", 13, 12},
                                      {"11:12,60", 13, 12},
                                      {"11:-12,30", -12, -13},
                                      {"11:-12,60", -12, -13},
                                      {"11:12", 12, 12}}) {
        runner.Enter(runner.Main(), "X", x);
        runner.RunAll(runner.Main());
        EXPECT_EQ(runner.Main().FindCell(2)->GetValue().GetPayload(), up) << x;
        EXPECT_EQ(runner.Main().FindCell(3)->GetValue().GetPayload(), down) << x;
    }
}

TEST(FieldHost, HowAnEntryWasOnceRoundedDoesNotRoundItsResultsAgain) {
    ItemRunner runner(MainForm(R"(field X amount; field CENTS money round_up; line L rows 2 { field ROW amount }
        field SUM amount round_down = 10 + X; field COPY amount round_down = X; field WHOLE amount round_down = CENTS
        field TOTAL amount round_down = sum(ROW))"));
    ScriptedReturn::Store(runner.Main(), zccNameKey("X"), 0, "12,60");
    ScriptedReturn::Store(runner.Main(), zccNameKey("CENTS"), 0, "12,601");
    ScriptedReturn::Store(runner.Main(), zccNameKey("ROW"), 1, "12,60");
    runner.RunAll(runner.Main());
    for (const auto& [field, expected] : {std::pair{4, 23}, {5, 13}, {6, 12}, {7, 13}})
        EXPECT_EQ(runner.Main().FindCell(field)->GetValue().GetPayload(), expected) << field;
}

TEST(FieldHost, HowAVariableWasRoundedDoesNotFalsifyOtherNumbers) {
    ItemRunner runner(
        MainForm(R"(field REST amount round_down; field CENTS money round_down; field WHOLE amount round_down
        calc ALL { var x amount = 12.6; REST = 20 - x; CENTS = x; WHOLE = x })"));
    runner.RunAll(runner.Main());
    for (const auto& [field, expected] : {std::pair{1, 7}, {2, 1300}, {3, 12}})
        EXPECT_EQ(runner.Main().FindCell(field)->GetValue().GetPayload(), expected) << field;
}

TEST(FieldHost, AnOverflowIsReportedOnceAtTheFieldEvenWhenItVanishes) {
    ItemRunner runner(MainForm(R"(
        field FIRST money; field ZERO money; field HIDDEN money; field SHOWN money; field BIG money
        calc ALL { HIDDEN = 1 / ZERO * 0; SHOWN = -1 / ZERO; BIG = 10_000_000; var x money = 1 / ZERO })"));
    runner.Enter(runner.Main(), "ZERO", "11:0");
    EXPECT_EQ(runner.Run(runner.Main()), kStatusOk);
    EXPECT_EQ(Read(runner.Main(), {"HIDDEN", "SHOWN", "BIG"}),
              (Texts{"11:0,00/80", "11:-9999999,99/80", "11:9999999,99/80"}));
    EXPECT_EQ(runner.messages, (Texts{"SHOWN[0] 34", "BIG[0] 34", "FIRST[0] 34", "HIDDEN[0] 34"}));
}

TEST(FieldHost, AValueOfTheFieldsOwnTypeKeepsItsEstimateAndClampsOnlyBeyondTheRange) {
    ItemRunner runner(MainForm("field X money; field COPY money = X; field TWICE money = X + X"));
    for (const auto& [x, copy, twice, messages] :
         {std::tuple{"11:12,34/10", "11:12,34/10", "11:24,68/10", Texts{}},
          {"11:12,34/11", "11:12,34/10", "11:24,68/10", Texts{}},
          {"11:-9999999,99", "11:-9999999,99", "11:-9999999,99/80", Texts{"TWICE[0] 34"}},
          {"11:9999999,99/2", "11:9999999,99", "11:9999999,99/80", Texts{"TWICE[0] 34"}}}) {
        runner.messages.clear();
        runner.Enter(runner.Main(), "X", x);
        EXPECT_EQ(runner.RunAll(runner.Main()), kStatusOk) << x;
        EXPECT_EQ(Read(runner.Main(), {"COPY", "TWICE"}), (Texts{copy, twice})) << x;
        EXPECT_EQ(runner.messages, messages) << x;
    }
}

TEST(FieldHost, ReadsRowsByNumberAndByPrintedLine) {
    ItemRunner runner(MainForm(R"(
        line COSTS rows 5 label "3" { field COST money }
        field TOTAL money = sum(COST); field NONE money = sum(COST[3..1]); field ROWS integer = rows(COSTS)
        field FILLED integer = filled_rows(COSTS); field ANY integer = has_rows(COSTS); field LINE5 money
        asm LINE { field_reference LINE5; push_marked_byte 5; load_field COST row; store_field })"));
    runner.RunAll(runner.Main());
    EXPECT_EQ(Read(runner.Main(), {"TOTAL", "ANY"}), (Texts{"", "10:0"}));
    runner.Enter(runner.Main(), "COST", "11:1,5", 1);
    runner.Enter(runner.Main(), "COST", "11:2", 3);
    EXPECT_EQ(runner.RunAll(runner.Main()), kStatusOk);
    EXPECT_EQ(Read(runner.Main(), {"TOTAL", "NONE", "ROWS", "FILLED", "ANY", "LINE5"}),
              (Texts{"11:3,50", "", "10:3", "10:2", "10:1", "11:2,00"}));
}

constexpr const char* kFamily = R"(set S
    form MAIN main {
        field BASE money
        field WAGES money = sum(N[*].WAGE); field COPIES integer = copies(N); field THIRD money = N[3].WAGE
        field DEEP money = sum(N[2]:SHEET.COST); field USED integer = has_data(N[1]) + 2 * has_data(N[2])
    }
    form N attachment {
        field WAGE money; field OWN money = SHEET.COST[1]; field COPY integer = copy()
    }
    form SHEET associated of N {
        line COSTS rows 2 { field COST money }
        field ABOVE money = parent.WAGE + MAIN.BASE; field SAME money
        asm UP { field_reference SAME; name SHEET; path 1; push_integer 1; load_field_at COST row; store_field }
    }
    form MAKER main { calc MAKE { create N[2]:SHEET; create N[1]:SHEET } })";

TEST(FieldHost, ReadsOtherFormsByAbsoluteAndRelativePaths) {
    ItemRunner runner(kFamily);
    zfsForm& first = runner.Add("N");
    zfsForm& second = runner.Add("N");
    zfsForm& sheet = runner.Add("SHEET", &second);
    runner.Enter(runner.Main(), "BASE", "11:1000");
    runner.Enter(second, "WAGE", "11:20");
    runner.Enter(sheet, "COST", "11:3", 1);
    runner.Enter(sheet, "COST", "11:4", 2);
    // The second pass finds the fields by the numbers that the first one wrote into the code.
    for (int pass = 0; pass < 2; ++pass) {
        for (zfsForm* form : {&sheet, &first, &second, &runner.Main()})
            EXPECT_EQ(runner.RunAll(*form), kStatusOk);
        EXPECT_EQ(Read(runner.Main(), {"WAGES", "COPIES", "THIRD", "DEEP", "USED"}),
                  (Texts{"11:20,00", "10:2", "", "11:7,00", "10:2"}));
        EXPECT_EQ(Read(first, {"OWN", "COPY"}), (Texts{"", "10:1"}));
        EXPECT_EQ(Read(second, {"OWN", "COPY"}), (Texts{"11:3,00", "10:2"}));
        EXPECT_EQ(Read(sheet, {"ABOVE", "SAME"}), (Texts{"11:1020,00", "11:3,00"}));
    }
    zccResourceHandle code(sheet.GetDefinition(), zfdBlockType::kItemCodeBase + 1);
    code.Load();
    EXPECT_EQ(AsText(code.GetData()).find("COST"), std::string_view::npos);
}

// A read remembers the form its path led to only while the forms stay where they are.
TEST(FieldHost, APathLeadsAnewOnceTheFormsHaveMoved) {
    ItemRunner runner(R"(set S
        form MAIN main { field SECOND money = N[2].WAGE; field SHEETS money = N[2]:SHEET.COST }
        form N attachment { field WAGE money; field OWN money = SHEET.COST }
        form SHEET associated of N { field COST money })");
    const auto add = [&runner](const char* wage) {
        zfsForm& copy = runner.Add("N");
        runner.Enter(copy, "WAGE", wage);
        runner.Enter(runner.Add("SHEET", &copy), "COST", wage);
        return &copy;
    };
    const auto read = [&runner](zfsForm& form) {
        EXPECT_EQ(runner.RunAll(form), kStatusOk);
        return Read(form, {"SECOND", "SHEETS"});
    };
    zfsForm* first = add("11:10");
    zfsForm* second = add("11:20");
    add("11:30");
    EXPECT_EQ(read(runner.Main()), (Texts{"11:20,00", "11:20,00"}));
    // The later copies move down, and the third is the second now.
    delete first;
    EXPECT_EQ(read(runner.Main()), (Texts{"11:30,00", "11:30,00"}));
    // New copies may lie where deleted ones did.
    delete second;
    delete runner.FormSet().FormsNamed("N").front();
    add("11:40");
    zfsForm* last = add("11:50");
    EXPECT_EQ(read(runner.Main()), (Texts{"11:50,00", "11:50,00"}));
    // A relative path leads to the current form's own child.
    for (zfsForm* copy : runner.FormSet().FormsNamed("N")) {
        EXPECT_EQ(runner.RunAll(*copy), kStatusOk);
        EXPECT_EQ(ItemRunner::Read(*copy, "OWN"), copy == last ? "11:50,00" : "11:40,00");
    }
    // So does a new return, whose forms may lie where those of the old one did.
    runner.Restart();
    add("11:60");
    add("11:70");
    EXPECT_EQ(read(runner.Main()), (Texts{"11:70,00", "11:70,00"}));
}

// A field of another form read by one name (Name, Path, LoadFieldAt) is taken as one step where it can be; it must
// give what its three instructions give one by one: the same values, statuses, counts of steps and questions of the
// yield, also at the step limit and where a jump lands between them.
TEST(FieldHost, AFieldOfAnotherFormReadByOneNameDoesWhatItsInstructionsDo) {
    ItemRunner runner(R"(set S
        form MAIN main {
            field R1 money; field R2 money; field R3 money; field N4 integer; field N5 integer; field N6 integer
            field N7 integer; field R8 money; field NAME text
            asm FUSED { field_reference R1; name OTHER; path 1; load_field_at V; store_field }
            asm SPLIT { field_reference R2; name OTHER; jump a
                a: path 1; jump b
                b: load_field_at V; store_field }
            asm INTO { field_reference R3; name OTHER; jump mid; name MAIN
                mid: path 1; load_field_at V; store_field }
            asm LOOP4 { var i integer
                push_integer 0; discard; push_integer 0; discard
                loop: increment i; field_reference N4; name OTHER; path 1; load_field_at V; load_local i; add; store_field
                load_local i; push_integer 60; less; jump_if_true loop }
            asm LOOP5 { var i integer
                push_integer 0; discard; push_integer 0; discard
                loop: increment i; field_reference N5; name OTHER; jump s1
                s1: path 1; jump s2
                s2: load_field_at V; load_local i; add; store_field
                load_local i; push_integer 60; less; jump_if_true loop }
            asm LOOP6 { var i integer
                push_integer 0; discard; push_integer 0; discard; push_integer 0; discard
                loop: increment i; field_reference N6; name OTHER; path 1; load_field_at V; load_local i; add; store_field
                load_local i; push_integer 60; less; jump_if_true loop }
            asm LOOP7 { var i integer
                push_integer 0; discard; push_integer 0; discard; push_integer 0; discard
                loop: increment i; field_reference N7; name OTHER; jump s1
                s1: path 1; jump s2
                s2: load_field_at V; load_local i; add; store_field
                load_local i; push_integer 60; less; jump_if_true loop }
            asm CHILD { field_reference R8; name SHEET; path 1; load_field_at V; store_field }
        }
        form OTHER main { field V money }
        form SHEET associated of MAIN { field V money })");
    zfsForm& other = runner.Add("OTHER");
    runner.Enter(other, "V", "11:7");
    zfsForm& main = runner.Main();
    const auto run = [&](uint16_t item, uint64_t limit) {
        const std::string field = "R" + std::to_string(item);
        runner.Enter(main, field.c_str(), "11:1");
        runner.interpreter.SetStepLimit(limit);
        const zccStatus status = runner.Run(main, item);
        return std::tuple(status, runner.interpreter.GetStepCount(), ItemRunner::Read(main, field.c_str()));
    };
    // Twice: the first run writes the field's number into the code, which is decoded again.
    for (int pass = 0; pass < 2; ++pass) {
        for (const uint16_t item : {1, 2, 3})
            EXPECT_EQ(std::get<2>(run(item, 1000)), "11:7,00") << item;
    }
    // Two steps of the locals' reset, if any, and the instructions; the split read has two jumps more.
    const uint64_t steps = std::get<1>(run(1, 1000));
    EXPECT_EQ(std::get<1>(run(2, 1000)), steps + 2);
    for (uint64_t limit = 0; limit <= steps + 3; ++limit) {
        SCOPED_TRACE(limit);
        for (const auto& [item, needed] : {std::pair<uint16_t, uint64_t>{1, steps}, {2, steps + 2}}) {
            const auto [status, counted, value] = run(item, limit + (item == 2 ? 2 : 0));
            const bool enough = limit + (item == 2 ? 2 : 0) >= needed;
            EXPECT_EQ(status, enough ? kStatusOk : kStatusBadProgram) << item;
            EXPECT_EQ(counted, enough ? needed : limit + (item == 2 ? 2 : 0)) << item;
            EXPECT_EQ(value, enough ? "11:7,00" : "11:1,00") << item;
        }
    }
    runner.interpreter.SetStepLimit(zCalcInterpreter::kDefaultStepLimit);
    // The first of the current form's children of the name, until it goes; a form made where the one read before lay
    // is found anew, and so is a form that is gone.
    zfsForm& firstChild = runner.Add("SHEET", &main);
    runner.Enter(firstChild, "V", "11:2");
    runner.Enter(runner.Add("SHEET", &main), "V", "11:3");
    EXPECT_EQ(std::get<2>(run(8, 1000)), "11:2,00");
    delete &firstChild;
    EXPECT_EQ(std::get<2>(run(8, 1000)), "11:3,00");
    delete &other;
    EXPECT_EQ(std::get<2>(run(1, 1000)), "");
    runner.Enter(runner.Add("OTHER"), "V", "11:8");
    EXPECT_EQ(std::get<2>(run(1, 1000)), "11:8,00");

    // The yield is asked at the first host opcode and at every hundredth after it, which falls on the Path and on the
    // LoadFieldAt of a read as the count of the host opcodes before the loop moves it; the loops of the split reads
    // have the same host opcodes.
    int asked = 0;
    int stopAt = 0;
    runner.services.SetHooks({.yield = [&] { return ++asked == stopAt; }});
    const auto ask = [&](uint16_t item) {
        asked = 0;
        const std::string field = "N" + std::to_string(item);
        runner.Enter(main, field.c_str(), "10:0");
        const zccStatus status = runner.Run(main, item);
        return std::tuple(status, asked, ItemRunner::Read(main, field.c_str()));
    };
    for (stopAt = 0; stopAt <= 5; ++stopAt) {
        SCOPED_TRACE(stopAt);
        for (const uint16_t item : {4, 6}) {
            const auto fused = ask(item);
            EXPECT_EQ(fused, ask(item + 1)) << item;
            EXPECT_EQ(std::get<0>(fused), stopAt >= 1 && stopAt <= 4 ? kStatusCancelled : kStatusOk) << item;
        }
    }
    // Stopped at the second question, which falls on the 20th read's LoadFieldAt or Path, the loop has stored its 19th
    // sum, 19 and the 8 of the field.
    stopAt = 2;
    EXPECT_EQ(std::get<2>(ask(4)), "10:27");
    EXPECT_EQ(std::get<2>(ask(6)), "10:27");
}

TEST(FieldHost, CreatesTheMissingFormsOfAPathOnce) {
    ItemRunner runner(kFamily);
    zfsForm& maker = runner.Add("MAKER");
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(runner.Run(maker), kStatusOk);
        ASSERT_EQ(runner.FormSet().FormsNamed("N").size(), 2u);
        for (const zfsForm* copy : runner.FormSet().FormsNamed("N"))
            EXPECT_EQ(copy->GetChildCount(), 1u);
    }
}

TEST(FieldHost, AnItemizationDeliversItsTotalWithItsOrigin) {
    ItemRunner runner(MainForm("field GIFTS amount") +
                      "form LIST itemization { line L rows 9 { field X money }; calc T { parent = sum(X) } }");
    zccStatus status = kStatusOk;
    zfsForm& list = *zfsForm::zfsFormForParentField(status, runner.Main(), "LIST", 1, 0);
    runner.Enter(list, "X", "11:1,5", 1);
    runner.Enter(list, "X", "11:2,5", 2, kCellFromFinanceProgram);
    EXPECT_EQ(runner.Run(list), kStatusOk);
    EXPECT_EQ(runner.Read(runner.Main(), "GIFTS"), "12:4");
    EXPECT_TRUE(runner.Main().FindCell(1)->HasFlags(kCellItemized | kCellFromFinanceProgram));
}

TEST(FieldHost, ChecksAndMessagesMarkTheirCell) {
    ItemRunner runner(MainForm(R"(
        field NAME text; line L rows 2 { field DAYS integer }; field OK integer
        calc ALL { check NAME required; check DAYS[1] >= 0; OK = passes(DAYS[2] between 0, 366); message DAYS[1] 1234.5 })"));
    runner.Enter(runner.Main(), "DAYS", "10:400", 2);
    EXPECT_EQ(runner.Run(runner.Main()), kStatusOk);
    EXPECT_EQ(runner.messages, (Texts{"NAME[0] 27", "DAYS[2] 13", "DAYS[1] 1.234,5"}));
    EXPECT_EQ(runner.Read(runner.Main(), "OK"), "10:0");
    EXPECT_FALSE(runner.Main().CanEnterField(1, 0));
}

TEST(FieldHost, LookupInterpolatesInsideTheTableOnly) {
    ItemRunner runner(MainForm(R"(
        field X money; field Y integer = lookup(half, X); field Z money = lookup(OTHER.single, X)
        table half integer integer { 0 0; 100 50; 110 -4; 120 -5 })") +
                      "form OTHER main { table single money money { 100 1.25 } }");
    for (const auto& [x, y] : {std::pair{"11:0", "10:0"},
                               {"11:33", "10:17"},
                               {"11:32,6/10", "10:17/10"},
                               {"11:100", "10:50"},
                               {"11:115", "10:-5"},
                               {"11:112", "10:-4"},
                               {"11:121", ""},
                               {"11:-1", ""},
                               {"", ""}}) {
        runner.Enter(runner.Main(), "X", x);
        runner.RunAll(runner.Main());
        EXPECT_EQ(runner.Read(runner.Main(), "Y"), y) << x;
        EXPECT_EQ(runner.Read(runner.Main(), "Z"), x == std::string("11:100") ? "11:1,25" : "") << x;
    }
}

TEST(FieldHost, SubroutinesHaveTheirOwnTypedParametersAndLocals) {
    ItemRunner runner(MainForm(R"(
        function nothing() { var x integer = 99 }
        function twice(x integer) { nothing(); x = x * 2; return x }
        function label(given text, count integer) { return given & "/" & twice(count) & "/" & count }
        field A text = label(true, 2.6); field B text = label(false, empty); field C integer = nothing())"));
    EXPECT_EQ(runner.RunAll(runner.Main()), kStatusOk);
    EXPECT_EQ(Read(runner.Main(), {"A", "B", "C"}), (Texts{"7:1/6/3", "7://", ""}));
    EXPECT_EQ(runner.interpreter.GetStack().Size(), 0u);
}

// The first subroutine of a form whose item A calls it.
constexpr uint16_t kFirstSubroutine = zfdBlockType::kItemCodeBase + zfdCalcFormulaBlock::kFirstItem + 1;

std::string CallingForm(int result) {
    return MainForm("function value() { return " + std::to_string(result) + " }\nfield A integer = value()");
}

Bytes FirstSubroutineOf(const std::string& definitions) {
    ItemRunner runner(definitions);
    const zfdDefinition& definition = *runner.Main().GetDefinition();
    const zfdResourcePtr resource = definition.AcquireResource(kFirstSubroutine);
    if (!resource)
        return {};
    Bytes code(resource->GetData().begin(), resource->GetData().end());
    definition.ReleaseResource(resource);
    return code;
}

// The interpreter keeps the handle of a subroutine, and what it read of its block, for the next call.
TEST(FieldHost, ASubroutineReplacedOrDroppedSinceTheLastCallIsReadAnew) {
    const Bytes replacement = FirstSubroutineOf(CallingForm(2));
    ASSERT_FALSE(replacement.empty());
    ItemRunner runner(CallingForm(1));
    const zfdDefinition& definition = *runner.Main().GetDefinition();
    EXPECT_EQ(runner.Run(runner.Main()), kStatusOk);
    EXPECT_EQ(runner.Read(runner.Main(), "A"), "10:1");

    const zfdResourcePtr resource = definition.AcquireResource(kFirstSubroutine);
    definition.ReleaseResource(resource);
    resource->GetBlock().SetData(replacement);
    EXPECT_EQ(runner.Run(runner.Main()), kStatusOk);
    EXPECT_EQ(runner.Read(runner.Main(), "A"), "10:2") << "new bytes";

    definition.ReleaseUnused();
    EXPECT_EQ(runner.Run(runner.Main()), kStatusOk);
    EXPECT_EQ(runner.Read(runner.Main(), "A"), "10:1") << "dropped, and read again from its file";
    EXPECT_EQ(runner.Run(runner.Main()), kStatusOk);
    EXPECT_EQ(runner.Read(runner.Main(), "A"), "10:1");
}

// The parameters of a call are those of the subroutine's block as it is now, whatever the call before found.
TEST(FieldHost, ASubroutineReplacedByOneOfOtherParametersTakesItsTypes) {
    const auto calling = [](const std::string& type) {
        return MainForm("function value(x " + type + ") { return x }\nfield A money = value(1.25)");
    };
    const Bytes replacement = FirstSubroutineOf(calling("money"));
    ASSERT_FALSE(replacement.empty());
    ItemRunner runner(calling("integer"));
    const zfdDefinition& definition = *runner.Main().GetDefinition();
    EXPECT_EQ(runner.Run(runner.Main()), kStatusOk);
    EXPECT_EQ(runner.Read(runner.Main(), "A"), "11:1,00");

    const zfdResourcePtr resource = definition.AcquireResource(kFirstSubroutine);
    definition.ReleaseResource(resource);
    resource->GetBlock().SetData(replacement);
    EXPECT_EQ(runner.Run(runner.Main()), kStatusOk);
    EXPECT_EQ(runner.Read(runner.Main(), "A"), "11:1,25") << "new bytes";
    EXPECT_EQ(runner.Run(runner.Main()), kStatusOk);
    EXPECT_EQ(runner.Read(runner.Main(), "A"), "11:1,25");
}

// A subroutine counts its steps into its caller's run, which the limit stops inside it as anywhere; the frame and the
// locals that the stopped run leaves serve the next run as new ones.
TEST(FieldHost, TheStepLimitStopsARunInsideASubroutine) {
    ItemRunner runner(MainForm(R"(
        function count(n integer) { var s integer = 0; for i = 1 to n { s = s + 1 }; return s }
        function twice(n integer) { return count(n) + count(n) }
        field A integer = twice(50))"));
    EXPECT_EQ(runner.Run(runner.Main()), kStatusOk);
    EXPECT_EQ(runner.Read(runner.Main(), "A"), "10:100");
    const uint64_t steps = runner.interpreter.GetStepCount();
    EXPECT_EQ(runner.Run(runner.Main()), kStatusOk);
    EXPECT_EQ(runner.interpreter.GetStepCount(), steps) << "the kept frames and locals count as new ones";

    runner.Enter(runner.Main(), "A", "10:7");
    for (const uint64_t limit : {steps - 1, steps / 2, uint64_t{3}}) {
        runner.interpreter.SetStepLimit(limit);
        EXPECT_EQ(runner.Run(runner.Main()), kStatusBadProgram) << limit;
        EXPECT_EQ(runner.interpreter.GetStack().Size(), 0u) << limit;
        EXPECT_EQ(runner.Read(runner.Main(), "A"), "10:7") << limit;
    }
    runner.interpreter.SetStepLimit(steps);
    EXPECT_EQ(runner.Run(runner.Main()), kStatusOk);
    EXPECT_EQ(runner.Read(runner.Main(), "A"), "10:100");
    EXPECT_EQ(runner.interpreter.GetStepCount(), steps);
}

// Locals are kept from run to run at each depth of calls, for a block of the same layout.
TEST(FieldHost, SubroutinesOfOtherLocalsTakeTurnsAtOneDepth) {
    ItemRunner runner(MainForm(R"(
        function exact() { var x money = 1.25; return x }
        function whole() { var x integer = 1.25; return x }
        function listed() { var x money[2]; x[2] = 1.25; return x[2] + x[1] }
        field A money = exact(); field B money = whole(); field C money = listed())"));
    for (const uint16_t item : {1, 2, 3, 2, 1, 3, 3}) {
        EXPECT_EQ(runner.Run(runner.Main(), item), kStatusOk) << item;
        EXPECT_EQ(Read(runner.Main(), {"A", "B", "C"})[item - 1], item == 2 ? "11:1,00" : "11:1,25") << item;
    }
}

// Parameters are kept from call to call at each depth; a call finds them unset, whatever the call before gave them.
TEST(FieldHost, SubroutinesOfOtherParametersTakeTurnsAtOneDepth) {
    ItemRunner runner(MainForm(R"(
        function exact(x money) { return x }
        function whole(x integer) { return x }
        function marked(x text, y money) { return x & "/" & y }
        field A money = exact(1.25); field B money = exact(empty); field C money = whole(1.25)
        field D money = whole(false); field E text = marked("t", 2); field F text = marked(empty, empty))"));
    const Texts expected{"11:1,25", "", "11:1,00", "", "7:t/2,00", "7:/"};
    for (const uint16_t item : {1, 2, 3, 4, 5, 6, 1, 4, 3, 2, 6, 5, 1, 6, 2}) {
        runner.Enter(runner.Main(), "A", "11:9");
        runner.Enter(runner.Main(), "B", "11:9");
        runner.Enter(runner.Main(), "D", "11:9");
        runner.Enter(runner.Main(), "F", "7:x");
        EXPECT_EQ(runner.Run(runner.Main(), item), kStatusOk) << item;
        EXPECT_EQ(Read(runner.Main(), {"A", "B", "C", "D", "E", "F"})[item - 1], expected[item - 1]) << item;
    }
}

TEST(FieldHost, ABadProgramStopsAndAMissingFieldDoesNot) {
    ItemRunner runner(MainForm(R"(
        field A integer
        asm GOOD { field_reference 99; push_integer 1; store_field; field_reference A; push_integer 2; store_field; push_integer 3 }
        asm function endless() { call 1 }
        asm B2 { call endless }; asm B3 { call 7 }; asm B4 { push_integer 1; set_result }; asm B5 { name 5; path 1; copy_count }
        asm B6 { path 0 }; asm B7 { push_integer 1; push_integer 1; store_field }; asm B8 { discard }
        asm B9 { name N; push_integer 60000; path 1; ensure_forms }
        asm B10 { u8 129 }; asm B11 { u8 130; push_integer 1; u8 126 })") +
                      "form N attachment { }");
    // Items 10 and 11: parameter opcodes outside a subroutine, which have no operand there (found by the interpreter
    // fuzzer, 2026-12-28).
    for (uint16_t item = 2; item <= 11; ++item) {
        EXPECT_EQ(runner.Run(runner.Main(), 1), kStatusOk);
        EXPECT_EQ(runner.Run(runner.Main(), item), kStatusBadProgram) << item;
    }
    EXPECT_EQ(runner.Read(runner.Main(), "A"), "10:2");
}

TEST(FieldHost, AsksWhetherToYieldAtEveryHundredthHostOpcode) {
    ItemRunner runner(MainForm(R"(
        field N integer; field NAME text
        calc COUNT { for i = 1 to 125 { N = i } }
        calc ALERT { check NAME required; for i = 1 to 125 { var x integer = N } })"));
    int asked = 0;
    int stopAt = 0;
    runner.services.SetHooks({.yield = [&] { return ++asked == stopAt; }});
    EXPECT_EQ(runner.Run(runner.Main()), kStatusOk);
    EXPECT_EQ(asked, 3);

    stopAt = 5;
    EXPECT_EQ(runner.Run(runner.Main()), kStatusCancelled);
    EXPECT_EQ(runner.Read(runner.Main(), "N"), "10:50");
    EXPECT_TRUE(CalcYield());
    EXPECT_EQ(asked, 5);

    stopAt = 7;
    runner.listAnswer = kStatusMessageNotAdded;
    EXPECT_EQ(runner.Run(runner.Main(), 2), kStatusOk) << "an item that has shown an alert runs to its end";
}

// A subroutine's parameter loads and its result count toward the rhythm of the yield as every host opcode does: the
// call asks, and in the subroutine the first host opcode and every hundredth after it, the result included.
TEST(FieldHost, ParameterLoadsAndTheResultCountTowardTheYield) {
    ItemRunner runner(MainForm(R"(
        function add99(x integer) { var s integer = 0; for i = 1 to 99 { s = s + x }; return s }
        function add100(x integer) { var s integer = 0; for i = 1 to 100 { s = s + x }; return s }
        function add199(x integer) { var s integer = 0; for i = 1 to 199 { s = s + x }; return s }
        function add200(x integer) { var s integer = 0; for i = 1 to 200 { s = s + x }; return s }
        function joined(t text) { var s text = ""; for i = 1 to 100 { s = t }; return s & t }
        field A integer = add99(2); field B integer = add100(2); field C integer = add199(2)
        field D integer = add200(2); field E text = joined("ab"))"));
    int asked = 0;
    int stopAt = 0;
    runner.services.SetHooks({.yield = [&] { return ++asked == stopAt; }});
    // The loads of the item and the parameter, 1 + n, of which those at 1, 101 and 201 ask; the text loads too.
    const struct {
        uint16_t item;
        const char* field;
        int asked;
        const char* value;
    } cases[] = {{1, "A", 2, "10:198"},
                 {2, "B", 3, "10:200"},
                 {3, "C", 3, "10:398"},
                 {4, "D", 4, "10:400"},
                 {5, "E", 3, "7:abab"}};
    for (const auto& c : cases) {
        asked = 0;
        stopAt = 0;
        EXPECT_EQ(runner.Run(runner.Main(), c.item), kStatusOk) << c.field;
        EXPECT_EQ(asked, c.asked) << c.field;
        EXPECT_EQ(runner.Read(runner.Main(), c.field), c.value) << c.field;
        // Stopped at its last question the item stores nothing; B's and D's fall on the result.
        runner.Enter(runner.Main(), c.field, "");
        asked = 0;
        stopAt = c.asked;
        EXPECT_EQ(runner.Run(runner.Main(), c.item), kStatusCancelled) << c.field;
        EXPECT_EQ(asked, c.asked) << c.field;
        EXPECT_EQ(runner.Read(runner.Main(), c.field), "") << c.field;
        EXPECT_TRUE(CalcYield());
        runner.services.SetHooks({.yield = [&] { return ++asked == stopAt; }});
    }
}

} // namespace
