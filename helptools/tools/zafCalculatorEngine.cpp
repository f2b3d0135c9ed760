#include "helptools/tools/zafCalculatorEngine.h"

#include <cstdio>
#include <cstdlib>

zafCalculatorEngine::zafCalculatorEngine(char separator, std::string overflowText, std::string divideByZeroText,
                                         std::function<void()> beep)
    : m_separator(separator),
      m_overflowText(std::move(overflowText)),
      m_divideByZeroText(std::move(divideByZeroText)),
      m_beep(std::move(beep)),
      m_display(Cleared()) {}

bool zafCalculatorEngine::SetDisplay(const std::string& text, bool noCheck) {
    const size_t separator = text.find(m_separator);
    const size_t whole = separator == std::string::npos ? text.size() : separator;
    if (!noCheck && whole > kLongestWholePart) {
        m_display = m_overflowText;
        m_beep();
        return false;
    }
    m_display = text;
    return true;
}

void zafCalculatorEngine::EnterDigit(int digit) {
    if (m_state == State::kError) {
        m_beep();
        return;
    }
    if (m_state != State::kTyping)
        m_display = Cleared();
    const char character = static_cast<char>('0' + digit);
    std::string text = m_display;
    const size_t separator = text.find(m_separator);
    if (m_decimal) {
        if (separator != std::string::npos && text.size() - separator - 1 >= kMostDecimals) {
            m_beep();
            return;
        }
        if (separator == std::string::npos)
            text += m_separator;
        text += character;
    } else if (IsCleared()) {
        text = std::string(1, character) + m_separator;
    } else {
        if (separator != std::string::npos && separator >= kLongestWholePart + 1) {
            m_beep();
            return;
        }
        text = text.substr(0, separator) + character + m_separator;
    }
    if (m_pendingMinus) {
        m_pendingMinus = false;
        text = "-" + text;
    }
    m_state = SetDisplay(text) ? State::kTyping : State::kError;
}

void zafCalculatorEngine::DecimalPoint() {
    if (m_state != State::kTyping)
        m_display = Cleared();
    m_state = State::kTyping;
    m_decimal = true;
}

void zafCalculatorEngine::Back() {
    if (m_state == State::kError) {
        m_beep();
        return;
    }
    if (m_state != State::kTyping) {
        m_display = Cleared();
        return;
    }
    if (IsCleared())
        return;
    const size_t separator = m_display.find(m_separator);
    if (m_decimal) {
        if (separator + 1 < m_display.size()) {
            SetDisplay(m_display.substr(0, m_display.size() - 1));
            return;
        }
        m_decimal = false;
    }
    const std::string whole = m_display.substr(0, separator);
    const size_t digits = whole.size() - (whole.starts_with('-') ? 1 : 0);
    if (digits <= 1)
        m_display = Cleared();
    else
        SetDisplay(whole.substr(0, whole.size() - 1) + m_separator);
}

void zafCalculatorEngine::ChangeSign() {
    if (m_state == State::kError) {
        m_beep();
        return;
    }
    if (IsCleared()) {
        m_pendingMinus = !m_pendingMinus;
        return;
    }
    SetDisplay(m_display.starts_with('-') ? m_display.substr(1) : "-" + m_display, true);
}

void zafCalculatorEngine::ClearEntry() {
    m_state = State::kReady;
    m_decimal = false;
    m_pendingMinus = false;
    m_display = Cleared();
}

void zafCalculatorEngine::Clear() {
    ClearEntry();
    m_pending = kNone;
    m_accumulator = 0.0;
}

double zafCalculatorEngine::Current() const {
    std::string number = m_display;
    if (const size_t separator = number.find(m_separator); separator != std::string::npos)
        number[separator] = '.';
    return std::atof(number.c_str());
}

std::string zafCalculatorEngine::Format(double value) const {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%1.*f", static_cast<int>(kMostDecimals), value);
    std::string text = buffer;
    const size_t point = text.find('.');
    if (point == std::string::npos)
        return text + m_separator;
    text[point] = m_separator;
    while (text.size() > point + 1 && text.back() == '0')
        text.pop_back();
    if (text.size() == point + 2)
        text += '0';
    return text;
}

void zafCalculatorEngine::Apply(Operation operation) {
    if (m_state == State::kError || m_state == State::kOperator) {
        m_beep();
        return;
    }
    m_state = State::kOperator;
    m_decimal = false;
    const double current = Current();
    bool show = true;
    switch (m_pending) {
    case kAdd:
        m_accumulator = current + m_accumulator;
        break;
    case kSubtract:
        m_accumulator = m_accumulator - current;
        break;
    case kMultiply:
        m_accumulator = current * m_accumulator;
        break;
    case kDivide:
        if (current == 0.0) {
            m_state = State::kError;
            SetDisplay(m_divideByZeroText, true);
            m_beep();
            return;
        }
        m_accumulator = m_accumulator / current;
        break;
    case kNone:
    case kEquals:
        m_accumulator = current;
        show = false;
        break;
    }
    m_pending = operation;
    if (operation == kEquals)
        m_state = State::kReady;
    if (show && !SetDisplay(Format(m_accumulator))) {
        m_state = State::kError;
        m_pending = kNone;
    }
}

bool zafCalculatorEngine::Take() {
    if (m_state == State::kError) {
        m_beep();
        return false;
    }
    m_state = State::kReady;
    m_decimal = false;
    return true;
}
