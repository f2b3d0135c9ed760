#include "formview/formviewconstants.h"
#include "formview/zweButtonEditCell.h"
#include "formview/zweCheckBoxEditCell.h"
#include "formview/zweCurrentFieldCell.h"
#include "formview/zweDisplayEditCell.h"
#include "formview/zweEditViewCell.h"
#include "formview/zweFieldLocator.h"
#include "formview/zweFieldPositionState.h"
#include "formview/zweFormLayout.h"
#include "formview/zweFormLineNavigator.h"
#include "formview/zweFormPageLayout.h"
#include "formview/zweRowComparator.h"
#include "formview/zweStatusCells.h"
#include "foundation/zccString.h"
#include "returndata/zfsFieldCell.h"
#include "tests/formview/entryreturn.h"
#include "tests/formview/formcanvas.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr std::string_view kNavigationDefinitions = R"(
    set NAVI { lead_form NAV }
    form NAV main {
        field A text "A"
        field B amount "B"
        field C amount "C"
        field D amount "D"
        field E one_of "E"
        field E1 check "Ja"
        field E2 check "Nein"
        field E3 check "Weiß nicht"
        line T rows 3 removable framed sort T1 { field T1 text "Was"; field T2 amount "Wert" }
        line U rows unlimited removable sort U1 { field U1 amount "U" }
        layout {
            section "Eins" { row "A" A; row "B" B }
            worksheet "Blatt" { row "C" C }
            section "Zwei" {
                row "D" D
                row "E" E1 E2 E3
                table T rows 3
                table U rows 2
            }
        }
    }
)";

class LineCursor : public testing::Test {
protected:
    LineCursor() { navigator.Bind(layout, false); }

    zweLinePosition Place(uint16_t kind, const char* field, uint16_t row = 0, const char* head = nullptr) const {
        return {kind, 0, head ? FieldOf(form, head) : uint16_t{0}, FieldOf(form, field), row};
    }
    zweLinePosition TableLine(const char* line) const { return {kPlaceTableLine, LineOf(form, line), 0, 0, 0}; }
    // The rows of a table's column, as shown.
    std::vector<std::string> Column(const char* field, uint16_t rows) const {
        std::vector<std::string> shown;
        for (uint16_t row = 1; row <= rows; ++row)
            shown.push_back(Shown(form, field, row));
        return shown;
    }

    TestEnvironment environment{kNavigationDefinitions};
    zfsFormSet& formSet = environment.NewReturn();
    zfsForm& form = AddForm(formSet, "NAV");
    zccStatus layoutStatus = kStatusOk;
    zweFormPageLayout layout{layoutStatus, &form, false};
    zweFormLineNavigator navigator;
};

TEST_F(LineCursor, StopsAtTheNextFieldByEachCursorOption) {
    ASSERT_EQ(layoutStatus, kStatusOk);
    Enter(form, "B", "5", 0);
    form.FindCell(FieldOf(form, "B"))->GetValue().AddFlags(kValueEstimated);
    Enter(form, "D", "7", 0, kCellCalculated | kCellOverridden);
    struct Case {
        const char* what;
        bool showWorksheets;
        bool flag;
        uint8_t valueMask;
        uint16_t cellMask;
        const char* from;
        bool backward;
        zweLinePosition expected;
    };
    const Case cases[] = {
        {"the first field", true, false, 0, 0, nullptr, false, Place(kPlaceField, "A")},
        {"the next field", true, false, 0, 0, "A", false, Place(kPlaceField, "B")},
        {"into a shown worksheet", true, false, 0, 0, "B", false, Place(kPlaceField, "C")},
        {"over a folded worksheet", false, false, 0, 0, "B", false, Place(kPlaceField, "D")},
        {"into a folded worksheet when asked to", false, true, 0, 0, "B", false, Place(kPlaceField, "C")},
        {"a check box of a group", true, false, 0, 0, "D", false, Place(kPlaceGroupMember, "E1", 0, "E")},
        {"back from a check box", true, false, 0, 0, "E2", true, Place(kPlaceGroupMember, "E1", 0, "E")},
        {"overridden cells only", true, false, 0, kCellOverridden, nullptr, false, Place(kPlaceField, "D")},
        {"estimated values only", true, false, kValueEstimated, 0, nullptr, false, Place(kPlaceField, "B")},
    };
    for (const Case& step : cases) {
        formSet.SetShowCollapsibleWorksheets(step.showWorksheets);
        navigator.Bind(layout, step.flag);
        bool found = false;
        zweLinePosition position;
        zweTableEntry entry;
        const uint16_t from = step.from ? FieldOf(form, step.from) : 0;
        ASSERT_EQ(navigator.StepLineAt(step.valueMask, step.cellMask, from, 0, step.backward, found, position, entry),
                  kStatusOk)
            << step.what;
        EXPECT_TRUE(found) << step.what;
        EXPECT_EQ(position, step.expected) << step.what << ": field " << position.field << " kind " << position.kind;
    }
}

TEST_F(LineCursor, EntersTablesByTheirLineAndEndsAfterTheLast) {
    bool found = false;
    zweLinePosition position;
    zweTableEntry entry;
    ASSERT_EQ(navigator.StepLine(FieldOf(form, "E3"), 0, false, found, position, entry), kStatusOk);
    ASSERT_TRUE(found);
    EXPECT_EQ(position, TableLine("T"));
    EXPECT_EQ(entry, (zweTableEntry{0, FieldOf(form, "T1"), 1}));
    ASSERT_EQ(navigator.StepLine(0, 0, true, found, position, entry), kStatusOk);
    EXPECT_EQ(position, TableLine("U")) << "backward from nothing: the last line";
    Enter(form, "U1", "1", 1);
    ASSERT_EQ(navigator.StepLine(FieldOf(form, "U1"), 1, false, found, position, entry), kStatusOk);
    EXPECT_EQ(entry, (zweTableEntry{0, FieldOf(form, "U1"), 2})) << "the empty row to type into";
    ASSERT_EQ(navigator.StepLine(FieldOf(form, "U1"), 2, false, found, position, entry), kStatusOk);
    EXPECT_FALSE(found);
}

TEST_F(LineCursor, ClassifiesFieldsAndCells) {
    struct Case {
        const char* field;
        zweLinePosition place;
        zweTablePosition cell;
    };
    const uint16_t e = FieldOf(form, "E");
    const Case cases[] = {
        {"A", Place(kPlaceField, "A"), {kCellOther, 0, FieldOf(form, "A"), 0}},
        {"E", Place(kPlaceGroupHead, "E", 0, "E"), {kCellGroupHead, e, e, 0}},
        {"E1", Place(kPlaceGroupMember, "E1", 0, "E"), {kCellGroupMember, e, FieldOf(form, "E1"), 0}},
        {"E3", Place(kPlaceGroupMember, "E3", 0, "E"), {kCellGroupMember, e, FieldOf(form, "E3"), 0}},
        {"T2", TableLine("T"), {kCellOther, 0, FieldOf(form, "T2"), 0}},
    };
    zweFieldLocator locator;
    ASSERT_EQ(locator.Init(navigator, LineOf(form, "T")), kStatusOk);
    for (const Case& check : cases) {
        zweLinePosition place;
        ASSERT_EQ(navigator.ClassifyField(FieldOf(form, check.field), 0, place), kStatusOk);
        EXPECT_EQ(place, check.place) << check.field;
        zweTablePosition cell;
        ASSERT_EQ(locator.ClassifyCell(FieldOf(form, check.field), 0, cell), kStatusOk);
        EXPECT_EQ(cell, check.cell) << check.field;
    }
}

TEST_F(LineCursor, TablesShowTheirRowsAndOneToTypeInto) {
    struct Case {
        const char* line;
        const char* field;
        uint16_t used;
        uint16_t rows;
        uint16_t withLayout;
    };
    for (const Case& check : {Case{"T", "T1", 0, 1, 3}, Case{"T", "T1", 2, 3, 3}, Case{"T", "T1", 3, 3, 3},
                              Case{"U", "U1", 0, 1, 1}, Case{"U", "U1", 4, 5, 5}}) {
        for (uint16_t row = 1; row <= check.used; ++row)
            Enter(form, check.field, "1", row);
        uint16_t rows = 0;
        ASSERT_EQ(navigator.GetRowsToShow(LineOf(form, check.line), rows, false), kStatusOk);
        EXPECT_EQ(rows, check.rows) << check.line << " " << check.used;
        ASSERT_EQ(navigator.GetRowsToShow(LineOf(form, check.line), rows, true), kStatusOk);
        EXPECT_EQ(rows, check.withLayout) << check.line << " " << check.used;
    }
}

TEST_F(LineCursor, LocatorsSortRowsWithEmptyOnesLast) {
    for (const auto& [row, text] : {std::pair{1, "b"}, std::pair{2, "ABC"}, std::pair{3, "a"}})
        Enter(form, "T1", text, static_cast<uint16_t>(row));
    Enter(form, "T2", "30", 1);
    zweFieldLocator texts;
    ASSERT_EQ(texts.Init(navigator, LineOf(form, "T")), kStatusOk);
    EXPECT_TRUE(texts.IsSortable() && texts.AreRowsRemovable() && texts.HasRowFrame());
    EXPECT_EQ(texts.GetRowLimit(), 3);
    ASSERT_EQ(texts.SortRows(), kStatusOk);
    EXPECT_EQ(Column("T1", 3), (std::vector<std::string>{"a", "ABC", "b"}));
    EXPECT_EQ(Shown(form, "T2", 3), "30") << "the row moves as a whole";

    for (const auto& [row, text] : {std::pair{1, "300"}, std::pair{3, "100"}, std::pair{4, "-200"}})
        Enter(form, "U1", text, static_cast<uint16_t>(row));
    zweFieldLocator numbers;
    ASSERT_EQ(numbers.Init(navigator, LineOf(form, "U")), kStatusOk);
    EXPECT_EQ(numbers.GetRowLimit(), zfdLineRecord::kUnlimitedRows);
    ASSERT_EQ(numbers.SortRows(), kStatusOk);
    EXPECT_EQ(Column("U1", 5), (std::vector<std::string>{"-200", "100", "300", "", ""}));
}

TEST_F(LineCursor, RowsCompareByTheirColumn) {
    Enter(form, "T1", "abc", 1);
    Enter(form, "T1", "ABC", 2);
    Enter(form, "T1", "abd", 3);
    Enter(form, "U1", "5", 1);
    Enter(form, "U1", "-7", 2);
    const zweRowComparator texts(form, FieldOf(form, "T1"));
    const zweRowComparator numbers(form, FieldOf(form, "U1"));
    struct Case {
        const zweRowComparator& comparator;
        uint16_t x;
        uint16_t y;
        int order;
    };
    for (const Case& check : {Case{texts, 1, 2, 0}, Case{texts, 1, 3, -1}, Case{texts, 3, 2, 1}, Case{texts, 1, 4, -1},
                              Case{texts, 4, 1, 1}, Case{texts, 4, 5, 0}, Case{numbers, 1, 2, 1},
                              Case{numbers, 2, 1, -1}, Case{numbers, 3, 1, 1}}) {
        EXPECT_EQ(check.comparator.Compare(check.x, check.y), check.order) << check.x << " " << check.y;
    }
}

TEST_F(LineCursor, OnlyRowsThatMayGoAreRemoved) {
    for (uint16_t row = 1; row <= 3; ++row)
        Enter(form, "U1", std::to_string(row), row);
    Enter(form, "U1", "9", 2, kCellFromFinanceProgram);
    zweFieldLocator locator;
    ASSERT_EQ(locator.Init(navigator, LineOf(form, "U")), kStatusOk);
    zccStatus status = kStatusOk;
    EXPECT_TRUE(locator.IsRowRemovable(1, status));
    EXPECT_FALSE(locator.IsRowRemovable(2, status)) << "from the finance program";
    uint16_t removed = 0;
    uint16_t count = 0;
    ASSERT_EQ(locator.RemoveRow(1, removed, count), kStatusOk);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(Column("U1", 2), (std::vector<std::string>{"9", "3"}));

    EntryReturn entry;
    zweFormHolder holder(&entry.form);
    zweFieldLocator fixed;
    ASSERT_EQ(fixed.Init(holder, LineOf(entry.form, "SHORT")), kStatusOk);
    EXPECT_FALSE(fixed.AreRowsRemovable() || fixed.IsSortable()) << "a line without options";
    EXPECT_FALSE(fixed.IsRowRemovable(1, status));
}

TEST_F(LineCursor, TheActiveLocatorMakesItsLineCurrentAndGivesItBack) {
    const uint16_t t = LineOf(form, "T");
    const uint16_t u = LineOf(form, "U");
    FormCanvas canvas(800, 600);
    zccStatus status = kStatusOk;
    layout.SetDevice(status, &canvas.Device());
    ASSERT_EQ(status, kStatusOk);
    {
        zweActiveTableLocator locator(layout);
        ASSERT_EQ(locator.Bind(navigator, t), kStatusOk);
        EXPECT_TRUE(layout.IsCurrentRowTable(t));
        uint16_t shown = 0;
        ASSERT_EQ(locator.GetTableRowCount(shown), kStatusOk);
        EXPECT_EQ(shown, 3);
        zweDeviceRect first;
        zweDeviceRect table;
        ASSERT_EQ(locator.GetRowRect(1, first), kStatusOk);
        ASSERT_EQ(locator.GetTableRect(table), kStatusOk);
        EXPECT_LE(table.top, first.top);
        EXPECT_GT(first.bottom, first.top);
        ASSERT_EQ(locator.Bind(navigator, u), kStatusOk);
        EXPECT_TRUE(layout.IsCurrentRowTable(u));
        EXPECT_EQ(locator.GetFirstVisibleRow(), 1);
    }
    EXPECT_FALSE(layout.IsCurrentRowTable(u)) << "given back at the end";
    layout.SetDevice(status, nullptr);
}

TEST_F(LineCursor, FindsTheNextFieldToEnterByEachMoveKindAndCursorOption) {
    FormCanvas canvas(800, 600);
    zccStatus status = kStatusOk;
    layout.SetDevice(status, &canvas.Device());
    Enter(form, "B", "5", 0, kCellCalculated);
    struct Case {
        const char* what;
        uint16_t kind;
        uint16_t autoCursor;
        bool showWorksheets;
        const char* from;
        const char* expected;
        zccStatus status;
    };
    const Case cases[] = {
        {"Tab", kMoveTab, 0, true, "A", "B", kStatusOk},
        {"Tab from nowhere", kMoveTab, 0, true, nullptr, "A", kStatusOk},
        {"Tab over a folded worksheet", kMoveTab, 0, false, "B", "D", kStatusOk},
        {"AutoCursor 0 moves as Tab", kMoveAutoCursor, 0, true, "A", "B", kStatusOk},
        {"AutoCursor 1 stays on a current field", kMoveAutoCursor, 1, true, "A", "A", kStatusOk},
        {"AutoCursor 1 enters the first field", kMoveAutoCursor, 1, true, nullptr, "A", kStatusOk},
        {"AutoCursor 2 passes over calculated fields", kMoveAutoCursor, 2, true, "A", "C", kStatusOk},
        {"AutoCursor 3 does not move", kMoveAutoCursor, 3, true, "A", "A", kStatusOk},
        {"reading order", kMoveReading, 0, true, "A", "B", kStatusOk},
        {"no marked field: one wrap, then none", kMoveMarked, 0, true, "A", "A", kStatusNoNextField},
    };
    for (const Case& move : cases) {
        formSet.SetShowCollapsibleWorksheets(move.showWorksheets);
        zweFieldPositionState state(&form, &layout);
        const uint16_t from = move.from ? FieldOf(form, move.from) : 0;
        uint16_t field = 99;
        uint16_t row = 99;
        EXPECT_EQ(state.FindNextEntryField(move.kind, from, 0, field, row, false, 0, false, move.autoCursor),
                  move.status)
            << move.what;
        EXPECT_EQ(field, FieldOf(form, move.expected)) << move.what << ": " << field;
    }

    formSet.SetShowCollapsibleWorksheets(true);
    Enter(form, "D", "7");
    form.FindCell(FieldOf(form, "D"))->GetValue().AddFlags(kValueEstimated);
    zweFieldPositionState state(&form, &layout);
    uint16_t field = 0;
    uint16_t row = 0;
    EXPECT_EQ(state.FindNextEntryField(kMoveMarked, FieldOf(form, "A"), 0, field, row, false, 0, false, 0), kStatusOk);
    EXPECT_EQ(field, FieldOf(form, "D")) << "the one marked field";
    EXPECT_EQ(state.FindNextEntryField(kMoveMarked, FieldOf(form, "E1"), 0, field, row, false, 0, false, 0), kStatusOk);
    EXPECT_EQ(field, FieldOf(form, "D")) << "found after the wrap";
    layout.SetDevice(status, nullptr);
}

TEST_F(LineCursor, MovesByTheNavigationMapInsideAndBetweenTables) {
    zweFieldLocator locator;
    ASSERT_EQ(locator.Init(navigator, LineOf(form, "T")), kStatusOk);
    Enter(form, "T1", "x", 1);
    Enter(form, "T1", "y", 2);
    struct Case {
        const char* from;
        uint16_t row;
        zweNavDirection direction;
        bool moved;
        const char* field;
        uint16_t toRow;
    };
    for (const Case& move :
         {Case{"T1", 1, zweNavDirection::Next, true, "T2", 1}, Case{"T2", 1, zweNavDirection::Down, true, "T2", 2},
          Case{"T1", 2, zweNavDirection::Up, true, "T1", 1}}) {
        bool moved = !move.moved;
        zweTablePosition position;
        ASSERT_EQ(locator.StepInTable(FieldOf(form, move.from), move.row, move.direction, moved, position), kStatusOk);
        EXPECT_EQ(moved, move.moved) << move.from << " " << move.row;
        EXPECT_EQ(position, (zweTablePosition{kCellOther, 0, FieldOf(form, move.field), move.toRow}))
            << move.from << " " << move.row;
    }

    bool moved = false;
    zweLinePosition position;
    ASSERT_EQ(navigator.StepInOrder(FieldOf(form, "A"), 0, 0, zweNavDirection::Next, moved, position), kStatusOk);
    EXPECT_TRUE(moved);
    EXPECT_EQ(position, Place(kPlaceField, "B"));
}

TEST_F(LineCursor, StatusCellsBindAndTheGeometryLinkFindsTheField) {
    FormCanvas canvas(800, 600);
    zccStatus status = kStatusOk;
    layout.SetDevice(status, &canvas.Device());
    Enter(form, "B", "5");
    zwePlainStatusCell cell(status, navigator, FieldOf(form, "B"), 0);
    ASSERT_EQ(status, kStatusOk);
    EXPECT_EQ(cell.GetAttributes().GetType(), 12) << "an amount in whole DM";
    zweDeviceRect rect;
    ASSERT_EQ(zweGeometryLink(cell.GetStatus()).GetFieldRect(rect), kStatusOk);
    int left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(layout.GetFieldRect(FieldOf(form, "B"), 0, left, top, width, height), kStatusOk);
    EXPECT_EQ(rect, (zweDeviceRect{static_cast<int16_t>(top), static_cast<int16_t>(left),
                                   static_cast<int16_t>(top + height), static_cast<int16_t>(left + width)}));
    EXPECT_GT(width, 0);

    zccStatus failed = kStatusNotSupported;
    zwePlainStatusCell untouched(failed, navigator, FieldOf(form, "B"), 0);
    EXPECT_EQ(failed, kStatusNotSupported) << "a set status binds nothing";
    EXPECT_EQ(untouched.GetStatus().GetFormHolder(), nullptr);
    layout.SetDevice(status, nullptr);
}

TEST_F(LineCursor, EditorCellsFindTheirFieldThroughTheHolderOrACopy) {
    FormCanvas canvas(800, 600);
    zccStatus status = kStatusOk;
    layout.SetDevice(status, &canvas.Device());
    Enter(form, "B", "5");
    const uint16_t b = FieldOf(form, "B");
    int left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(layout.GetFieldRect(b, 0, left, top, width, height), kStatusOk);
    const zweDeviceRect expected{static_cast<int16_t>(top), static_cast<int16_t>(left),
                                 static_cast<int16_t>(top + height), static_cast<int16_t>(left + width)};
    zweFormCopy copy(navigator);

    zweEditViewCell edit;
    zweFieldViewCell source;
    zweCheckBoxEditCell check;
    zweDisplayEditCell display;
    zweButtonEditCell button;
    zweCurrentFieldCell current;
    zccString text;
    zccNameKey linkName;
    zfsForm* linked = &form;
    bool hadValue = false;
    struct Case {
        const char* what;
        std::function<zccStatus(zweFormCopy*)> load;
        std::function<zccStatus(zweDeviceRect&)> rect;
        std::function<zweFormCopy*()> copyOf;
    };
    const Case cases[] = {
        {"edit",
         [&](zweFormCopy* c) { return c ? edit.LoadFromCopy(text, *c, b, 0) : edit.Load(text, navigator, b, 0); },
         [&](zweDeviceRect& r) { return edit.GetFieldRect(r); }, [&] { return edit.GetCopy(); }},
        {"check box",
         [&](zweFormCopy* c) {
             const zccStatus loaded = c ? source.LoadFromCopy(text, *c, b, 0) : source.Load(text, navigator, b, 0);
             return loaded ? loaded : check.Load(source, b, 0, hadValue);
         },
         [&](zweDeviceRect& r) { return check.GetFieldRect(r); }, [&] { return check.GetCopy(); }},
        {"display",
         [&](zweFormCopy* c) {
             return c ? display.LoadFromCopy(*c, b, 0, linkName, linked)
                      : display.Load(navigator, b, 0, linkName, linked);
         },
         [&](zweDeviceRect& r) { return display.GetFieldRect(r); }, [&] { return display.GetCopy(); }},
        {"button", [&](zweFormCopy* c) { return c ? button.LoadFromCopy(*c, b, 0) : button.Load(navigator, b, 0); },
         [&](zweDeviceRect& r) { return button.GetFieldRect(r); }, [&] { return button.GetCopy(); }},
        {"current", [&](zweFormCopy* c) { return c ? current.LoadFromCopy(*c, b, 0) : current.Load(navigator, b, 0); },
         [&](zweDeviceRect& r) { return current.GetFieldRect(r); }, [&] { return current.GetCopy(); }},
    };
    for (const Case& cell : cases) {
        for (zweFormCopy* through : {static_cast<zweFormCopy*>(nullptr), &copy}) {
            ASSERT_EQ(cell.load(through), kStatusOk) << cell.what;
            zweDeviceRect rect;
            ASSERT_EQ(cell.rect(rect), kStatusOk) << cell.what;
            EXPECT_EQ(rect, expected) << cell.what;
            EXPECT_EQ(cell.copyOf(), through) << cell.what;
        }
    }
    EXPECT_TRUE(hadValue) << "B holds 5";
    EXPECT_EQ(linked, nullptr) << "an amount leads to no form";

    EXPECT_EQ(current.TypeCode(), 502);
    current.SetWord(7);
    ASSERT_EQ(current.Load(navigator, FieldOf(form, "D"), 0), kStatusOk);
    EXPECT_EQ(current.GetWord(), 0) << "binding resets the word";
    zweDeviceRect moved;
    ASSERT_EQ(current.GetFieldRect(moved), kStatusOk);
    EXPECT_NE(moved, expected) << "the rectangle follows the new field";

    zweFormHolder bare(&form);
    ASSERT_EQ(button.Load(bare, b, 0), kStatusOk);
    zweDeviceRect none;
    EXPECT_NE(button.GetFieldRect(none), kStatusOk) << "a holder without a layout has no place for the field";
    EXPECT_EQ(button.Load(navigator, 0, 0), kStatusNullArgument) << "binding errors come back unchanged";
    layout.SetDevice(status, nullptr);
}

} // namespace
