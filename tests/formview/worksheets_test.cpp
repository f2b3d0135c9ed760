#include "formview/ztfWorkSheetTarget.h"
#include "shell/documentids.h"
#include "tests/formview/formcommandhost.h"
#include "tests/returndata/formfixture.h"

namespace {

// The catalogue names a what-if worksheet that the set defines and a year comparison that it does not.
constexpr std::string_view kWorksheetDefinitions = R"(
    set DEMO { texts 4150 "" "" "WHATIF" "YEARS" }
    form MAIN main { outline 1; field NAME text }
    form WHATIF attachment { copies 1; field INCOME integer }
)";

class Worksheets : public FormFixture {
protected:
    Worksheets() : FormFixture(kWorksheetDefinitions) {}

    RecordingFormHost host{formSet};
    ztfWorkSheetTarget target{host};
};

TEST_F(Worksheets, TheNamedWorksheetOpensOnceAndAnUndefinedNameStaysDisabled) {
    EXPECT_TRUE(UpdateOf(target, kCmdWhatIfWorksheet).enabled);
    EXPECT_FALSE(UpdateOf(target, kCmdYearComparison).enabled) << "YEARS is not a form of the set";

    RunCommand(target, kCmdWhatIfWorksheet);
    ASSERT_EQ(host.events.size(), 1u);
    EXPECT_THAT(host.events[0], testing::StartsWith("open WHATIF"));
    zfsForm* opened = host.current;
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetFormSet(), &formSet);

    // The second time the existing worksheet is taken, not another copy.
    host.current = nullptr;
    RunCommand(target, kCmdWhatIfWorksheet);
    ASSERT_EQ(host.events.size(), 2u);
    EXPECT_EQ(host.current, opened);
    EXPECT_THAT(Describe(formSet), testing::Not(testing::HasSubstr("WHATIF[2]")));

    // A command that still arrives while disabled does nothing.
    RunCommand(target, kCmdYearComparison);
    EXPECT_EQ(host.events.size(), 2u);
}

// A kind of return whose definition has no catalogue, as the 1996 set.
class WorksheetsWithoutCatalogue : public FormFixture {
protected:
    RecordingFormHost host{formSet};
    ztfWorkSheetTarget target{host};
};

TEST_F(WorksheetsWithoutCatalogue, BothCommandsAreDisabledAndDoNothing) {
    for (const UINT command : {kCmdWhatIfWorksheet, kCmdYearComparison}) {
        EXPECT_FALSE(UpdateOf(target, command).enabled) << command;
        RunCommand(target, command);
    }
    EXPECT_TRUE(host.events.empty());
}

} // namespace
