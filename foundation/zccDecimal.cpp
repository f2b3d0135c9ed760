/*
 * Does decimal arithmetic in 64 bits and then brings each result back to a 32-bit mantissa. Sums
 * first align the two scales, while products and quotients drop or add places; what still does not
 * fit goes through Saturated, which sets the overflow mark. A method built from several steps must
 * carry that mark over itself if it is to last, as Remainder does. AtScale rounds to a wanted
 * scale, and Sum rounds on its own when it has to give up places.
 */
#include "foundation/zccDecimal.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A quotient is widened until it has nine digits and narrowed until it has no more.
constexpr int64_t kSmallestFullQuotient = 100'000'000;
constexpr int64_t kLargestQuotient = 999'999'999;

int64_t Magnitude(int64_t value) {
    return std::abs(value);
}

// The range is symmetric, so -2147483648 does not fit.
bool Fits(int64_t mantissa) {
    return Magnitude(mantissa) <= zccDecimal::kMaxMantissa;
}

// Takes 0 to 9 places, the range of the table. A 32-bit mantissa times 10^9 stays below 2.2 *
// 10^18, so even two of them can be added in 64 bits.
int64_t Widened(int64_t mantissa, unsigned places) {
    return mantissa * zccDecimal::kPowersOfTen[places];
}

} // namespace

zccDecimal zccDecimal::Saturated(bool negative) {
    zccDecimal result(negative ? -kMaxMantissa : kMaxMantissa);
    result.m_overflowed = true;
    return result;
}

zccDecimal zccDecimal::Fitted(int64_t mantissa, unsigned scale) {
    return Fits(mantissa) ? zccDecimal(static_cast<int32_t>(mantissa), scale) : Saturated(mantissa < 0);
}

zccDecimal zccDecimal::Sum(int64_t left, unsigned leftScale, int64_t right, unsigned rightScale) {
    const unsigned fullScale = std::max(leftScale, rightScale);
    const int64_t exact = Widened(left, fullScale - leftScale) + Widened(right, fullScale - rightScale);
    if (Fits(exact))
        return zccDecimal(static_cast<int32_t>(exact), fullScale);
    // Drops as few places as it can: 200000000.0 + 200000000.5 is 4000000005 at scale 1, which is
    // too large, and becomes 400000001 at scale 0.
    for (unsigned dropped = 1; dropped <= fullScale; ++dropped) {
        const int64_t unit = kPowersOfTen[dropped];
        if (!Fits(exact / unit))
            continue;
        // Rounding can pass the limit by one: 21474836479 / 10 fits when cut off but rounds to
        // 2147483648.
        const int64_t rounded = std::min<int64_t>((Magnitude(exact) + unit / 2) / unit, kMaxMantissa);
        return Fitted(exact < 0 ? -rounded : rounded, fullScale - dropped);
    }
    return Saturated(exact < 0);
}

zccDecimal zccDecimal::Add(const zccDecimal& other) const {
    return Sum(m_mantissa, m_scale, other.m_mantissa, other.m_scale);
}

zccDecimal zccDecimal::Subtract(const zccDecimal& other) const {
    return Sum(m_mantissa, m_scale, -int64_t{other.m_mantissa}, other.m_scale);
}

zccDecimal zccDecimal::Multiply(const zccDecimal& other) const {
    int64_t product = int64_t{m_mantissa} * other.m_mantissa;
    unsigned scale = m_scale + other.m_scale;
    // Two scales can add up to 18, so places beyond 9 go even when the mantissa fits. 0.00001
    // squared is 1 at scale 10 and ends as 0.
    for (; (!Fits(product) && scale > 0) || scale > kMaxScale; --scale)
        product /= 10;
    return product == 0 ? zccDecimal() : Fitted(product, scale);
}

zccDecimal zccDecimal::Divide(const zccDecimal& divisor) const {
    const bool negative = (m_mantissa < 0) != (divisor.m_mantissa < 0);
    // Tested before the zero dividend, so 0 / 0 saturates too, with a plus sign.
    if (divisor.m_mantissa == 0)
        return Saturated(negative);
    if (m_mantissa == 0)
        return zccDecimal();

    // Widening by the divisor's scale cancels that scale, so the quotient starts at this value's
    // own.
    const int64_t dividend = Widened(Magnitude(m_mantissa), divisor.m_scale);
    const int64_t by = Magnitude(divisor.m_mantissa);
    int64_t quotient = dividend / by;
    int64_t rest = dividend % by;
    unsigned scale = m_scale;
    // Long division, one digit a turn: 1 / 3 starts as 0 with rest 1 and ends as 333333333 at
    // scale 9.
    for (; quotient < kSmallestFullQuotient && scale < kMaxScale; ++scale) {
        quotient = quotient * 10 + rest * 10 / by;
        rest = rest * 10 % by;
    }
    for (; quotient > kLargestQuotient && scale > 0; --scale)
        quotient /= 10;
    return quotient > kLargestQuotient ? Saturated(negative) : Fitted(negative ? -quotient : quotient, scale);
}

zccDecimal zccDecimal::Remainder(const zccDecimal& divisor) const {
    const zccDecimal quotient = Divide(divisor);
    // Cuts toward zero: -7.5 by 2 gives -3.75, then -3, and leaves -1.5.
    const zccDecimal whole = quotient.AtScale(0, quotient.m_mantissa < 0 ? Rounding::Up : Rounding::Down);
    const zccDecimal taken = whole.Multiply(divisor);
    zccDecimal rest = Subtract(taken);
    // With a divisor of 0 the product is 0, so this value comes back unchanged but marked.
    rest.m_overflowed |= quotient.m_overflowed || taken.m_overflowed;
    return rest;
}

zccDecimal zccDecimal::Abs() const {
    return zccDecimal(static_cast<int32_t>(std::min<int64_t>(Magnitude(m_mantissa), kMaxMantissa)), m_scale);
}

zccDecimal zccDecimal::AtScale(unsigned scale, Rounding rounding) const {
    if (scale > kMaxScale)
        return Saturated(m_mantissa < 0);
    if (scale == m_scale)
        return zccDecimal(m_mantissa, scale);
    if (scale > m_scale)
        return Fitted(Widened(m_mantissa, scale - m_scale), scale);

    const int32_t unit = kPowersOfTen[m_scale - scale];
    const int32_t rest = m_mantissa % unit;
    // The rest has the mantissa's sign, so Up moves only positive values and Down only negative
    // ones. -2.5 at scale 0 has the rest -5 of 10: halves and Down give -3, Up gives -2.
    const bool awayFromZero = rounding == Rounding::Up     ? rest > 0
                              : rounding == Rounding::Down ? rest < 0
                                                           : 2 * Magnitude(rest) >= unit;
    return zccDecimal(m_mantissa / unit + (awayFromZero ? ThreeWay(rest, 0) : 0), scale);
}

zccDecimal zccDecimal::Rescale(unsigned scale) {
    return *this = AtScale(scale, Rounding::HalfAwayFromZero);
}

zccDecimal zccDecimal::Ceiling(unsigned scale) {
    return *this = AtScale(scale, Rounding::Up);
}

zccDecimal zccDecimal::Floor(unsigned scale) {
    return *this = AtScale(scale, Rounding::Down);
}

int32_t zccDecimal::Round(unsigned scale, Direction& direction) const {
    const zccDecimal rounded = AtScale(scale, Rounding::HalfAwayFromZero);
    // 1.25 at scale 1 returns 13 and Above, -1.25 returns -13 and Below. A saturated result is
    // reported as Exact.
    const int order = rounded.m_overflowed ? 0 : rounded.CompareValue(*this);
    direction = order == 0 ? Direction::Exact : order < 0 ? Direction::Below : Direction::Above;
    return rounded.m_mantissa;
}

bool zccDecimal::AppendDigit(int digit) {
    const int64_t longer = int64_t{m_mantissa} * 10 + digit;
    if (!Fits(longer) || m_scale == kMaxScale)
        return false;
    Set(static_cast<int32_t>(longer), m_scale + 1u);
    return true;
}

double zccDecimal::ToDouble() const {
    double factor = 1.0;
    // 0.1 has no exact binary form, so the last bits can differ from those of a division by the
    // power of ten.
    for (unsigned place = 0; place < m_scale; ++place)
        factor *= 0.1;
    return m_mantissa * factor;
}

int zccDecimal::CompareValue(const zccDecimal& other) const {
    // Each mantissa is multiplied by the other's power of ten: 1.5 and 1.50 both become 1500.
    return ThreeWay(Widened(m_mantissa, other.m_scale), Widened(other.m_mantissa, m_scale));
}

zccDecimal zccDecimal::StepMidpoint(const zccDecimal& value, const zccDecimal& step) {
    const int64_t width = step.Abs().Floor(0).m_mantissa;
    if (width == 0) {
        zccDecimal nothing;
        nothing.m_overflowed = step.m_mantissa != 0;
        return nothing;
    }
    // For 1234.00 and a step of 50 this is 1200 + 25 = 1225. An odd width loses its half: 25 adds
    // 12.
    const int64_t middle = value.Abs().Floor(0).m_mantissa / width * width + width / 2;
    return Fitted(Widened(value.m_mantissa < 0 ? -middle : middle, value.m_scale), value.m_scale);
}

zccDecimal zccDecimal::DigitAt(const zccDecimal& value, int32_t n) {
    if (n < 1 || n > kMaxScale + 1)
        return zccDecimal();
    return zccDecimal(value.m_mantissa / kPowersOfTen[n - 1] % 10);
}

zccDecimal zccDecimal::ClampedRatio(const zccDecimal& numerator, const zccDecimal& denominator) {
    // A zero denominator saturates here, so the answer is 1 for a numerator of 0 or more and 0 for
    // a negative one.
    const zccDecimal ratio = numerator.Divide(denominator);
    const zccDecimal one(1);
    return ratio.IsGreater(one) ? one : ratio.m_mantissa < 0 ? zccDecimal() : ratio;
}
