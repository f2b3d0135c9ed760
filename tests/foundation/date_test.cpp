#include "foundation/zccDate.h"
#include "foundation/zccTime.h"
#include "platform/kernel/clock.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

zccDate Date(int day, int month, int year) {
    zccStatus status = kStatusOk;
    const zccDate date(status, month, day, year);
    EXPECT_EQ(status, kStatusOk) << day << "." << month << "." << year;
    return date;
}

zccString Text(const zccDate& date, const char* pattern = "%d.%m.%Y") {
    zccString text;
    EXPECT_EQ(date.Format(pattern, text), kStatusOk);
    return text;
}

TEST(Date, DayNumbersAgreeWithTheReferenceTableInBothDirections) {
    std::istringstream table(ReadWholeFile(SourcePath("tests/fixtures/foundation/date_reference.txt")));
    table.ignore(100, '\n');
    int rows = 0;
    for (int year = 0, month = 0, day = 0, number = 0; table >> year >> month >> day >> number; ++rows) {
        EXPECT_EQ(Date(day, month, year).GetDayNumber(), number);
        const zccDate back(number);
        EXPECT_EQ(std::tuple(back.Year(), back.Month(), back.Day()), std::tuple(year, month, day));
    }
    EXPECT_GT(rows, 3500);
}

TEST(Date, RefusesWhatIsNoDateAndKeepsItsValue) {
    zccDate date = Date(29, 2, 96);
    for (const auto& [month, day, year] :
         {std::tuple{2, 29, 1997}, {13, 1, 1996}, {4, 31, 1996}, {2, 29, 0}, {1, 0, 96}})
        EXPECT_EQ(date.Set(month, day, year), kStatusInvalid);
    EXPECT_EQ(date.AddYears(INT32_MAX), kStatusInvalid);
    EXPECT_EQ(Text(date), "29.02.1996");
}

TEST(Date, ParsesByFlags) {
    SetDefaultDateYear(1996);
    const std::tuple<const char*, unsigned, const char*, size_t> cases[] = {{"31.12.96", 0xB9, "31.12.1996", 8},
                                                                            {" 1. 2.1997x", 0xB9, "01.02.1997", 10},
                                                                            {"12/31/96", 0xAD, "31.12.1996", 8},
                                                                            {"311296", 0x39, "31.12.1996", 6},
                                                                            {"31121996", 0x79, "31.12.1996", 8},
                                                                            {"31121996", 0x39, "31.12.1919", 6},
                                                                            {"31129", 0x39, "31.12.1909", 5},
                                                                            {"24.12.", 0xB8, "24.12.1996", 5},
                                                                            {"0395", 0x24, "01.03.1995", 4},
                                                                            {"7-5-3", 0x8E, "05.03.1996", 5},
                                                                            {"30.2.96", 0xB9, nullptr, 0},
                                                                            {"1..2.96", 0xB9, nullptr, 0},
                                                                            {"1.2.99999999999", 0xB9, nullptr, 0},
                                                                            {"3112", 0x39, nullptr, 0},
                                                                            {"", 0xB9, nullptr, 0},
                                                                            {"-1.2.96", 0xB9, nullptr, 0}};
    for (const auto& [text, flags, expected, length] : cases) {
        zccDate date;
        size_t end = 99;
        EXPECT_EQ(date.Parse(text, flags, &end), expected ? kStatusOk : kStatusInvalid) << text;
        EXPECT_EQ(end, length) << text;
        if (expected) {
            EXPECT_EQ(Text(date), expected);
        }
    }
}

TEST(Date, AddsMonthsAndYearsWithinTheNewMonth) {
    const std::tuple<zccDate, int, const char*> cases[] = {{Date(31, 1, 1996), 1, "29.02.1996"},
                                                           {Date(15, 1, 1996), -1, "15.12.1995"},
                                                           {Date(15, 1, 1996), -12, "15.01.1995"},
                                                           {Date(15, 3, 1996), -12, "15.03.1995"},
                                                           {Date(31, 12, 1996), 14, "28.02.1998"}};
    for (auto [date, months, expected] : cases) {
        EXPECT_EQ(date.AddMonths(months), kStatusOk);
        EXPECT_EQ(Text(date), expected);
    }
    zccDate leapDay = Date(29, 2, 1996);
    leapDay.AddYears(1);
    EXPECT_EQ(Text(leapDay), "28.02.1997");
}

TEST(Date, CountsWholeYearsInEitherOrder) {
    EXPECT_EQ(Date(10, 5, 1950).YearsBetween(Date(9, 5, 1996)), 45);
    EXPECT_EQ(Date(10, 5, 1996).YearsBetween(Date(10, 5, 1950)), 46);
}

TEST(Date, FormatsWeekdayAndDayOfYearOfToday) {
    FreezeLocalTime({1996, 12, 29});
    zccDate date;
    date.SetToday();
    EXPECT_EQ(date.DayOfWeek(), 7);
    EXPECT_EQ(Text(date, "%w %j"), "0 364");
    zccString kept = "kept";
    EXPECT_EQ(date.Format("", kept), kStatusDoesNotFit);
    EXPECT_EQ(date.Format(std::string(255, 'x').c_str(), kept), kStatusDoesNotFit);
    EXPECT_EQ(kept, "kept");
}

TEST(Date, AnyDayNumberGivesAMonthAndADay) {
    for (int32_t number : {0, -1, INT32_MIN, INT32_MAX}) {
        const zccDate date(number);
        EXPECT_TRUE(IsValidDate(date.Month(), date.Day(), 1996)) << number;
        EXPECT_FALSE(Text(date, "%d %j %a").IsEmpty());
    }
}

TEST(Time, BreaksDownInLocalTime) {
    std::tm fields{};
    std::tie(fields.tm_year, fields.tm_mon, fields.tm_mday) = std::tuple(97, 1, 3);
    std::tie(fields.tm_hour, fields.tm_min, fields.tm_sec, fields.tm_isdst) = std::tuple(14, 5, 6, -1);
    const zccTime time(static_cast<int32_t>(std::mktime(&fields)));
    EXPECT_EQ(std::tuple(time.Year(), time.Month(), time.Day(), time.Hour(), time.Minute(), time.Second()),
              std::tuple(1997, 2, 3, 14, 5, 6));
    EXPECT_EQ(time.Compare(zccTime(-1)), 1);
}

} // namespace
