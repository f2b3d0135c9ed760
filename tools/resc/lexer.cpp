#include "tools/resc/lexer.h"

#include "platform/kernel/codepage.h"
#include "platform/kernel/files.h"

#include <cctype>
#include <charconv>
#include <sstream>

namespace fs = std::filesystem;

namespace resc {

namespace {

bool IsWordCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

std::optional<int64_t> NumberOf(std::string_view text) {
    const bool hex = text.starts_with("0x");
    const char* end = text.data() + text.size();
    int64_t number = 0;
    const auto result = std::from_chars(text.data() + (hex ? 2 : 0), end, number, hex ? 16 : 10);
    if (result.ec != std::errc() || result.ptr != end || number > UINT32_MAX)
        return std::nullopt;
    return number;
}

char Unescaped(char c, const Token& where) {
    constexpr std::string_view kLetters = "nrtfa\\\"";
    const size_t index = kLetters.find(c);
    if (index == std::string_view::npos)
        where.Fail("unknown escape in text");
    return "\n\r\t\f\a\\\""[index];
}

std::string TakeText(std::string_view& rest, const Token& where) {
    std::string utf8;
    size_t i = 1;
    for (; i < rest.size() && rest[i] != '"'; ++i)
        utf8 += rest[i] == '\\' && i + 1 < rest.size() ? Unescaped(rest[++i], where) : rest[i];
    if (i == rest.size())
        where.Fail("expected '\"' before the end of the line");
    rest.remove_prefix(i + 1);
    const auto ansi = Utf8ToAnsiExact(utf8);
    if (!ansi || ansi->find('\0') != std::string::npos)
        where.Fail("the text has no form in code page 1252");
    return *ansi;
}

std::vector<Token> SplitLine(std::string_view rest, const Token& where) {
    std::vector<Token> tokens;
    for (;;) {
        rest.remove_prefix(std::min(rest.find_first_not_of(" \t\r"), rest.size()));
        if (rest.empty() || rest.starts_with("//"))
            return tokens;
        Token& token = tokens.emplace_back(where);
        if (rest.front() == '"') {
            token.kind = Token::Kind::Text;
            token.text = TakeText(rest, where);
            continue;
        }
        const auto length =
            static_cast<size_t>(std::find_if_not(rest.begin(), rest.end(), IsWordCharacter) - rest.begin());
        token.kind = length > 0 ? Token::Kind::Word : Token::Kind::Sign;
        token.text = rest.substr(0, std::max<size_t>(length, 1));
        rest.remove_prefix(token.text.size());
        if (std::isdigit(static_cast<unsigned char>(token.text.front()))) {
            const auto number = NumberOf(token.text);
            if (!number)
                where.Fail("'" + token.text + "' is not a 32-bit number");
            token.kind = Token::Kind::Number;
            token.number = *number;
        }
    }
}

} // namespace

void Token::Fail(const std::string& reason) const {
    throw ScriptError(file->string() + ":" + std::to_string(line) + ": " + reason);
}

Lexer::Lexer(std::string_view script, const fs::path& path, fs::path includeRoot)
    : m_includeRoot(std::move(includeRoot)) {
    const fs::path* file = &*m_files.insert(path.lexically_normal()).first;
    m_included.insert(file);
    ReadScript(script, file);
    m_tokens.push_back({.file = file, .line = static_cast<int>(std::count(script.begin(), script.end(), '\n')) + 1});
}

void Lexer::ReadScript(std::string_view script, const fs::path* file) {
    std::istringstream lines{std::string(script)};
    Token where{.file = file};
    for (std::string line; std::getline(lines, line);) {
        ++where.line;
        const std::vector<Token> tokens = SplitLine(line, where);
        if (!tokens.empty() && tokens.front().Is("#")) {
            ReadDirective(tokens);
        } else {
            const std::vector<Token> expanded = Expanded(tokens.begin(), tokens.end());
            m_tokens.insert(m_tokens.end(), expanded.begin(), expanded.end());
        }
    }
}

void Lexer::ReadDirective(const std::vector<Token>& line) {
    if (line.size() > 3 && line[1].Is("define") && line[2].kind == Token::Kind::Word) {
        if (!m_symbols.emplace(line[2].text, Expanded(line.begin() + 3, line.end())).second)
            line[2].Fail("'" + line[2].text + "' is defined twice");
        return;
    }
    if (line.size() != 3 || !line[1].Is("include") || line[2].kind != Token::Kind::Text)
        line[0].Fail("expected #include \"file\" or #define NAME value");
    Include(line[2]);
}

void Lexer::Include(const Token& name) {
    const fs::path* file = Locate(name);
    if (!m_included.insert(file).second)
        return;
    if (file->extension() == ".h")
        ReadConstants(ReadNamedFile(name), file);
    else
        ReadScript(ReadNamedFile(name), file);
}

void Lexer::ReadConstants(const std::string& header, const fs::path* file) {
    std::istringstream lines(header);
    Token where{.file = file};
    for (std::string line; std::getline(lines, line);) {
        ++where.line;
        if (line.starts_with("#include \""))
            ReadDirective(SplitLine(line, where));
        std::string first, second, type, name, equals, value;
        std::istringstream(line) >> first >> second >> type >> name >> equals >> value;
        if (first != "inline" || second != "constexpr" || equals != "=" || !value.ends_with(';'))
            continue;
        if (const auto number = NumberOf(value.substr(0, value.size() - 1)))
            m_symbols[name] = {Token{.kind = Token::Kind::Number, .text = name, .number = *number}};
    }
}

std::vector<Token> Lexer::Expanded(std::vector<Token>::const_iterator first,
                                   std::vector<Token>::const_iterator last) const {
    std::vector<Token> tokens;
    for (; first != last; ++first) {
        const auto symbol = first->kind == Token::Kind::Word ? m_symbols.find(first->text) : m_symbols.end();
        for (Token token : symbol == m_symbols.end() ? std::vector{*first} : symbol->second) {
            token.file = first->file;
            token.line = first->line;
            tokens.push_back(std::move(token));
        }
    }
    return tokens;
}

const fs::path* Lexer::Locate(const Token& name) {
    for (const fs::path& directory : {name.file->parent_path(), m_includeRoot}) {
        const fs::path path = (directory / AnsiToUtf8(name.text)).lexically_normal();
        if (std::error_code error; fs::exists(path, error))
            return &*m_files.insert(path).first;
    }
    name.Fail("cannot find \"" + AnsiToUtf8(name.text) + "\"");
}

std::string Lexer::ReadNamedFile(const Token& name) {
    const auto contents = ReadNativeFile(*Locate(name));
    if (!contents)
        name.Fail("cannot read \"" + AnsiToUtf8(name.text) + "\"");
    return std::string(AsText(*contents));
}

} // namespace resc
