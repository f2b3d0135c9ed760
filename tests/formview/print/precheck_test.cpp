// The check before a print on paper: plan mode refuses, errors in the return are noted but print.

#include "formview/print/printconstants.h"
#include "formview/print/zflPrintStatusReport.h"
#include "formview/print/zusHardcopyCheck.h"
#include "returndata/zfsMessageList.h"
#include "tests/calc/support/scriptedreturn.h"

#include <gtest/gtest.h>

namespace {

class CountedMessages : public zfsMessageList {
public:
    explicit CountedMessages(uint16_t count) : m_count(count) {}

    zccStatus AddMessage(uint16_t, zfsForm&, uint16_t, uint16_t, uint16_t) override { return kStatusOk; }
    zccStatus AddMessageText(uint16_t, zfsForm&, uint16_t, uint16_t, std::string_view) override { return kStatusOk; }
    void RemoveForCode(zfsForm&, uint16_t) override {}
    void RemoveForField(zfsForm&, uint16_t, uint16_t) override {}
    void RemoveForForm(zfsForm&) override {}
    void ForgetForm(const zfsForm&) override {}
    void Refresh() override {}
    uint16_t Count() const override { return m_count; }
    bool HasMessage(const zfsForm&, uint16_t, uint16_t) const override { return false; }

private:
    uint16_t m_count;
};

TEST(HardcopyCheck, RefusesInPlanModeAndPrintsAReturnWithErrors) {
    TestProgram program;
    program.InstallShipped();
    ScriptedReturn sheet(program);
    CountedMessages none(0);
    CountedMessages one(1);
    struct Case {
        zfsFormSet* formSet;
        zfsMessageList* errors;
        bool planMode;
        BOOL prints;
        zccStatus status;
    } const cases[] = {
        {&sheet.FormSet(), &none, false, TRUE, kStatusOk},
        {&sheet.FormSet(), &one, false, TRUE, kStatusReturnHasErrors},
        {&sheet.FormSet(), &one, true, FALSE, kStatusPlanMode},
        {nullptr, &one, true, TRUE, kStatusOk},
    };
    for (const Case& test : cases) {
        zusHardcopyCheck check(test.formSet, test.errors, [&] { return test.planMode; });
        EXPECT_EQ(check.Check(), test.prints);
        EXPECT_EQ(check.GetStatus(), test.status);
    }
}

} // namespace

namespace {

// Every failure of a print run is told; only success, the user's cancel and a refusal that has spoken are not.
TEST(PrintStatusReport, EveryFailureButTheUsersCancelIsTold) {
    const struct {
        zccStatus status;
        unsigned message;
    } cases[] = {
        {kStatusOk, 0},
        {kStatusPrintCancelled, 0},
        {kStatusPrintRefused, 0},
        {kStatusDeviceFailed, 12104},
        {25156, 12105},
        {kStatusOutOfMemory, 12107},
        {kStatusOutOfPaper, 12114},
        {kStatusNoPlacement, 12107},
        {kStatusProgressWindowFailed, 12107},
        {118, 12107},
        {kStatusNullArgument, 12107},
    };
    for (const auto& test : cases)
        EXPECT_EQ(PrintStatusMessage(test.status), test.message) << test.status;
}

} // namespace
