// Removing an itemization whose parent field holds a value linked in from the finance program asks first.

#include "formview/zfmNavAwareTargets.h"
#include "tests/formview/formcommandhost.h"
#include "tests/returndata/formfixture.h"

namespace {

// The bit that Enter sets on the parent cell here, and that GetFlags must still show after a No
// and must have lost after a Yes.
constexpr uint16_t kLinked = 0x80;

// Declaration order matters: the remover is built on the host and the command on both, so each
// member must stand below what it uses.
class LinkedItemization : public FormFixture {
protected:
    RecordingFormHost host{formSet};
    zfmRemoveForm remover{host};
    zfmEditItemizationLinked command{host, mainForm, &remover};
};

TEST_F(LinkedItemization, ALinkedParentFieldAsksWithNoAsDefaultAndYesUnlinksBeforeRemoving) {
    Enter(mainForm, "COST", "12", 0, kLinked);
    zfsForm& itemization = AddItemization(mainForm, "COST");
    ASSERT_TRUE(zfmEditItemizationLinked::HoldsLinkedValue(itemization));

    host.answers = {IDNO};
    EXPECT_FALSE(command.RemoveItemization(itemization));
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_THAT(host.questions[0], testing::HasSubstr("your Bridgewell data will become unlinked"));
    // The recorded question ends in its box style as a decimal number: 0x30 | 0x04 | 0x100 is 308,
    // so the text must end in "|308". MB_DEFBUTTON2 makes the second button, No, the default.
    EXPECT_THAT(host.questions[0],
                testing::EndsWith("|" + std::to_string(MB_ICONEXCLAMATION | MB_YESNO | MB_DEFBUTTON2)));
    EXPECT_EQ(mainForm.FindItemizationForm(FieldOf(mainForm, "COST"), 0), &itemization) << "No keeps it";
    EXPECT_TRUE(Cell(mainForm, "COST").GetFlags() & kLinked);

    host.answers = {IDYES};
    EXPECT_TRUE(command.RemoveItemization(itemization));
    EXPECT_EQ(mainForm.FindItemizationForm(FieldOf(mainForm, "COST"), 0), nullptr);
    EXPECT_FALSE(Cell(mainForm, "COST").GetFlags() & kLinked) << "the field is no longer linked";
}

TEST_F(LinkedItemization, AFieldOfTheUsersOwnGoesWithoutTheQuestion) {
    // Entered without the flag, so the removal has to succeed although no answer is prepared in
    // the host.
    Enter(mainForm, "COST", "12");
    zfsForm& itemization = AddItemization(mainForm, "COST");
    EXPECT_FALSE(zfmEditItemizationLinked::HoldsLinkedValue(itemization));
    EXPECT_TRUE(command.RemoveItemization(itemization));
    EXPECT_TRUE(host.questions.empty());
    EXPECT_EQ(mainForm.FindItemizationForm(FieldOf(mainForm, "COST"), 0), nullptr);
}

} // namespace
