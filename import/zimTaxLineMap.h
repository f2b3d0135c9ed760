#pragma once

// The tax-line map of the link feature: what a numeric tax-line code of the finance or the accounting program means
// on the forms. Two plain-text files that ship beside the program make it:
//
//   line file (.scd), one entry a line, CR or LF ending a line, at most 256 characters a line (a longer one goes on
//   as the next line), empty lines skipped:
//     "<number> <S|L>[Y...] <text>"   a section (the form) or a line entry; Y: the form may have several copies
//     ".form <name>"                  the entries below, up to the next .form, belong to the form of that name
//     ".map <new>=<old>"              the entry <old> above now answers <new>
//     anything else                   ignored, as are entries numbered 0, of another letter or with the text "<none>"
//   help-text file (.thp): ".<number> <text>" gives the entry of that number its help text; the last one wins.
//
// The files come from outside the program: every line is taken as it comes, and what does not fit is dropped.

#include "foundation/status.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class zccFile;

class zimTaxLineEntry {
public:
    enum class Kind { kSection, kLine };

    zimTaxLineEntry(uint16_t number, uint16_t section, Kind kind, bool copies, std::string text)
        : m_number(number), m_section(section), m_kind(kind), m_copies(copies), m_text(std::move(text)) {}

    uint16_t Number() const { return m_number; }
    // The number of the section entry above this one (its own for a section), 0 when none precedes it.
    uint16_t Section() const { return m_section; }
    bool IsSection() const { return m_kind == Kind::kSection; }
    uint16_t MapTo() const { return m_mapTo; }
    bool AllowsCopies() const { return m_copies; }
    const std::string& Text() const { return m_text; }
    const std::string& HelpText() const { return m_helpText; }

    void SetMapTo(uint16_t number) { m_mapTo = number; }
    void SetHelpText(std::string text) { m_helpText = std::move(text); }

private:
    uint16_t m_number;
    uint16_t m_section;
    Kind m_kind;
    bool m_copies;
    uint16_t m_mapTo = 0;
    std::string m_text;
    std::string m_helpText;
};

// Delivers the lines of a file through one 512-byte buffer: CR and LF end a line, empty lines are skipped, a line
// holds at most 256 characters, and the end of the file ends the last one.
class zimReadMapLine {
public:
    static constexpr size_t kBufferSize = 512;
    static constexpr size_t kMaxLine = 256;

    explicit zimReadMapLine(zccFile& file) : m_file(file) {}
    // False when no further line exists.
    bool Next(std::string& line);

private:
    zccFile& m_file;
    uint8_t m_buffer[kBufferSize]{};
    size_t m_filled = 0;
    size_t m_position = 0;
    bool m_ended = false;
};

class zimTaxLineMap {
public:
    // Every entry of the line file.
    zimTaxLineMap(std::string_view linePath, std::string_view helpPath, zccStatus& status);
    // Only the entries of the ".form" section of that name (any case).
    static std::unique_ptr<zimTaxLineMap> zimTaxLineMapForForm(std::string_view formName, std::string_view linePath,
                                                               std::string_view helpPath, zccStatus& status);

    uint16_t MapNumber(uint16_t number) const;
    const zimTaxLineEntry* FindEntry(uint16_t number) const;
    // The text of the entry's section (the form); the default text for a code the map does not know; unchanged for 0.
    void GetFormText(uint16_t number, std::string& text) const;
    // The entry's own text; unchanged for 0 and for a code the map does not know.
    void GetLineText(uint16_t number, std::string& text) const;

    // Over the file order; out of range, 0 and the texts unchanged.
    uint16_t Count() const { return static_cast<uint16_t>(m_entries.size()); }
    uint16_t NumberAt(uint16_t position) const;
    void TextAt(uint16_t position, std::string& text) const;
    void HelpTextAt(uint16_t position, std::string& text) const;
    bool IsSectionAt(uint16_t position) const;

    void SetDefaultText(std::string text) { m_defaultText = std::move(text); }
    const std::string& GetFormName() const { return m_formName; }

private:
    enum class Mode { kAll, kBeforeForm, kInsideForm, kAfterForm };

    zimTaxLineMap(std::string formName, Mode mode) : m_formName(std::move(formName)), m_mode(mode) {}
    void Read(std::string_view linePath, std::string_view helpPath, zccStatus& status);
    zccStatus ReadLineFile(std::string_view path);
    zccStatus ReadHelpFile(std::string_view path);
    void TakeEntryLine(std::string_view line);
    void TakeDirective(std::string_view line);
    zimTaxLineEntry* Find(uint16_t number) const;

    std::vector<std::unique_ptr<zimTaxLineEntry>> m_entries;
    std::string m_formName;
    Mode m_mode = Mode::kAll;
    uint16_t m_lastSection = 0;
    std::string m_defaultText = "Not found in TAX.SCD file";
};
