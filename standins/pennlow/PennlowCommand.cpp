/*
 * Turns one command text into a name and a list of argument strings, or into nothing when the text
 * departs from the grammar. The text is narrowed as views from the ends inward: terminators,
 * blanks, the bracketed name, the outer parentheses. One loop then reads the arguments from left
 * to right, and its index rests on a comma or at the end after each of them.
 */
#include "standins/pennlow/PennlowCommand.h"

namespace {

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::optional<PennlowCommand> ParsePennlowCommand(std::string_view text) {
    // A sender may pass the terminator and a line end along.
    while (!text.empty() && (text.back() == '\0' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    text = TrimBlanks(text);
    const size_t close = text.find(']');
    if (!text.starts_with('[') || close == std::string_view::npos || close == 1)
        return std::nullopt;
    PennlowCommand command{std::string(text.substr(1, close - 1)), {}};
    std::string_view rest = TrimBlanks(text.substr(close + 1));
    if (!rest.starts_with('(') || !rest.ends_with(')'))
        return std::nullopt;
    // One character cannot be both parentheses, so rest has at least two here and the size cannot
    // wrap below zero.
    rest = rest.substr(1, rest.size() - 2);
    // "()" and "( )" have no arguments, whereas "(,)" goes through the loop and has two empty
    // ones.
    if (TrimBlanks(rest).empty())
        return command;
    size_t at = 0;
    for (;;) {
        while (at < rest.size() && (rest[at] == ' ' || rest[at] == '\t'))
            ++at;
        std::string argument;
        if (at < rest.size() && rest[at] == '"') {
            for (++at;; ++at) {
                if (at >= rest.size())
                    return std::nullopt; // the quote never closes
                if (rest[at] == '"') {
                    // A doubled quote adds one quote and reading goes on: "a""b" gives a"b.
                    if (at + 1 < rest.size() && rest[at + 1] == '"') {
                        argument += '"';
                        ++at;
                        continue;
                    }
                    ++at;
                    break;
                }
                argument += rest[at];
            }
            while (at < rest.size() && (rest[at] == ' ' || rest[at] == '\t'))
                ++at;
            if (at < rest.size() && rest[at] != ',')
                return std::nullopt;
        } else {
            // After a trailing comma, at equals rest.size(); substr allows that, so "(a,)" ends
            // with an empty argument.
            const size_t comma = rest.find(',', at);
            const std::string_view bare =
                rest.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at);
            if (bare.find_first_of("\")") != std::string_view::npos)
                return std::nullopt;
            argument = TrimBlanks(bare);
            at = comma == std::string_view::npos ? rest.size() : comma;
        }
        command.arguments.push_back(std::move(argument));
        if (at >= rest.size())
            return command;
        ++at; // the comma
    }
}
