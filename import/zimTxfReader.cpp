#include "import/zimTxfReader.h"

#include "foundation/zccFile.h"
#include "import/importconstants.h"
#include "platform/kernel/codepage.h"

#include <algorithm>

namespace {

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n' || c == '\0';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The text of a line: what follows its letter, or the letter itself when the line has nothing else.
std::string_view TextOf(std::string_view line) {
    return line.size() > 1 ? line.substr(1) : line;
}

std::string DigitsOf(std::string_view text) {
    std::string digits;
    for (const char c : text) {
        if (c >= '0' && c <= '9')
            digits.push_back(c);
    }
    return digits;
}

// The value of a decimal number given as digits, limited to what a word holds.
uint32_t NumberOf(std::string_view digits) {
    uint32_t number = 0;
    for (const char c : digits)
        number = std::min<uint32_t>(number * 10 + static_cast<uint32_t>(c - '0'), UINT16_MAX + 1u);
    return number;
}

// A description keeps runs of at most four blanks.
constexpr size_t kMaxBlankRun = 4;
// A copy or line number is read from this many characters after its letter.
constexpr size_t kNumberWidth = 5;

// The program's texts are in code page 1252; a finance program of this platform writes UTF-8.
std::string ProgramText(std::string_view text) {
    const bool ascii =
        std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii)
        return std::string(text);
    return Utf8ToAnsiExact(text).value_or(std::string(text));
}

std::string CutBlankRuns(std::string_view text) {
    std::string cut;
    size_t run = 0;
    for (const char c : Trimmed(text)) {
        run = c == ' ' ? run + 1 : 0;
        if (run <= kMaxBlankRun)
            cut.push_back(c);
    }
    return cut;
}

} // namespace

zimTxfReader::zimTxfReader(zccStatus& status, std::string_view path) {
    zccFile file(status, path);
    if (status == kStatusOk)
        status = file.Open(zccOpenMode::Read, true);
    zccFileContents contents;
    if (status == kStatusOk) {
        status = file.ReadOn(contents);
        if (status == kStatusEndOfData)
            status = kStatusOk;
    }
    if (status != kStatusOk)
        return;
    m_bytes.assign(reinterpret_cast<const char*>(contents.bytes.get()), contents.size);
    status = ReadHeader();
}

zimTxfReader::zimTxfReader(zccStatus& status, Bytes bytes) : m_bytes(std::move(bytes.text)) {
    status = ReadHeader();
}

bool zimTxfReader::NextLine(std::string_view& line) {
    if (AtEnd())
        return false;
    const std::string_view rest = std::string_view(m_bytes).substr(m_at);
    size_t end = 0;
    while (end < rest.size() && !IsLineEnd(rest[end]))
        ++end;
    line = rest.substr(0, std::min(end, kMaxLineLength));
    m_at += end;
    for (const char c : {'\r', '\n', '\0'}) {
        if (m_at < m_bytes.size() && m_bytes[m_at] == c)
            ++m_at;
    }
    return true;
}

void zimTxfReader::NoteHeaderText(std::string_view text) {
    m_header = text;
    if (!Contains(text, "Pennlow"))
        return;
    const bool windows = Contains(text, "Windows") && (Contains(text, "3.0") || Contains(text, "2.0"));
    if (windows || Contains(text, "4.0M") || Contains(text, "7.0") || Contains(text, "5.0") || Contains(text, "6.0"))
        m_swapsAmounts = true;
    if (Contains(text, "4.0M"))
        m_renamesSummaries = true;
}

zccStatus zimTxfReader::ReadHeader() {
    bool named = false;
    std::string_view line;
    while (NextLine(line)) {
        if (!line.empty() && line.front() == '^')
            return !named ? kStatusTxfNoHeader : AtEnd() ? kStatusTxfNoRecords : kStatusOk;
        if (!line.empty() && line.front() == 'A') {
            named = true;
            if (const std::string_view text = Trimmed(TextOf(line)); !text.empty())
                NoteHeaderText(text);
        }
    }
    return kStatusTxfNoRecords;
}

zccStatus zimTxfReader::ReadRecord(zimImportItem& item, uint16_t& code, bool& summary) {
    code = 0;
    summary = false;
    bool headerLine = false;
    bool codeTooLarge = false;
    std::string copy;
    std::string line;
    size_t dates = 0;
    size_t amounts = 0;
    std::string_view text;
    while (NextLine(text)) {
        if (text.empty())
            continue;
        const char kind = text.front();
        if (kind == '^')
            break;
        switch (kind) {
        case 'T':
            summary = summary || (text.size() > 1 && text[1] == 'S');
            break;
        case 'N': {
            const uint32_t number = NumberOf(DigitsOf(text));
            codeTooLarge = number > UINT16_MAX;
            code = codeTooLarge ? 0 : static_cast<uint16_t>(number);
            break;
        }
        case 'C':
            copy = DigitsOf(TextOf(text).substr(0, kNumberWidth));
            break;
        case 'L':
            line = DigitsOf(TextOf(text).substr(0, kNumberWidth));
            break;
        case 'P':
        case 'X':
            item.SetDescription(ProgramText(CutBlankRuns(TextOf(text))));
            break;
        case 'D': {
            std::string date;
            for (const char c : TextOf(text)) {
                if (!IsBlank(c))
                    date.push_back(c);
            }
            item.AddValue(date);
            ++dates;
            break;
        }
        case '$':
            item.AddValue(Trimmed(TextOf(text)));
            ++amounts;
            break;
        case 'A':
            headerLine = true;
            break;
        default:
            break;
        }
    }
    if (headerLine)
        return kStatusTxfHeaderInRecord;
    if (code == 0)
        return kStatusTxfNoCode;
    if (item.ValueCount() == 0)
        return kStatusTxfNoValue;
    if (item.ValueCount() == 4 && dates == 2 && amounts == 2) {
        if (m_swapsAmounts)
            std::swap(item.ValueAt(2), item.ValueAt(3));
        if (Contains(item.ValueAt(2), "-") || Contains(item.ValueAt(3), "-"))
            return kStatusTxfShortSale;
    }
    const uint32_t copyNumber = copy.empty() ? 1 : NumberOf(copy);
    const uint32_t lineNumber = line.empty() ? 1 : NumberOf(line);
    if (copyNumber == 1 && lineNumber == 1)
        item.SetCopyLine("1");
    else if (copyNumber > 1)
        item.SetCopyLine(std::to_string(copyNumber));
    else if (lineNumber >= 2)
        item.SetCopyLine(std::to_string(lineNumber));
    return kStatusOk;
}
