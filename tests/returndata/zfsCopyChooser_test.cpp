#include "returndata/zfsCopyChooser.h"

#include "formdefs/zfdOutline.h"
#include "foundation/zccPersistentBase.h"
#include "returndata/zfsFieldTarget.h"
#include "returndata/zfsFormReparent.h"
#include "tests/returndata/formfixture.h"

namespace {

using testing::ElementsAre;
using Kind = zfsChooserStep::Kind;
using State = zfsChooserStep::State;
using Counts = zfsChooserStep::Counts;

// A car can belong to a shop, to a farm or to the taxpayer; each kind of owner has its own definition of it.
constexpr std::string_view kBusinessDefinitions = R"(
    set DEMO
    form MAIN main { outline 1; field NAME text; field TO_ONCE text opens ONCE }
    form ONCE attachment { copies 1; title_field NAME; field NAME text }
    form SHOP attachment { outline 10 group "Firms"; copies 2; title_field NAME; field NAME text }
    form FARM attachment { outline 10 group "Firms"; copies 0; title_field NAME; field NAME text }
    form SHOPCAR associated of SHOP {
        copies 3; siblings SHOPCAR FARMCAR OWNCAR; title_field NAME
        field NAME text; field COST money; field DEPOT link opens SHOP
        line RIDES rows 5 continued SHOPRIDE { field WHERE text }
    }
    form SHOPRIDE associated of SHOPCAR { copies 5; master SHOPCAR.RIDES; field KM integer }
    form FARMCAR associated of FARM {
        copies 1; siblings SHOPCAR FARMCAR OWNCAR
        field NAME text; field COST money; field DEPOT link opens SHOP
    }
    form OWNCAR associated of MAIN {
        copies 2; siblings SHOPCAR FARMCAR OWNCAR; title_field NAME
        field NAME text; field COST money; field DEPOT link opens SHOP
    }
    form SHOPLOG associated of SHOPCAR { siblings SHOPLOG FARMLOG; field MILES integer }
    form FARMLOG associated of FARMCAR { siblings SHOPLOG FARMLOG; field MILES integer }
    form ORPHAN associated of SHOP { header 11 "ORPHAN"; field NAME text }
    form ITEM itemization { field TTL text output; field BETRAG money }
)";

class CopyChooserTest : public FormFixture {
protected:
    explicit CopyChooserTest(std::string_view definitions = kBusinessDefinitions) : FormFixture(definitions) {}

    zfdFormDef& Def(const zccNameKey& name) { return *formSet.FindFormDef(name); }
    zfsChooserStep& Step(size_t position) { return *chooser.GetSteps().at(position); }
    std::vector<Kind> Kinds() const {
        std::vector<Kind> kinds;
        for (const auto& step : chooser.GetSteps())
            kinds.push_back(step->GetKind());
        return kinds;
    }
    void CreateNew(size_t position, const char* name = "") {
        Step(position).SetChoice(zfsChooserStep::Choice::CreateNew);
        Step(position).SetName(name);
    }
    zccStatus BindGroup(std::initializer_list<zccNameKey> names) {
        std::vector<zfdFormIndexForm> forms;
        for (const zccNameKey& name : names)
            forms.push_back({name});
        zfdFormIndexEntry group;
        for (const zfdFormIndexForm& form : forms)
            group.forms.push_back(&form);
        return chooser.BindCopyLinks(formSet, group);
    }
    std::string Applied() {
        const zfsForm* form = chooser.Apply(status);
        return form ? PathOf(*form) : "none";
    }

    zfsCopyChooser chooser;
};

TEST_F(CopyChooserTest, LimitsMultiplyAlongTheChainOfParents) {
    const std::pair<const char*, int> totals[] = {{"MAIN", 1},    {"SHOP", 2},   {"SHOPCAR", 6}, {"SHOPLOG", 6},
                                                  {"FARMCAR", 0}, {"OWNCAR", 2}, {"ITEM", 65535}};
    for (const auto& [name, total] : totals)
        EXPECT_EQ(zfsCopyChooser::GetTotalCopies(formSet, Def(name)), total) << name;
    EXPECT_EQ(zfsCopyChooser::FindAssociationRoot(formSet, Def("SHOPLOG")), &Def("SHOPCAR"));
    EXPECT_EQ(zfsCopyChooser::FindAssociationRoot(formSet, Def("FARMLOG")), &Def("FARM"));
    EXPECT_EQ(zfsCopyChooser::FindAssociationRoot(formSet, Def("MAIN")), nullptr);
    EXPECT_EQ(zfsCopyChooser::FindAnchor(formSet, Def("SHOPLOG")), &Def("SHOP"));
}

TEST_F(CopyChooserTest, AFormThatIsItsOwnParentIsRefused) {
    zccStatus refused = chooser.AddCandidate(formSet, Def("ORPHAN"));
    EXPECT_EQ(chooser.Apply(refused), nullptr);
    EXPECT_EQ(refused, kStatusFormDefNotFound);
}

TEST_F(CopyChooserTest, NewCopiesAreMadeLevelByLevel) {
    chooser.AddCandidate(formSet, Def("SHOPLOG"));
    ASSERT_THAT(Kinds(), ElementsAre(Kind::SingleAssociated, Kind::AssociatedCopy, Kind::AttachmentCopy));
    EXPECT_EQ(Step(0).GetState(), State::Unanswered);
    CreateNew(0);
    CreateNew(1);
    EXPECT_EQ(Step(1).GetState(), State::Unanswered) << "a new copy needs a title";
    CreateNew(1, "Van");
    CreateNew(2, "Bakery");
    EXPECT_EQ(Step(1).GetState(), State::NeedsNextStep);
    EXPECT_EQ(Step(2).GetState(), State::Complete);

    EXPECT_EQ(Applied(), "SHOP[1]:SHOPCAR[1]:SHOPLOG");
    EXPECT_EQ(Shown(*formSet.FindFirstForm("SHOPCAR"), "NAME"), "Van");
    EXPECT_EQ(Step(1).GetCounts(), (Counts{1, 5}));
}

TEST_F(CopyChooserTest, AParentWithoutRoomCannotBeChosen) {
    zfsForm& full = AddForm(formSet, "SHOP");
    zfsForm& free = AddForm(formSet, "SHOP");
    AddChild(AddChild(full, "SHOPCAR", 3), "SHOPLOG");
    chooser.AddCandidate(formSet, Def("SHOPLOG"));
    EXPECT_THAT(Paths(Step(2).ListExisting()), ElementsAre("SHOP[1]", "SHOP[2]"));
    EXPECT_FALSE(Step(2).HasFreeCopies());
    EXPECT_FALSE(Step(2).CanUseExisting(full));
    EXPECT_FALSE(Step(1).CanUseExisting(*full.FindChildForm("SHOPCAR", 3)));
    EXPECT_TRUE(Step(1).CanUseExisting(*full.FindChildForm("SHOPCAR", 2)));

    CreateNew(0);
    CreateNew(1, "Van");
    Step(2).SetSelectedForm(&free);
    EXPECT_EQ(Applied(), "SHOP[2]:SHOPCAR[1]:SHOPLOG");
}

TEST_F(CopyChooserTest, ANewCopyStaysBelowItsParentUntilTheUserAsksForAll) {
    zfsForm& car = AddChild(AddForm(formSet, "SHOP"), "SHOPCAR", 2);
    AddChild(AddForm(formSet, "SHOP"), "SHOPCAR");
    chooser.FillForNewCopy(formSet, car, env.environment.GetFormIndex());
    CreateNew(0, "Van");
    EXPECT_EQ(Step(0).ListExisting().size(), 2u);
    EXPECT_EQ(Step(0).GetCounts(), (Counts{2, 1}));
    EXPECT_EQ(Applied(), "SHOP[1]:SHOPCAR[3]");
    EXPECT_EQ(Step(0).GetState(), State::Unanswered);

    Step(0).SetParentMode(zfsChooserStep::ParentMode::ShowAll);
    EXPECT_EQ(Step(0).GetCounts(), (Counts{4, 2}));
    EXPECT_EQ(Step(0).GetState(), State::NeedsNextStep);
}

TEST_F(CopyChooserTest, NoWayOfAskingMakesMoreCopiesThanTheDefinitionAllows) {
    zfsForm& once = AddForm(formSet, "ONCE");
    zfsForm& shop = AddForm(formSet, "SHOP");
    for (uint16_t copy = 1; copy <= 3; ++copy)
        AddChild(shop, "SHOPCAR", copy);

    chooser.AddCandidate(formSet, Def("ONCE"));
    EXPECT_EQ(Applied(), "ONCE[1]") << "unanswered, the chooser takes the copy there is";
    CreateNew(0, "Second");
    EXPECT_EQ(Step(0).GetState(), State::Unanswered) << "no copy is left to make";
    EXPECT_EQ(Applied(), "ONCE[1]");

    zfsCopyChooser fromField;
    uint16_t field = 0;
    uint16_t row = 0;
    EXPECT_EQ(zfsFieldTarget(fromField, mainForm, FieldOf(mainForm, "TO_ONCE"), 0)
                  .GetTargetForm(status, zfsFieldTarget::kAnyKind, field, row),
              &once);
    EXPECT_EQ(zfsCopyChooser::FindOrCreate(status, formSet, Def("SHOPCAR"), &shop, 0),
              shop.FindChildForm("SHOPCAR", 1));
    EXPECT_EQ(zfsCopyChooser::FindOrCreate(status, formSet, Def("ONCE"), nullptr, 0), &once);
    EXPECT_THAT(Paths(formSet.GetForms()), ElementsAre("MAIN", "ONCE[1]", "SHOP[1]", "SHOP[1]:SHOPCAR[1]",
                                                       "SHOP[1]:SHOPCAR[2]", "SHOP[1]:SHOPCAR[3]"));
}

TEST_F(CopyChooserTest, TheFormsOfOneSectionAreChosenByType) {
    zfsForm& shop = AddForm(formSet, "SHOP");
    chooser.FillForNewCopy(formSet, shop, env.environment.GetFormIndex());
    ASSERT_THAT(Kinds(), ElementsAre(Kind::FormType, Kind::AttachmentCopy));
    ASSERT_THAT(chooser.GetCandidates(), ElementsAre(&Def("FARM"), &Def("SHOP")));
    EXPECT_EQ(chooser.GetFixedCandidate(), 1u);
    EXPECT_EQ(chooser.GetSelectedCandidate(), std::nullopt);

    Step(0).SetSelectedType(0);
    EXPECT_THAT(Step(1).ListExisting(), ElementsAre());
    EXPECT_EQ(Step(1).GetCounts(), (Counts{0, zfsCopyChooser::kNoLimit}));
    EXPECT_FALSE(Step(1).CanUseExisting(shop));
    CreateNew(1, "Hof");
    EXPECT_EQ(Applied(), "FARM[1]");
}

TEST_F(CopyChooserTest, AGroupMustLineUp) {
    EXPECT_EQ(BindGroup({"SHOPCAR", "FARMCAR"}), kStatusChooserOutOfStep);
    EXPECT_EQ(chooser.GetFormSet(), nullptr);
    EXPECT_EQ(Applied(), "none");

    ASSERT_EQ(BindGroup({"OWNCAR", "SHOPCAR"}), kStatusOk);
    ASSERT_THAT(Kinds(), ElementsAre(Kind::AssociatedCopy, Kind::FormType, Kind::AttachmentCopy));
    EXPECT_THAT(Step(1).CopyDisplayDefinitions(), ElementsAre(&Def("MAIN"), &Def("SHOP")));
    EXPECT_EQ(Step(2).GetChildLevelStep(), &Step(0));
    CreateNew(0, "Golf");
    Step(1).SetSelectedType(0);
    EXPECT_EQ(Step(1).GetState(), State::Complete) << "there is no copy of the main form to choose";
    EXPECT_EQ(Applied(), "MAIN:OWNCAR[1]");
    EXPECT_EQ(Applied(), "MAIN:OWNCAR[2]");
    EXPECT_EQ(Step(1).GetState(), State::Unanswered);
}

class FormReparentTest : public CopyChooserTest {
protected:
    FormReparentTest() {
        Enter(car, "NAME", "Van");
        Enter(AddItemization(car, "COST"), "BETRAG", "12");
        car.StoreItemizationTotal(FieldOf(car, "COST"), 0, MakeValue(kTypeAmount, 1200));
        car.ResetLinkField(FieldOf(car, "DEPOT"), 0, &shop);
        Enter(AddChild(car, "SHOPLOG"), "MILES", "300");
    }

    zfsForm& shop = AddForm(formSet, "SHOP");
    zfsForm& farm = AddForm(formSet, "FARM");
    zfsForm& car = AddChild(shop, "SHOPCAR");
};

TEST_F(FormReparentTest, AFormMovesWithAllThatIsBelowIt) {
    auto* record = new zccPersistentBase(status, car, 7, 8);
    car.SetStateFlags(kStatePrintMark);
    car.SetCursor(2, 0);
    formSet.SetCurrentForm(&car);

    zfsFormReparent reparent(car, chooser);
    reparent.CollectParents(status);
    ASSERT_THAT(Kinds(), ElementsAre(Kind::FormType, Kind::AttachmentCopy));
    Step(0).SetSelectedType(1);
    Step(1).SetSelectedForm(&farm);
    zfsForm& moved = *reparent.Run(status);

    ASSERT_EQ(PathOf(moved), "FARM[1]:FARMCAR");
    EXPECT_FALSE(shop.HasChildForms());
    EXPECT_THAT(Paths(moved.GetChildren()), ElementsAre("FARM[1]:FARMCAR:FARMLOG", "FARM[1]:FARMCAR:ITEM(COST)"));
    EXPECT_EQ(Shown(*moved.GetChildAt(0), "MILES"), "300");
    EXPECT_EQ(Shown(moved, "COST"), "12,00");
    EXPECT_TRUE(Cell(moved, "COST").HasFlags(kCellItemized));
    EXPECT_NE(shop.FindLinkRecord(moved, FieldOf(moved, "DEPOT"), 0), nullptr);
    EXPECT_EQ(record->GetForm(), &moved);
    EXPECT_EQ(moved.GetState(), kStatePrintMark);
    EXPECT_EQ(formSet.GetReturnFile()->GetCurrentPosition().form, &moved);
    EXPECT_EQ(formSet.GetReturnFile()->GetCurrentPosition().field, 2);
}

TEST_F(FormReparentTest, AContinuationFormStaysWithItsRow) {
    Enter(AddChild(car, "SHOPRIDE", 4), "KM", "12");
    zfsForm& moved = *zfsFormReparent(car, chooser).Run(status, &AddForm(formSet, "SHOP"));
    EXPECT_THAT(Describe(formSet), testing::HasSubstr("SHOP[2]:SHOPCAR[1]:SHOPRIDE[4].KM = 12"));
    EXPECT_EQ(moved.GetRowCountByName(status, "RIDES"), 4);
}

TEST_F(FormReparentTest, AMoveThatFailsChangesNothing) {
    AddChild(farm, "FARMCAR");
    const std::string before = Describe(formSet);
    const struct {
        zfsForm *form, *parent;
        zccStatus expected;
    } cases[] = {{&car, &farm, kStatusCopyLimit},
                 {&car, &mainForm, kStatusFormDefNotFound}, // a private car has no logbook
                 {&shop, nullptr, kStatusParentFixed}};
    for (const auto& c : cases) {
        zccStatus refused = kStatusOk;
        EXPECT_EQ(zfsFormReparent(*c.form, chooser).Run(refused, c.parent), c.form);
        EXPECT_EQ(refused, c.expected);
        EXPECT_EQ(Describe(formSet), before);
    }
}

class FieldTargetTest : public CopyChooserTest {
protected:
    FieldTargetTest() : CopyChooserTest(kFormFixtureDefinitions) {}

    std::string Open(zfsFieldTarget target, uint16_t kinds = zfsFieldTarget::kAnyKind) {
        uint16_t field = 0;
        uint16_t row = 0;
        const zfsForm* form = target.GetTargetForm(status, kinds, field, row);
        if (!form)
            return "none";
        zccNameKey name;
        form->GetFieldName(field, name);
        return PathOf(*form) + " at " + name.ToText() + " " + std::to_string(row);
    }
    std::string Follow(zfsForm& form, const zccNameKey& field, uint16_t row = 0,
                       uint16_t kinds = zfsFieldTarget::kAnyKind) {
        zfsCopyChooser unanswered;
        return Open({unanswered, form, FieldOf(form, field), row}, kinds);
    }
};

TEST_F(FieldTargetTest, SomeTargetsNeedNoQuestions) {
    zfsForm& trip = AddChild(mainForm, "TRIP", 3);
    EXPECT_EQ(Follow(mainForm, "TO_NOTES"), "MAIN:NOTES at TEXT 0");
    EXPECT_EQ(Follow(mainForm, "WHERE", 3), "MAIN:TRIP[3] at NAME 0");
    EXPECT_EQ(Follow(trip, "BACK"), "MAIN at FARE 3");
    EXPECT_EQ(Follow(mainForm, "NAME"), "none");
    EXPECT_EQ(Follow(mainForm, "TO_NOTES", 0, zfsFieldTarget::kLinkedCopy), "none");
    EXPECT_THAT(Paths(formSet.GetForms()), ElementsAre("MAIN", "MAIN:NOTES", "MAIN:TRIP[3]"));
}

TEST_F(FieldTargetTest, ARowGetsTheCopyOfItsNumber) {
    zfsFieldTarget target(chooser, mainForm, FieldOf(mainForm, "WHERE"), 4);
    target.Resolve(status);
    CreateNew(0, "Bonn");
    EXPECT_EQ(Open(target), "MAIN:TRIP[4] at NAME 0");
    EXPECT_EQ(zfsCopyChooser::FirstFreeCopyNumber(formSet, Def("TRIP")), 1);
}

TEST_F(FieldTargetTest, TheNumberOfARowIsNotPassedOnToTheMainForm) {
    const zfsForm* trip = zfsCopyChooser::FindOrCreate(status, formSet, Def("TRIP"), nullptr, 4);
    ASSERT_NE(trip, nullptr);
    EXPECT_EQ(trip->GetParentForm(), &mainForm);
    EXPECT_EQ(trip->GetCopyNumber(), 4);
}

TEST_F(FieldTargetTest, ALinkFieldOffersTheCopyItNames) {
    zfsForm& house = AddForm(formSet, "HOUSE", 2);
    mainForm.ResetLinkField(FieldOf(mainForm, "HOME"), 0, &house);
    EXPECT_EQ(Open({chooser, mainForm, FieldOf(mainForm, "HOME"), 0}), "HOUSE[2] at NAME 0");
    EXPECT_EQ(chooser.SetLink(nullptr), kStatusOk);
    EXPECT_EQ(chooser.GetLinkedForm(), nullptr);
    EXPECT_EQ(zfsCopyChooser().BindLinkField(formSet, Def("NOTES"), mainForm, 1, 0), kStatusLinkTargetNotAttachment);
}

TEST_F(FieldTargetTest, AnAmountIsItemizedOnceAndByItsType) {
    EXPECT_EQ(Follow(mainForm, "FARE", 2), "MAIN:ITEM(FARE[2]) at TTL 0");
    EXPECT_EQ(Follow(mainForm, "FARE", 2), "MAIN:ITEM(FARE[2]) at TTL 0");
    EXPECT_EQ(Follow(mainForm, "UP"), "MAIN:ITEMD(UP) at TTL 0");
    EXPECT_EQ(Follow(mainForm, "RESULT"), "none");
    EXPECT_EQ(Follow(*mainForm.GetChildAt(0), "BETRAG", 1), "none");
    EXPECT_EQ(mainForm.GetChildCount(), 2u);
}

} // namespace
