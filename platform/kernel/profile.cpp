#include "platform/kernel/profile.h"

#include "platform/kernel/codepage.h"
#include "platform/kernel/files.h"
#include "platform/kernel/lines.h"
#include "platform/kernel/module.h"

#include <cerrno>
#include <cstdint>
#include <vector>

namespace {

constexpr char kSystemProfile[] = "WIN.INI";
constexpr std::string_view kSystemValues = "[intl]\nsDecimal=,\nsThousand=.\n[windows]\ndevice=PDF-Datei,PDF,FILE:\n";

// A line ends at CR LF, LF or a lone CR, as other editors may write it.
std::string_view TakeProfileLine(std::string_view& text) {
    size_t end = text.find_first_of("\r\n");
    if (end != std::string_view::npos)
        end += text.compare(end, 2, "\r\n") == 0 ? 2 : 1;
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(line.size());
    return line;
}

bool SameName(std::optional<std::string_view> found, std::string_view wanted) {
    return found && EqualsIgnoringCase(*found, Trimmed(wanted));
}

std::optional<std::string_view> SectionOf(std::string_view line) {
    line = Trimmed(line);
    if (!line.starts_with('['))
        return std::nullopt;
    return Trimmed(line.substr(1, line.find(']') - 1));
}

std::optional<std::string_view> KeyOf(std::string_view line) {
    line = Trimmed(line);
    const size_t equals = line.find('=');
    if (line.starts_with(';') || line.starts_with('[') || equals == std::string_view::npos)
        return std::nullopt;
    return Trimmed(line.substr(0, equals));
}

// The lines of a file, each with its own line end, and where one section lies among them.
class Profile {
public:
    Profile(std::string_view text, std::string_view section) : m_section(Trimmed(section)) {
        while (!text.empty())
            m_lines.emplace_back(TakeProfileLine(text));
        if (!m_lines.empty() && m_lines.front().ends_with('\n') && !m_lines.front().ends_with("\r\n"))
            m_lineEnd = "\n";
        else if (!m_lines.empty() && m_lines.front().ends_with('\r'))
            m_lineEnd = "\r";
        while (m_header < m_lines.size() && !SameName(SectionOf(m_lines[m_header]), section))
            ++m_header;
        m_end = std::min(m_header + 1, m_lines.size());
        while (m_end < m_lines.size() && !SectionOf(m_lines[m_end]))
            ++m_end;
    }

    std::optional<std::string> Value(std::string_view key) const {
        const size_t index = FindKey(key);
        if (index == m_end)
            return std::nullopt;
        const std::string_view line = m_lines[index];
        std::string_view value = Trimmed(line.substr(line.find('=') + 1));
        if (value.size() >= 2 && value.front() == value.back() && (value.front() == '"' || value.front() == '\''))
            value = value.substr(1, value.size() - 2);
        return std::string(value);
    }

    std::string KeyList() const {
        std::string keys;
        for (size_t i = m_header; i < m_end; ++i) {
            if (const auto key = KeyOf(m_lines[i]))
                keys.append(*key) += '\0';
        }
        return keys;
    }

    // Each change gives the file's new text.
    std::string WithValue(std::string_view key, const std::string& value) const {
        const size_t index = FindKey(key);
        const std::string entry =
            std::string(index < m_end ? *KeyOf(m_lines[index]) : Trimmed(key)) + '=' + value + m_lineEnd;
        if (index < m_end)
            return Replacing(index, index + 1, entry);
        if (m_header == m_end)
            return Replacing(m_end, m_end, '[' + m_section + ']' + m_lineEnd + entry);
        return Replacing(EndOfEntries(), EndOfEntries(), entry);
    }

    std::string WithoutKey(std::string_view key) const {
        const size_t index = FindKey(key);
        return Replacing(index, std::min(index + 1, m_end), "");
    }

    std::string WithoutSection() const { return Replacing(m_header, EndOfEntries(), ""); }

private:
    size_t FindKey(std::string_view key) const {
        size_t index = m_header;
        while (index < m_end && !SameName(KeyOf(m_lines[index]), key))
            ++index;
        return index;
    }

    // Blank lines and comments behind the last entry are left to the next section.
    size_t EndOfEntries() const {
        size_t end = m_end;
        while (end > m_header + 1 && !KeyOf(m_lines[end - 1]))
            --end;
        return end;
    }

    std::string Replacing(size_t first, size_t last, const std::string& replacement) const {
        std::string text;
        for (size_t i = 0; i < first; ++i)
            text += m_lines[i];
        if (!replacement.empty() && !text.empty() && !text.ends_with('\n') && !text.ends_with('\r'))
            text += m_lineEnd;
        text += replacement;
        for (size_t i = last; i < m_lines.size(); ++i)
            text += m_lines[i];
        return text;
    }

    std::string m_section;
    std::vector<std::string> m_lines;
    std::string m_lineEnd = "\r\n";
    size_t m_header = 0; // the section is [m_header, m_end); both are the line count when it is missing
    size_t m_end = 0;
};

std::string PathOf(std::string_view file) {
    if (file.find_first_of("/\\") != std::string_view::npos)
        return NativePath(file);
    const std::string directory = GetWindowsDirectory();
    return NativePath((directory.empty() ? ProgramDirectory() : directory) + '/' + std::string(file));
}

Profile Read(LPCSTR section, LPCSTR file) {
    return Profile(AsText(ReadNativeFile(PathOf(file)).value_or(Bytes())), section);
}

// Without a section, a key or a file there is nothing to find.
std::optional<std::string> Lookup(LPCSTR section, LPCSTR key, LPCSTR file) {
    if (!section || !key || !file)
        return std::nullopt;
    const auto value = Read(section, file).Value(key);
    return value || !EqualsIgnoringCase(file, kSystemProfile) ? value : Profile(kSystemValues, section).Value(key);
}

bool Contains(LPCSTR text, std::string_view characters) {
    return text && std::string_view(text).find_first_of(characters) != std::string_view::npos;
}

// A default loses its trailing blanks; leading ones are kept.
std::string DefaultOf(LPCSTR fallback) {
    std::string_view text = fallback ? fallback : "";
    return std::string(text.substr(0, text.find_last_not_of(' ') + 1));
}

// An optional sign, then decimal digits; digits beyond the range wrap around as 32-bit arithmetic does.
int NumberOf(std::string_view text) {
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);
    uint32_t number = 0;
    for (size_t i = 0; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        number = number * 10u + uint32_t(text[i] - '0');
    return int(negative ? 0u - number : number);
}

} // namespace

std::string GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR fallback, LPCSTR file) {
    return Lookup(section, key, file).value_or(DefaultOf(fallback));
}

int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR fallback, LPSTR buffer, int bufferSize, LPCSTR file) {
    if (key || !section || !file)
        return CopyToBuffer(GetPrivateProfileString(section, key, fallback, file), buffer, bufferSize);
    int length = CopyToBuffer(Read(section, file).KeyList(), buffer, bufferSize);
    if (length > 0 && buffer[length - 1] != '\0')
        buffer[--length] = '\0';
    return length;
}

int GetPrivateProfileInt(LPCSTR section, LPCSTR key, int fallback, LPCSTR file) {
    const auto value = Lookup(section, key, file);
    if (!value)
        return fallback;
    return NumberOf(*value);
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
    // Without a section or a file nothing is written; with neither key nor value this is the request to flush a
    // cache, which there is not, and it answers FALSE as the system's own does.
    if (!section || !file)
        return FALSE;
    if (Contains(section, "\r\n]") || Contains(key, "\r\n") || Contains(value, "\r\n") ||
        (key && !SameName(KeyOf(std::string(key) + '='), key)))
        return FALSE;
    const std::string path = PathOf(file);
    auto old = ReadNativeFile(path);
    // A file that exists but cannot be read must not be replaced by one that holds only the new entry.
    if (!old && errno != ENOENT)
        return FALSE;
    const std::string_view oldText = old ? AsText(*old) : "";
    const Profile profile(oldText, section);
    const std::string text = !key    ? profile.WithoutSection()
                             : value ? profile.WithValue(key, value)
                                     : profile.WithoutKey(key);
    // A removal from a file that is not there still leaves the file, empty, as the system's own does.
    return (old && text == oldText) || ReplaceNativeFile(path, AsBytes(text));
}

std::string GetProfileString(LPCSTR section, LPCSTR key, LPCSTR fallback) {
    return GetPrivateProfileString(section, key, fallback, kSystemProfile);
}

int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR fallback, LPSTR buffer, int bufferSize) {
    return GetPrivateProfileString(section, key, fallback, buffer, bufferSize, kSystemProfile);
}

int GetProfileInt(LPCSTR section, LPCSTR key, int fallback) {
    return GetPrivateProfileInt(section, key, fallback, kSystemProfile);
}

BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value) {
    return WritePrivateProfileString(section, key, value, kSystemProfile);
}
