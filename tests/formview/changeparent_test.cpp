#include "formview/formcommandids.h"
#include "formview/znvChangeAssociatedFormParent.h"
#include "shell/shellconstants.h"
#include "tests/formview/formcommandhost.h"
#include "tests/returndata/formfixture.h"

namespace {

constexpr std::string_view kBusinessDefinitions = R"(
    set DEMO
    form MAIN main { outline 1; field NAME text }
    form SHOP attachment { outline 10 group "Firms"; copies 2; title_field NAME; field NAME text }
    form FARM attachment { outline 10 group "Firms"; copies 0; title_field NAME; field NAME text }
    form SHOPCAR associated of SHOP { copies 3; siblings SHOPCAR FARMCAR; title_field NAME; field NAME text }
    form FARMCAR associated of FARM { copies 1; siblings SHOPCAR FARMCAR; field NAME text }
    form SHOPLOG associated of SHOPCAR { siblings SHOPLOG FARMLOG; field MILES integer }
    form FARMLOG associated of FARMCAR { siblings SHOPLOG FARMLOG; field MILES integer }
)";

class ChangeParent : public FormFixture {
protected:
    ChangeParent() : FormFixture(kBusinessDefinitions) {
        Enter(car, "NAME", "Van");
        Enter(AddChild(car, "SHOPLOG"), "MILES", "300");
    }

    zfsForm& shop = AddForm(formSet, "SHOP");
    zfsForm& farm = AddForm(formSet, "FARM");
    zfsForm& car = AddChild(shop, "SHOPCAR");
    RecordingFormHost host{formSet};
    znvChangeAssociatedFormParent target{host};
};

TEST_F(ChangeParent, TheFormMovesAfterItsWindowsCloseAndOpensBelowItsNewParent) {
    host.current = &shop;
    EXPECT_FALSE(UpdateOf(target, kCmdChangeParent).enabled) << "a firm has no other parent";
    host.current = &car;
    EXPECT_TRUE(UpdateOf(target, kCmdChangeParent).enabled);

    host.answerChooser = [&](zfsCopyChooser& chooser) {
        chooser.GetSteps().at(0)->SetSelectedType(1);
        chooser.GetSteps().at(1)->SetSelectedForm(&farm);
    };
    const std::string touched = "send " + std::to_string(kMsgFormTouched) + " ";
    const std::string log = "SHOP[1]:SHOPCAR[1]:SHOPLOG";
    const std::string carPath = PathOf(car);
    RunCommand(target, kCmdChangeParent);
    ASSERT_EQ(host.events.size(), 5u);
    EXPECT_THAT(host.events[0], testing::StartsWith("close " + log + "#"));
    EXPECT_EQ(host.events[1], touched + log);
    EXPECT_THAT(host.events[2], testing::StartsWith("close " + carPath + "#"));
    EXPECT_EQ(host.events[3], touched + carPath);
    EXPECT_EQ(host.events[4], "open FARM[1]:FARMCAR 0 0");
    EXPECT_THAT(Describe(formSet), testing::HasSubstr("FARM[1]:FARMCAR:FARMLOG.MILES = 300"));
    EXPECT_FALSE(shop.HasChildForms());
}

TEST_F(ChangeParent, ACancelledChooserLeavesTheWindowsOpen) {
    host.current = &car;
    host.cancelChooser = true;
    const std::string before = Describe(formSet);
    RunCommand(target, kCmdChangeParent);
    EXPECT_EQ(Describe(formSet), before);
    EXPECT_THAT(host.events, testing::IsEmpty()) << "no window closed";
    EXPECT_EQ(host.current, &car);
}

// The limit is found only when the move is tried, after the windows closed: the form opens again where it stays.
TEST_F(ChangeParent, AMoveBeyondTheCopyLimitChangesNothingAndReopensTheForm) {
    AddChild(farm, "FARMCAR"); // the farm's one car: no room for another
    AddForm(formSet, "SHOP");
    host.current = &car;
    host.answerChooser = [&](zfsCopyChooser& chooser) {
        chooser.GetSteps().at(0)->SetSelectedType(1);
        chooser.GetSteps().at(1)->SetSelectedForm(&farm);
    };
    const std::string before = Describe(formSet);
    const std::string carPath = PathOf(car);
    RunCommand(target, kCmdChangeParent);
    EXPECT_EQ(Describe(formSet), before);
    ASSERT_FALSE(host.events.empty());
    EXPECT_EQ(host.events.back(), "open " + carPath + " 0 0") << testing::PrintToString(host.events);
}

} // namespace
