/*
 * Parses the text of a return into header items and forms and looks items up by name. Read splits
 * the text into lines, folds every second "**" into the line after it, normalises the "name=value"
 * lines and then records for each form the range of lines that holds its items. The lookups search
 * those ranges and hand out pointers into the stored lines, which the next Read invalidates.
 */
#include "usreturn/print1040pc/zusReturnData.h"

#include "usreturn/print1040pc/print1040pcconstants.h"
#include "usreturn/print1040pc/zusFieldFormatter.h"

#include <cctype>

namespace {

constexpr std::string_view kMarker = "**";
constexpr std::string_view kJoined = "!!!";

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// The name part keeps its text but drops each "/" or ":" with the digits after it; the value is what lies between
// the "=" and the last "~".
std::string Normalise(const std::string& line) {
    // "L8a/12:3=450~2" becomes "L8a=450". Lookups compare the whole name before the "=", so a
    // suffix left in place would hide the item. Lines without "=", such as markers, pass
    // unchanged.
    const size_t equals = line.find('=');
    if (equals == std::string::npos)
        return line;
    std::string name;
    for (size_t i = 0; i < equals; ++i) {
        if ((line[i] == '/' || line[i] == ':') && i + 1 < equals && IsDigit(line[i + 1])) {
            while (i + 1 < equals && IsDigit(line[i + 1]))
                ++i;
            continue;
        }
        name += line[i];
    }
    const size_t tilde = line.rfind('~');
    const size_t end = tilde != std::string::npos && tilde > equals ? tilde : line.size();
    return name + '=' + line.substr(equals + 1, end - equals - 1);
}

} // namespace

// "1040" becomes "F1040", while a name that starts with a letter is only put in upper case. Stored
// names and searched names both pass through here, so the two spellings meet.
std::string zusReturnData::FormKey(std::string_view name) {
    std::string key = zusFieldFormatter::Upper(name);
    return !key.empty() && IsDigit(key[0]) ? 'F' + key : key;
}

std::string zusReturnData::ItemKey(std::string_view name) {
    std::string key = zusFieldFormatter::Upper(name);
    return !key.empty() && IsDigit(key[0]) ? 'L' + key : key;
}

int16_t zusReturnData::Read(std::string_view text) {
    m_lines.clear();
    m_forms.clear();
    m_signature.clear();
    std::vector<std::string> raw;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        std::string line(text.substr(at, end - at));
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The length is tested after the carriage return is gone. The old content has already been
        // cleared, so after this failure the lookups find nothing.
        if (line.size() > kMaxLine)
            return kPcProcessingError;
        raw.push_back(std::move(line));
        at = end + 1;
    }
    int markers = 0;
    for (size_t i = 0; i < raw.size(); ++i) {
        // The first, third and fifth "**" stay as they are and open a form; the second and fourth
        // vanish and their next line gets the "!!!" prefix. That next line is consumed here, so
        // even a "**" in it is not counted.
        if (raw[i] == kMarker && ++markers % 2 == 0) {
            m_lines.push_back(std::string(kJoined) + (i + 1 < raw.size() ? raw[i + 1] : ""));
            ++i;
            continue;
        }
        m_lines.push_back(raw[i]);
    }
    for (std::string& line : m_lines)
        line = Normalise(line);
    if (!m_lines.empty())
        m_signature = m_lines[0];
    m_headerEnd = m_lines.size();
    for (size_t i = 1; i < m_lines.size(); ++i) {
        if (m_lines[i] != kMarker)
            continue;
        // Since i only grows, the first marker left fixes the end of the header; without one the
        // header runs to the last line.
        m_headerEnd = std::min(m_headerEnd, i);
        if (i + 1 >= m_lines.size() || m_lines[i + 1].rfind(kJoined, 0) == 0 || m_lines[i + 1] == kMarker)
            break;
        Form form;
        form.line = m_lines[i + 1];
        const size_t colon = form.line.find(':');
        form.owner = colon == std::string::npos ? "" : zusFieldFormatter::Upper(form.line.substr(colon + 1));
        std::string name = form.line.substr(0, colon);
        // "1040-2:Joe" gives the owner "JOE" and the name "F1040". Only a tail of digits counts as
        // a copy number: "1099-R" keeps its dash and letter.
        if (const size_t dash = name.rfind('-'); dash != std::string::npos && dash + 1 < name.size()) {
            bool copy = true;
            for (size_t c = dash + 1; c < name.size(); ++c)
                copy = copy && IsDigit(name[c]);
            if (copy)
                name.resize(dash);
        }
        form.name = FormKey(name);
        // Lines after the form line are skipped up to the first that is empty or starts with "*",
        // and the items begin behind it. From there only a "*" line ends the range, so empty lines
        // among the items do no harm.
        size_t item = i + 2;
        while (item < m_lines.size() && m_lines[item].empty() == false && m_lines[item][0] != '*')
            ++item;
        form.firstItem = item < m_lines.size() ? item + 1 : item;
        form.endItem = form.firstItem;
        while (form.endItem < m_lines.size() && (m_lines[form.endItem].empty() || m_lines[form.endItem][0] != '*'))
            ++form.endItem;
        m_forms.push_back(std::move(form));
    }
    return kPcNoError;
}

// The key must already be in upper case, as only the line's side is folded. Of duplicate names the
// first line wins, and the result is the whole line, name and "=" included.
const std::string* zusReturnData::Find(size_t first, size_t end, std::string_view key) const {
    for (size_t i = first; i < end && i < m_lines.size(); ++i) {
        const std::string& line = m_lines[i];
        const size_t equals = line.find('=');
        if (equals == std::string::npos || equals != key.size())
            continue;
        bool same = true;
        for (size_t c = 0; c < equals && same; ++c)
            same = std::toupper(static_cast<unsigned char>(line[c])) == static_cast<unsigned char>(key[c]);
        if (same)
            return &line;
    }
    return nullptr;
}

const std::string* zusReturnData::HeaderItem(std::string_view name) const {
    return Find(1, m_headerEnd, zusFieldFormatter::Upper(name));
}

// To walk forms of the same name, pass the last result plus 1. With F1040, F1099, F1099 the search
// for "1099" gives 1, then 2 from 2, then -1 from 3.
int zusReturnData::Find(std::string_view name, int from, bool hiddenToo) const {
    const std::string key = FormKey(name);
    for (size_t i = from < 0 ? 0 : static_cast<size_t>(from); i < m_forms.size(); ++i)
        if ((hiddenToo || !m_forms[i].hidden) && m_forms[i].name == key)
            return static_cast<int>(i);
    return -1;
}

// Takes the -1 of a failed form search and answers null, so the two calls can be chained without a
// test between them.
const std::string* zusReturnData::Item(int form, std::string_view name) const {
    if (form < 0 || static_cast<size_t>(form) >= m_forms.size())
        return nullptr;
    return Find(m_forms[form].firstItem, m_forms[form].endItem, ItemKey(name));
}
