#pragma once

#include "formview/zweFieldAttributes.h"
#include "foundation/status.h"
#include "foundation/zccObject.h"
#include "returndata/zfsValueCell.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

class zccString;
class zweCellText;
class zweFilterContext;
class zweInputFilter;
class zweMaskFilter;
class zweNumericFilter;
class zweTextFilter;

// The working copy of a field that an edit control types into: its display attributes, typing mode, length limit and
// bounds, and the input filter of its value type, to which it hands every keystroke, paste and deletion. An edit that
// changes the text makes the attributes dirty, so that the painter redraws the field.
class zweInputViewCell : public zccObject {
public:
    zweInputViewCell();
    ~zweInputViewCell() override;
    zweInputViewCell(const zweInputViewCell&) = delete;
    zweInputViewCell& operator=(const zweInputViewCell&) = delete;

    virtual void SetEstimatedMark(bool on);
    // The code is a validation code (kCodeAccepted, ...). A field without a filter answers kStatusNotSupported.
    virtual zccStatus ParseText(std::string_view text, uint16_t& code, zfsValuePtr& value);
    // Sets the length limit, then has the filter cut the text to it.
    virtual zccStatus SetMaxLength(uint16_t maxLength, std::string_view text, zweCellText& edit);
    virtual zccStatus KeyTyped(std::string_view text, uint16_t start, uint16_t end, char character, zweCellText& edit);
    virtual zccStatus ReplaceSelection(std::string_view text, uint16_t start, uint16_t end, std::string_view inserted,
                                       zweCellText& edit);
    // Direction 0 is Delete, 1 Backspace.
    virtual zccStatus DeleteKey(std::string_view text, uint16_t start, uint16_t end, uint16_t direction,
                                zweCellText& edit);

    // Takes the settings for a field of this type and attribute, chooses its filter and formats the value (none for
    // an empty field). A maximum length of 0 is none.
    zccStatus Format(const zfsValueCell* value, zccString& text, uint8_t type, uint8_t attribute, uint16_t typingMode,
                     uint16_t maxLength);
    // The bounds that a numeric field checks; Format clears them. A value of another type is taken as a number of
    // the field's type.
    zccStatus SetLimits(std::optional<int32_t> minimum, std::optional<int32_t> maximum);

    zweFieldAttributes& GetAttributes() { return m_attributes; }
    const zweFieldAttributes& GetAttributes() const { return m_attributes; }
    bool IsEstimatedMark() const { return m_attributes.IsFlag10(); }
    uint16_t GetDirty() const { return m_attributes.GetDirty(); }
    void SetDirty(uint16_t dirty) { m_attributes.SetDirty(dirty); }
    uint8_t GetValueType() const { return m_attributes.GetType(); }
    uint8_t GetAttribute() const { return m_attributes.GetAttribute(); }
    uint8_t GetFlags() const { return m_attributes.GetFlags(); }
    bool HasMaxLength() const { return m_hasMaxLength != 0; }
    uint16_t GetMaxLength() const { return m_maxLength; }
    // Without touching the text; the mask filter widens date fields with it.
    void SetMaxLengthSetting(uint16_t maxLength) {
        m_maxLength = maxLength;
        m_hasMaxLength = maxLength != 0;
    }
    uint16_t GetTypingMode() const { return m_typingMode; }
    bool HasMinimum() const { return m_checkMinimum != 0; }
    bool HasMaximum() const { return m_checkMaximum != 0; }
    const zfsValueCell& GetMinimum() const { return m_minimum; }
    const zfsValueCell& GetMaximum() const { return m_maximum; }
    zweInputFilter* GetActiveFilter() const { return m_activeFilter; }

    // The context that every filter's Init gets.
    static const zweFilterContext& FilterContext();

protected:
    // Whether an edit came of it; the dirty word is set then.
    bool NoteEdit(const zweCellText& edit);

    zweFieldAttributes m_attributes;

private:
    uint16_t m_typingMode = 0;
    uint16_t m_hasMaxLength = 0;
    uint16_t m_maxLength = 0;
    uint16_t m_checkMinimum = 0;
    uint16_t m_checkMaximum = 0;
    zfsScopedValue m_minimum;
    zfsScopedValue m_maximum;
    std::unique_ptr<zweTextFilter> m_textFilter;
    std::unique_ptr<zweMaskFilter> m_maskFilter;
    std::unique_ptr<zweNumericFilter> m_numericFilter;
    zweInputFilter* m_activeFilter = nullptr;
};
