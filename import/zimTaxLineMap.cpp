/*
 * Reads a line file and a help file into a list of numbered entries and answers lookups on it. The
 * line file must come first: its entry lines fill the list, its directives choose the form and
 * renumber entries, and the help file then only adds texts to entries already there. Lookups go by
 * number, where the first entry with that number wins, or by position in file order. A position
 * past the end yields 0 or false, or leaves the caller's text as it was.
 */
#include "import/zimTaxLineMap.h"

#include "foundation/zccFile.h"

#include <cctype>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The character functions of the C library are undefined for negative values other than EOF, so
// bytes above 127 have to pass through unsigned char.
bool IsSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

char Upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string UpperCase(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        c = Upper(c);
    return upper;
}

// The decimal number at the position, accumulated in 16 bits as the files' numbers are; the position moves past it.
uint16_t ReadNumber(std::string_view line, size_t& at) {
    uint16_t number = 0;
    // Larger values wrap: 65536 reads as 0 and 65537 as 1. Without a digit the result is 0 and the
    // position stays.
    for (; at < line.size() && IsDigit(line[at]); ++at)
        number = static_cast<uint16_t>(number * 10 + (line[at] - '0'));
    return number;
}

} // namespace

// Hands out the next line that isn't empty, so callers may look at line[0] without a check. The
// buffer position survives between calls, since one read can hold many lines. A last line without
// a line end is still returned; the call after it reads again, gets nothing and returns false.
bool zimReadMapLine::Next(std::string& line) {
    line.clear();
    while (true) {
        if (m_position == m_filled) {
            if (!m_ended) {
                m_filled = m_file.Read(m_buffer);
                m_position = 0;
                m_ended = m_filled == 0;
            }
            if (m_ended) {
                // The next file starts clean.
                m_filled = m_position = 0;
                m_ended = false;
                return !line.empty();
            }
        }
        const char c = static_cast<char>(m_buffer[m_position++]);
        // Either character ends a line. In a CR LF pair the LF then meets an empty line and is
        // passed over, as blank lines are.
        if (c == '\r' || c == '\n') {
            if (!line.empty())
                return true;
            continue;
        }
        line.push_back(c);
        // A longer line comes out in pieces of kMaxLine characters, the rest following as the next
        // line.
        if (line.size() == kMaxLine)
            return true;
    }
}

zimTaxLineMap::zimTaxLineMap(std::string_view linePath, std::string_view helpPath, zccStatus& status) {
    Read(linePath, helpPath, status);
}

// The name is upper-cased here and again for each form directive, so its case in the file doesn't
// matter. Entries are skipped until that form is reached.
std::unique_ptr<zimTaxLineMap> zimTaxLineMap::zimTaxLineMapForForm(std::string_view formName, std::string_view linePath,
                                                                   std::string_view helpPath, zccStatus& status) {
    std::unique_ptr<zimTaxLineMap> map(new zimTaxLineMap(UpperCase(formName), Mode::kBeforeForm));
    map->Read(linePath, helpPath, status);
    return map;
}

void zimTaxLineMap::Read(std::string_view linePath, std::string_view helpPath, zccStatus& status) {
    const zccStatus lines = ReadLineFile(linePath);
    // Needs the entries of the line file. It runs even if that file failed, but the line file's
    // error is the one reported.
    const zccStatus help = ReadHelpFile(helpPath);
    status = lines != kStatusOk ? lines : help;
}

zccStatus zimTaxLineMap::ReadLineFile(std::string_view path) {
    zccStatus status = kStatusOk;
    zccFile file(status, path);
    if (status == kStatusOk)
        status = file.Open(zccOpenMode::Read, true);
    if (status != kStatusOk)
        return status;
    zimReadMapLine reader(file);
    std::string line;
    while (reader.Next(line)) {
        // Only entries depend on the mode. Directives are followed everywhere, otherwise the start
        // of the wanted form would never be noticed.
        if (IsDigit(line[0])) {
            if (m_mode == Mode::kAll || m_mode == Mode::kInsideForm)
                TakeEntryLine(line);
        } else if (line[0] == '.') {
            TakeDirective(line);
        }
    }
    return kStatusOk;
}

// Takes a line such as "101 LY Interest income": number 101, type L for a line or S for a section,
// a Y right after it as the copies flag, then the text. A line that breaks this form is dropped
// without an error.
void zimTaxLineMap::TakeEntryLine(std::string_view line) {
    size_t at = 0;
    const uint16_t number = ReadNumber(line, at);
    // Since 0 is never stored, it can stand for "no entry" in the lookups.
    if (number == 0)
        return;
    // Starts over from the front, passing digits and blanks alike, so further digits before the
    // type letter don't count.
    at = 0;
    while (at < line.size() && (IsDigit(line[at]) || IsBlank(line[at])))
        ++at;
    if (at == line.size())
        return;
    const char type = Upper(line[at]);
    if (type != 'L' && type != 'S')
        return;
    const bool copies = at + 1 < line.size() && Upper(line[at + 1]) == 'Y';
    while (at < line.size() && std::isalnum(static_cast<unsigned char>(line[at])))
        ++at;
    while (at < line.size() && IsSpace(line[at]))
        ++at;
    std::string text(line.substr(at));
    if (text == "<none>")
        return;
    const zimTaxLineEntry::Kind kind = type == 'S' ? zimTaxLineEntry::Kind::kSection : zimTaxLineEntry::Kind::kLine;
    // Set before the entry is made, so a section carries its own number as its section and the
    // lines after it carry the same one.
    if (kind == zimTaxLineEntry::Kind::kSection)
        m_lastSection = number;
    m_entries.push_back(std::make_unique<zimTaxLineEntry>(number, m_lastSection, kind, copies, std::move(text)));
}

void zimTaxLineMap::TakeDirective(std::string_view line) {
    if (line.substr(1, 4) == "form") {
        if (m_mode == Mode::kAll)
            return;
        // With form A wanted, ".form a" switches reading on and ".form B" switches it off. A later
        // ".form A" switches it on again, as a match counts in any mode.
        const std::string name = UpperCase(Trim(line.size() > 5 ? line.substr(5) : std::string_view()));
        if (name == m_formName)
            m_mode = Mode::kInsideForm;
        else if (m_mode == Mode::kInsideForm)
            m_mode = Mode::kAfterForm;
        return;
    }
    if (line.substr(1, 3) != "map")
        return;
    // Just past ".map". In ".map 205=101" the new number stands on the left: entry 101 gets 205 as
    // its map number. The "=" must follow the digits directly, while blanks after it are allowed.
    size_t at = 4;
    while (at < line.size() && !IsDigit(line[at]))
        ++at;
    if (at == line.size())
        return;
    const uint16_t newNumber = ReadNumber(line, at);
    if (at == line.size() || line[at] != '=')
        return;
    ++at;
    while (at < line.size() && IsBlank(line[at]))
        ++at;
    const uint16_t oldNumber = ReadNumber(line, at);
    // Only entries read so far are found, so the directive has to come after the entry it
    // renumbers. A missing old number reads as 0 and matches nothing.
    if (zimTaxLineEntry* entry = Find(oldNumber))
        entry->SetMapTo(newNumber);
}

zccStatus zimTaxLineMap::ReadHelpFile(std::string_view path) {
    zccStatus status = kStatusOk;
    zccFile file(status, path);
    if (status == kStatusOk)
        status = file.Open(zccOpenMode::Read, true);
    if (status != kStatusOk)
        return status;
    zimReadMapLine reader(file);
    std::string line;
    while (reader.Next(line)) {
        if (line[0] != '.')
            continue;
        // In ".101 Some help" the number starts right after the dot and the rest, trimmed, is the
        // help text. Numbers without an entry are passed over.
        size_t at = 1;
        const uint16_t number = ReadNumber(line, at);
        if (zimTaxLineEntry* entry = Find(number))
            entry->SetHelpText(std::string(Trim(std::string_view(line).substr(at))));
    }
    return kStatusOk;
}

// A linear scan in file order, so later entries with the same number are reachable only by
// position.
zimTaxLineEntry* zimTaxLineMap::Find(uint16_t number) const {
    for (const auto& entry : m_entries)
        if (entry->Number() == number)
            return entry.get();
    return nullptr;
}

const zimTaxLineEntry* zimTaxLineMap::FindEntry(uint16_t number) const {
    return Find(number);
}

uint16_t zimTaxLineMap::MapNumber(uint16_t number) const {
    const zimTaxLineEntry* entry = Find(number);
    // A map number of 0 means none, and the number comes back unchanged. Only one step is taken:
    // the result isn't mapped again.
    return entry && entry->MapTo() ? entry->MapTo() : number;
}

// Gives the text of the section the entry belongs to, or the entry's own text when that section
// isn't in the list. An unknown number gives the default text, and 0 leaves the caller's string
// alone.
void zimTaxLineMap::GetFormText(uint16_t number, std::string& text) const {
    if (number == 0)
        return;
    text = m_defaultText;
    const zimTaxLineEntry* entry = Find(number);
    if (!entry)
        return;
    text = entry->Text();
    if (const zimTaxLineEntry* section = Find(entry->Section()))
        text = section->Text();
}

// Unlike GetFormText, an unknown number leaves the string as it was, so the caller can preset a
// fallback.
void zimTaxLineMap::GetLineText(uint16_t number, std::string& text) const {
    if (const zimTaxLineEntry* entry = number ? Find(number) : nullptr)
        text = entry->Text();
}

// Returning 0 is unambiguous here, so a caller can count positions up until it appears.
uint16_t zimTaxLineMap::NumberAt(uint16_t position) const {
    return position < m_entries.size() ? m_entries[position]->Number() : 0;
}

void zimTaxLineMap::TextAt(uint16_t position, std::string& text) const {
    if (position < m_entries.size())
        text = m_entries[position]->Text();
}

void zimTaxLineMap::HelpTextAt(uint16_t position, std::string& text) const {
    if (position < m_entries.size())
        text = m_entries[position]->HelpText();
}

// False can mean either a line entry or a position past the end.
bool zimTaxLineMap::IsSectionAt(uint16_t position) const {
    return position < m_entries.size() && m_entries[position]->IsSection();
}
