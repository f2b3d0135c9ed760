#pragma once

#include "foundation/zccString.h"

// One check of the audit: a group script of the definitions with its name and the text that shows it.
class zclCheckGroup {
public:
    zclCheckGroup(uint16_t number, zccString name, zccString text, uint16_t w1, uint16_t w2, uint16_t w3)
        : m_number(number), m_name(std::move(name)), m_text(std::move(text)), m_words{w1, w2, w3} {}

    uint16_t GetNumber() const { return m_number; }
    const zccString& GetName() const { return m_name; }
    // What the user sees: the caption of its box and the title of the auditor's window.
    const zccString& GetText() const { return m_text; }
    // w1, w2, w3 as 1, 2, 3. With w2 or w3 set, its findings must be corrected.
    uint16_t GetWord(size_t i) const { return m_words[i - 1]; }
    uint16_t GetListPosition() const { return m_position; }
    void SetListPosition(uint16_t position) { m_position = position; }

private:
    uint16_t m_number;
    zccString m_name;
    zccString m_text;
    uint16_t m_words[3];
    uint16_t m_position = 0;
};
