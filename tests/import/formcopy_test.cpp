#include "import/zimFormCopyContext.h"
#include "returndata/zfsFieldCell.h"
#include "returndata/zfsFormSet.h"
#include "tests/returndata/support/testreturn.h"

#include <gtest/gtest.h>

namespace {

constexpr std::string_view kDefinitions = R"(
    set S { lead_form M }
    form M main in S { field A amount; field T text; field G amount }
    form J attachment in S { copies 2; field W amount }
    form R associated of J in S { copies 3; field Z text }
    form ITEMD itemization in S { line POSTEN rows 9 { field BELEG text; field BETRAG amount } }
)";

class FormCopy : public testing::Test {
protected:
    zccStatus Copy(const zfsForm& form) {
        zimFormCopyContext context(target);
        bool created = false;
        zccStatus status = kStatusOk;
        zfsForm* matching = FindOrCreateMatchingForm(status, form, context, created);
        return matching ? CopyFormTree(form, *matching, created, context) : status;
    }

    TestEnvironment product{kDefinitions};
    zfsFormSet& source = product.NewReturn("S");
    zfsFormSet& target = product.NewReturn("S");
};

TEST(FormCopyRule, OnlyAnEmptyCellOrACopiedOrConvertedValueMayBeReplaced) {
    for (const auto& [flags, replaced] : {std::pair{0, true},
                                          {kCellHasValue, false},
                                          {kCellHasValue | kCellConverted, true},
                                          {kCellHasValue | kCellImported, true},
                                          {kCellHasValue | kCellCalculated, false}})
        EXPECT_EQ(MayReplaceCopiedValue(static_cast<uint16_t>(flags)), replaced) << flags;
}

TEST_F(FormCopy, TypedValuesStayAndCopiedOnesAreReplacedAndMarked) {
    zfsForm& from = AddForm(source, "M");
    Enter(from, "A", "100");
    Enter(from, "T", "neu");
    Enter(from, "G", "30");
    zfsForm& items = AddItemization(from, "G");
    Enter(items, "BETRAG", "30", 1);
    zfsForm& into = AddForm(target, "M");
    Enter(into, "T", "getippt");
    Enter(into, "A", "1", 0, kCellImported);

    ASSERT_EQ(Copy(from), kStatusOk);
    EXPECT_EQ(Shown(into, "T"), "getippt");
    EXPECT_EQ(Shown(into, "A"), "100");
    EXPECT_TRUE(into.FindCell(into.FindField("A"))->HasFlags(kCellHasValue | kCellImported));
    const zfsForm* list = into.FindItemizationForm(into.FindField("G"), 0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Shown(*list, "BETRAG", 1), "30");
}

TEST_F(FormCopy, AFormMadeByTheCopyTakesEveryValueAndItsChildren) {
    zfsForm& job = AddForm(source, "J", 2);
    Enter(job, "W", "500");
    Enter(AddChild(job, "R", 3), "Z", "Reise");
    AddForm(target, "J", 1);
    ASSERT_EQ(Copy(job), kStatusOk);
    const zfsForm* copied = target.FindForm("J", 2);
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(Shown(*copied, "W"), "500");
    const zfsForm* child = copied->FindChildForm("R", 3);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(Shown(*child, "Z"), "Reise");

    // A child whose parent the target lacks has nowhere to go.
    zfsFormSet& empty = product.NewReturn("S");
    zimFormCopyContext context(empty);
    bool created = false;
    zccStatus status = kStatusOk;
    EXPECT_EQ(FindOrCreateMatchingForm(status, *job.FindChildForm("R", 3), context, created), nullptr);
    EXPECT_EQ(status, kStatusNoObject);
}

} // namespace
