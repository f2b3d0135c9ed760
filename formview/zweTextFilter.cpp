/*
 * Holds formatted, typed and pasted text to the character classes that the owner's value type and
 * attribute permit. Init fetches the class switches and has to run first, because every test reads
 * them. The two edit methods leave the given text alone: they describe the change in a
 * zweCellText, as a range to replace, its replacement and a mark when something was refused.
 */
#include "formview/formviewconstants.h"
#include "formview/zweCellText.h"
#include "formview/zweInputFilter.h"
#include "formview/zweInputViewCell.h"
#include "foundation/chartable.h"
#include "foundation/zccString.h"

#include <algorithm>
#include <string>

zccStatus zweTextFilter::Init(const zweFilterContext&) {
    zweTextClasses classes;
    GetTextClasses(m_owner.GetValueType(), m_owner.GetAttribute(), classes);
    m_convertToUpper = classes.convertToUpper;
    m_upper = classes.upper;
    m_lower = classes.lower;
    m_blanks = classes.blanks;
    m_other = classes.other;
    m_digits = classes.digits;
    return kStatusOk;
}

bool zweTextFilter::IsCharAllowed(char character) const {
    if (CharIs(character, kCharUpper))
        return m_upper != 0;
    if (CharIs(character, kCharLower))
        return m_lower != 0;
    if (CharIs(character, kCharDigit))
        return m_digits != 0;
    // Tab and line breaks are both space and control in the character table. This test comes
    // before the catch-all, so the blanks switch decides them; punctuation and the other control
    // characters fall to m_other.
    if (CharIs(character, kCharSpace))
        return m_blanks != 0;
    return m_other != 0;
}

char zweTextFilter::ConvertChar(char character) const {
    return m_convertToUpper ? CharToUpper(character) : character;
}

zccStatus zweTextFilter::FormatValue(const zfsValueCell* value, zccString& text, uint16_t& changed) {
    const zccStatus status = zweInputFilter::FormatValue(value, text, changed);
    if (status != kStatusOk)
        return status;
    std::string kept;
    for (const char character : text.View()) {
        if (IsCharAllowed(character))
            kept += character;
    }
    // Filtering can only shorten the text, so an equal length means nothing was dropped, and what
    // the base method put in text and changed stands.
    if (kept.size() == text.Length())
        return kStatusOk;
    changed = 1;
    return text.AssignText(kept);
}

zccStatus zweTextFilter::KeyTyped(std::string_view text, uint16_t start, uint16_t end, char character,
                                  zweCellText& edit) {
    // Converted before the test, so that with conversion on a typed 'a' is judged as 'A' and
    // passes where only capitals are allowed.
    character = ConvertChar(character);
    if (!IsCharAllowed(character)) {
        edit.refused = 1;
        return kStatusOk;
    }
    const auto length = static_cast<uint16_t>(text.size());
    // Without a selection, typing outside insert mode overwrites: at position 2 of a text of 5 the
    // range becomes 2 to 3. In insert mode, or at the end of the text, the character adds to the
    // length and needs room below the maximum.
    if (start == end) {
        if (m_owner.GetTypingMode() != kTypingInsert && end < length)
            ++end;
        else if (length >= MaxLength()) {
            edit.refused = 1;
            return kStatusOk;
        }
    }
    edit.apply = 1;
    edit.SetRange(start, end);
    return edit.text.AssignText(std::string_view(&character, 1));
}

zccStatus zweTextFilter::ReplaceSelection(std::string_view text, uint16_t start, uint16_t end,
                                          std::string_view inserted, zweCellText& edit) {
    // A selection may come in backwards or reach past the text. From here on start <= end <= text
    // size, which the subtraction and the substr calls below rely on.
    if (start > end)
        std::swap(start, end);
    end = std::min<uint16_t>(end, static_cast<uint16_t>(text.size()));
    start = std::min(start, end);
    // Set even if every inserted character is refused; the selection is then replaced by nothing.
    edit.apply = 1;
    std::string kept;
    for (char character : inserted) {
        character = ConvertChar(character);
        if (IsCharAllowed(character))
            kept += character;
        else
            edit.refused = 1;
    }
    const size_t maximum = MaxLength();
    const size_t result = text.size() - (end - start) + kept.size();
    if (text.size() <= maximum && result > maximum) {
        // What stands before the selection stays; the inserted text and then the rest fill what room is left.
        edit.refused = 1;
        // With maximum 10, text "ABCDEFGH", selection 2 to 4 and "12345" inserted, the whole is
        // "AB12345EFGH", cut to "AB12345EFG". The tail changes too, so the range runs from 2 to
        // the end of the old text and the replacement is "12345EFG".
        std::string whole = std::string(text.substr(0, start)) + kept + std::string(text.substr(end));
        whole.resize(std::max(maximum, size_t{start}));
        edit.SetRange(start, static_cast<uint16_t>(text.size()));
        return edit.text.AssignText(std::string_view(whole).substr(start));
    }
    edit.SetRange(start, end);
    return edit.text.AssignText(kept);
}
