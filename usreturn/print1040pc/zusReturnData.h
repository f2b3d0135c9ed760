#pragma once

// The return data file that the US product exports for the 1040PC print image, read and indexed.
//
// Layout (text, lines of at most 1022 characters):
//   line 1               a product signature
//   NAME=VALUE~          header items, at least "Formset" and "Errors"
//   **                   one block per form: the marker,
//   NAME[-COPY][:OWNER]  the form's name line,
//   *                    a line beginning with "*",
//   NAME=VALUE~          the form's items, up to the next line beginning with "*"
//   **                   two consecutive markers end the data
// Every second line that is the marker alone is joined to the line after it as "!!!" + that line, so that only
// every other marker stays a line of its own; the exporter closes each block with the marker and a line "*" for
// that reason. An item's value is the text between the "=" and the last "~". The bytes come from outside: every
// length is checked.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class zusReturnData {
public:
    static constexpr size_t kMaxLine = 1022;

    struct Form {
        std::string name;  // upper case, without copy and owner
        std::string line;  // the name line as it stands
        std::string owner; // the text after ":", empty when none
        size_t firstItem = 0;
        size_t endItem = 0;
        bool hidden = false;
    };

    // Gives 0 or the status of a line that is too long.
    int16_t Read(std::string_view text);

    const std::string& Signature() const { return m_signature; }
    // Null when missing.
    const std::string* HeaderItem(std::string_view name) const;
    const std::vector<Form>& Forms() const { return m_forms; }
    std::vector<Form>& Forms() { return m_forms; }
    // The first form of that name at or after the position that is not hidden; -1 when none.
    int FindForm(std::string_view name, int from = 0) const { return Find(name, from, false); }
    // The same, hidden forms included.
    int FindAnyForm(std::string_view name, int from = 0) const { return Find(name, from, true); }
    // The line of an item of a form, or null; Value gives its value.
    const std::string* Item(int form, std::string_view name) const;
    static std::string_view Value(const std::string* line) {
        return line ? std::string_view(*line).substr(line->find('=') + 1) : std::string_view();
    }

    // How names are compared: upper case, "F" before a form name and "L" before an item name that begin with a digit.
    static std::string FormKey(std::string_view name);
    static std::string ItemKey(std::string_view name);

private:
    const std::string* Find(size_t first, size_t end, std::string_view key) const;
    int Find(std::string_view name, int from, bool hiddenToo) const;

    std::string m_signature;
    std::vector<std::string> m_lines;
    size_t m_headerEnd = 0;
    std::vector<Form> m_forms;
};
