/*
 * Joins a place in the source and a message into one exception text.
 */
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace formc {

struct Location {
    // Only a view: the string behind it must outlive each Location. CompileError copies it into
    // its message.
    std::string_view source;
    int line = 0;
};

// what() reads "source:line: what is wrong".
class CompileError : public std::runtime_error {
public:
    CompileError(const Location& where, const std::string& message)
        : std::runtime_error(std::string(where.source) + ":" + std::to_string(where.line) + ": " + message) {}
};

} // namespace formc
