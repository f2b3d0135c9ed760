#pragma once

#include "foundation/zccObject.h"

// The number type of every amount: mantissa / 10^scale, with a signed 32-bit mantissa and 0 to 9 places.
// No operation fails. A result that cannot be held becomes plus or minus kMaxMantissa at scale 0, with the sign of
// the true result, and answers HasOverflowed().
class zccDecimal : public zccObject {
public:
    static constexpr int32_t kMaxMantissa = 0x7FFFFFFF;
    static constexpr uint16_t kMaxScale = 9;
    static constexpr int32_t kPowersOfTen[kMaxScale + 1] = {1,      10,      100,      1000,      10000,
                                                            100000, 1000000, 10000000, 100000000, 1000000000};

    // Where a rounded result lies, seen from the true value.
    enum class Direction : uint8_t { Exact = 0, Below = 1, Above = 2 };

    zccDecimal() = default;
    explicit zccDecimal(int32_t mantissa, unsigned scale = 0) { Set(mantissa, scale); }

    int32_t Mantissa() const { return m_mantissa; }
    uint16_t Scale() const { return m_scale; }
    // Whether the operation that gave this value saturated it. The mark does not pass on to later results.
    bool HasOverflowed() const { return m_overflowed; }

    void Set(int32_t mantissa, unsigned scale) {
        m_overflowed = scale > kMaxScale;
        m_mantissa = !m_overflowed ? mantissa : mantissa < 0 ? -kMaxMantissa : kMaxMantissa;
        m_scale = static_cast<uint16_t>(m_overflowed ? 0 : scale);
    }
    void SetMantissa(int32_t mantissa) { Set(mantissa, m_scale); }
    void Assign(const zccDecimal& other) { *this = other; }

    // Exact at the larger scale when that fits, else rounded half away from zero at the largest scale that does.
    zccDecimal Add(const zccDecimal& other) const;
    zccDecimal Subtract(const zccDecimal& other) const;
    // Places that do not fit are cut off, not rounded.
    zccDecimal Multiply(const zccDecimal& other) const;
    // Nine significant digits where the scale allows, cut off: 2 / 1 is 2.00000000.
    zccDecimal Divide(const zccDecimal& divisor) const;
    // Has the sign of this value.
    zccDecimal Remainder(const zccDecimal& divisor) const;
    zccDecimal Abs() const;

    // These three change the value in place and return a copy. Rescale rounds half away from zero.
    zccDecimal Rescale(unsigned scale);
    zccDecimal Ceiling(unsigned scale);
    zccDecimal Floor(unsigned scale);
    // The mantissa that Rescale would give (plus or minus kMaxMantissa on overflow); the value stays.
    int32_t Round(unsigned scale, Direction& direction) const;

    // Adds one more place; false, with nothing changed, when it does not fit.
    bool AppendDigit(int digit);
    double ToDouble() const;

    // -1, 0 or 1, by value: 1.5 equals 1.50.
    int CompareValue(const zccDecimal& other) const;
    bool IsLess(const zccDecimal& other) const { return CompareValue(other) < 0; }
    bool IsGreater(const zccDecimal& other) const { return CompareValue(other) > 0; }
    bool IsEqual(const zccDecimal& other) const { return CompareValue(other) == 0; }
    bool IsNotEqual(const zccDecimal& other) const { return CompareValue(other) != 0; }
    bool IsLessOrEqual(const zccDecimal& other) const { return CompareValue(other) <= 0; }
    bool IsGreaterOrEqual(const zccDecimal& other) const { return CompareValue(other) >= 0; }

    // The middle of the step of a tax table that the value falls into. A step of 0 gives 0; one between 0 and 1 is
    // refused: 0, marked as overflowed.
    static zccDecimal StepMidpoint(const zccDecimal& value, const zccDecimal& step);
    // The n-th digit of the mantissa, counted from its last (1), with the mantissa's sign.
    static zccDecimal DigitAt(const zccDecimal& value, int32_t n);
    // The quotient, limited to 0 to 1.
    static zccDecimal ClampedRatio(const zccDecimal& numerator, const zccDecimal& denominator);

private:
    enum class Rounding { HalfAwayFromZero, Up, Down };

    static zccDecimal Saturated(bool negative);
    static zccDecimal Fitted(int64_t mantissa, unsigned scale);
    static zccDecimal Sum(int64_t left, unsigned leftScale, int64_t right, unsigned rightScale);
    zccDecimal AtScale(unsigned scale, Rounding rounding) const;

    int32_t m_mantissa = 0;
    uint16_t m_scale = 0;
    bool m_overflowed = false;
};
