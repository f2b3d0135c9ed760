#include "formview/print/printconstants.h"
#include "formview/print/zusHardcopyCheck.h"
#include "helptools/ztfPlanMode.h"
#include "returndata/zfsFormSet.h"
#include "tests/returndata/support/testreturn.h"

#include <gtest/gtest.h>

namespace {

TEST(PlanMode, LivesInTheFieldTheDefinitionsNameAndStopsTheFilingPrint) {
    TestEnvironment product(R"(
        set P { lead_form A; plan_mode PLAN.AN }
        form A main in P { field X text }
        form PLAN 2 in P { field AN check "Planung" })");
    zfsFormSet& formSet = product.NewReturn();
    ztfPlanMode plan(&formSet);
    ASSERT_TRUE(plan.IsKnown());
    EXPECT_FALSE(plan.IsActive());
    ASSERT_EQ(formSet.FindFirstForm("PLAN"), nullptr);

    EXPECT_FALSE(plan.SetActive(true)) << "it was off";
    ASSERT_NE(formSet.FindFirstForm("PLAN"), nullptr) << "switching on makes the form";
    EXPECT_EQ(Shown(*formSet.FindFirstForm("PLAN"), "AN"), "X");
    EXPECT_TRUE(IsPlanModeActive(&formSet));
    zusHardcopyCheck check(&formSet, nullptr, [&] { return IsPlanModeActive(&formSet); });
    EXPECT_FALSE(check.Check());
    EXPECT_EQ(check.GetStatus(), kStatusPlanMode);

    EXPECT_TRUE(plan.SetActive(false)) << "it was on";
    EXPECT_NE(formSet.FindFirstForm("PLAN"), nullptr) << "switching off keeps the form";
    EXPECT_EQ(Shown(*formSet.FindFirstForm("PLAN"), "AN"), "");
    EXPECT_FALSE(plan.IsActive());
}

TEST(PlanMode, DefinitionsWithoutThePairKnowNone) {
    TestEnvironment product("set Q { lead_form A }\nform A main in Q { field X text }");
    zfsFormSet& formSet = product.NewReturn();
    ztfPlanMode plan(&formSet);
    EXPECT_FALSE(plan.IsKnown());
    EXPECT_FALSE(plan.SetActive(true));
    EXPECT_FALSE(plan.IsActive());
    EXPECT_EQ(formSet.FormCount(), 0u);
}

} // namespace
