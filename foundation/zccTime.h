#pragma once

#include "foundation/zccObject.h"

#include <ctime>

// A moment, such as a file's modification time, in seconds since 1970; its fields are those of the local time.
class zccTime {
public:
    zccTime() = default;
    explicit zccTime(int32_t value) : m_value(value) {}

    int32_t Value() const { return m_value; }
    void SetValue(int32_t value) { m_value = value; }

    int Year() const { return BrokenDown().tm_year + 1900; }
    int Month() const { return BrokenDown().tm_mon + 1; }
    int Day() const { return BrokenDown().tm_mday; }
    int Hour() const { return BrokenDown().tm_hour; }
    int Minute() const { return BrokenDown().tm_min; }
    int Second() const { return BrokenDown().tm_sec; }

    int Compare(const zccTime& other) const { return ThreeWay(m_value, other.m_value); }
    bool operator==(const zccTime&) const = default;

private:
    std::tm BrokenDown() const;

    int32_t m_value = 0;
};
