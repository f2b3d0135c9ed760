// Compiled formulas under the real engine: the code, and the dependency lists that make it run at the right time.

#include "tests/calc/support/scriptedreturn.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A formula, the type of the field it fills and the text that field then shows. The type takes
// part in the result: money shows 15 as "15,00".
struct Formula {
    const char* type;
    const char* text;
    const char* result;
};

TEST(Formulas, Expressions) {
    // Some results need tracing. From 31.01.1996, one month later is 29.02.1996, a year back
    // 28.02.1995, and a day on 01.03.1995. lookup interpolates: 7 lies between keys 0 and 10 and
    // gives 1,75, key 10 gives 2,50, and 11 is past the table and adds nothing, so 4,25.
    // rows(COSTS) is 3, the last filled row, while filled_rows is 2. An empty operand counts as 0
    // in "empty - SEVEN", but NONE + NONE stays empty.
    const Formula formulas[] = {
        {"integer", "1 + 2 * 3 - -4 - (5 - 1)", "7"},
        {"decimal2", "-SEVEN / 2 + 20 mod 6", "-1,50"},
        {"money", "rate * 200", "15,00"},
        {"integer", "NONE + NONE", ""},
        {"integer", "NONE * 2", ""},
        {"integer", "empty - SEVEN", "-7"},
        {"integer", "NONE or 0 or SEVEN or 9", "7"},
        {"integer", "SEVEN > 1 and not SEVEN >= 8 and SEVEN <> 0 and SEVEN <= 7", "1"},
        {"integer", "SEVEN < 1 and 1 / 0", "0"},
        {"integer", "1 + if SEVEN = 7 then 10 else 20", "11"},
        {"integer", "if NONE then 1 else if false then 2", ""},
        {"text", "(SEVEN + 1 in (1, 5..8)) & (SEVEN in (7..9, 1)) & (SEVEN in (1..6, 8)) & (NONE in (0))", "1100"},
        {"text", "if WORD in (\"x\", \"Größe\") and SEVEN = 7 then greeting & upper(WORD) & length(WORD)",
         "Hallo GRÖßE5"},
        {"text", "substring(WORD, 2, 2) & position(WORD, \"ß\") & lower(\"AB\")", "rö4ab"},
        {"text", "min(4, SEVEN, 3) & max(4, SEVEN, 3) & abs(-2) & round(2.5) & floor(2.5) & ceiling(2.1)", "372323"},
        {"text", "digit(1234, 2) & \" \" & midpoint(1000, 54) & \" \" & floor(ratio(SEVEN, 2))", "3 999 1"},
        {"date", "add_years(add_months(WHEN, 1), -1) + 1", "01.03.1995"},
        {"text", "day(WHEN) & month(WHEN) & year(WHEN) & weekday(WHEN) & days_in_month(WHEN) & days_in_year(WHEN)",
         "3111996331366"},
        {"text", "age(WHEN, date(\"01.02.1950\")) & age(date(\"01.02.1950\"), WHEN) & years_between(WHEN, WHEN + 400)",
         "4501"},
        {"text", "present(NONE) & present(0) & copy() & has_data()", "0101"},
        {"text", "sum(COST) & \" \" & sum(COST[2..3]) & \" \" & COST[SEVEN - 4]", "40 30 30"},
        {"text", "rows(COSTS) & filled_rows(COSTS) & has_rows(COSTS)", "321"},
        {"money", "lookup(steps, SEVEN) + lookup(MAIN.steps, 10) + lookup(steps, 11)", "4,25"},
        {"text", "difference(SEVEN, 2.6) & difference(NONE, 1) & present(nothing())", "4-10"},
        {"text", "kind(1) & kind(2) & kind(3) & kind(NONE) & kind(4)", "aabc"},
        {"integer", "triangle(4)", "1009"},
    };
    // The form is left open here so that the result fields can be added to it. The constant
    // greeting of the form hides that of the set, hence "Hallo". triangle(4) shows that a variable
    // declared in a loop starts empty on each pass: parts become 1, 2, 3, 4, clearing the first
    // leaves 9, and the while loop goes to 509 and then by hundreds to 1009.
    std::string source = R"(
        set S { const rate = 0.075; const greeting = "Servus " }
        form MAIN main {
            const greeting = "Hallo "
            field SEVEN integer; field NONE integer; field WORD text; field WHEN date
            line COSTS rows 5 { field COST amount }
            table steps integer money { 0 0; 10 2.50 }
            function difference(a integer, b integer) { a = a - b; clear b; return a + b }
            function nothing() { return }
            function kind(n integer) {
                case n {
                    when 1, 2 { return "a" }
                    when 2, 3 { return "b" }
                    when 0 { return "c" }
                }
            }
            function triangle(n integer) {
                var parts integer[5]
                for i = 1 to n {
                    var once integer
                    once = once + i
                    parts[i] = once
                }
                clear parts[1]
                var total integer = sum(parts) + sum(parts[5..5])
                while total < 1000 {
                    if total < 0 { return 0 } else if total < 500 { total = total + 500 } else { total = total + 100 }
                }
                nothing()
                return total
            }
    )";
    // Each formula gets a field named after its index, R0, R1 and so on, and the loop at the end
    // reads them back by the same index.
    for (size_t i = 0; i < std::size(formulas); ++i)
        source += "field R" + std::to_string(i) + " " + formulas[i].type + " = " + formulas[i].text + "\n";
    // The added brace closes form MAIN.
    const TestProgram program(source + "}");
    ScriptedReturn sheet(program);
    // COST[2] stays empty on purpose: the gap tells the last filled row from the number of filled
    // rows.
    sheet.Enter("MAIN.SEVEN=7 MAIN.WORD=Größe MAIN.WHEN=31.01.1996 MAIN.COST[1]=10 MAIN.COST[3]=30");
    for (size_t i = 0; i < std::size(formulas); ++i)
        EXPECT_EQ(sheet.Read("MAIN.R" + std::to_string(i)), formulas[i].result) << formulas[i].text;
}

TEST(Formulas, ComputedColumnsComeAndGoWithTheirRow) {
    const TestProgram program(R"(
        set S
        form MAIN main {
            field COUNT integer = rows(L)
            line L rows unlimited { field A amount; field C amount = B * 2; field B amount = A + 1; field D amount = 5 }
        })");
    ScriptedReturn sheet(program);
    // In row 3, B is 3 + 1 and C is 8, although C is declared before B. Row 2 has no entry, so its
    // C stays empty instead of showing 2.
    sheet.Enter("MAIN.A[1]=1 MAIN.A[3]=3");
    EXPECT_EQ(sheet.Read("MAIN.C[3]") + "|" + sheet.Read("MAIN.C[2]") + "|" + sheet.Read("MAIN.COUNT"), "8||3");
    // Clearing the only entry of row 3 must also clear D, a constant 5. If computed columns
    // counted as content, the row would keep itself alive and COUNT would stay 3.
    sheet.Enter("MAIN.A[3]=");
    EXPECT_EQ(sheet.Read("MAIN.C[3]") + "|" + sheet.Read("MAIN.D[3]") + "|" + sheet.Read("MAIN.COUNT"), "||1");
}

TEST(Formulas, CheckBoxesDefaultsAndMessages) {
    const TestProgram program(R"(
        set S
        form MAIN main {
            field G one_of; field X check; field Y check; field V amount; field KEPT amount; field D amount
            field H one_of; field P check; field Q check
            field SEEN text = if X then "x" else if Q then "q"
            calc COPY { if Y { Q = true } else { P = true } }
            calc OTHER { default D = 5; KEPT = 1; update KEPT = V }
            calc CHECKS {
                check V between 1, 10
                if not passes(V required) { message G "fehlt " & D }
            }
        })");
    ScriptedReturn sheet(program);
    // Y is not ticked, so COPY ticks P and the head H shows 1. V is empty, so "update" leaves KEPT
    // at 1, and the message of G picks up the default 5 of D.
    sheet.Enter("MAIN.X=X");
    EXPECT_EQ(sheet.Read("MAIN.SEEN") + sheet.Read("MAIN.H") + sheet.Read("MAIN.KEPT"), "x11");
    EXPECT_THAT(sheet.Messages(), ElementsAre("MAIN.G: fehlt 5", "MAIN.V: 27"));
    // Ticking Y takes the tick from X, and COPY moves from P to Q. The entered 6 wins over the
    // default of D, and KEPT now follows V. 11 is above the range, while the limit 10 itself
    // passes below.
    sheet.Enter("MAIN.Y=X MAIN.D=6 MAIN.V=11");
    EXPECT_EQ(sheet.Read("MAIN.SEEN") + sheet.Read("MAIN.P") + sheet.Read("MAIN.D") + sheet.Read("MAIN.KEPT"), "q611");
    EXPECT_THAT(sheet.Messages(), ElementsAre("MAIN.V: 13"));
    sheet.Enter("MAIN.V=10");
    EXPECT_THAT(sheet.Messages(), IsEmpty());
}

// The parameter is the set statement put before the forms, so the same steps must give the same
// results with and without link_table.
class FormulasAcrossForms : public testing::TestWithParam<const char*> {};

TEST_P(FormulasAcrossForms, FollowEntriesNewCopiesAndDeletedOnes) {
    const TestProgram program(std::string(GetParam()) + R"(
        form MAIN main {
            field FACTOR integer
            field COPIES integer = copies(N)
            field ALL amount = sum(N[*]:TRIP[*].COST)
            field FIRST amount = N[1]:TRIP[1].COST[2]
            field ROWS integer = rows(N[1]:TRIP[1].L)
            field TOTAL amount = sum(N[*].TOTAL)
            field FILLED integer = has_data(N[2])
        }
        form N attachment {
            field BASE amount
            field TOTAL amount = sum(TRIP[*].TOTAL) * MAIN.FACTOR
            field BEFORE amount = N[copy() - 1].BASE
        }
        form TRIP associated of N {
            copies 0
            line L rows 3 { field COST amount }
            field TOTAL amount = sum(COST) + parent.BASE
        })");
    ScriptedReturn sheet(program);
    // Joins the fields of MAIN with bars, so that an empty field can be told from a 0.
    const auto summary = [&] {
        std::string text;
        for (const char* field : {"COPIES", "ALL", "FIRST", "ROWS", "TOTAL", "FILLED"})
            text += sheet.Read(std::string("MAIN.") + field) + "|";
        return text;
    };
    sheet.Enter("MAIN.FACTOR=2");
    EXPECT_EQ(summary(), "0|||||0|");
    // Asking for a form creates the copy: COPIES changes without any entry.
    sheet.Form("N[1]");
    EXPECT_EQ(sheet.Read("MAIN.COPIES"), "1");
    // The two trips total 3 + 100 and 4 + 100, and 207 times the factor 2 is 414. FIRST and ROWS
    // stay empty because they look at N[1], which has no trip.
    sheet.Enter("N[2]:TRIP[1].COST[1]=1 N[2]:TRIP[1].COST[2]=2 N[2]:TRIP[2].COST[3]=4 N[2].BASE=100");
    EXPECT_EQ(summary(), "2|7|||414|1|");
    sheet.Enter("N[1].BASE=50 MAIN.FACTOR=1");
    EXPECT_EQ(sheet.Read("N[2].BEFORE") + sheet.Read("MAIN.TOTAL"), "50207");
    // Deleting a copy moves the later ones up: the former N[2] is now N[1], so FIRST finds its 2
    // and FILLED drops to 0. BEFORE becomes empty, as there is no copy 0.
    delete &sheet.Form("N[1]");
    EXPECT_EQ(summary(), "1|7|2|2|207|0|");
    EXPECT_EQ(sheet.Read("N[1].BEFORE"), "");
    // The second trip moves up in turn. Its only cost is in row 3, so FIRST is empty, ROWS is 3
    // and TOTAL is 4 + 100.
    delete &sheet.Form("N[1]:TRIP[1]");
    EXPECT_EQ(summary(), "1|4||3|104|0|");
}

INSTANTIATE_TEST_SUITE_P(LinkedByFieldListsOrByTable, FormulasAcrossForms,
                         testing::Values("set S", "set S { link_table }"));

TEST(Formulas, AnIndependentItemBreaksACycle) {
    // A and B need each other. "independent" drops the dependency of A on B, and the factor 0
    // keeps the value of A the same whatever B holds at that moment: V = 4 gives A = 4 and B = 5.
    const TestProgram program(R"(
        set S
        form MAIN main { field V amount; field A amount = V + 0 * OTHER.B; independent A of OTHER.B }
        form OTHER main { field B amount = MAIN.A + 1 })");
    ScriptedReturn sheet(program);
    sheet.Form("OTHER");
    sheet.Enter("MAIN.V=4");
    EXPECT_EQ(sheet.Read("OTHER.B"), "5");
}

} // namespace
