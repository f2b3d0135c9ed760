#include "returndata/zfsFormIterator.h"

#include "returndata/zfdCellIterator.h"
#include "tests/returndata/formfixture.h"

namespace {

using testing::ElementsAre;

class FormIteratorTest : public FormFixture {
protected:
    FormIteratorTest() {
        AddChild(AddChild(house, "HELPER"), "DEEP");
        AddItemization(house, "RENT");
        AddChild(mainForm, "NOTES");
        AddForm(formSet, "ADVISER");
        Enter(AddForm(formSet, "HOUSE"), "__POR__", "1");
    }

    static std::string Walk(zfsFormIterator& iterator) {
        std::string names;
        for (const zfsForm* form = iterator.FirstMatch(); form; form = iterator.NextMatch()) {
            names += (names.empty() ? "" : " ") + form->GetNameKey().ToText();
            names += form->GetCopyNumber() ? std::to_string(form->GetCopyNumber()) : "";
        }
        return names;
    }

    zfsForm& house = AddForm(formSet, "HOUSE");
};

TEST_F(FormIteratorTest, FiltersAndSortsTheFormsOfASet) {
    constexpr uint16_t kHeader = zfsFormOrder::kHeaderTexts;
    constexpr uint16_t kNumber = zfdFormHeader::kMessageNumber;
    const struct {
        zfsFormOrder order;
        zfsFormFilter filter;
        const char* expected;
    } cases[] = {
        {{}, {}, "ADVISER HOUSE1 HOUSE2 MAIN"},
        {{}, {.kindMask = zfdFormKind::kAssociated}, "ADVISER HOUSE1 HOUSE2 MAIN"},
        {{}, {.kindMask = zfdFormKind::kMain | zfdFormKind::kItemization}, "ADVISER MAIN"},
        {{}, {.stateMask = kStateLeadForm}, "MAIN"},
        {{}, {.markerField = "__POR__"}, "HOUSE2"},
        {{true}, {}, "ADVISER DEEP HELPER HOUSE1 HOUSE2 ITEM MAIN NOTES"},
        {{true}, {.definitionFlags = zfdFormFlag::kHidden}, "HELPER"},
        {{true},
         {.definitionFlags = zfdFormFlag::kHidden, .excludeFlags = true},
         "ADVISER HOUSE1 HOUSE2 ITEM MAIN NOTES"},
        {{true, zfsAnchorMode::FilterOnly}, {.name = "HOUSE"}, "DEEP HELPER HOUSE1 HOUSE2 ITEM"},
        {{true, zfsAnchorMode::SortOnly}, {}, "ADVISER HOUSE1 DEEP HELPER ITEM HOUSE2 MAIN NOTES"},
        {{true, zfsAnchorMode::FilterAndSort, kHeader, kNumber},
         {.kindMask = kTopLevelKinds},
         "HOUSE1 DEEP HELPER ITEM HOUSE2 ADVISER MAIN NOTES"},
    };
    for (const auto& c : cases) {
        zfsFormIterator iterator(status, formSet, c.order, c.filter);
        EXPECT_EQ(Walk(iterator), c.expected);
    }

    zfsFormIterator iterator(status, formSet);
    iterator.SetKindMask(0);
    EXPECT_EQ(Walk(iterator), "");
}

TEST_F(FormIteratorTest, WalksChildrenOrAllDescendants) {
    zfsFormIterator children(status, house);
    EXPECT_EQ(Walk(children), "HELPER ITEM");
    zfsFormIterator descendants(status, house, {true, zfsAnchorMode::FilterOnly});
    EXPECT_EQ(Walk(descendants), "HELPER ITEM DEEP");
    descendants.SetFilter({.name = "HELPER"});
    EXPECT_EQ(Walk(descendants), "HELPER DEEP");
}

using CellIteratorTest = FormFixture;

TEST_F(CellIteratorTest, WalksMatchingCellsBothWaysAndWraps) {
    Enter(mainForm, "FARE", "1e", 1);
    Enter(mainForm, "FARE", "2", 2);
    Enter(mainForm, "FARE", "", 3, kCellOverridden);
    Enter(mainForm, "FARE", "4e", 4);
    const auto rows = [&](zfdCellIterator iterator, bool forwards) {
        std::vector<uint16_t> found(4);
        uint16_t field = 0;
        EXPECT_EQ(forwards ? iterator.FirstPos(field, found[0]) : iterator.LastPos(field, found[0]), kStatusOk);
        for (size_t i = 1; i < found.size() && field != 0; ++i)
            status = forwards ? iterator.NextPos(field, found[i]) : iterator.PrevPos(field, found[i]);
        return found;
    };
    EXPECT_THAT(rows(zfdCellIterator(&mainForm), true), ElementsAre(1, 2, 4, 0));
    EXPECT_THAT(rows(zfdCellIterator(&mainForm), false), ElementsAre(4, 2, 1, 0));
    EXPECT_THAT(rows(zfdCellIterator(&mainForm, 0, kCellOverridden, false, true), true), ElementsAre(3, 0, 0, 0));
    EXPECT_THAT(rows(zfdCellIterator(&mainForm, kValueEstimated, 0, true), true), ElementsAre(1, 4, 1, 4));
    EXPECT_THAT(rows(zfdCellIterator(&mainForm, kValueEstimated, 0, true), false), ElementsAre(4, 1, 4, 1));

    zccStatus unlocked = kStatusOk;
    EXPECT_EQ(zfdCellIterator(&mainForm).First(unlocked), nullptr);
    EXPECT_EQ(unlocked, kStatusCellsNotLocked);
}

} // namespace
