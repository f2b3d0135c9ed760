#include "import/importconstants.h"
#include "import/zimFormItemIterator.h"
#include "import/zimFormVisitor.h"
#include "tests/returndata/formfixture.h"

namespace {

using FormWalkTest = FormFixture;

// Notes the forms it is handed, and can stop the walk or remove them as a removal job does.
class RecordingVisitor : public zimFormVisitor {
public:
    using zimFormVisitor::zimFormVisitor;

    zccStatus VisitForm(zfsForm& form) override {
        visited.push_back(PathOf(form));
        if (remove)
            delete &form;
        return visited.size() == stopAfter ? zccStatus{77} : kStatusOk;
    }

    std::vector<std::string> visited;
    bool remove = false;
    size_t stopAfter = 0;
};

TEST(LinkKinds, TheFirstMatchingFamilyChoosesTheCellMark) {
    const struct {
        uint8_t kinds;
        uint16_t flag;
    } cases[] = {
        {zimLinkKind::kTxf, 0x20},
        {zimLinkKind::kFinanceProgram, 0x80},
        {zimLinkKind::kAccounting, 0x80},
        {zimLinkKind::kTrialBalance, 0x200},
        {zimLinkKind::kOther, 0x400},
        {zimLinkKind::kAll, 0x80},
        {zimLinkKind::kTxf | zimLinkKind::kTrialBalance, 0x200},
        {zimLinkKind::kTxf | zimLinkKind::kOther, 0x20},
        {0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zimFormVisitor::CellFlagOfKinds(c.kinds), c.flag) << int{c.kinds};
}

TEST_F(FormWalkTest, OnlyUntouchedFormsAreVisitedAndNeverTheStartForm) {
    zfsForm& untitled = AddForm(formSet, "HOUSE");
    zfsForm& rented = AddForm(formSet, "HOUSE");
    Enter(rented, "RENT", "500");
    zfsForm& named = AddForm(formSet, "HOUSE");
    Enter(named, "NAME", "Seeblick");
    zfsForm& withLoan = AddForm(formSet, "HOUSE");
    AddChild(withLoan, "LOAN");
    AddItemization(mainForm, "COST");
    Enter(AddItemization(mainForm, "FARE", 2), "BETRAG", "12", 1);
    (void)untitled;

    RecordingVisitor visitor(formSet, zimLinkKind::kTxf);
    EXPECT_EQ(visitor.VisitAllForms(), kStatusOk);
    // The loan and the empty itemization hold nothing; the other forms hold entries or children.
    EXPECT_THAT(visitor.visited, testing::UnorderedElementsAre("HOUSE[1]", "HOUSE[4]:LOAN[1]", "MAIN:ITEM(COST)"));
    EXPECT_TRUE(visitor.GetReport().IsEmpty());
}

TEST_F(FormWalkTest, ChildrenComeBeforeTheirParentsAndAStatusEndsTheWalk) {
    zfsForm& house = AddForm(formSet, "HOUSE");
    AddChild(house, "LOAN");
    RecordingVisitor removing(formSet, zimLinkKind::kAll);
    removing.remove = true;
    EXPECT_EQ(removing.VisitAllForms(), kStatusOk);
    EXPECT_EQ(removing.visited, (std::vector<std::string>{"HOUSE[1]:LOAN[1]", "HOUSE[1]"}));
    EXPECT_EQ(Paths(formSet.GetForms()), Texts{"MAIN"});

    AddForm(formSet, "HOUSE");
    AddForm(formSet, "HOUSE");
    RecordingVisitor stopping(formSet, zimLinkKind::kTxf);
    stopping.stopAfter = 1;
    EXPECT_EQ(stopping.VisitAllForms(), 77);
    EXPECT_EQ(stopping.visited.size(), 1u);
}

TEST_F(FormWalkTest, TheCursorWorksOnCellsByFieldName) {
    zimFormCursor cursor(&mainForm);
    EXPECT_EQ(cursor.SetFieldFromText("COST", 0, kCellImported, "12,50"), kStatusOk);
    EXPECT_EQ(cursor.SetFieldFromText("FARE", 2, kCellImported, "3"), kStatusOk);
    EXPECT_EQ(cursor.SetFieldFromText("TOLL", 0, kCellFromFinanceProgram, "4"), kStatusOk);
    EXPECT_EQ(Shown(mainForm, "COST"), "12,50");
    EXPECT_EQ(cursor.GetCellFlags(status, "COST", 0) & kCellImported, kCellImported);

    uint16_t row = 99;
    EXPECT_EQ(cursor.FindFirstEmptyRow("FARE", row), kStatusOk);
    EXPECT_EQ(row, 1);
    for (uint16_t r = 1; r <= 9; ++r)
        Enter(mainForm, "WHERE", "x", r);
    EXPECT_EQ(cursor.FindFirstEmptyRow("WHERE", row), kStatusOk);
    EXPECT_EQ(row, 0) << "every row is taken";
    EXPECT_EQ(cursor.GetLineRows(status, "FARE"), 9);
    EXPECT_EQ(cursor.GetLineRows(status, "COST"), 0);
    EXPECT_FALSE(cursor.HasLineRows("COST"));
    EXPECT_EQ(cursor.GetUsedRows(status, "WHERE"), 9);

    zfsForm& house = AddForm(formSet, "HOUSE");
    zimFormCursor houseCursor(&house);
    EXPECT_EQ(cursor.MoveValue("COST", 0, houseCursor, "RENT", 0), kStatusOk);
    EXPECT_EQ(Shown(mainForm, "COST"), "");
    EXPECT_EQ(Shown(house, "RENT"), "12,50");
    EXPECT_EQ(houseCursor.GetCellFlags(status, "RENT", 0) & kCellImported, kCellImported);
    EXPECT_EQ(cursor.CopyValue("WHERE", 1, houseCursor, "NAME", 0), kStatusOk);
    EXPECT_EQ(Shown(mainForm, "WHERE", 1), "x");
    EXPECT_EQ(Shown(house, "NAME"), "x");

    // Clearing by mark: the imported amount goes, the finance program's stays, then loses its mark.
    EXPECT_EQ(cursor.ClearValuesWithFlag(kCellImported), kStatusOk);
    EXPECT_EQ(Shown(mainForm, "FARE", 2), "");
    EXPECT_EQ(Shown(mainForm, "TOLL"), "4,00");
    EXPECT_EQ(cursor.ClearFieldWithFlag("TOLL", 0, kCellImported), kStatusOk);
    EXPECT_EQ(Shown(mainForm, "TOLL"), "4,00");
    EXPECT_EQ(cursor.ClearFlagOfCells(kCellFromFinanceProgram), kStatusOk);
    EXPECT_EQ(cursor.GetCellFlags(status, "TOLL", 0) & kCellFromFinanceProgram, 0);
    EXPECT_EQ(Shown(mainForm, "TOLL"), "4,00");
    EXPECT_EQ(cursor.ClearFieldWithFlag("TOLL", 0, 0), kStatusOk);
    EXPECT_EQ(Shown(mainForm, "TOLL"), "");
}

TEST_F(FormWalkTest, TheCursorReportsAMissingFormOrField) {
    zimFormCursor empty;
    zimFormCursor cursor(&mainForm);
    const std::function<zccStatus(zimFormCursor&)> operations[] = {
        [](zimFormCursor& c) { return c.SetFieldFromText("NOSUCH", 0, 0, "1"); },
        [](zimFormCursor& c) { return c.ClearFieldWithFlag("NOSUCH", 0, 0); },
        [](zimFormCursor& c) { return c.ClearFieldFlag("NOSUCH", 0, 0); },
        [](zimFormCursor& c) {
            zimFormCursor out;
            return c.CreateItemization("NOSUCH", 0, out);
        },
        [](zimFormCursor& c) {
            uint16_t row = 0;
            return c.FindFirstEmptyRow("NOSUCH", row);
        },
        [](zimFormCursor& c) {
            zccStatus status = kStatusOk;
            c.GetCellFlags(status, "NOSUCH", 0);
            return status;
        },
    };
    for (const auto& operation : operations) {
        EXPECT_EQ(operation(empty), kStatusNoObject);
        EXPECT_EQ(operation(cursor), kStatusNameNotFound);
    }
    EXPECT_EQ(empty.ClearValuesWithFlag(1), kStatusNoObject);
    zccStatus missing = kStatusOk;
    EXPECT_FALSE(empty.IsFieldEmpty(missing, "NAME", 0));
    EXPECT_EQ(missing, kStatusNoObject);
    EXPECT_TRUE(cursor.IsFieldEmpty(status, "NOSUCH", 0));
}

TEST_F(FormWalkTest, TitlesItemizationsAndChildrenThroughTheCursor) {
    zfsForm& house = AddForm(formSet, "HOUSE");
    zimFormCursor cursor(&house);
    EXPECT_TRUE(cursor.IsTitleField("NAME"));
    EXPECT_FALSE(cursor.IsTitleField("RENT"));
    EXPECT_TRUE(cursor.IsFieldEmpty(status, "NAME", 0)) << "the untitled mark is no title";
    EXPECT_TRUE(cursor.IsRemovable());
    Enter(house, "NAME", "Seeblick");
    EXPECT_FALSE(cursor.IsFieldEmpty(status, "NAME", 0));
    EXPECT_FALSE(cursor.IsRemovable());

    zimFormCursor itemization;
    EXPECT_EQ(cursor.FindItemization("RENT", 0, itemization), kStatusOk);
    EXPECT_TRUE(itemization.IsEmpty());
    EXPECT_EQ(cursor.CreateItemization("RENT", 0, itemization), kStatusOk);
    ASSERT_FALSE(itemization.IsEmpty());
    EXPECT_TRUE(itemization.IsFormKind(zfdFormKind::kItemization));
    EXPECT_TRUE(itemization.HasName("ITEM"));
    zimFormCursor found;
    EXPECT_EQ(cursor.FindItemization("RENT", 0, found), kStatusOk);
    EXPECT_EQ(found.GetForm(), itemization.GetForm());

    zimFormCursor loan;
    EXPECT_EQ(cursor.CreateChildForm("LOAN", loan), kStatusOk);
    EXPECT_EQ(cursor.CreateChildForm("LOAN", loan), kStatusOk);
    EXPECT_EQ(cursor.GetHighestChildCopy("LOAN"), 2);
    auto loans = cursor.ChildForms(status, "LOAN");
    ASSERT_TRUE(loans);
    EXPECT_EQ(Paths(std::vector{loans->FirstMatch(), loans->NextMatch()}),
              (Texts{"HOUSE[1]:LOAN[1]", "HOUSE[1]:LOAN[2]"}));
    EXPECT_EQ(loans->NextMatch(), nullptr);
}

TEST_F(FormWalkTest, ItemizationsComeLastInTheOrderOfTheirFields) {
    zfsForm& house = AddForm(formSet, "HOUSE");
    AddItemization(mainForm, "TOLL");
    AddItemization(mainForm, "FARE", 3);
    AddItemization(mainForm, "COST");
    AddItemization(mainForm, "FARE", 1);
    AddItemization(house, "RENT");

    const auto walk = [&](uint16_t flags) {
        zimFormItemIterator iterator(status, formSet, {}, flags, 0, false, 0, false);
        Texts paths;
        for (zfsForm* form = iterator.First(status); form; form = iterator.Next(status))
            paths.push_back(PathOf(*form));
        return paths;
    };
    // HOUSE sorts before MAIN by its number; the itemizations follow all forms, MAIN's by field position.
    EXPECT_EQ(walk(kTopLevelKinds | zfdFormKind::kItemization),
              (Texts{"HOUSE[1]", "MAIN", "HOUSE[1]:ITEM(RENT)", "MAIN:ITEM(COST)", "MAIN:ITEM(FARE[1])",
                     "MAIN:ITEM(FARE[3])", "MAIN:ITEM(TOLL)"}));
    EXPECT_EQ(walk(kTopLevelKinds), (Texts{"HOUSE[1]", "MAIN"}));
    const Texts twice = walk(zfdFormKind::kMain | zfdFormKind::kItemization);
    EXPECT_EQ(twice.front(), "MAIN");
    EXPECT_EQ(twice.size(), 5u);
}

TEST(ReturnType, TheFormSetsNameAndTheWorksheetDecide) {
    constexpr std::string_view kForms = R"(
        form MAIN main { field NAME text }
        form FINFOWKS main { field FORM0 check; field FORMPF check; field FORMT check }
    )";
    const struct {
        const char* setName;
        const char* before;
        const char* worksheetField; // ticked on FINFOWKS, when given
        const char* expected;
    } cases[] = {
        {"US1040", "", nullptr, "1040"},  {"X1120SY", "", nullptr, "1120S"}, {"X1120", "", nullptr, "1120"},
        {"A1065", "", nullptr, "1065"},   {"DEMO", "keep", nullptr, "keep"}, {"US990", "", nullptr, "990"},
        {"US990", "", "FORMT", "990T"},   {"US990", "", "FORMPF", "990PF"},  {"DEMO", "990", "FORMPF", "990PF"},
        {"US1040", "", "FORMPF", "1040"},
    };
    for (const auto& c : cases) {
        TestEnvironment env("set " + std::string(c.setName) + " { lead_form MAIN }" + std::string(kForms));
        zfsFormSet& formSet = env.NewReturn();
        if (c.worksheetField)
            Enter(AddForm(formSet, "FINFOWKS"), c.worksheetField, "X");
        zccString name = c.before;
        GetReturnTypeName(formSet, name);
        EXPECT_EQ(name, c.expected) << c.setName << " " << (c.worksheetField ? c.worksheetField : "");
    }
}

} // namespace
