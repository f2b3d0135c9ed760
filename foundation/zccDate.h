#pragma once

#include "foundation/zccString.h"

bool IsLeapYear(int year);
int DaysInMonth(int month, int year);
bool IsValidDate(int month, int day, int year);
// The year of parsed dates that name none.
void SetDefaultDateYear(int year);

// A calendar day as a Julian day number: Gregorian from 15 October 1582 on, Julian before.
// A year below 100 means 1900 + year. Operations that can be refused answer kStatusInvalid and change nothing.
class zccDate : public zccObject {
public:
    // Flags of Parse: Fields(...) and the two modes.
    enum FieldRole : unsigned { kNoField = 0, kYearField = 1, kMonthField = 2, kDayField = 3 };
    static constexpr unsigned Fields(FieldRole first, FieldRole second, FieldRole third) {
        return first << 4 | second << 2 | third;
    }
    static constexpr unsigned kFourDigitYear = 0x40; // of the fixed form
    static constexpr unsigned kFreeForm = 0x80;      // numbers of any width with separators; else digit pairs

    explicit zccDate(int32_t dayNumber = 0) : m_dayNumber(dayNumber) {}
    zccDate(zccStatus& status, int month, int day, int year);

    void SetDayNumber(int32_t dayNumber) { *this = zccDate(dayNumber); }
    int32_t GetDayNumber() const { return m_dayNumber; }
    zccStatus Set(int month, int day, int year);
    zccStatus SetToday();
    void Assign(const zccDate& other) { *this = other; }

    void GetMDY(int& month, int& day, int& year) const;
    int Month() const { return Civil().month; }
    int Day() const { return Civil().day; }
    int Year() const;
    // 1 is Monday.
    int DayOfWeek() const;
    int DaysInYear() const { return IsLeapYear(Year()) ? 366 : 365; }
    int DaysInMonth() const { return ::DaysInMonth(Month(), Year()); }

    // Whole years between the two, in either order.
    int YearsBetween(const zccDate& other) const;
    // The day is limited to the days of the new month.
    zccStatus AddMonths(int32_t months);
    zccStatus AddYears(int32_t years);

    bool IsBefore(const zccDate& other) const { return m_dayNumber < other.m_dayNumber; }
    bool IsAfter(const zccDate& other) const { return m_dayNumber > other.m_dayNumber; }
    bool Equals(const zccDate& other) const { return m_dayNumber == other.m_dayNumber; }

    // `end` receives the number of characters read (0 on failure).
    zccStatus Parse(zccTextView text, unsigned flags, size_t* end = nullptr);
    // The pattern is that of strftime. An empty or overlong result gives kStatusDoesNotFit.
    zccStatus Format(const char* pattern, zccString& target) const;

private:
    struct CivilDate {
        int year = 0;
        int month = 0; // 0 until computed
        int day = 0;
    };

    const CivilDate& Civil() const;
    zccStatus MoveToMonth(int month, int64_t year);

    int32_t m_dayNumber = 0;
    mutable CivilDate m_civil;
};
