#pragma once

// The input filters decide, keystroke by keystroke, what typing, pasting and deleting do to the text of a field being
// edited; they format a value into the text that the edit control shows and parse the edited text back with a check
// of their own. They never touch an edit control: each operation answers an edit request (zweCellText) that the
// caller applies, or a refusal that the caller answers with a beep. Refusals are no failures: the status stays 0.
//
// A filter reads its settings from the view cell that embeds it: the field's type and attribute, the typing mode,
// the maximum length and the limits.

#include "foundation/status.h"
#include "foundation/zccObject.h"
#include "foundation/zccString.h"
#include "returndata/zfsValueCell.h"

#include <cstdint>
#include <string_view>
class zweCellText;
class zweInputViewCell;

// The filters' Init gets it and ignores it.
class zweFilterContext : public zccObject {};

class zweInputFilter : public zccObject {
public:
    explicit zweInputFilter(zweInputViewCell& owner) : m_owner(owner) {}

    virtual zccStatus Init(const zweFilterContext& context) = 0;
    // No value gives an empty text.
    virtual zccStatus FormatValue(const zfsValueCell* value, zccString& text, uint16_t& changed);
    // An empty text gives no value and kCodeAccepted.
    virtual zccStatus ParseText(std::string_view text, uint16_t& code, zfsValuePtr& value);
    virtual zccStatus TruncateText(uint16_t maxLength, std::string_view text, zweCellText& edit);
    virtual zccStatus KeyTyped(std::string_view text, uint16_t start, uint16_t end, char character,
                               zweCellText& edit) = 0;
    virtual zccStatus ReplaceSelection(std::string_view text, uint16_t start, uint16_t end, std::string_view inserted,
                                       zweCellText& edit) = 0;
    // Direction 0 is Delete, 1 Backspace.
    virtual zccStatus DeleteKey(std::string_view text, uint16_t start, uint16_t end, uint16_t direction,
                                zweCellText& edit);

protected:
    // The length limit in force: the owner's, or kNoMaxLength.
    uint16_t MaxLength() const;

    zweInputViewCell& m_owner;
};

// Dates, identification numbers and other entries laid out by a mask.
class zweMaskFilter : public zweInputFilter {
public:
    using zweInputFilter::zweInputFilter;

    zccStatus Init(const zweFilterContext& context) override;
    zccStatus FormatValue(const zfsValueCell* value, zccString& text, uint16_t& changed) override;
    zccStatus ParseText(std::string_view text, uint16_t& code, zfsValuePtr& value) override;
    zccStatus KeyTyped(std::string_view text, uint16_t start, uint16_t end, char character, zweCellText& edit) override;
    zccStatus ReplaceSelection(std::string_view text, uint16_t start, uint16_t end, std::string_view inserted,
                               zweCellText& edit) override;
    zccStatus DeleteKey(std::string_view text, uint16_t start, uint16_t end, uint16_t direction,
                        zweCellText& edit) override;

    // The text breaks the mask: it goes on past its end, or has a non-digit where the mask has a digit, or another
    // character where the mask has a separator. A text shorter than the mask can follow it.
    bool MismatchesMask(std::string_view text) const;
    // Lays the input into the mask, filling in its separators; true when the text changed. The caret follows the
    // input. `raw` takes separators as they come and drops other characters without a report. 4 for a mask of 40 or
    // more characters.
    zccStatus MaskMerge(std::string& text, uint16_t& caret, bool raw, bool& didNotFit, bool& changed) const;

    const zccString& GetMask() const { return m_mask; }
    uint16_t IsStrict() const { return m_strict; }
    uint16_t GetMaskKind() const { return m_kind; }

private:
    bool IsSeparator(char character) const;
    zccStatus ApplyEdit(std::string_view text, uint16_t start, uint16_t end, std::string_view inserted, bool raw,
                        zweCellText& edit) const;
    bool IsInvalidIdNumber(std::string_view text) const;

    zccString m_mask;
    zccString m_separators;
    uint16_t m_strict = 0;
    uint16_t m_kind = 0;
};

// Numbers and amounts. While typing, "," is the only decimal sign; a "." can stay only where the formatting of a
// value put it.
class zweNumericFilter : public zweInputFilter {
public:
    using zweInputFilter::zweInputFilter;

    zccStatus Init(const zweFilterContext& context) override;
    zccStatus FormatValue(const zfsValueCell* value, zccString& text, uint16_t& changed) override;
    zccStatus ParseText(std::string_view text, uint16_t& code, zfsValuePtr& value) override;
    zccStatus KeyTyped(std::string_view text, uint16_t start, uint16_t end, char character, zweCellText& edit) override;
    zccStatus ReplaceSelection(std::string_view text, uint16_t start, uint16_t end, std::string_view inserted,
                               zweCellText& edit) override;

    // Drops what a number of this field cannot hold; a second "," ends the text.
    bool NormalizeNumber(std::string& text) const;
    // Keeps digits and ","; 4 for a text of more than 254 characters.
    static zccStatus CleanPastedNumber(std::string& text, bool& dropped);

private:
    zccStatus InsertNumberText(std::string_view text, uint16_t start, uint16_t end, std::string_view inserted,
                               zweCellText& edit) const;

    uint16_t m_point = 0;
    uint16_t m_comma = 0;
    uint16_t m_decimals = 0;
};

// Free text of the character classes that the field's attribute allows.
class zweTextFilter : public zweInputFilter {
public:
    using zweInputFilter::zweInputFilter;

    zccStatus Init(const zweFilterContext& context) override;
    zccStatus FormatValue(const zfsValueCell* value, zccString& text, uint16_t& changed) override;
    zccStatus KeyTyped(std::string_view text, uint16_t start, uint16_t end, char character, zweCellText& edit) override;
    zccStatus ReplaceSelection(std::string_view text, uint16_t start, uint16_t end, std::string_view inserted,
                               zweCellText& edit) override;

    bool IsCharAllowed(char character) const;
    char ConvertChar(char character) const;

private:
    uint16_t m_convertToUpper = 0;
    uint16_t m_upper = 0;
    uint16_t m_lower = 0;
    uint16_t m_blanks = 0;
    uint16_t m_other = 0;
    uint16_t m_digits = 0;
};
