// The check before a print for the outside 1040PC module: the module with the stand-in and without it, plan mode,
// errors after the recalculation, the filing mark, the temporary return file, and form printing without a check.

#include "platform/kernel/module.h"

#include "formview/print/printconstants.h"
#include "formview/print/zflFormsPrintJob.h"
#include "formview/print/zflPrintSettingsRecord.h"
#include "helptools/ztfPlanMode.h"
#include "returndata/zfsFormSet.h"
#include "returndata/zfsMessageList.h"
#include "returndata/zfsReturnFile.h"
#include "tests/returndata/support/testreturn.h"
#include "tests/shell/support/testapp.h"
#include "tests/support/files.h"
#include "usreturn/print1040pc/print1040pcconstants.h"
#include "usreturn/print1040pc/zusPrintModuleCheck.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace {

// A message list whose size is fixed when it is built. Adding and removing report success but
// change nothing, so a test decides by one number whether the print check sees a return with
// errors.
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

// US has the lead form INFO with the check field EF2, the text 4110 and a plan mode switch; PAPER
// has none of these but a lead form. The answers of IsAvailable below rest on that difference.
// PLAN.AN is the field behind plan mode.
constexpr char kDefinitions[] = R"(
    set US { lead_form INFO; plan_mode PLAN.AN; text 4110 20 "1040PC" }
    form INFO main in US { field EF2 check "Filing"; field NAME text }
    form PLAN 2 in US { field AN check "Planung" }
    set PAPER { lead_form P }
    form P main in PAPER { field X text })";

class ModuleCheck : public testing::Test {
protected:
    // The check writes its mark into the first INFO form, so the return needs one before any test
    // starts.
    ModuleCheck() { AddForm(formSet, "INFO"); }
    // The environment belongs to the process, so a code set by one test would otherwise still be
    // there for the tests after it.
    ~ModuleCheck() override { unsetenv("TALDOR_1040PC_CODE"); }

    // Has to run before the check is built if the module is to be found; the test without the
    // module differs just in leaving this call out. The copy throws if the file is already there,
    // so call it once in a test.
    void InstallStandIn() {
        std::filesystem::copy_file(STANDIN_1040PC, std::filesystem::path(ProgramDirectory()) / "1040PC.DLL");
    }

    TestEnvironment product{kDefinitions};
    // Refers to a return owned by product, so product must stay declared above it: members are
    // initialised in the order of their declaration.
    zfsFormSet& formSet = product.NewReturn("US");
};

TEST_F(ModuleCheck, TheStandInIsBoundAndReportsItsCode) {
    InstallStandIn();
    zccStatus status = kStatusOk;
    zusPrintModuleCheck check(status, 7, &formSet, nullptr);
    EXPECT_EQ(status, kStatusOk);
    EXPECT_EQ(check.Value(), 7);
    ASSERT_TRUE(check.IsLoaded());
    // The qualified name is needed. The check has an IsAvailable of its own that answers for a
    // form set, and a plain call would reach that one and not the question to the module.
    EXPECT_EQ(check.zus1040PCModule::IsAvailable("ANY"), 1);
    EXPECT_EQ(check.EndPrinting(), kStatusOk);
    // Set after binding and after a first good EndPrinting, so the changed answer comes from the
    // later call and not from loading. The module's own code 4 stays readable in ModuleStatus,
    // while the caller gets the general kStatusModuleError.
    setenv("TALDOR_1040PC_CODE", "4", 1);
    EXPECT_EQ(check.EndPrinting(), kStatusModuleError);
    EXPECT_TRUE(check.ModuleStatus().IsCode(4));
}

TEST_F(ModuleCheck, WithoutTheModuleNothingCanBeBound) {
    zccStatus status = kStatusOk;
    zusPrintModuleCheck check(status, 0, &formSet, nullptr);
    EXPECT_EQ(status, kStatusOk) << "a module that is not there is not reported";
    EXPECT_FALSE(check.IsLoaded());
    EXPECT_EQ(check.zus1040PCModule::IsAvailable("ANY"), 0);
    EXPECT_EQ(check.EndPrinting(), kStatusModuleUnbound);
}

TEST_F(ModuleCheck, TheFormSetSaysWhetherItCanBeFiledThroughTheModule) {
    zccStatus status = kStatusOk;
    zusPrintModuleCheck check(status, 0, &formSet, nullptr);
    EXPECT_EQ(check.IsAvailable("US"), 1);
    EXPECT_EQ(check.IsAvailable("PAPER"), 0);
    EXPECT_EQ(check.IsAvailable("NONE"), 0);
}

TEST_F(ModuleCheck, MarksTheStartFormAndRefusesInPlanModeOrWithErrors) {
    // The application runs the return's recalculation.
    TestApp app{zafAppParts{}};
    // Without this link the recalculation of the check would not run on the scheduler whose
    // pending count is read below.
    app.scheduler = &product.Calc();
    CountedMessages none(0);
    CountedMessages one(1);
    {
        zccStatus status = kStatusOk;
        zusPrintModuleCheck check(status, 0, &formSet, &none, [this] { return IsPlanModeActive(&formSet); });
        EXPECT_TRUE(check.Check());
        EXPECT_EQ(check.GetStatus(), kStatusOk);
        EXPECT_EQ(Shown(*formSet.FindFirstForm("INFO"), "EF2"), "X");
        EXPECT_EQ(product.Calc().GetPendingCount(), 0u) << "the mark was calculated through";
    }
    {
        zccStatus status = kStatusOk;
        zusPrintModuleCheck check(status, 0, &formSet, &one, [this] { return IsPlanModeActive(&formSet); });
        EXPECT_FALSE(check.Check());
        EXPECT_EQ(check.GetStatus(), kStatusReturnHasErrors);
    }
    ztfPlanMode(&formSet).SetActive(true);
    // Switching plan mode on has to leave work waiting. With nothing pending here, the later check
    // that no recalculation took place would prove nothing.
    ASSERT_GT(product.Calc().GetPendingCount(), 0u);
    {
        zccStatus status = kStatusOk;
        zusPrintModuleCheck check(status, 0, &formSet, &one, [this] { return IsPlanModeActive(&formSet); });
        EXPECT_FALSE(check.Check());
        EXPECT_EQ(check.GetStatus(), kStatusPlanMode) << "plan mode comes before the errors";
        EXPECT_GT(product.Calc().GetPendingCount(), 0u) << "no recalculation in plan mode";
    }
    zccStatus status = kStatusOk;
    // Check returns false and yet the status stays kStatusOk, so a caller must go by the result of
    // Check and not by the status alone.
    zusPrintModuleCheck orphan(status, 0, nullptr, &none);
    EXPECT_FALSE(orphan.Check()) << "no return, no start form";
    EXPECT_EQ(orphan.GetStatus(), kStatusOk);
}

TEST_F(ModuleCheck, TheReturnFileIsTheUsersAloneAndGoesWithTheCheck) {
    std::string first;
    {
        zccStatus status = kStatusOk;
        zusPrintModuleCheck check(status, 0, &formSet, nullptr);
        zccString name;
        ASSERT_EQ(check.WriteReturnFile(*formSet.GetReturnFile(), name), kStatusOk);
        first = name.CStr();
        ASSERT_TRUE(std::filesystem::exists(first));
        EXPECT_NE(std::filesystem::path(first).filename().string().find("HVX"), std::string::npos);
        struct stat info {};
        ASSERT_EQ(stat(first.c_str(), &info), 0);
        // The mask keeps the permission bits and drops the file type. 0600 lets the owner read and
        // write and gives group and others nothing, as the file holds a whole tax return.
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        EXPECT_GT(info.st_size, 0);
        ASSERT_EQ(check.WriteReturnFile(*formSet.GetReturnFile(), name), kStatusOk);
        EXPECT_FALSE(std::filesystem::exists(first)) << "a second file replaces the first";
        // Keeps the name of the second file beyond the block, so that its removal can be checked
        // once the check object is destroyed.
        first = name.CStr();
        EXPECT_TRUE(std::filesystem::exists(first));
    }
    EXPECT_FALSE(std::filesystem::exists(first)) << "the check takes its file along";

    // Where no temporary file can be made, nothing is held.
    const char* saved = std::getenv("TMPDIR");
    // A copy of the text is needed, because setenv may invalidate the pointer that getenv
    // returned.
    const std::string keep = saved ? saved : "";
    setenv("TMPDIR", "/nonexistent/taldor", 1);
    zccStatus status = kStatusOk;
    zusPrintModuleCheck check(status, 0, &formSet, nullptr);
    // Starts with a text, so that an empty name afterwards shows that the failed call cleared it.
    zccString name("old");
    EXPECT_NE(check.WriteReturnFile(*formSet.GetReturnFile(), name), kStatusOk);
    EXPECT_TRUE(name.IsEmpty());
    EXPECT_TRUE(check.ReturnFileName().IsEmpty());
    if (saved)
        setenv("TMPDIR", keep.c_str(), 1);
    else
        unsetenv("TMPDIR");
}

// Opens RunPreCheck to the test and supplies the document function, which can return null because
// the check before printing works from the settings alone here.
class CheckedJob : public zflFormsPrintJob {
public:
    CheckedJob() : zflFormsPrintJob(std::make_unique<zflPrintFactory>()) {}
    ztfDocument* GetDocument() const override { return nullptr; }
    using zflFormsPrintJob::RunPreCheck;
};

TEST_F(ModuleCheck, FormPrintingRefusesAPrintWhoseCheckCannotBeMade) {
    CheckedJob job;
    job.Settings().returnData = &formSet;
    job.Settings().selectionMode = kSelectModule;
    // Holds only while no check maker is installed. The maker is set by a free function and not on
    // the job, so this expectation has to come before the two installations below.
    EXPECT_FALSE(job.RunPreCheck()) << "no check for the module's print type";
    SetPrintCheckMaker([](uint16_t, zccStatus& status, zfsFormSet*, zfsMessageList*) -> std::unique_ptr<zusPrintCheck> {
        status = kStatusItemMissing;
        return nullptr;
    });
    EXPECT_FALSE(job.RunPreCheck()) << "a check that could not be made";
    InstallPrintModuleCheck();
    EXPECT_TRUE(job.RunPreCheck());
    EXPECT_EQ(Shown(*formSet.FindFirstForm("INFO"), "EF2"), "X");
    ztfPlanMode(&formSet).SetActive(true);
    EXPECT_FALSE(job.RunPreCheck());
    EXPECT_EQ(job.Settings().preCheckStatus, kStatusPlanMode);
    // The paper check and the print types without a check are as they were.
    job.Settings().selectionMode = kSelectRecords;
    // Plan mode is still on from above, yet this print type passes: the refusal belongs to the
    // selection mode and not to the job.
    EXPECT_TRUE(job.RunPreCheck());
    job.Settings().selectionMode = kSelectFiling;
    EXPECT_FALSE(job.RunPreCheck());
    EXPECT_EQ(job.Settings().preCheckStatus, kStatusPlanMode);
}

} // namespace
