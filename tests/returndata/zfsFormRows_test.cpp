#include "tests/returndata/formfixture.h"

#include <algorithm>

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::ElementsAreArray;

class FormRowsTest : public FormFixture {
protected:
    // A row with one of everything that has to move with it, each part marked with the row's name.
    void FillTrip(uint16_t row, int name) {
        const std::string text = std::to_string(name);
        Enter(mainForm, "WHERE", text, row, name == 1 ? kCellOverridden : 0);
        Enter(mainForm, name % 2 ? "CAR" : "TRAIN", "X", row);
        Enter(AddItemization(mainForm, "FARE", row), "BETRAG", text, 1);
        mainForm.StoreItemizationTotal(FieldOf(mainForm, "FARE"), row, MakeValue(kTypeAmount, name * 100));
        Enter(AddChild(mainForm, "TRIP", row), "NAME", text);
        zfsForm* house = formSet.FindForm("HOUSE", 1 + name % 3);
        mainForm.ResetLinkField(FieldOf(mainForm, "STAY"), row,
                                house ? house : &AddForm(formSet, "HOUSE", 1 + name % 3));
    }

    // The names of the rows, 0 for an unused one. Fails the test when the parts of a row disagree.
    std::vector<int> Trips() {
        std::vector<int> names;
        for (uint16_t row = 1; row <= mainForm.GetRowCount(status, trips); ++row) {
            names.push_back(mainForm.IsRowUsed(status, trips, row) ? std::stoi(Shown(mainForm, "WHERE", row)) : 0);
            if (names.back() != 0)
                CheckTrip(row, names.back());
        }
        size_t links = 0;
        for (const zfsForm* house : formSet.FormsNamed("HOUSE"))
            links += house->GetLinkRecords().Count();
        const size_t used = names.size() - std::ranges::count(names, 0);
        EXPECT_EQ(links, used);
        EXPECT_EQ(mainForm.GetChildCount(), 2 * used);
        EXPECT_EQ(mainForm.GetRowCount(status, trips, zfsRowCountMode::Counted), names.size());
        return names;
    }

    void CheckTrip(uint16_t row, int name) {
        SCOPED_TRACE("row " + std::to_string(row));
        const std::string text = std::to_string(name);
        EXPECT_EQ(Cell(mainForm, "WHERE", row).HasFlags(kCellOverridden), name == 1);
        EXPECT_EQ(Shown(mainForm, "BY", row) + Shown(mainForm, "CAR", row) + "/" + Shown(mainForm, "TRAIN", row),
                  name % 2 ? "1X/" : "2/X");
        EXPECT_TRUE(Cell(mainForm, "FARE", row).HasFlags(kCellItemized));
        const zfsForm* itemization = mainForm.FindItemizationForm(FieldOf(mainForm, "FARE"), row);
        const zfsForm* trip = mainForm.GetTableRowForm(status, trips, row);
        ASSERT_TRUE(itemization && trip);
        EXPECT_EQ(Shown(*itemization, "BETRAG", 1), Shown(mainForm, "FARE", row));
        EXPECT_EQ(Shown(*itemization, "TTL").back(), 'a' + row - 1);
        EXPECT_EQ(Shown(*trip, "NAME"), text);
        EXPECT_EQ(mainForm.FindLinkedForm(status, FieldOf(mainForm, "STAY"), row),
                  formSet.FindForm("HOUSE", 1 + name % 3));
    }

    const uint16_t trips = LineOf(mainForm, "TRIPS");
};

TEST_F(FormRowsTest, TheUsedRowsFollowCellsAndContinuationForms) {
    Enter(mainForm, "WHERE", "Bonn", 1, kCellImported);
    Enter(mainForm, "FARE", "0", 3);
    zfsForm& trip = AddChild(mainForm, "TRIP", 5);
    EXPECT_EQ(mainForm.GetRowCount(status, trips), 5);
    EXPECT_EQ(mainForm.CountUsedRowsByName(status, "TRIPS"), 3);
    EXPECT_EQ(mainForm.GetFirstFreeRowByName(status, "TRIPS"), 2);
    EXPECT_TRUE(mainForm.RowHasCellFlags(status, trips, 1, kCellImported));
    EXPECT_FALSE(mainForm.RowHasCellFlags(status, trips, 3, kCellImported));

    delete &trip;
    EXPECT_EQ(mainForm.GetRowCount(status, trips), 3);
    Cell(mainForm, "FARE", 3).SetFlags(0);
    mainForm.RecountTables(zfsRowCountMode::Remembered);
    EXPECT_EQ(mainForm.GetRowCount(status, trips), 1);

    for (uint16_t row = 1; row <= 9; ++row) {
        Enter(mainForm, "WHERE", "Ulm", row);
        EXPECT_EQ(mainForm.GetFirstFreeRowByName(status, "TRIPS"), row < 9 ? row + 1 : 0);
    }
    zccStatus unknown = kStatusOk;
    mainForm.GetRowCountByName(unknown, "NONE");
    EXPECT_EQ(unknown, kStatusNameNotFound);
}

TEST_F(FormRowsTest, AContinuationFormBelongsToItsOwnParentCopy) {
    zfsForm& first = AddForm(formSet, "HOUSE");
    zfsForm& second = AddForm(formSet, "HOUSE");
    const uint16_t rooms = LineOf(first, "ROOMS");
    AddChild(first, "ROOM", 2);
    AddChild(first, "ROOM", 7);
    zfsForm& room = AddChild(second, "ROOM", 2);
    EXPECT_EQ(second.GetTableRowForm(status, rooms, 2), &room);
    EXPECT_EQ(second.GetTableRowForm(status, rooms, 7), nullptr);
    EXPECT_EQ(second.GetRowCount(status, rooms, zfsRowCountMode::Counted), 2);
}

TEST_F(FormRowsTest, DeletedRowsCloseUp) {
    for (uint16_t row = 1; row <= 5; ++row)
        FillTrip(row, row);
    calc.TakeEvents();
    EXPECT_EQ(mainForm.DeleteRows(trips, 2, 3), kStatusOk);
    EXPECT_THAT(Trips(), ElementsAre(1, 4, 5));
    EXPECT_THAT(calc.events, Contains("moved MAIN:TRIP[3]"));
    EXPECT_EQ(calc.events.back(), "refresh contexts");

    EXPECT_EQ(mainForm.DeleteRowsByName("TRIPS", 3, 9), kStatusOk);
    EXPECT_THAT(Trips(), ElementsAre(1, 4));
}

TEST_F(FormRowsTest, DeletingRowsSparesContinuationFormsThatRenumberThemselves) {
    for (uint16_t row = 1; row <= 5; ++row) {
        Enter(mainForm, "WHO", std::to_string(row), row);
        Enter(AddChild(mainForm, "GUEST"), "NAME", std::to_string(row));
    }
    EXPECT_EQ(mainForm.DeleteRowsByName("GUESTS", 2, 3), kStatusOk);
    Texts rows;
    for (const zfsForm* guest : mainForm.GetChildren())
        rows.push_back(Shown(mainForm, "WHO", guest->GetCopyNumber()) + Shown(*guest, "NAME"));
    EXPECT_THAT(rows, ElementsAre("11", "44", "55"));
}

TEST_F(FormRowsTest, DeletingTheLastRowIsAChangeAndTakesItsMessages) {
    Enter(mainForm, "FARE", "5e", 1);
    calc.TakeChanges();
    formSet.ClearModified();
    mainForm.DeleteRows(trips, 1, 1);
    EXPECT_TRUE(formSet.IsModified());
    EXPECT_THAT(calc.TakeChanges(), ElementsAre("MAIN.FARE"));
    EXPECT_THAT(calc.messages, ElementsAre());
    EXPECT_TRUE(mainForm.HasNoMarkedValues());
}

TEST_F(FormRowsTest, RowsMoveAndSwapWhole) {
    FillTrip(1, 1);
    FillTrip(2, 2);
    EXPECT_EQ(mainForm.MoveRow(trips, 2, 4), kStatusOk);
    EXPECT_THAT(Trips(), ElementsAre(1, 0, 0, 2));
    EXPECT_EQ(mainForm.SwapRows(trips, 1, 4), kStatusOk);
    EXPECT_THAT(Trips(), ElementsAre(2, 0, 0, 1));
    EXPECT_EQ(mainForm.SwapRows(trips, 4, 2), kStatusOk);
    EXPECT_THAT(Trips(), ElementsAre(2, 1));

    calc.TakeChanges();
    mainForm.SwapRows(trips, 2, 2);
    mainForm.MoveRow(trips, 2, 2);
    EXPECT_THAT(calc.changes, ElementsAre());

    zccObjectArray<zfsForm> itemizations;
    mainForm.CollectRowItemizations(trips, 2, itemizations);
    EXPECT_THAT(Paths(itemizations), ElementsAre("MAIN:ITEM(FARE[2])"));
}

TEST_F(FormRowsTest, WhatHangsOnAnEmptyCellMovesToo) {
    zfsForm& itemization = AddItemization(mainForm, "FARE", 2);
    Enter(mainForm, "WHERE", "", 2, kCellOverridden);
    mainForm.MoveRow(trips, 2, 1);
    EXPECT_EQ(itemization.GetParentRow(), 1);
    EXPECT_EQ(Cell(mainForm, "WHERE", 1).GetFlags(), kCellOverridden);
    EXPECT_EQ(Cell(mainForm, "WHERE", 2).GetFlags(), 0);
}

TEST(ContinuationForm, TakesItsLinksToItsNewRow) {
    TestEnvironment env(R"(set T
        form MAIN main { field BEST link opens SHOP; line SHOPS rows 5 continued SHOP { field TOWN text } }
        form SHOP attachment { master MAIN.SHOPS; field SIZE integer })");
    zfsForm& main = AddForm(env.NewReturn(), "MAIN");
    main.ResetLinkField(FieldOf(main, "BEST"), 0, &AddForm(*main.GetFormSet(), "SHOP", 3));
    main.DeleteRowsByName("SHOPS", 1, 1);
    EXPECT_EQ(Shown(main, "BEST"), "2");
}

TEST_F(FormRowsTest, EveryOrderOfRowsSorts) {
    std::vector<int> order{1, 2, 2, 3, 4};
    const std::vector<int> sorted = order;
    do {
        mainForm.DeleteRows(trips, 1, 5);
        for (uint16_t row = 1; row <= order.size(); ++row)
            FillTrip(row, order[row - 1]);
        ASSERT_EQ(mainForm.SortRows(trips,
                                    [&](uint16_t a, uint16_t b) {
                                        return Shown(mainForm, "WHERE", a).compare(Shown(mainForm, "WHERE", b));
                                    }),
                  kStatusOk);
        ASSERT_THAT(Trips(), ElementsAreArray(sorted)) << testing::PrintToString(order);
    } while (std::ranges::next_permutation(order).found);
}

TEST_F(FormRowsTest, RowLabelsCountFromTheLinesFirstLabel) {
    const struct {
        const char* field;
        uint16_t row;
        const char* label;
    } cases[] = {{"FARE", 3, "c"}, {"WHO", 12, "12"}, {"COST", 0, ""}};
    for (const auto& c : cases) {
        zccString label;
        EXPECT_EQ(mainForm.GetRowLabel(FieldOf(mainForm, c.field), c.row, label), kStatusOk);
        EXPECT_EQ(label, c.label);
        EXPECT_EQ(mainForm.GetRowOfLabel(status, FieldOf(mainForm, c.field), c.label), c.row);
    }
    // A numbered label is read up to its first character that is not a digit, after blanks and a sign.
    for (const char* label : {"012", "12a", " 12", "+12", "12 3"})
        EXPECT_EQ(mainForm.GetRowOfLabel(status, FieldOf(mainForm, "WHO"), label), 12) << label;
}

} // namespace
