#pragma once

#include <cstdint>
#include <limits>

// An unsigned 64-bit integer whose operations tell when they overflow.
class zccInt64 {
public:
    constexpr explicit zccInt64(uint64_t value = 0) : m_value(value) {}

    constexpr uint64_t Value() const { return m_value; }
    constexpr void SetLow32(uint32_t value) { m_value = value; }

    // True when a carry leaves the top.
    constexpr bool Add(zccInt64 other) {
        m_value += other.m_value;
        return m_value < other.m_value;
    }
    // Stops, and answers true, as soon as a set bit has left the top.
    constexpr bool ShiftLeft(unsigned bits) {
        for (; bits > 0; --bits) {
            if (Add(*this))
                return true;
        }
        return false;
    }
    // The number of overflows met.
    constexpr int MultiplyBy10() {
        zccInt64 eightfold = *this;
        const int overflows = ShiftLeft(1) + eightfold.ShiftLeft(3);
        return overflows + Add(eightfold);
    }
    static constexpr void Multiply32(uint32_t first, uint32_t second, zccInt64& product) {
        product.m_value = uint64_t{first} * second;
    }
    // This becomes the quotient: all bits set for a divisor of zero.
    constexpr void Divide(zccInt64 divisor, zccInt64& remainder) {
        const uint64_t dividend = m_value;
        m_value = divisor.m_value != 0 ? dividend / divisor.m_value : std::numeric_limits<uint64_t>::max();
        remainder.m_value = dividend - m_value * divisor.m_value;
    }

private:
    uint64_t m_value;
};
