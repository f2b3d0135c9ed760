#pragma once

// Sets a flag, a depth or a pointer for the length of a scope and gives it back its old value at the end, however
// the scope is left (a return, an error trap, an exception):
//
//     const ScopedValue running(m_running, true);
//     const ScopedValue deeper(m_depth, m_depth + 1);

#include <utility>

template <typename T>
class ScopedValue {
public:
    ScopedValue(T& variable, T value) : m_variable(variable), m_before(std::exchange(variable, std::move(value))) {}
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;
    ~ScopedValue() { m_variable = std::move(m_before); }

private:
    T& m_variable;
    T m_before;
};
