#include "foundation/zccDecimal.h"
#include "foundation/zccInt64.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>

namespace {

using D = zccDecimal;
constexpr int32_t kMax = D::kMaxMantissa;

std::pair<int32_t, int> Digits(const D& number) {
    return {number.Mantissa(), number.Scale()};
}

struct Case {
    D result;
    int32_t mantissa;
    int scale;
    bool overflowed = false;
};

void Expect(std::initializer_list<Case> cases) {
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(index++);
        EXPECT_EQ(Digits(c.result), std::pair(c.mantissa, c.scale));
        EXPECT_EQ(c.result.HasOverflowed(), c.overflowed);
    }
}

TEST(Decimal, AgreesWithTheReferenceTable) {
    std::istringstream table(ReadWholeFile(SourcePath("tests/fixtures/foundation/decimal_reference.txt")));
    std::string line;
    std::getline(table, line);
    int rows = 0;
    for (; std::getline(table, line); ++rows) {
        std::istringstream fields(line);
        std::array<D, 10> row;
        for (D& number : row) {
            int32_t mantissa = 0;
            unsigned scale = 0;
            ASSERT_TRUE(fields >> mantissa >> scale);
            number.Set(mantissa, scale);
        }
        const D& a = row[0];
        const D& b = row[1];
        const D results[] = {a.Add(b),       a.Subtract(b),           a.Multiply(b),           a.Divide(b),
                             a.Remainder(b), D(a).Rescale(b.Scale()), D(a).Ceiling(b.Scale()), D(a).Floor(b.Scale())};
        for (size_t i = 0; i < std::size(results); ++i)
            EXPECT_EQ(Digits(results[i]), Digits(row[2 + i])) << "result " << i << " of " << line;
        EXPECT_EQ(a.CompareValue(b), ThreeWay(row[3].Mantissa(), 0)) << line;
    }
    EXPECT_EQ(rows, 1500);
}

TEST(Decimal, KeepsTheScalesThatCallersRelyOn) {
    Expect({{D(1, 1).Add(D(25, 2)), 35, 2},
            {D(15, 1).Subtract(D(150, 2)), 0, 2},
            {D(300000000, 1).Add(D(6, 2)), 300000001, 1},
            {D(300000000, 1).Subtract(D(6, 2)), 299999999, 1},
            {D(2000000000, 2).Add(D(2000000005, 2)), 400000001, 1},
            {D(1, 3).Multiply(D(2, 3)), 2, 6},
            {D(123456789, 8).Multiply(D(35, 1)), 432098761, 8},
            {D(0, 2).Multiply(D(35, 1)), 0, 0},
            {D(1).Divide(D(3)), 333333333, 9},
            {D(100).Divide(D(3)), 333333333, 7},
            {D(2).Divide(D(1)), 200000000, 8},
            {D(-7).Remainder(D(3)), -1, 0},
            {D(-25, 1).Rescale(0), -3, 0},
            {D(249, 2).Rescale(0), 2, 0},
            {D(-12, 1).Ceiling(0), -1, 0},
            {D(-12, 1).Floor(0), -2, 0}});
}

TEST(Decimal, OverflowSaturatesWithTheTrueSignAndIsMarked) {
    Expect({{D(kMax).Add(D(1)), kMax, 0, true},
            {D(-kMax).Add(D(-5)), -kMax, 0, true},
            {D(0).Subtract(D(INT32_MIN)), kMax, 0, true},
            {D(-100000).Multiply(D(100000)), -kMax, 0, true},
            {D(1).Divide(D(0)), kMax, 0, true},
            {D(-1).Divide(D(0)), -kMax, 0, true},
            {D(-500000000).Divide(D(1, 1)), -kMax, 0, true},
            {D(7).Remainder(D(0)), 7, 0, true},
            {D(-30000000).Rescale(2), -kMax, 0, true},
            {D(5, 10), kMax, 0, true},
            {D(kMax - 1).Add(D(1)), kMax, 0, false}});
}

TEST(Decimal, TaxTableOperators) {
    Expect({{D::StepMidpoint(D(1000), D(54)), 999, 0},
            {D::StepMidpoint(D(1000), D(36)), 990, 0},
            {D::StepMidpoint(D(-100050, 2), D(549, 1)), -99900, 2},
            {D::StepMidpoint(D(1000), D(0)), 0, 0},
            {D::StepMidpoint(D(1000), D(5, 1)), 0, 0, true},
            {D::DigitAt(D(12345, 2), 1), 5, 0},
            {D::DigitAt(D(-kMax), 10), -2, 0},
            {D::DigitAt(D(12345), 11), 0, 0},
            {D::DigitAt(D(12345), 0), 0, 0},
            {D::ClampedRatio(D(3), D(2)), 1, 0},
            {D::ClampedRatio(D(-1), D(2)), 0, 0},
            {D::ClampedRatio(D(1), D(4)), 250000000, 9}});
}

TEST(Decimal, RoundTellsTheDirection) {
    using enum D::Direction;
    const std::tuple<D, unsigned, int32_t, D::Direction> cases[] = {
        {D(25, 2), 1, 3, Above}, {D(-25, 2), 1, -3, Below}, {D(24, 2), 1, 2, Below},        {D(-24, 2), 1, -2, Above},
        {D(20, 2), 1, 2, Exact}, {D(2, 1), 3, 200, Exact},  {D(-30000000), 2, -kMax, Exact}};
    for (const auto& [number, scale, mantissa, expected] : cases) {
        D::Direction direction{};
        EXPECT_EQ(number.Round(scale, direction), mantissa);
        EXPECT_EQ(direction, expected) << number.Mantissa();
    }
}

TEST(Decimal, AppendsADigitOnlyWhenItFits) {
    D number(214748364);
    EXPECT_FALSE(number.AppendDigit(8));
    EXPECT_TRUE(number.AppendDigit(7));
    EXPECT_EQ(Digits(number), std::pair(kMax, 1));
    EXPECT_DOUBLE_EQ(number.ToDouble(), 214748364.7);
}

TEST(Int64, ReportsOverflow) {
    zccInt64 number;
    zccInt64::Multiply32(UINT32_MAX, UINT32_MAX, number);
    zccInt64 remainder;
    number.Divide(zccInt64(10), remainder);
    EXPECT_EQ(remainder.Value(), 5u);
    EXPECT_EQ(number.MultiplyBy10(), 0);
    EXPECT_EQ(number.Value(), 18446744065119617020u);
    EXPECT_GT(zccInt64(number).MultiplyBy10(), 0);
    EXPECT_TRUE(zccInt64(number).ShiftLeft(1));
    number.Divide(zccInt64(0), remainder);
    EXPECT_TRUE(number.Add(zccInt64(1)));
    EXPECT_EQ(number.Value(), 0u);
}

} // namespace
