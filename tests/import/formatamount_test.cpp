// Amounts of the link windows.

#include "import/zimFormatAmount.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(LinkAmounts, HaveAPointBeforeTheCentsAndCommasBetweenThousands) {
    const std::pair<int32_t, const char*> cases[] = {
        {5, "0.05"},
        {-5, "-0.05"},
        {0, "0.00"},
        {50, "0.50"},
        {12345, "123.45"},
        {100000, "1,000.00"},
        {1234567, "12,345.67"},
        {-1234567, "-12,345.67"},
        {2147483647, "21,474,836.47"},
        {std::numeric_limits<int32_t>::min(), "-21,474,836.48"},
    };
    for (const auto& [cents, shown] : cases) {
        std::string text = "vorher";
        zimFormatAmount(cents, text);
        EXPECT_EQ(text, shown) << cents;
    }
}

} // namespace
