/*
 * Interprets a define file against one form of the return's data and turns its lines into entries
 * on the page image. OpenDefineFile must come first: it picks the form and loads the whole file,
 * so that loops can jump back. RunDefineFile then feeds lines to ProcessLine, which tries them as
 * directives (conditions, moves between forms) and otherwise gathers their opcodes into one line
 * record. Finish applies the loop element, suppression and the callback to that record, and
 * PrintEntry formats it and hands it to the page. Errors are shared through the run context: the
 * first one stays and stops the loops.
 */
#include "usreturn/print1040pc/zusDefineFile.h"

#include "usreturn/print1040pc/zusFieldFormatter.h"
#include "usreturn/print1040pc/zusPageImage.h"
#include "usreturn/print1040pc/zusReturnData.h"
#include "usreturn/print1040pc/zusRunContext.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Counts the newline, so a line may hold at most 510 characters before it.
constexpr size_t kLineBuffer = 512;
constexpr int kDefaultWidth = 11;
constexpr int kMostWidth = 128;
// Longer ids are cut to this size, not refused.
constexpr size_t kIdSize = 11;
constexpr size_t kExtraSize = 15;
constexpr size_t kMessageSize = 125;
constexpr size_t kIfMessageSize = 255;
// A 24th entry fails the run, and so does an entry of 64 characters or more, measured before
// trimming.
constexpr size_t kMaxMenuEntries = 23;
constexpr size_t kMaxMenuEntry = 64;
// The limit for CT, which joins values with spaces. CS joins without spaces and stays below
// kCompactBelow, so at most 127 characters.
constexpr size_t kJoinedMost = 253;
constexpr size_t kCompactBelow = 128;
// Detail searches in this order and takes the first statement that belongs to the item, so the
// order decides when several match.
constexpr char kDetailForms[][5] = {"EXP",  "EXP2", "EXP3", "EXP4", "EXP5", "EXP6",
                                    "EXP7", "EXP8", "EXP9", "EXP0", "EXP1"};
constexpr char kConditions[][13] = {"haveitem",    "positem", "haveform", "haveformitem",
                                    "posformitem", "e2count", "defined"};
constexpr char kGenericBad[] = "GEN";
constexpr char kGenericBadText[] = "Is Not A Valid Entry";

// An opcode that takes nothing but an item ID. The kind goes to the formatter as it stands, and
// left is the justification the opcode brings along.
struct EntryOpcode {
    char name[3];
    int kind;
    bool left;
};
constexpr EntryOpcode kEntryOpcodes[] = {
    {"AA", 15, true},  {"AN", 16, true},  {"AF", 35, true},  {"AR", 35, true},  {"SS", 14, false}, {"KE", 18, false},
    {"NM", 19, false}, {"TB", 21, false}, {"PR", 23, false}, {"D3", 24, false}, {"D2", 25, false}, {"D1", 26, false},
    {"N0", 27, false}, {"EI", 28, false}, {"DC", 29, false}, {"JM", 30, false}, {"PX", 33, false}, {"PD", 36, false},
};

// Runs of separators count as one, so empty fields vanish: "12", two tabs and "AA" give two
// tokens, not three. A parameter therefore cannot be left out by typing two tabs; the next token
// would take its place. Spaces are not separators in the tab-split lines, so "[1 50]" stays one
// token.
std::vector<std::string> Split(std::string_view text, std::string_view separators) {
    std::vector<std::string> tokens;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find_first_of(separators, at);
        const size_t stop = end == std::string_view::npos ? text.size() : end;
        if (stop > at)
            tokens.emplace_back(text.substr(at, stop - at));
        at = stop + 1;
    }
    return tokens;
}

std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The form's key as owners are compared with it. Without a colon, find returns npos and the whole
// line is taken.
std::string LineUpToColon(const std::string& line) {
    return zusFieldFormatter::Upper(line.substr(0, line.find(':')));
}

} // namespace

// Keeps only the first error, so code may go on after a failure, or fail again, without hiding the
// cause. The line number is that of the last line read from the file, also for text given to
// ProcessDefineText. A message too long for the buffer is cut.
void zusDefineFile::Fail(std::string_view text) {
    if (m_context.Failed())
        return;
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "(**Internal Error** %.*s @%d %s)", static_cast<int>(text.size()), text.data(),
                  m_lineNumber, m_fileName.c_str());
    m_context.internalError = buffer;
}

// Returns false without an error when the data has no such form from position on, and false with
// an error when the define file cannot be read; callers tell the two apart by the context.
bool zusDefineFile::OpenDefineFile(std::string_view path, std::string_view title, int copyNumber, char copyLetter,
                                   int copyCount, int copyIndex, std::string_view formName, int& position) {
    const int form = m_context.data.FindForm(formName, position);
    if (form < 0)
        return false;
    // Moved past the form found, so the next call with the same variable finds the next copy of
    // it. This happens even if the file then fails to open.
    position = form + 1;
    m_home = m_current = form;
    // No condition has found a form yet; a gotoform at this point would make the current form -1,
    // which FindOwnedForm and Detail check for.
    m_lastFound = -1;
    m_depth = 0;
    m_inLoop = false;
    m_path = std::string(path);
    m_fileName = BaseName(m_path);
    m_lineNumber = 0;
    m_next = 0;
    m_lines.clear();
    std::ifstream file(m_path, std::ios::binary);
    if (!file) {
        Fail("Could Not Open File");
        return false;
    }
    std::ostringstream bytes;
    bytes << file.rdbuf();
    const std::string text = bytes.str();
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        // A line that does not end inside the buffer is kept whole and refused when it is read.
        m_lines.push_back(end == std::string::npos ? text.substr(at) + '\0' : text.substr(at, end - at + 1));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    // Set only once the file is loaded. RunDefineFile tests it before every line, so a callback
    // that closes the file ends the run.
    m_open = true;
    std::string shown(title);
    char buffer[320];
    if (copyNumber > 0) {
        std::snprintf(buffer, sizeof buffer, "%s - %02d%c", shown.c_str(), copyNumber, copyLetter);
        shown = buffer;
        if (!copyLetter)
            shown.pop_back();
    }
    if (copyCount > 1) {
        std::snprintf(buffer, sizeof buffer, "%s %d", shown.c_str(), copyIndex);
        shown = buffer;
    }
    m_context.page.BeginFormEntries(shown);
    return true;
}

void zusDefineFile::CloseDefineFile() {
    m_open = false;
    m_lines.clear();
}

bool zusDefineFile::ReadLine(std::string& line) {
    if (m_next >= m_lines.size())
        return false;
    const std::string& raw = m_lines[m_next++];
    ++m_lineNumber;
    // The last line of the file needs its newline too: without one, OpenDefineFile ended it with a
    // zero character and it is refused here.
    if (raw.size() >= kLineBuffer || raw.empty() || raw.back() != '\n') {
        Fail("PROCESS_BUF_SIZE Overflow");
        return false;
    }
    line = raw;
    return true;
}

// Only a "#" in the first column makes a comment. Reading line[0] needs no length test, because
// ReadLine refuses empty lines.
void zusDefineFile::RunDefineFile(const Callback& callback) {
    std::string line;
    while (m_open && !m_context.Failed() && ReadLine(line)) {
        if (line[0] == '#')
            continue;
        ProcessLine(line, callback);
    }
}

// Runs one line that does not come from the file, through the same path. It still acts on the
// file's state: a false "if" given here skips lines of the file, and a "#" at the start is not
// taken as a comment.
void zusDefineFile::ProcessDefineText(std::string_view text, const Callback& callback) {
    ProcessLine(text, callback);
}

// Reads lines ahead without running them. A false "if" stops at its own "else", whose lines then
// run, or at its "endif"; an "else" reached after a true part stops only at the "endif". Inner ifs
// are counted so that their else and endif are not mistaken for the outer ones.
void zusDefineFile::SkipToElseOrEndif(bool stopAtElse) {
    int nested = 0;
    std::string line;
    while (!m_context.Failed()) {
        if (!ReadLine(line)) {
            // If ReadLine failed on an overlong line, its message was recorded first and this one
            // is dropped.
            Fail("End of file before else/endif");
            return;
        }
        if (line[0] == '#')
            continue;
        const std::vector<std::string> tokens = Split(line, "\t\r\n");
        if (tokens.empty())
            continue;
        if (tokens[0] == "if") {
            ++nested;
        } else if (tokens[0] == "endif") {
            // With an inner if, nested is 1: the first endif lowers it to 0 and the skip goes on,
            // the second finds 0 and ends it. The depth is lowered here because Directive does not
            // see an endif consumed by the skip.
            if (nested-- == 0) {
                --m_depth;
                return;
            }
        } else if (tokens[0] == "else" && nested == 0 && stopAtElse) {
            return;
        }
    }
}

const std::string* zusDefineFile::Item(int form, std::string_view id) const {
    return m_context.data.Item(form, id);
}

bool zusDefineFile::Positive(int form, std::string_view id) const {
    const std::string* line = Item(form, id);
    return line && zusFieldFormatter::ParseAmount(zusReturnData::Value(line)) > 0;
}

// Finds the first form of that name which has no owner or is owned by the current form, so that
// conditions do not pick up a form attached to another copy. With no current form the owner is
// empty, and only unowned forms match.
int zusDefineFile::FindOwnedForm(std::string_view name) const {
    const auto& forms = m_context.data.Forms();
    const std::string owner = m_current >= 0 ? LineUpToColon(forms[m_current].line) : "";
    for (int at = m_context.data.FindForm(name, 0); at >= 0; at = m_context.data.FindForm(name, at + 1))
        if (forms[at].owner.empty() || forms[at].owner == owner)
            return at;
    return -1;
}

// Returns false both when the condition does not hold and when the line is malformed, so the
// caller has to look at Failed before acting on the result.
bool zusDefineFile::Condition(const std::vector<std::string>& tokens) {
    const std::string& word = tokens.size() > 1 ? tokens[1] : std::string();
    bool known = false;
    for (const char* condition : kConditions)
        known = known || word == condition;
    if (!known) {
        std::string text = "Found '" + word + "', expecting one of:";
        for (const char* condition : kConditions) {
            const std::string next = text + condition + ", ";
            if (next.size() >= 220)
                break;
            text = next;
        }
        Fail(text);
        return false;
    }
    // Counts the tokens the line must have, "if" and the condition word included: "if haveitem L5"
    // has 3, "if haveformitem" with its form and item has 4. One more is an error.
    size_t expected = 2;
    if (word != "e2count") {
        if (tokens.size() < 3) {
            Fail("missing 1st ID after " + word);
            return false;
        }
        expected = 3;
    }
    if (word == "haveformitem" || word == "posformitem") {
        if (tokens.size() < 4) {
            Fail("Missing 2nd ID after " + word);
            return false;
        }
        expected = 4;
    }
    if (tokens.size() > expected) {
        Fail("'" + tokens[expected] + "' is unwanted stuff on this line");
        return false;
    }
    if (word == "haveitem")
        return Item(m_current, tokens[2]) != nullptr;
    if (word == "positem")
        return Positive(m_current, tokens[2]);
    if (word == "defined")
        return m_context.isDefined && m_context.isDefined(tokens[2]);
    // Holds at most once per run context: the first time it is asked while the form is present. If
    // the form is absent, nothing is noted.
    if (word == "e2count") {
        if (m_context.e2Asked || m_context.data.FindForm("FSCHE2") < 0)
            return false;
        m_context.e2Asked = true;
        return true;
    }
    const int form = FindOwnedForm(tokens[2]);
    if (form < 0)
        return false;
    // Remembered for gotoform even when the item test below fails. When no form is found, the
    // earlier one stays.
    m_lastFound = form;
    if (word == "haveform")
        return true;
    return word == "haveformitem" ? Item(form, tokens[3]) != nullptr : Positive(form, tokens[3]);
}

// Returns true when the line was a directive, also when it was a faulty one, so that ProcessLine
// does not go on to read it as an entry.
bool zusDefineFile::Directive(const std::vector<std::string>& tokens) {
    const std::string& word = tokens[0];
    auto noMore = [&](size_t expected) {
        if (tokens.size() > expected)
            Fail("'" + tokens[expected] + "' is unwanted stuff on this line");
    };
    if (word == "if") {
        const bool holds = Condition(tokens);
        if (m_context.Failed())
            return true;
        // Raised before skipping, since the skip lowers it again if it runs into the endif.
        ++m_depth;
        if (!holds)
            SkipToElseOrEndif(true);
    } else if (word == "else") {
        // An else is reached here only after the true part has run, because a false if consumes
        // its else while skipping. What follows up to the endif is passed over.
        noMore(1);
        if (m_depth == 0)
            Fail("else with no if");
        else
            SkipToElseOrEndif(false);
    } else if (word == "endif") {
        noMore(1);
        if (--m_depth < 0)
            Fail("endif with no if");
    } else if (word == "gotoform") {
        noMore(1);
        m_current = m_lastFound;
    } else if (word == "gohome") {
        noMore(1);
        m_current = m_home;
    } else if (word == "beep" || word == "debug") {
        // Accepted so that define files containing them still run, but they do nothing.
        noMore(1);
    } else {
        return false;
    }
    return true;
}

// Takes the next token as a parameter and moves on even if it turns out blank, which is an error.
// The cut comes before the trimming, so leading spaces use up part of the size.
std::string zusDefineFile::Parameter(const std::vector<std::string>& tokens, size_t& at, size_t size,
                                     std::string_view missing) {
    std::string value = at < tokens.size() ? zusFieldFormatter::Trim(tokens[at].substr(0, size)) : std::string();
    if (at < tokens.size())
        ++at;
    if (value.empty())
        Fail(missing);
    return value;
}

// Names one element of a repeated item. "L5" with numeric element 3 gives "L5-3"; with a letter,
// the element is its character code, so 99 gives "L5-c".
std::string zusDefineFile::Extended(const std::string& id, bool numeric, int element) const {
    return id + '-' + (numeric ? std::to_string(element) : std::string(1, static_cast<char>(element)));
}

// Gathers the text of a statement attached to an item. The statement's owner has to equal the
// current form's key, a colon and the item ID in capitals. Its lines DET-a to DET-t are joined
// with spaces, absent letters skipped, and the result cut to the formatter's limit.
std::string zusDefineFile::Detail(const std::string& id) const {
    const auto& forms = m_context.data.Forms();
    if (m_current < 0)
        return {};
    const std::string name = LineUpToColon(forms[m_current].line) + ':' + zusFieldFormatter::Upper(id);
    for (const char* detailForm : kDetailForms) {
        // Statements print no page of their own, so they are looked for among the hidden forms too.
        for (int at = m_context.data.FindAnyForm(detailForm, 0); at >= 0;
             at = m_context.data.FindAnyForm(detailForm, at + 1)) {
            if (forms[at].owner != name)
                continue;
            std::string joined;
            for (char letter = 'a'; letter <= 't'; ++letter) {
                const std::string* line = Item(at, std::string("DET-") + letter);
                if (!line)
                    continue;
                if (!joined.empty())
                    joined += ' ';
                joined += zusReturnData::Value(line);
            }
            return joined.substr(0, zusFieldFormatter::kMaxText);
        }
    }
    return {};
}

// Fills text and found from the current form. It reads detail, opcode, second and message, so
// these must be set before it is called. It is called again whenever a loop or listing changes the
// ID. A part without an ID, such as the joined text of CS, is left as it is.
void zusDefineFile::LookUp(zusDefineLine::Part& part) {
    if (part.id.empty())
        return;
    if (part.detail) {
        part.text = Detail(part.id);
        part.found = !part.text.empty();
        return;
    }
    const std::string* line = Item(m_current, part.id);
    part.found = line != nullptr;
    part.text = line ? std::string(zusReturnData::Value(line)).substr(0, zusFieldFormatter::kMaxText) : "";
    if (part.opcode == "XX") {
        if (part.found)
            part.text = "X";
    } else if (part.opcode == "YN") {
        if (part.found) {
            // The first item wins if both exist; with neither, the part stays not found and no
            // letter is set.
            part.text = "Y";
        } else if (Item(m_current, part.second)) {
            part.found = true;
            part.text = "N";
        }
    } else if (part.opcode == "IF") {
        // The message replaces the item's value, but found still says whether the item exists, and
        // that decides the printing.
        part.text = part.message;
    }
}

// Allows one value per line. The opcode's own settings must already be in line.value, as LookUp
// uses them at once.
void zusDefineFile::Entry(zusDefineLine& line, int kind, int width, const std::string& id) {
    if (++line.entries > 1) {
        Fail("Too Many Entry Opcodes");
        return;
    }
    line.value.kind = kind;
    line.value.width = width;
    line.value.id = id;
    LookUp(line.value);
}

// Reads menu entries up to a "#" token, which must be there. NOERR counts as a flag only in first
// place; later it is an ordinary entry. Split drops empty tokens, so BLANK_OK stands for the empty
// entry.
void zusDefineFile::ReadMenu(zusDefineLine::Part& part, const std::vector<std::string>& tokens, size_t& at) {
    part.menu.clear();
    part.hasMenu = true;
    bool first = true;
    while (true) {
        if (at >= tokens.size()) {
            Fail("Bad Table/Menu Entry");
            return;
        }
        const std::string token = tokens[at++];
        if (token == "#")
            return;
        if (token.size() >= kMaxMenuEntry) {
            Fail("Table/Menu BUF Overflow");
            return;
        }
        std::string entry = zusFieldFormatter::Trim(token);
        if (first && entry == "NOERR") {
            part.menuNoError = true;
            first = false;
            continue;
        }
        first = false;
        if (entry == "BLANK_OK")
            entry.clear();
        if (part.menu.size() >= kMaxMenuEntries) {
            Fail("Menu Count Overflow");
            return;
        }
        part.menu.push_back(entry);
    }
}

// Numbers are tried first, then single characters, which become their codes: "[a e]" gives 97 to
// 101. Both ends are included, and a range of one element, such as "[1 1]", is refused.
bool zusDefineFile::ReadListing(const std::string& token, bool& numeric, int& first, int& last) {
    char a = 0, b = 0;
    if (std::sscanf(token.c_str(), "[%d %d]", &first, &last) == 2) {
        numeric = true;
    } else if (std::sscanf(token.c_str(), "[%c %c]", &a, &b) == 2) {
        numeric = false;
        first = static_cast<unsigned char>(a);
        last = static_cast<unsigned char>(b);
    } else {
        Fail("[se ee] stuff is missing");
        return false;
    }
    if (first >= last) {
        Fail("Bad Element Listing [a e] [1 50]");
        return false;
    }
    return true;
}

// Runs one opcode and leaves at on the next one, past the parameters it took. The first two
// characters name it and a number after them is the width: "AA25" gives 25, plain "AA" gives 11,
// and "AA300" is held to 128.
void zusDefineFile::Opcode(zusDefineLine& line, const std::vector<std::string>& tokens, size_t& at) {
    const std::string& token = tokens[at++];
    const std::string name = token.substr(0, 2);
    int width = kDefaultWidth;
    if (token.size() > 2 && std::sscanf(token.c_str() + 2, "%d", &width) != 1)
        width = kDefaultWidth;
    width = std::min(width, kMostWidth);
    auto id = [&](std::string_view missing = "item ID is missing") { return Parameter(tokens, at, kIdSize, missing); };
    for (const EntryOpcode& entry : kEntryOpcodes) {
        if (name == entry.name) {
            const std::string item = id();
            if (entry.left)
                line.left = true;
            Entry(line, entry.kind, width, item);
            return;
        }
    }
    if (name == "XX") {
        const std::string item = id("item ID is missing for XX");
        line.value.opcode = name;
        Entry(line, zusFieldFormatter::kAlpha, 1, item);
        if (line.value.found) {
            line.left = false;
            line.rightGiven = true;
        }
    } else if (name == "YN") {
        const std::string yes = id("first item ID is missing for YN");
        line.value.second = Parameter(tokens, at, kIdSize, "second item ID is missing for YN");
        line.value.opcode = name;
        Entry(line, zusFieldFormatter::kAlpha, 1, yes);
    } else if (name == "IF") {
        const std::string item = id();
        line.value.message = Parameter(tokens, at, kIfMessageSize, "Message is missgin");
        line.value.opcode = name;
        Entry(line, zusFieldFormatter::kAlphaNumeric, width, item);
    } else if (name == "EX") {
        const std::string item = id();
        line.value.detail = true;
        line.left = true;
        Entry(line, zusFieldFormatter::kAlphaNumeric, width, item);
    } else if (name == "CS" || name == "CT") {
        // Entry is not used because there may be many IDs, several to a token when divided by
        // semicolons, up to a "#" token. The one-value rule is therefore checked here as well.
        if (++line.entries > 1) {
            Fail("Too Many Entry Opcodes");
            return;
        }
        line.value.kind = zusFieldFormatter::kAlphaNumeric;
        line.value.width = width;
        line.left = true;
        std::string joined;
        bool found = false;
        while (true) {
            if (at >= tokens.size()) {
                Fail("CT/CS Has Bad Item");
                return;
            }
            const std::string token2 = tokens[at++];
            if (token2 == "#")
                break;
            for (const std::string& each : Split(token2, ";")) {
                const std::string item = m_inLoop ? Extended(each, m_loopNumeric, m_loopElement) : each;
                const std::string* value = Item(m_current, item);
                if (!value)
                    continue;
                found = true;
                const std::string_view text = zusReturnData::Value(value);
                if (name == "CT") {
                    // A value that does not fit is left out whole, but later shorter ones may
                    // still go in: after 250 characters, one of 5 would make 256 with its space
                    // and is dropped, while one of 2 makes 253 and stays.
                    const size_t grown = joined.size() + (joined.empty() ? 0 : 1) + text.size();
                    if (grown <= kJoinedMost)
                        joined += (joined.empty() ? "" : " ") + std::string(text);
                } else if (joined.size() + text.size() < kCompactBelow) {
                    joined += text;
                }
            }
        }
        line.value.found = found;
        line.value.text = joined;
        // The ids are already joined with the loop's element.
        line.extended = true;
    } else if (name == "TI") {
        line.text.width = width;
        line.text.id = id("item ID for TEXT is missing");
        LookUp(line.text);
    } else if (name == "TL") {
        line.literalText = true;
        line.text.width = width;
        std::string literal = at < tokens.size() ? tokens[at++] : std::string();
        // Leaves one position of the width free: TL10 keeps at most 9 characters. A width of 1 or
        // less still keeps one.
        literal = zusFieldFormatter::Trim(literal.substr(0, width > 1 ? width - 1 : 1));
        if (literal.empty()) {
            Fail("TEXT Literal is missing");
            return;
        }
        line.text.text = literal;
        line.text.found = true;
    } else if (name == "TX") {
        line.text.kind = zusFieldFormatter::kAlphaNumeric;
        line.text.width = width;
        line.text.id = id();
        line.text.detail = true;
        LookUp(line.text);
    } else if (name == "TA") {
        line.text.extra = Parameter(tokens, at, kExtraSize, "Special Chars are missgin");
    } else if (name == "EA") {
        const std::string extra = Parameter(tokens, at, kExtraSize, "Special Chars are missgin");
        const int kind = line.value.kind;
        // The kind tested is the one set by an earlier opcode on this line, so EA must follow the
        // entry opcode it extends.
        if (line.entries == 0 || !(kind == 15 || kind == 16 || kind == 17 || kind == 22 || kind == 29)) {
            Fail("EA Used With Bad OPCode");
            return;
        }
        line.value.extra = extra;
    } else if (name == "TT" || name == "ET" || name == "SC") {
        if (line.text.hasMenu || line.value.hasMenu) {
            Fail("Can only have one of: TT, ET or SC");
            return;
        }
        ReadMenu(name == "TT" ? line.text : line.value, tokens, at);
    } else if (name == "HV" || name == "HP") {
        // HV writes the flag either way, so a later HV overrides earlier tests on the line, while
        // HP can only turn suppression on.
        std::string item =
            Parameter(tokens, at, kIdSize,
                      name == "HV" ? "item ID for HV (Have) is missing" : "item ID for HP (Have Positive) is missing");
        if (m_inLoop && line.reference != ".")
            item = Extended(item, m_loopNumeric, m_loopElement);
        if (name == "HV")
            line.suppress = Item(m_current, item) == nullptr;
        else if (!Positive(m_current, item))
            line.suppress = true;
    } else if (name == "LJ") {
        line.leftGiven = true;
    } else if (name == "RJ") {
        line.rightGiven = true;
    } else if (name == "ZR") {
        line.zeroAsValue = true;
    } else if (name == "RQ") {
        line.required = true;
        line.requiredMessage = Parameter(tokens, at, kMessageSize, "Message is missing for RQ");
    } else if (name == "BD") {
        line.badMessage = Parameter(tokens, at, kMessageSize, "Message is missing for BD");
        if (line.badMessage == kGenericBad)
            line.badMessage = kGenericBadText;
    } else if (name == "SP") {
        // The width serves as the number here: "SP3" gives 3. Any value but 0 keeps PrintEntry
        // from being called, which leaves the line to the callback.
        line.special = static_cast<uint8_t>(width);
    } else if (name == "LL") {
        if (m_inLoop) {
            Fail("LL In a LP");
            return;
        }
        if (at >= tokens.size()) {
            Fail("[se ee] stuff is missing");
            return;
        }
        line.listing = ReadListing(tokens[at++], line.listingNumeric, line.listFirst, line.listLast);
    } else if (name == "LP") {
        if (m_inLoop) {
            Fail("LP In a LP");
            return;
        }
        if (line.listing) {
            Fail("LL In a LP");
            return;
        }
        if (at >= tokens.size()) {
            Fail("[se ee] stuff is missing");
            return;
        }
        int first = 0, last = 0;
        bool numeric = true;
        if (!ReadListing(tokens[at++], numeric, first, last))
            return;
        // The body starts at the line after this one, so the LP line itself runs once. The loop
        // already counts as open when this line reaches Finish, so its own IDs are joined with the
        // first element unless its reference is ".".
        m_inLoop = true;
        m_loopNumeric = numeric;
        m_loopElement = first;
        m_loopRemaining = last - first + 1;
        m_loopStart = m_next;
        m_loopStartLine = m_lineNumber;
    } else {
        char shown[3] = {name.size() > 0 ? name[0] : '?', name.size() > 1 ? name[1] : '?', 0};
        for (char& c : shown)
            if (c != 0 && static_cast<unsigned char>(c) < ' ')
                c = '?';
        Fail(std::string("'") + shown + "' is an unknown opcode");
    }
}

void zusDefineFile::ProcessLine(std::string_view text, const Callback& callback) {
    const std::vector<std::string> tokens = Split(text, "\t\r\n");
    if (tokens.empty() || Directive(tokens) || m_context.Failed())
        return;
    zusDefineLine line;
    line.reference = tokens[0];
    if (line.reference.size() > 4) {
        Fail("Bad Ref. Code");
        return;
    }
    if (line.reference == "..") {
        // Closes the loop body. For "[1 3]" the remaining count starts at 3: the first two ".."
        // lower it to 2 and 1 and jump back with elements 2 and 3, the third reaches 0 and ends
        // the loop. The line number is put back too, so that error messages name the right line.
        if (m_inLoop && --m_loopRemaining > 0) {
            ++m_loopElement;
            m_next = m_loopStart;
            m_lineNumber = m_loopStartLine;
        } else {
            m_inLoop = false;
        }
        return;
    }
    size_t at = 1;
    while (at < tokens.size() && !m_context.Failed())
        Opcode(line, tokens, at);
    if (m_context.Failed())
        return;
    // A bare reference is shorthand for a tax amount of the item with "L" before it: "12" prints
    // item L12.
    if (tokens.size() == 1 && line.reference != ".")
        Entry(line, zusFieldFormatter::kTaxAmount, kDefaultWidth, "L" + line.reference);
    Finish(line, callback);
}

void zusDefineFile::Finish(zusDefineLine& line, const Callback& callback) {
    // With both LJ and RJ on a line, RJ wins, because it is applied last.
    if (line.leftGiven)
        line.left = true;
    if (line.rightGiven)
        line.left = false;
    // The opcodes looked items up under their plain IDs; inside a loop the IDs now get the
    // element, "L5" becoming "L5-2" in the second turn of "[1 3]", and are looked up again. Lines
    // with reference "." keep their plain IDs.
    if (m_inLoop && line.reference != "." && !line.extended) {
        line.extended = true;
        if (!line.value.id.empty()) {
            line.value.id = Extended(line.value.id, m_loopNumeric, m_loopElement);
            if (!line.value.second.empty())
                line.value.second = Extended(line.value.second, m_loopNumeric, m_loopElement);
            LookUp(line.value);
        }
        if (!line.text.id.empty() && !line.literalText) {
            line.text.id = Extended(line.text.id, m_loopNumeric, m_loopElement);
            LookUp(line.text);
        }
    }
    // Has to come after the loop's lookups above, which would fill the parts again.
    if (line.suppress) {
        line.text.text.clear();
        line.text.found = false;
        line.value.text.clear();
        line.value.found = false;
    }
    if (line.value.found && m_context.progress)
        m_context.progress(line.reference);
    // Runs before printing and gets the line by reference, so it can change what is printed or
    // stop the run by failing.
    if (callback)
        callback(*this, line);
    if (m_context.Failed())
        return;
    if (line.listing) {
        // The callback has already had the line once with its plain ID; now it gets one copy per
        // element, "L5-a", "L5-b" and so on. The copies keep a callback's changes from reaching
        // the next element. The plain line itself is not printed.
        const std::string base = line.value.id;
        for (int element = line.listFirst; element <= line.listLast && !m_context.Failed(); ++element) {
            zusDefineLine each = line;
            each.value.id = Extended(base, line.listingNumeric, element);
            LookUp(each.value);
            if (callback)
                callback(*this, each);
            if (!each.special)
                PrintEntry(each);
        }
        return;
    }
    if (!line.special)
        PrintEntry(line);
}

void zusDefineFile::PrintEntry(zusDefineLine& line) {
    zusFieldFormatter& formatter = m_context.formatter;
    // Done before the test for a missing value, so a line with both ZR and RQ prints a zero and is
    // not reported as missing.
    if (!line.value.found && line.zeroAsValue) {
        line.value.text = "0";
        line.value.found = true;
    }
    if (!line.value.found) {
        if (line.required)
            m_context.reports.push_back("RQ " + line.reference + ": " + line.requiredMessage);
        return;
    }
    std::string text;
    if (line.text.found) {
        if (line.literalText) {
            text = line.text.text;
        } else {
            // The label is formatted before the value because the formatter is shared: HasError
            // and IsZero, asked further down, must speak of the value.
            formatter.SetExtraCharacters(line.text.extra);
            if (line.text.hasMenu)
                formatter.SetMenu(line.text.menu, line.text.menuNoError);
            text = formatter.FormatFieldByKind(line.text.kind, line.text.text);
        }
        if (line.text.width > 0)
            text = text.substr(0, static_cast<size_t>(line.text.width));
    }
    formatter.SetExtraCharacters(line.value.extra);
    if (line.value.hasMenu)
        formatter.SetMenu(line.value.menu, line.value.menuNoError);
    std::string value = formatter.FormatFieldByKind(line.value.kind, line.value.text);
    // The formatter outlives this entry, so the extra characters are cleared, and an internal
    // error is moved to the context, before the next entry uses it.
    formatter.SetExtraCharacters({});
    if (!formatter.InternalError().empty()) {
        m_context.internalError = formatter.InternalError();
        formatter.ClearInternalError();
        return;
    }
    // A bad value is only reported; the report does not keep it from being printed.
    if (formatter.HasError() && !line.badMessage.empty())
        m_context.reports.push_back("BD " + line.reference + ": " + formatter.OffendingValue() + " " + line.badMessage);
    if (line.value.width > 0)
        value = value.substr(0, static_cast<size_t>(line.value.width));
    // Zero amounts are left off the page unless the line has RQ or ZR.
    if (value.empty() || (formatter.IsZero() && !line.required && !line.zeroAsValue))
        return;
    bool left = line.left;
    // Without a label, LJ or RJ, the value itself decides, whatever the opcode said. Only digits,
    // parentheses and minus signs go right, so "(500)" is right-justified and "12/31" left; a lone
    // X, Y or N goes right as well.
    if (text.empty() && !line.leftGiven && !line.rightGiven) {
        bool other = false;
        for (char c : value)
            other = other || !(std::isdigit(static_cast<unsigned char>(c)) || c == '(' || c == ')' || c == '-');
        left = other && !(value == "X" || value == "Y" || value == "N");
    }
    m_context.page.PrintEntry(left, line.reference, text, value, line.text.width, line.value.width);
    if (!m_context.page.InternalError().empty())
        m_context.internalError = m_context.page.InternalError();
}
