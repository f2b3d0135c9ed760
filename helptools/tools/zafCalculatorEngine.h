#pragma once

// The arithmetic and the display of the pocket calculator, apart from its window, so that the rules below can be
// followed key by key:
//
// - The cleared display is "0" and the decimal separator. While a whole number is typed it shows its digits and the
//   separator; after the separator key digits go behind it, four at the most.
// - A display whose part before the separator would be longer than 13 characters (a minus counts) shows the overflow
//   text instead, and the calculator is in error: every key but Clear, CE and the separator only beeps.
// - Operators chain: each one applies the pending one to the accumulator and the shown number, "=" ends the chain.
//   Pressing an operator right after another beeps. A result shows at most four decimals, no trailing zeros, but two
//   decimals when it has any ("12,50"), and a whole number as "12,".
// - Dividing by zero shows its text and is an error.

#include <functional>
#include <string>

class zafCalculatorEngine {
public:
    enum class State { kReady = 0, kTyping = 1, kOperator = 2, kError = 3 };
    enum Operation { kNone = 0, kAdd = 1, kSubtract = 2, kMultiply = 3, kDivide = 4, kEquals = 5 };

    static constexpr size_t kLongestWholePart = 13;
    static constexpr size_t kMostDecimals = 4;

    zafCalculatorEngine(char separator, std::string overflowText, std::string divideByZeroText,
                        std::function<void()> beep);

    void EnterDigit(int digit);
    void DecimalPoint();
    void Back();
    void ChangeSign();
    void Clear();
    void ClearEntry();
    void Apply(Operation operation);
    // Before the display is handed on: the number is taken as it stands.
    bool Take();

    const std::string& Display() const { return m_display; }
    State GetState() const { return m_state; }
    char Separator() const { return m_separator; }

private:
    std::string Cleared() const { return std::string("0") + m_separator; }
    bool IsCleared() const { return m_display == Cleared(); }
    // False, with the overflow text shown and a beep, when the text is too long.
    bool SetDisplay(const std::string& text, bool noCheck = false);
    double Current() const;
    std::string Format(double value) const;

    char m_separator;
    std::string m_overflowText;
    std::string m_divideByZeroText;
    std::function<void()> m_beep;
    std::string m_display;
    State m_state = State::kReady;
    bool m_decimal = false;
    bool m_pendingMinus = false;
    Operation m_pending = kNone;
    double m_accumulator = 0.0;
};
