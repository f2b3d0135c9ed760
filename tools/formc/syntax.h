#pragma once

// The one grammar under everything the language says: a statement is a run of tokens up to the end of the line,
// optionally followed by a body of further statements in braces.

#include "tools/formc/error.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace formc {

struct Token {
    enum class Kind { Word, Number, Text, Symbol, End };

    Kind kind = Kind::End;
    std::string text; // a Text without its quotes, in code page 1252
    int64_t mantissa = 0;
    int scale = 0; // a Number's decimal places
    Location where;
};

struct Statement {
    std::vector<Token> tokens; // starts with the keyword and ends with an End token
    std::optional<std::vector<Statement>> body;

    const std::string& Keyword() const { return tokens.front().text; }
    const Location& Where() const { return tokens.front().where; }
    // Fails when the statement has no braces.
    std::span<const Statement> Body() const;
    [[noreturn]] void Fail(const std::string& message) const { throw CompileError(Where(), message); }
};

// The statements refer to sourceName, which must outlive them.
std::vector<Statement> ParseSource(std::string_view sourceName, std::string_view utf8);

struct Decimal {
    int32_t mantissa = 0;
    int scale = 0;
};

// Reads the tokens of a statement from left to right; whatever does not fit fails with its place.
class Arguments {
public:
    explicit Arguments(const Statement& statement, size_t start = 1) : m_statement(&statement), m_position(start) {}

    const Token& Peek(size_t ahead = 0) const;
    const Token& Next();
    bool AtEnd() const { return Peek().kind == Token::Kind::End; }
    bool At(Token::Kind kind) const { return Peek().kind == kind; }
    // True at this word or symbol.
    bool At(std::string_view spelling, size_t ahead = 0) const;
    // True at a word without small letters, as forms, fields and lines are named.
    bool AtName() const;
    bool Accept(std::string_view spelling);
    void Expect(std::string_view spelling);

    std::string Word();
    // A word with a small letter in it, as variables, functions, tables and constants are named.
    std::string Identifier();
    std::string Text();
    // A name of at most 8 characters; in quotes it may hold anything, or nothing. In capitals, as the program reads it.
    std::string Name();
    int64_t Integer(int64_t lowest, int64_t highest);
    uint8_t U8() { return static_cast<uint8_t>(Integer(0, UINT8_MAX)); }
    uint16_t U16() { return static_cast<uint16_t>(Integer(0, UINT16_MAX)); }
    Decimal Number();
    // A number as the whole count of units that it is at this many decimal places.
    int32_t Scaled(int scale);

    void EndOfTokens() const;
    // As EndOfTokens, and no body may follow.
    void End() const;
    [[noreturn]] void Fail(const std::string& message) const { throw CompileError(Peek().where, message); }
    [[noreturn]] void Expected(const std::string& what) const;

private:
    const Statement* m_statement;
    size_t m_position;
};

// One word of a closed vocabulary and what it stands for.
template <typename Value>
struct Spelling {
    std::string_view word;
    Value value;
};

template <typename Value, size_t N>
std::optional<Value> AcceptOneOf(Arguments& arguments, const Spelling<Value> (&vocabulary)[N]) {
    for (const Spelling<Value>& entry : vocabulary) {
        if (arguments.Accept(entry.word))
            return entry.value;
    }
    return std::nullopt;
}

template <typename Value, size_t N>
Value ExpectOneOf(Arguments& arguments, const Spelling<Value> (&vocabulary)[N], const std::string& what) {
    const std::optional<Value> value = AcceptOneOf(arguments, vocabulary);
    if (!value)
        arguments.Expected(what);
    return *value;
}

} // namespace formc
