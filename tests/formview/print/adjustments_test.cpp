// The alignment of official pages in the program's profile, under keys that the user's copy titles cannot break.

#include "formview/print/zflPrintAdjustments.h"
#include "platform/kernel/profile.h"

#include <gtest/gtest.h>

namespace {

TEST(PrintAdjustments, AreKeptPerPageAndNeedDefaultsOnlyOnce) {
    EXPECT_EQ(zflPrintAdjustments::Read("Anlage N - Seite 1"), std::nullopt);
    zflPrintAdjustments::EnsureStored("    Anlage N - Seite 1");
    EXPECT_EQ(zflPrintAdjustments::Read("Anlage N - Seite 1"), zflPrintAdjustment{});
    ASSERT_TRUE(zflPrintAdjustments::Write("Anlage N - Seite 1", {3, -2, 95}));
    zflPrintAdjustments::EnsureStored("Anlage N - Seite 1");
    EXPECT_EQ(zflPrintAdjustments::Read("    Anlage N - Seite 1"), (zflPrintAdjustment{3, -2, 95}));
    EXPECT_EQ(zflPrintAdjustments::Read("Anlage N - Seite 2"), std::nullopt);

    // Fewer numbers than three keep the defaults of the others.
    WritePrivateProfileString("Druckeinstellungen", "Anlage KSO", "4,\t7", "ZELDOR97.INI");
    EXPECT_EQ(zflPrintAdjustments::Read("Anlage KSO"), (zflPrintAdjustment{4, 7, 100}));
}

TEST(PrintAdjustments, ACopyTitleCannotReachAnotherEntry) {
    ASSERT_TRUE(zflPrintAdjustments::Write("Anlage N (Hans)", {1, 1, 101}));
    const char* const titles[] = {"Anlage N (Hans)=9 9 80", "Anlage N (x]\r\n[Druckeinstellungen]\nAnlage N (Hans)",
                                  "Anlage N ;Kommentar", "Anlage N (50%2D)"};
    for (const char* title : titles) {
        SCOPED_TRACE(title);
        ASSERT_TRUE(zflPrintAdjustments::Write(title, {-5, 5, 120}));
        EXPECT_EQ(zflPrintAdjustments::Read(title), (zflPrintAdjustment{-5, 5, 120}));
        EXPECT_EQ(zflPrintAdjustments::KeyOf(title).find_first_of("=;[]\r\n"), std::string::npos);
    }
    EXPECT_EQ(zflPrintAdjustments::Read("Anlage N (Hans)"), (zflPrintAdjustment{1, 1, 101}));
    EXPECT_NE(zflPrintAdjustments::KeyOf("Anlage N (50%2D)"), zflPrintAdjustments::KeyOf("Anlage N (50-)"));
}

} // namespace
