/*
 * Converts between civil dates and Julian day numbers, and builds date arithmetic, parsing and
 * formatting on that. The day number is the state that comparisons use; year, month and day are a
 * cache that Set fills at once and Civil fills on first use when a date was made from a number
 * alone. Month and year steps, parsed text and today's date all end in Set, which checks before it
 * writes, so a refused call leaves the date as it was. The default year for parsing is shared by
 * all dates until it is set again or the reset hook clears it.
 */
#include "foundation/zccDate.h"

#include "platform/kernel/clock.h"
#include "platform/kernel/reset.h"

#include <algorithm>
#include <ctime>
#include <limits>
#include <optional>
#include <tuple>

namespace {

constexpr int32_t kFirstGregorianDay = 2299161;
// Year first, so that comparing tuples compares dates in calendar order.
constexpr std::tuple kFirstGregorianDate{1582, 10, 15};
constexpr int kLargestYear = std::numeric_limits<int16_t>::max();
constexpr int kLargestField = std::numeric_limits<uint16_t>::max();
constexpr size_t kFormatBufferSize = 255;

// The conversions count years from March, which puts the leap day last. These are the day numbers of 1 March of the
// year 0 in either calendar.
constexpr int64_t kJulianEpoch = 1721118;
constexpr int64_t kGregorianEpoch = 1721120;
constexpr int64_t kDaysIn4Years = 1461;
constexpr int64_t kDaysIn400Years = 146097;

// 0 goes through ExpandYear like a parsed year, so until a default is set such dates fall in 1900.
int defaultYear = 0;
const ResetHook resetDefaultYear(ResetStage::Foundation, [] { defaultYear = 0; });

int ExpandYear(int year) {
    return year < 100 ? year + 1900 : year;
}

// Rounds down for a positive divisor, where plain division rounds toward zero: -1 over 4 gives -1,
// not 0.
int64_t FloorDivide(int64_t dividend, int64_t divisor) {
    return dividend / divisor - (dividend % divisor < 0);
}

// From March on, every five months have 153 days.
int64_t DaysBeforeMonth(int64_t monthsSinceMarch) {
    return (153 * monthsSinceMarch + 2) / 5;
}

// January and February count as months 10 and 11 of the year before. For 1 March 2000 the days are
// 2000 * 1461 / 4 = 730500, and 1721120 + 730500 - 20 + 5 gives 2451605.
int32_t DayNumberOf(int month, int day, int year) {
    const int64_t years = month > 2 ? year : year - 1;
    const int64_t days = FloorDivide(years * kDaysIn4Years, 4) + DaysBeforeMonth((month + 9) % 12) + day - 1;
    const bool gregorian = std::tuple(year, month, day) >= kFirstGregorianDate;
    return static_cast<int32_t>(gregorian ? kGregorianEpoch + days - years / 100 + years / 400 : kJulianEpoch + days);
}

// Reads a field's number at `position`, from at most `width` characters after leading white space.
std::optional<int> ScanNumber(std::string_view text, size_t& position, size_t width) {
    while (position < text.size() && CharIs(text[position], kCharSpace))
        ++position;
    const std::string_view window = text.substr(std::min(position, text.size()), width);
    const size_t firstDigit = window.starts_with('+') || window.starts_with('-') ? 1 : 0;
    size_t length = firstDigit;
    int value = 0;
    // The value is at most 65535 before each step, so it cannot overflow an int however long the
    // run of digits is.
    for (; length < window.size() && CharIs(window[length], kCharDigit) && value <= kLargestField; ++length)
        value = value * 10 + (window[length] - '0');
    // A minus sign passes only before zero. A sign without digits is no number, nor is an empty
    // window.
    if (length == firstDigit || value > kLargestField || (window.starts_with('-') && value != 0))
        return std::nullopt;
    position += length;
    return value;
}

} // namespace

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int month, int year) {
    if (month == 2)
        return IsLeapYear(year) ? 29 : 28;
    return month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31;
}

bool IsValidDate(int month, int day, int year) {
    return month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(month, year);
}

void SetDefaultDateYear(int year) {
    defaultYear = year;
}

zccDate::zccDate(zccStatus& status, int month, int day, int year) {
    if (status == kStatusOk)
        status = Set(month, day, year);
}

zccStatus zccDate::Set(int month, int day, int year) {
    // The year 0 is a leap year, but the 1900 it stands for is not.
    if (year < 0 || year > kLargestYear || !IsValidDate(month, day, ExpandYear(year)))
        return kStatusInvalid;
    m_civil = {ExpandYear(year), month, day};
    m_dayNumber = DayNumberOf(month, day, m_civil.year);
    return kStatusOk;
}

zccStatus zccDate::SetToday() {
    const LocalTime now = GetLocalTime();
    return Set(now.month, now.day, now.year);
}

// Runs DayNumberOf backwards and keeps the answer. For 2451605 the days are 730485, the centuries
// 20, the days then 730500, the years 2000 and the day of the year 0, which is 1 March 2000.
const zccDate::CivilDate& zccDate::Civil() const {
    if (m_civil.month != 0)
        return m_civil;
    int64_t days = m_dayNumber - kJulianEpoch;
    if (m_dayNumber >= kFirstGregorianDay) {
        // Put back the leap days that the Gregorian calendar leaves out; the rest is the Julian rule.
        days = m_dayNumber - kGregorianEpoch;
        const int64_t centuries = (4 * days + 3) / kDaysIn400Years;
        days += centuries - centuries / 4;
    }
    // The 3 makes up for the fraction cut off in years * 1461 / 4; without it the first day of a
    // year could fall into the year before.
    const int64_t years = FloorDivide(4 * days + 3, kDaysIn4Years);
    const int64_t dayOfYear = days - FloorDivide(years * kDaysIn4Years, 4);
    const int64_t monthsSinceMarch = (5 * dayOfYear + 2) / 153;
    m_civil.day = static_cast<int>(dayOfYear - DaysBeforeMonth(monthsSinceMarch) + 1);
    m_civil.month = static_cast<int>((monthsSinceMarch + 2) % 12 + 1);
    m_civil.year = static_cast<int>(m_civil.month > 2 ? years : years + 1);
    if (m_civil.year == 0)
        m_civil.year = -1;
    return m_civil;
}

void zccDate::GetMDY(int& month, int& day, int& year) const {
    month = Month();
    day = Day();
    year = Year();
}

int zccDate::Year() const {
    return ExpandYear(Civil().year);
}

// Day number 0 is a Monday. 2451605 leaves 2 when divided by 7 and gives 3, a Wednesday.
int zccDate::DayOfWeek() const {
    return static_cast<int>(m_dayNumber - FloorDivide(m_dayNumber, 7) * 7) + 1;
}

int zccDate::YearsBetween(const zccDate& other) const {
    const zccDate& earlier = IsBefore(other) ? *this : other;
    const zccDate& later = IsBefore(other) ? other : *this;
    // Counts as 1 in the subtraction, for the year not yet completed: 29 February 2000 to 28
    // February 2001 is 0 years, to 1 March 2001 it is 1.
    const bool beforeAnniversary = std::pair(later.Month(), later.Day()) < std::pair(earlier.Month(), earlier.Day());
    return std::max(later.Year() - earlier.Year() - beforeAnniversary, 0);
}

zccStatus zccDate::AddMonths(int32_t months) {
    // 64 bits, so that no argument can overflow the sum. One month back from January gives -1,
    // which becomes year -1 and month 12.
    const int64_t sinceJanuary = int64_t{months} + Month() - 1;
    const int64_t years = FloorDivide(sinceJanuary, 12);
    return MoveToMonth(static_cast<int>(sinceJanuary - 12 * years) + 1, Year() + years);
}

zccStatus zccDate::AddYears(int32_t years) {
    return MoveToMonth(Month(), int64_t{Year()} + years);
}

zccStatus zccDate::MoveToMonth(int month, int64_t year) {
    if (year < 0 || year > kLargestYear)
        return kStatusInvalid;
    const int newYear = ExpandYear(static_cast<int>(year));
    // 31 January 2023 plus one month becomes 28 February; a month back from there is 28 January,
    // not the 31st.
    return Set(month, std::min(Day(), ::DaysInMonth(month, newYear)), newYear);
}

zccStatus zccDate::Parse(zccTextView text, unsigned flags, size_t* end) {
    if (end)
        *end = 0;
    // Indexed by FieldRole: a slot for discarded numbers, then year, month and day with the values
    // that stand when the flags leave them out.
    int byRole[] = {0, defaultYear, 1, 1};
    size_t position = 0;
    for (int field = 0; field < 3; ++field) {
        // The first field sits in the highest bits. Without a role its number is still read and
        // discarded, while later fields without one are passed over.
        const unsigned role = flags >> (4 - 2 * field) & 3;
        if (role == kNoField && field > 0)
            continue;
        std::optional<int> value;
        if (flags & kFreeForm) {
            if (field > 0 && position < text.size() && CharIs(text[position], kCharPunctuation))
                ++position;
            value = ScanNumber(text, position, text.size());
        } else {
            const size_t width = role == kYearField && (flags & kFourDigitYear) ? 4 : 2;
            size_t scanned = position;
            value = ScanNumber(text, scanned, width);
            // A fixed field uses up its whole width, however few digits were read.
            position = std::min(position + width, text.size());
        }
        if (!value)
            return kStatusInvalid;
        byRole[role] = *value;
    }
    const zccStatus status = Set(byRole[kMonthField], byRole[kDayField], byRole[kYearField]);
    if (status == kStatusOk && end)
        *end = position;
    return status;
}

zccStatus zccDate::Format(const char* pattern, zccString& target) const {
    std::tm fields{};
    fields.tm_mday = Day();
    fields.tm_mon = Month() - 1;
    fields.tm_year = Year() - 1900;
    // strftime counts Sunday as 0, so 7 has to wrap.
    fields.tm_wday = DayOfWeek() % 7;
    fields.tm_yday = static_cast<int>(std::clamp<int64_t>(int64_t{m_dayNumber} - DayNumberOf(1, 1, Year()), 0, 365));
    char buffer[kFormatBufferSize];
    const size_t length = std::strftime(buffer, sizeof buffer, pattern, &fields);
    // After a 0 from strftime the buffer's content is unspecified, so it is not copied and the
    // target stays untouched.
    return length == 0 ? kStatusDoesNotFit : target.AssignBuffer(buffer, length);
}
