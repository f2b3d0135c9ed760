#pragma once

// The interpreter of the 1040PC define files. A define file says, for one form, which items become printed
// entries, in which order, under which line reference, with which formatter and width, and when.
//
// A line is split at tabs, CR and LF. Its first token is a directive (if, else, endif, gotoform, gohome, beep,
// debug) or the line reference (1 to 4 characters; "." prints no entry of its own, ".." ends a loop body). Each
// further token is an opcode: two letters and an optional width (11 when absent, at most 128), followed by the
// parameters it takes:
//   entries  AA AN AF AR SS KE NM TB PR D3 D2 D1 N0 EI DC JM PX PD (kind, width, item), XX, YN, IF, EX, CS/CT
//   text     TI TL TX, extra characters TA (text) and EA (value), menus TT (text) and ET/SC (value) up to "#"
//   flags    HV HP (suppress), LJ RJ, ZR, RQ and BD (messages), SP (special action of the form's callback)
//   elements LL [first last] repeats one line, LP [first last] loops up to the line ".."
// A line with only a reference is an NM entry of the item "L" + reference. Any error ends the whole run with an
// internal error naming the file and the line.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct zusRunContext;

// One line as the language sets it.
struct zusDefineLine {
    uint8_t special = 0;
    std::string reference;
    struct Part {
        int kind = 16;
        int width = 0;
        bool found = false;
        std::string id;
        std::string extra;
        std::string text;
        std::vector<std::string> menu;
        bool hasMenu = false;
        bool menuNoError = false;
        // How the value comes from the item: "XX", "YN" (with the second item), "IF" (with its message), detail
        // lines of EX and TX, or the item's own value.
        std::string opcode;
        std::string second;
        std::string message;
        bool detail = false;
    };
    Part text;
    bool literalText = false;
    Part value;
    bool zeroAsValue = false;
    bool required = false;
    std::string requiredMessage;
    std::string badMessage;
    bool left = false;
    bool leftGiven = false;
    bool rightGiven = false;
    bool suppress = false;
    bool listing = false;
    bool listingNumeric = true;
    int listFirst = 0;
    int listLast = 0;
    int entries = 0;
    bool extended = false;
};

class zusDefineFile {
public:
    // Runs for every finished line; it may change the line or clear its special code.
    using Callback = std::function<void(zusDefineFile& file, zusDefineLine& line)>;

    explicit zusDefineFile(zusRunContext& context) : m_context(context) {}

    // Takes the next copy of the form from the position on; false when there is none or the file cannot be read
    // (the context then holds the internal error).
    bool OpenDefineFile(std::string_view path, std::string_view title, int copyNumber, char copyLetter, int copyCount,
                        int copyIndex, std::string_view formName, int& position);
    void RunDefineFile(const Callback& callback);
    void CloseDefineFile();
    void ProcessDefineText(std::string_view text, const Callback& callback = {});

    int CurrentForm() const { return m_current; }
    void SetCurrentForm(int form) { m_current = form; }
    int HomeForm() const { return m_home; }
    zusRunContext& Context() { return m_context; }

private:
    void Fail(std::string_view text);
    void ProcessLine(std::string_view text, const Callback& callback);
    bool Directive(const std::vector<std::string>& tokens);
    bool Condition(const std::vector<std::string>& tokens);
    void SkipToElseOrEndif(bool stopAtElse);
    bool ReadLine(std::string& line);
    void Opcode(zusDefineLine& line, const std::vector<std::string>& tokens, size_t& at);
    std::string Parameter(const std::vector<std::string>& tokens, size_t& at, size_t size, std::string_view missing);
    void ReadMenu(zusDefineLine::Part& part, const std::vector<std::string>& tokens, size_t& at);
    bool ReadListing(const std::string& token, bool& numeric, int& first, int& last);
    void Entry(zusDefineLine& line, int kind, int width, const std::string& id);
    void LookUp(zusDefineLine::Part& part);
    std::string Detail(const std::string& id) const;
    std::string Extended(const std::string& id, bool numeric, int element) const;
    const std::string* Item(int form, std::string_view id) const;
    bool Positive(int form, std::string_view id) const;
    int FindOwnedForm(std::string_view name) const;
    void Finish(zusDefineLine& line, const Callback& callback);
    void PrintEntry(zusDefineLine& line);

    zusRunContext& m_context;
    std::string m_path;
    std::string m_fileName;
    std::vector<std::string> m_lines;
    size_t m_next = 0;
    int m_lineNumber = 0;
    bool m_open = false;
    int m_home = -1;
    int m_current = -1;
    int m_lastFound = -1;
    int m_depth = 0;
    // The loop of LP: elements left, whether they are numbers, the current one, and the line after LP.
    bool m_inLoop = false;
    int m_loopRemaining = 0;
    bool m_loopNumeric = true;
    int m_loopElement = 0;
    size_t m_loopStart = 0;
    int m_loopStartLine = 0;
};
