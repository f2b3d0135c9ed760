#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace resc {

// what() is "file:line: reason".
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Token {
    enum class Kind { Word, Number, Text, Sign, End };

    Kind kind = Kind::End;
    std::string text = {}; // of a Text: code page 1252, escapes resolved
    int64_t number = 0;
    const std::filesystem::path* file = nullptr;
    int line = 0;

    bool Is(std::string_view spelling) const { return kind != Kind::Text && text == spelling; }
    [[noreturn]] void Fail(const std::string& reason) const;
};

// Turns a script into tokens, with its includes read in and its symbols replaced.
class Lexer {
public:
    // The last token is an End. Included files are looked for beside the script, then below the root.
    Lexer(std::string_view script, const std::filesystem::path& path, std::filesystem::path includeRoot);
    Lexer(const Lexer&) = delete;
    Lexer& operator=(const Lexer&) = delete;

    const std::vector<Token>& Tokens() const { return m_tokens; }
    // The contents of the file that a Text token names.
    std::string ReadNamedFile(const Token& name);
    const std::set<std::filesystem::path>& FilesRead() const { return m_files; }

private:
    void ReadScript(std::string_view script, const std::filesystem::path* file);
    void ReadDirective(const std::vector<Token>& line);
    void Include(const Token& name);
    void ReadConstants(const std::string& header, const std::filesystem::path* file);
    const std::filesystem::path* Locate(const Token& name);
    std::vector<Token> Expanded(std::vector<Token>::const_iterator first,
                                std::vector<Token>::const_iterator last) const;

    std::filesystem::path m_includeRoot;
    std::set<std::filesystem::path> m_files;
    std::set<const std::filesystem::path*> m_included;
    std::map<std::string, std::vector<Token>> m_symbols;
    std::vector<Token> m_tokens;
};

} // namespace resc
