#include "calc/operators.h"

#include "calc/checkrules.h"
#include "platform/kernel/clock.h"
#include "tests/calc/support/valuetext.h"
#include "tests/formdefs/support/testproduct.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The masks of identification numbers and the words of some rules are engine strings.
class Operators : public testing::Test {
    TestProgram m_program;
    TestServices m_services;
};

template <typename Op>
struct Case {
    const char* left;
    Op op;
    const char* right;
    const char* result;
    zccStatus status = kStatusOk;
};

template <typename Op>
void ExpectResults(zfsValuePtr (*apply)(zccStatus&, Op, const zfsValueCell*, const zfsValueCell*),
                   std::initializer_list<Case<Op>> cases) {
    for (const Case<Op>& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << " op " << static_cast<int>(c.op) << " " << c.right);
        zccStatus status = kStatusReadError;
        EXPECT_EQ(Describe(apply(status, c.op, ValueFrom(c.left).get(), ValueFrom(c.right).get())), c.result);
        EXPECT_EQ(status, c.status);
    }
}

TEST_F(Operators, WholeNumbersKeepTheLeftTypeAndClampAt32Bits) {
    using enum zCalcArithOp;
    ExpectResults(CalcArith, {{"12:5/10", Add, "10:7", "12:12/10"},
                              {"1:5", Subtract, "12:7/82", "1:-2/80"},
                              {"10:2147483000", Add, "10:1000", "10:2147483647/80", kStatusValueClamped},
                              {"10:-2147483000", Subtract, "10:1000", "10:-2147483647/80", kStatusValueClamped},
                              {"10:-2147483647", Subtract, "10:1", "10:-2147483648"}});
}

TEST_F(Operators, EmptyOperands) {
    using enum zCalcArithOp;
    ExpectResults(CalcArith, {{"", Add, "11:5/92", "11:5,00/10"},
                              {"7:abc", Subtract, "", "7:abc"},
                              {"", Subtract, "12:5", "10:-5"},
                              {"", Add, "", ""},
                              {"10:5", Multiply, "", ""},
                              {"", Divide, "10:5", ""},
                              {"10:5", Remainder, "", ""},
                              {"", Negate, "", ""},
                              {"", Maximum, "10:-3", "10:0"},
                              {"", Minimum, "", ""}});
}

TEST_F(Operators, DecimalResultsTakeTheTypeOfTheirScale) {
    using enum zCalcArithOp;
    ExpectResults(CalcArith, {{"11:0,10", Add, "15:0,255/10", "15:0,355/10"},
                              {"3:1", Add, "3:1", "10:2"},
                              {"7:1,5", Multiply, "11:2", "15:3,000"},
                              {"10:10", Divide, "10:4", "13:2,5"},
                              {"11:10", Divide, "10:5", "14:2,00"},
                              {"10:100", Divide, "10:3", "19:33,3333333"},
                              {"10:2", Divide, "10:3", "20:0,66666667"},
                              {"10:-7", Remainder, "10:3", "10:-1"},
                              {"13:2,5", Round, "", "10:3"},
                              {"13:-2,5", Round, "", "10:-3"},
                              {"13:-2,5", Floor, "", "10:-3"},
                              {"13:-2,5", Ceiling, "", "10:-2"},
                              {"11:-2,5", Abs, "", "14:2,50"},
                              {"11:2", Minimum, "10:2", "14:2,00"},
                              {"11:2", Maximum, "10:2", "10:2"},
                              {"10:1000", StepMidpoint, "10:54", "10:999"},
                              {"11:123,45", DigitAt, "10:3", "10:3"},
                              {"10:3", ClampedRatio, "10:2", "10:1"},
                              {"7:x", Add, "10:1", "", kStatusTagMismatch}});
}

TEST_F(Operators, DecimalOverflowAndDivisionByZeroAreReported) {
    using enum zCalcArithOp;
    ExpectResults(CalcArith, {{"10:10", Divide, "10:0", "10:2147483647/80", kStatusValueClamped},
                              {"10:-100000", Multiply, "10:100000", "10:-2147483647/80", kStatusValueClamped},
                              {"10:7", Remainder, "10:0", "10:7/80", kStatusValueClamped},
                              {"10:7", StepMidpoint, "13:0,5", "10:0/80", kStatusValueClamped},
                              {"10:7", ClampedRatio, "10:0", "10:1"}});
}

TEST_F(Operators, DatesCalculateAsDayNumbers) {
    using enum zCalcArithOp;
    ExpectResults(CalcArith, {{"4:15.02.1996", Add, "10:30", "4:16.03.1996"},
                              {"4:15.02.1996", Subtract, "11:15", "4:31.01.1996"},
                              {"4:01.03.1996", Subtract, "4:01.02.1996", "10:29"},
                              {"4:01.03.1996", Maximum, "7:1.4.96", "4:01.04.1996"},
                              {"4:01.03.1996", Minimum, "4:01.04.1996", "4:01.03.1996"}});
}

TEST_F(Operators, Dates) {
    using enum zCalcDateOp;
    FreezeLocalTime({1997, 3, 4, 9, 5, 0});
    ExpectResults(CalcDateOp, {{"4:29.12.1996/10", Day, "", "10:29/10"},
                               {"7:29.12.96", Year, "", "10:1996"},
                               {"4:29.12.1996", Month, "", "10:12"},
                               {"4:29.12.1996", Weekday, "", "10:7"},
                               {"4:01.02.1996", DaysInMonth, "", "10:29"},
                               {"10:2", DaysInMonth, "", "10:28"},
                               {"10:96", DaysInYear, "", "10:366"},
                               {"10:0", DaysInYear, "", "10:365"},
                               {"4:15.06.1950", YearsBetween, "4:14.06.1997", "10:46"},
                               {"4:15.06.1950", Age, "4:14.06.1997", "10:0"},
                               {"4:15.06.1997", Age, "4:15.06.1950", "10:47"},
                               {"4:15.06.1997", Age, "", ""},
                               {"4:31.01.1996", AddMonths, "10:1", "4:29.02.1996"},
                               {"4:29.02.1996", AddYears, "10:-1", "4:28.02.1995"},
                               {"4:29.02.1996", AddYears, "", "4:29.02.1996"},
                               {"", AddYears, "10:1", ""},
                               {"4:30.02.1996", Day, "", ""},
                               {"10:1", NoOperation, "", "0:"},
                               {"", Today, "", "4:04.03.1997"},
                               {"", TimeOfDay, "", "7:09:05"}});
}

TEST_F(Operators, Texts) {
    using enum zCalcTextOp;
    const std::tuple<zCalcTextOp, const char*, const char*, const char*, const char*> cases[] = {
        {Length, "11:1234,5", "", "", "10:7"},           {Length, "", "", "", ""},
        {Position, "7:abc", "7:b", "", "10:2"},          {Position, "7:abc", "7:B", "", "10:0"},
        {Position, "7:abc", "7:", "", "10:1"},           {Position, "7:abc", "", "", "10:0"},
        {UpperCase, "7:größe", "", "", "7:GRÖßE"},       {LowerCase, "7:ÜB/10", "", "", "7:üb/10"},
        {Substring, "7:abcdef", "10:0", "10:2", "7:ab"}, {Substring, "7:abc", "10:3", "10:9", "7:c"},
        {Substring, "7:abc", "10:4", "10:1", "7:"},      {Substring, "7:abc", "10:-1", "10:2", "7:"},
        {Substring, "7:abc", "10:1", "10:-1", "7:"}};
    for (const auto& [op, text, second, third, result] : cases) {
        zccStatus status = kStatusOk;
        EXPECT_EQ(
            Describe(CalcStringOp(status, op, ValueFrom(text).get(), ValueFrom(second).get(), ValueFrom(third).get())),
            result)
            << text << " " << second;
    }
}

TEST_F(Operators, ConcatenationSkipsEmptyValuesAndIsCutTo255Characters) {
    const zfsValuePtr amount = ValueFrom("11:1234,5");
    const zfsValuePtr text = ValueFrom("7:" + std::string(300, 'x'));
    const zfsValueCell* values[] = {amount.get(), nullptr, text.get()};
    zccStatus status = kStatusOk;
    EXPECT_EQ(Describe(CalcConcat(status, values)), "7:1234,50" + std::string(248, 'x'));
    EXPECT_EQ(Describe(CalcConcat(status, std::span(values + 1, 1))), "7:");
}

TEST_F(Operators, Comparisons) {
    const std::tuple<const char*, const char*, int> cases[] = {{"", "", 0},
                                                               {"", "10:0", 0},
                                                               {"11:-0,01", "", -1},
                                                               {"13:1,5", "11:1,50", 0},
                                                               {"12:2147483647", "11:-5", 1},
                                                               {"7:Abc", "7:abc", -1},
                                                               {"7:ä", "7:z", 1},
                                                               {"7:", "", 0},
                                                               {"7:10", "10:9", -1},
                                                               {"4:02.01.1996", "4:01.02.1996", -1},
                                                               {"7:1.2.96", "4:01.02.1996", 0},
                                                               {"4:01.02.1996", "", 1},
                                                               {"8:123-45-6789", "8:123456789", 0},
                                                               {"8:NRA", "8:123456789", 1}};
    using enum zCalcCompareOp;
    for (const auto& [left, right, order] : cases) {
        const std::pair<zCalcCompareOp, bool> answers[] = {{Greater, order > 0},         {Less, order < 0},
                                                           {GreaterOrEqual, order >= 0}, {LessOrEqual, order <= 0},
                                                           {Equal, order == 0},          {NotEqual, order != 0}};
        for (const auto& [op, answer] : answers) {
            zccStatus status = kStatusOk;
            EXPECT_EQ(CalcCompare(status, op, ValueFrom(left).get(), ValueFrom(right).get()), answer)
                << left << " op " << static_cast<int>(op) << " " << right;
        }
    }
}

TEST_F(Operators, ConversionsToANewValueAndIntoACell) {
    // source, type, as a new value, in a cell that was estimated and rounded before
    const std::tuple<const char*, uint8_t, const char*, const char*> cases[] = {
        {"11:12,30", 12, "12:12/02", "12:12/12"},
        {"11:-12,60", 12, "12:-13/01", "12:-13/11"},
        {"11:12,35/01", 12, "12:12/02", "12:12/12"},
        {"11:13/01", 12, "12:13/01", "12:13/11"},
        {"11:5/84", 11, "11:5,00", "11:5,00/10"},
        {"10:10000000", 11, "11:10000000,00", "11:21474836,47/10"},
        {"10:-30000000", 11, "11:-21474836,47", "11:-21474836,47/10"},
        {"7:1,5", 11, "11:1,50", "11:1,50/10"},
        {"10:1234", 7, "7:1234", "7:1234/10"},
        {"7:01.02.1996", 4, "4:01.02.1996", "4:01.02.1996"},
        {"12:2450084", 4, "4:01.01.1996", "4:01.01.1996/10"},
        {"7:(030) 12", 21, "21:03012", "21:03012/10"},
        // At the same scale nothing is rounded, what the source says of its rounding stays, and the range still counts.
        {"12:7/01", 10, "10:7/01", "10:7/11"},
        {"10:2000000000", 12, "12:2000000000", "12:2147483647/10"}};
    for (const auto& [source, type, asNew, inCell] : cases) {
        zfsValuePtr value = ValueFrom(source);
        const zfsValuePtr cell = ValueFrom(IsNumberType(type) ? "7:old/11" : "7:old/10");
        EXPECT_EQ(CalcConvertInto(*value, *cell, type), kStatusOk);
        EXPECT_EQ(Describe(cell), inCell) << source;
        // A number goes into a cell that holds a number without the decimal type where nothing is rounded; the
        // result is the one that a cell with a text gets.
        const zfsValuePtr numberCell = ValueFrom("10:3/11");
        EXPECT_EQ(CalcConvertInto(*value, *numberCell, type), kStatusOk);
        if (IsNumberType(type)) {
            EXPECT_EQ(Describe(numberCell), inCell) << source << " into a number";
        }
        EXPECT_EQ(CalcConvertValue(value, type, value.get()), kStatusOk);
        EXPECT_EQ(Describe(value), asNew) << source;
    }
}

TEST_F(Operators, CheckRules) {
    // rule, v, c, d, message
    const std::tuple<int, const char*, const char*, const char*, int> cases[] = {
        {1, "", "", "", 27},
        {1, "10:0", "", "", 0},
        {2, "10:0", "", "", 2},
        {3, "10:0", "10:0", "", 6},
        {3, "10:100", "10:500", "", 8},
        {3, "10:100", "", "", 0},
        {4, "10:0", "10:0", "", 5},
        {4, "10:5", "10:5", "", 9},
        {5, "11:-0,01", "10:0", "", 4},
        {5, "10:5", "10:5", "", 0},
        {5, "", "10:5", "", 0},
        {6, "10:1", "10:0", "", 7},
        {6, "10:6", "10:5", "", 9},
        {7, "10:6", "10:5", "", 10},
        {8, "11:5", "10:5", "", 10},
        {9, "10:50", "10:100", "10:10", 0},
        {9, "10:101", "10:10", "10:100", 13},
        {9, "10:101", "10:10", "", 0},
        {10, "4:30.02.1996", "", "", 12},
        {10, "4:29.02.1996", "", "", 0},
        {11, "10:1", "4:01.03.1996", "4:01.03.1997", 0},
        {11, "10:1", "4:01.03.1996", "4:02.03.1997", 15},
        {12, "10:1", "4:01.03.1996", "4:01.03.1997", 16},
        {12, "10:1", "4:01.03.1996", "4:02.03.1997", 0},
        {12, "10:1", "4:01.03.1996", "4:29.02.1996", 14},
        {13, "10:6", "10:5", "", 17},
        {14, "7: applied for ", "", "", 0},
        {14, "8:123-45-6789", "", "", 0},
        {14, "7:keine", "", "", 18},
        {15, "7:VARIOUS", "", "", 0},
        {15, "7:1.2.96", "", "", 0},
        {15, "7:gestern", "", "", 19},
        {16, "4:01.01.1997", "7:1.1.96", "7:31.12.96", 20},
        {17, "4:01.01.1995", "4:01.01.1996", "4:31.12.1996", 21},
        {18, "10:100", "", "", 0},
        {18, "13:100,5", "", "", 22},
        {19, "8:123456789", "8:123-45-6789", "", 23},
        {20, "10:1", "10:1", "", 24},
        {21, "10:1", "10:1", "", 25},
        {22, "10:100", "10:30", "10:70", 0},
        {22, "10:101", "10:30", "10:70", 26},
        {23, "10:1", "10:1", "10:1", 0}};
    for (const auto& [rule, v, c, d, message] : cases)
        EXPECT_EQ(
            CalcTestRule(static_cast<zCalcRule>(rule), ValueFrom(v).get(), ValueFrom(c).get(), ValueFrom(d).get()),
            message)
            << "rule " << rule << " on " << v;
}

// The shortcuts for numbers that fit in their payloads must give what the decimal type gives, flags and statuses
// included, also at the edges of 32 bits and at every scale.
TEST_F(Operators, NumberShortcutsAgreeWithTheDecimalType) {
    constexpr uint8_t kTypes[] = {kTypeOneChoiceGroup, kTypeCheckMark, kTypeInteger,  kTypeAmount,   kTypeWholeAmount,
                                  kTypeDecimal1,       kTypeDecimal2,  kTypeDecimal3, kTypeDecimal4, kTypeDecimal6,
                                  kTypeDecimal7,       kTypeDecimal8,  kTypeLink};
    // Divisors that leave a rest at every place, and the ones of the tariff; quotients whose whole part needs ten
    // digits, and mantissas that end in zeros.
    constexpr int32_t kEdges[] = {0,           1,           -1,          3,          -7,           5,       -5,
                                  15,          -25,         99,          1000,       -1000,        10'000,  123'456'789,
                                  999'999'999, 0x7FFFFFFF,  -0x7FFFFFFF, INT32_MIN,  46'340,       -46'341, 100'000'000,
                                  -10'000'000, 250'000'000, 120'000,     -1'000'000, 1'000'000'000};
    constexpr uint8_t kFlags[] = {0, kValueEstimated, kValueRoundedUp, kValueRoundedDown | kValueEstimated};
    std::mt19937 random(1996);
    const auto pick = [&](auto& choices) { return choices[random() % std::size(choices)]; };
    const auto payload = [&] {
        // Beside each edge too; beyond the 32 bits it wraps round.
        const int64_t beside = int64_t{pick(kEdges)} + static_cast<int64_t>(random() % 3) - 1;
        return static_cast<int32_t>(random() % 3 == 0 ? int64_t{static_cast<int32_t>(random())} : beside);
    };
    const auto same = [](const zfsValueCell& shortcut, const zfsValuePtr& decimal) {
        return decimal && shortcut.GetType() == decimal->GetType() && shortcut.GetPayload() == decimal->GetPayload() &&
               shortcut.GetFlags() == decimal->GetFlags();
    };

    for (int round = 0; round < 200'000; ++round) {
        const zfsValuePtr left = MakeValue(pick(kTypes), payload(), pick(kFlags));
        const zfsValuePtr right = MakeValue(pick(kTypes), payload(), pick(kFlags));
        const auto op = static_cast<zCalcArithOp>(1 + random() % 15);
        const bool unary = op >= zCalcArithOp::Negate && op <= zCalcArithOp::Abs;
        SCOPED_TRACE(testing::Message() << "op " << static_cast<int>(op) << " on " << int{left->GetType()} << ":"
                                        << left->GetPayload() << " and " << int{right->GetType()} << ":"
                                        << right->GetPayload());
        zccStatus shortcutStatus = kStatusOk;
        zfsValueCell shortcut;
        ASSERT_TRUE(CalcArithNumbers(shortcutStatus, op, *left, unary ? nullptr : right.get(), shortcut));
        // Sums of two whole numbers have a way of their own, which CalcArith takes.
        zccStatus status = kStatusOk;
        const zfsValuePtr expected = CalcArith(status, op, left.get(), unary ? nullptr : right.get());
        zccStatus decimalStatus = kStatusOk;
        const zfsValuePtr decimal = CalcArithDecimal(decimalStatus, op, left.get(), unary ? nullptr : right.get());
        const bool wholeSum = (op == zCalcArithOp::Add || op == zCalcArithOp::Subtract) &&
                              IsWholeNumberType(left->GetType()) && IsWholeNumberType(right->GetType());
        ASSERT_TRUE(same(shortcut, wholeSum ? expected : decimal));
        ASSERT_EQ(shortcutStatus, wholeSum ? status : decimalStatus);

        const auto compare = static_cast<zCalcCompareOp>(1 + random() % 6);
        ASSERT_EQ(CalcCompareNumbers(compare, *left, *right), CalcCompare(status, compare, left.get(), right.get()))
            << "comparison " << static_cast<int>(compare);
    }

    // A whole power of ten as the divisor moves the point, up to where the quotient no longer keeps its digits.
    size_t pointMoves = 0;
    for (const uint8_t leftType : kTypes) {
        for (const int32_t edge : kEdges) {
            for (int64_t beside = -1; beside <= 1; ++beside) {
                const zfsValuePtr left = MakeValue(leftType, static_cast<int32_t>(edge + beside), kValueEstimated);
                for (int64_t divisor = 1; divisor <= 1'000'000'000; divisor *= 10) {
                    for (const uint8_t rightType : {kTypeInteger, kTypeWholeAmount}) {
                        const zfsValuePtr right = MakeValue(rightType, static_cast<int32_t>(divisor));
                        SCOPED_TRACE(testing::Message()
                                     << int{leftType} << ":" << left->GetPayload() << " / " << divisor);
                        zccStatus status = kStatusOk;
                        zfsValueCell shortcut;
                        ASSERT_TRUE(CalcArithNumbers(status, zCalcArithOp::Divide, *left, right.get(), shortcut));
                        zccStatus decimalStatus = kStatusOk;
                        const zfsValuePtr decimal =
                            CalcArithDecimal(decimalStatus, zCalcArithOp::Divide, left.get(), right.get());
                        ASSERT_TRUE(same(shortcut, decimal));
                        ASSERT_EQ(status, decimalStatus);
                        // The interpreter's way for a constant divisor, where it takes the quotient.
                        zfsValueCell moved;
                        if (rightType == kTypeInteger && divisor > 1 &&
                            CalcDivideByWholePowerOfTen(*left, CalcPlacesOfPowerOfTen(divisor), moved)) {
                            ++pointMoves;
                            ASSERT_TRUE(same(moved, decimal));
                        }
                    }
                }
            }
        }
    }
    // Most of those quotients only move the point.
    EXPECT_GT(pointMoves, std::size(kTypes) * std::size(kEdges) * 3);
}

// A number goes into a cell that holds a number in 64-bit integers, rounding included; into a cell that holds a
// text it takes the way of the decimal type. Both must give the same value, flags and all.
TEST_F(Operators, NumberConversionsIntoACellAgreeWithTheDecimalType) {
    constexpr uint8_t kSources[] = {kTypeNone,     kTypeMultiChoiceGroup, kTypeCheckMark, kTypeInteger,
                                    kTypeAmount,   kTypeWholeAmount,      kTypeDecimal1,  kTypeDecimal3,
                                    kTypeDecimal4, kTypeDecimal8,         kTypeLink};
    // Halves at several places, both signs, and the edges of nine digits and of 32 bits.
    constexpr int32_t kEdges[] = {
        0,      5,       -5,          15,           -25,           50,         -50,         149,       -150,
        99'995, -99'995, 999'999'999, -999'999'999, 1'000'000'000, 0x7FFFFFFF, -0x7FFFFFFF, INT32_MIN, 12'345'678};
    constexpr uint8_t kFlags[] = {0, kValueEstimated, kValueRoundedUp, kValueRoundedDown | kValueEstimated,
                                  kValueRoundingApplied | kValueRoundedDown};
    std::mt19937 random(1997);
    const auto pick = [&](auto& choices) { return choices[random() % std::size(choices)]; };
    for (int round = 0; round < 100'000; ++round) {
        const int64_t beside = int64_t{pick(kEdges)} + static_cast<int64_t>(random() % 3) - 1;
        const auto payload = static_cast<int32_t>(random() % 4 == 0 ? int64_t{static_cast<int32_t>(random())} : beside);
        const zfsValuePtr value = MakeValue(pick(kSources), payload, pick(kFlags));
        const auto type = static_cast<uint8_t>(kTypeInteger + random() % (kTypeDecimal8 - kTypeInteger + 1));
        const uint8_t targetFlags = pick(kFlags);
        SCOPED_TRACE(testing::Message() << int{value->GetType()} << ":" << payload << "/" << int{value->GetFlags()}
                                        << " into " << int{type} << " over /" << int{targetFlags});

        const zfsValuePtr number = MakeValue(kTypeInteger, 3, targetFlags);
        ASSERT_EQ(CalcConvertInto(*value, *number, type), kStatusOk);
        zccStatus status = kStatusOk;
        const zfsValuePtr text = MakeValueFromText(status, kTypeText, "old", targetFlags);
        ASSERT_EQ(CalcConvertInto(*value, *text, type), kStatusOk);
        ASSERT_EQ(number->GetType(), text->GetType());
        ASSERT_EQ(number->GetPayload(), text->GetPayload());
        ASSERT_EQ(number->GetFlags(), text->GetFlags());
    }
}

} // namespace
