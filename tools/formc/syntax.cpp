/*
 * Turns source text into nested statements and hands their tokens to whoever reads a statement.
 * Scanner cuts the text into tokens and decides which line ends count; ParseBody gathers the
 * tokens between those ends into a Statement and calls itself for a body in braces. Arguments is a
 * cursor over the tokens of one finished statement and relies on the End token that ParseBody puts
 * last. Input that does not fit is thrown as a CompileError with the place where it was found.
 */
#include "tools/formc/syntax.h"

#include "foundation/zccNameKey.h"
#include "platform/kernel/codepage.h"

#include <algorithm>
#include <charconv>

namespace formc {
namespace {

// The source itself is depth 0, so 64 braces may stand inside each other and the 65th fails. This
// bounds the recursion of ParseBody.
constexpr int kMaxNesting = 64;
constexpr int kMaxScale = 8;
// Tried before the single characters; otherwise "<=" would come out as "<" and "=".
constexpr std::string_view kLongSymbols[] = {"..", "<=", ">=", "<>"};
constexpr std::string_view kShortSymbols = "{}()[],.:;=<>+-*/&";
// A line that ends with one of these goes on in the next.
constexpr std::string_view kContinuingSymbols = ",=+-*/&";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsSmallLetter(char c) {
    return c >= 'a' && c <= 'z';
}

bool IsWordCharacter(char c) {
    return IsDigit(c) || IsSmallLetter(c) || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsSymbol(const Token& token, std::string_view spelling) {
    return token.kind == Token::Kind::Symbol && token.text == spelling;
}

// Gives a line end that ends a statement as the symbol ";".
class Scanner {
public:
    Scanner(std::string_view sourceName, std::string_view text) : m_rest(text), m_where{sourceName, 1} {}

    Token Next() {
        Token token = Scan();
        const bool symbol = token.kind == Token::Kind::Symbol && token.text.size() == 1;
        // Set after the scan because it concerns the line end that follows this token: after "a ="
        // the next call drops the line end and goes on with the next line.
        m_continued = symbol && kContinuingSymbols.find(token.text) != std::string_view::npos;
        // Line ends are dropped while a bracket is open, so a forgotten ")" would draw in the
        // lines that follow. A "}" or the end of the source stops this, and the error names the
        // innermost open bracket, not the place where the scan stopped.
        if (IsSymbol(token, "(") || IsSymbol(token, "["))
            m_openBrackets.push_back(token.where);
        else if ((IsSymbol(token, ")") || IsSymbol(token, "]")) && !m_openBrackets.empty())
            m_openBrackets.pop_back();
        else if ((token.kind == Token::Kind::End || IsSymbol(token, "}")) && !m_openBrackets.empty())
            throw CompileError(m_openBrackets.back(), "bracket is not closed");
        return token;
    }

private:
    [[noreturn]] void Fail(const std::string& message) const { throw CompileError(m_where, message); }

    Token Make(Token::Kind kind, std::string_view text) const { return {kind, std::string(text), 0, 0, m_where}; }

    // A count beyond the rest, npos included, takes everything that is left, so Scan can pass in
    // the results of find unchecked.
    std::string_view Take(size_t count) {
        const std::string_view taken = m_rest.substr(0, count);
        m_rest.remove_prefix(taken.size());
        return taken;
    }

    std::string_view TakeWord() {
        return Take(
            static_cast<size_t>(std::find_if_not(m_rest.begin(), m_rest.end(), IsWordCharacter) - m_rest.begin()));
    }

    // Loops until there is a token or a line end that counts. A comment is removed up to its line
    // feed but not with it, so the line end after a comment still ends the statement.
    Token Scan() {
        for (;;) {
            Take(m_rest.find_first_not_of(" \t\r"));
            if (m_rest.starts_with('#'))
                Take(m_rest.find('\n'));
            if (m_rest.starts_with('\\')) {
                Take(1);
                // Holds for the rest of this call, so blank lines and comment lines after the
                // backslash are skipped too.
                m_continued = true;
            } else if (m_rest.starts_with('\n')) {
                const Token end = Make(Token::Kind::Symbol, ";");
                Take(1);
                ++m_where.line;
                if (!m_continued && m_openBrackets.empty())
                    return end;
            } else {
                return ScanToken();
            }
        }
    }

    Token ScanToken() {
        if (m_rest.empty())
            return Make(Token::Kind::End, "");
        const char first = m_rest.front();
        if (first == '"')
            return ScanText();
        // Digits are word characters too, so numbers have to be tested before words.
        if (IsDigit(first))
            return ScanNumber();
        if (IsWordCharacter(first))
            return Make(Token::Kind::Word, TakeWord());
        for (const std::string_view symbol : kLongSymbols) {
            if (m_rest.starts_with(symbol))
                return Make(Token::Kind::Symbol, Take(symbol.size()));
        }
        if (kShortSymbols.find(first) == std::string_view::npos)
            Fail("unexpected character outside a text");
        return Make(Token::Kind::Symbol, Take(1));
    }

    // The whole run of word characters is taken, so "12ab" fails as one malformed number and does
    // not fall apart into 12 and ab. "1_000.50" gives the mantissa 100050 with scale 2. A value
    // beyond 64 bits fails, and so does "0x" without digits.
    Token ScanNumber() {
        Token token = Make(Token::Kind::Number, TakeWord());
        std::string digits = token.text;
        std::erase(digits, '_');
        int base = 10;
        // A point belongs to the number only when a digit follows it: "1..5" gives 1, ".." and 5.
        if (digits.starts_with("0x")) {
            base = 16;
            digits.erase(0, 2);
        } else if (m_rest.size() > 1 && m_rest[0] == '.' && IsDigit(m_rest[1])) {
            token.text += Take(1);
            const std::string_view fraction = TakeWord();
            token.text += fraction;
            token.scale = static_cast<int>(fraction.size());
            digits += fraction;
        }
        const char* end = digits.data() + digits.size();
        const auto result = std::from_chars(digits.data(), end, token.mantissa, base);
        if (result.ec != std::errc() || result.ptr != end)
            Fail("malformed number '" + token.text + "'");
        return token;
    }

    Token ScanText() {
        Take(1);
        std::string utf8;
        // Comparing single bytes works in UTF-8, because the bytes of a longer character are all
        // above 127 and cannot look like a quote or a backslash. A raw line feed fails, so a text
        // stays on its line and the line count stays right.
        while (!m_rest.starts_with('"')) {
            if (m_rest.empty() || m_rest.starts_with('\n'))
                Fail("text is not closed");
            const std::string_view character = Take(1);
            utf8 += character == "\\" ? Unescape(Take(1)) : character;
        }
        Take(1);
        const std::optional<std::string> ansi = Utf8ToAnsiExact(utf8);
        if (!ansi || ansi->find('\0') != std::string::npos)
            Fail("text holds a character outside code page 1252");
        return Make(Token::Kind::Text, *ansi);
    }

    std::string_view Unescape(std::string_view letter) const {
        if (letter == "n")
            return "\n";
        if (letter == "r")
            return "\r";
        if (letter == "t")
            return "\t";
        if (letter != "\"" && letter != "\\")
            Fail("unknown escape in a text");
        return letter;
    }

    std::string_view m_rest;
    Location m_where;
    std::vector<Location> m_openBrackets;
    bool m_continued = false;
};

// Reads up to the brace that closes the one at `opening`, or to the end of the source when there is none.
std::vector<Statement> ParseBody(Scanner& scanner, const Location* opening, int depth) {
    if (depth > kMaxNesting)
        throw CompileError(*opening, "braces are nested too deeply");
    std::vector<Statement> statements;
    Statement current;
    for (;;) {
        const Token token = scanner.Next();
        const bool atEnd = token.kind == Token::Kind::End;
        if (!atEnd && !IsSymbol(token, ";") && !IsSymbol(token, "{") && !IsSymbol(token, "}")) {
            current.tokens.push_back(token);
            continue;
        }
        // A line end has already closed the statement before it, so a brace on a line of its own
        // finds no tokens to belong to. The nested call reads through the matching "}"; the
        // statement is then stored below, and what follows on the same line starts a new one.
        if (IsSymbol(token, "{")) {
            if (current.tokens.empty())
                throw CompileError(token.where, "'{' belongs on the line of its statement");
            current.body = ParseBody(scanner, &token.where, depth + 1);
        }
        // Blank lines leave current empty and add nothing. The End token carries the place of
        // whatever ended the statement, and errors about missing words point there.
        if (!current.tokens.empty()) {
            current.tokens.push_back({Token::Kind::End, "", 0, 0, token.where});
            statements.push_back(std::move(current));
            current = {};
        }
        if (atEnd && opening)
            throw CompileError(*opening, "'{' is not closed");
        if (IsSymbol(token, "}") && !opening)
            throw CompileError(token.where, "'}' closes nothing");
        if (atEnd || IsSymbol(token, "}"))
            return statements;
    }
}

} // namespace

// Tokens hold copies of their text, so utf8 need not outlive the call.
std::vector<Statement> ParseSource(std::string_view sourceName, std::string_view utf8) {
    Scanner scanner(sourceName, utf8);
    return ParseBody(scanner, nullptr, 0);
}

std::span<const Statement> Statement::Body() const {
    if (!body)
        Fail("'" + Keyword() + "' needs a body in braces");
    return *body;
}

// Beyond the last token this stays on the End token, so looking ahead needs no check. The
// statement must have at least one token.
const Token& Arguments::Peek(size_t ahead) const {
    return m_statement->tokens[std::min(m_position + ahead, m_statement->tokens.size() - 1)];
}

const Token& Arguments::Next() {
    const Token& token = Peek();
    ++m_position;
    return token;
}

bool Arguments::At(std::string_view spelling, size_t ahead) const {
    const Token& token = Peek(ahead);
    return (token.kind == Token::Kind::Word || token.kind == Token::Kind::Symbol) && token.text == spelling;
}

bool Arguments::AtName() const {
    return At(Token::Kind::Word) && std::none_of(Peek().text.begin(), Peek().text.end(), IsSmallLetter);
}

bool Arguments::Accept(std::string_view spelling) {
    if (!At(spelling))
        return false;
    Next();
    return true;
}

void Arguments::Expect(std::string_view spelling) {
    if (!Accept(spelling))
        Expected("'" + std::string(spelling) + "'");
}

std::string Arguments::Word() {
    if (!At(Token::Kind::Word))
        Expected("a word");
    return Next().text;
}

std::string Arguments::Identifier() {
    if (!At(Token::Kind::Word) || AtName())
        Expected("a name in small letters");
    return Next().text;
}

std::string Arguments::Text() {
    if (!At(Token::Kind::Text))
        Expected("a text in quotes");
    return Next().text;
}

std::string Arguments::Name() {
    if (!AtName() && !At(Token::Kind::Text))
        Expected("a name in capitals");
    // Checked before Next, so that the error points at the name. The text is in code page 1252,
    // where one byte is one character.
    if (Peek().text.size() > zccNameKey::kSize)
        Fail("name '" + AnsiToUtf8(Peek().text) + "' is longer than 8 characters");
    std::string name = Next().text;
    std::transform(name.begin(), name.end(), name.begin(), [](char c) { return CharToUpper(c); });
    return name;
}

int64_t Arguments::Integer(int64_t lowest, int64_t highest) {
    const bool negative = Accept("-");
    if (!At(Token::Kind::Number) || Peek().scale != 0)
        Expected("a whole number");
    // The scanner reads no sign, so the mantissa is not negative and negating it cannot overflow.
    const int64_t value = negative ? -Peek().mantissa : Peek().mantissa;
    if (value < lowest || value > highest)
        Fail(std::to_string(value) + " is not between " + std::to_string(lowest) + " and " + std::to_string(highest));
    Next();
    return value;
}

Decimal Arguments::Number() {
    const bool negative = Accept("-");
    if (!At(Token::Kind::Number))
        Expected("a number");
    // The limit is on the digits, not on the value: 21474836.48 has the mantissa 2147483648, one
    // more than INT32_MAX, and fails. The bound is the same for both signs, so the lowest mantissa
    // is -INT32_MAX.
    if (Peek().mantissa > INT32_MAX || Peek().scale > kMaxScale)
        Fail("number " + Peek().text + " has too many digits");
    const Token& token = Next();
    return {static_cast<int32_t>(negative ? -token.mantissa : token.mantissa), token.scale};
}

int32_t Arguments::Scaled(int scale) {
    const Decimal number = Number();
    if (number.scale > scale)
        Fail("number has more than " + std::to_string(scale) + " decimal places");
    int64_t units = number.mantissa;
    // 64 bits hold any mantissa from Number through nine of these steps, so the range can be
    // checked after the loop.
    for (int i = number.scale; i < scale; ++i)
        units *= 10;
    if (units < -INT32_MAX || units > INT32_MAX)
        Fail("number is too large for its type");
    return static_cast<int32_t>(units);
}

void Arguments::EndOfTokens() const {
    if (!AtEnd())
        Fail("unexpected '" + AnsiToUtf8(Peek().text) + "'");
}

// Leftover tokens are reported where they stand, an unwanted body at the keyword.
void Arguments::End() const {
    EndOfTokens();
    if (m_statement->body)
        m_statement->Fail("'" + m_statement->Keyword() + "' takes no body");
}

void Arguments::Expected(const std::string& what) const {
    Fail("expected " + what + (AtEnd() ? "" : ", found '" + AnsiToUtf8(Peek().text) + "'"));
}

} // namespace formc
