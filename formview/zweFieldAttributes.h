#pragma once

// The display attributes of a field, and the tables that turn a value type and an attribute into the way the field
// is typed into: which filter edits it, its mask, what a number accepts, which characters a text accepts.

#include "foundation/status.h"
#include "foundation/zccObject.h"

#include <cstdint>

class zccString;

// A field's value type, its attribute (the definition's format variant of the type) and the flags byte of its value
// as last taken. Every change made through the descriptor makes it dirty, so that the view redraws the field.
class zweFieldAttributes : public zccObject {
public:
    zweFieldAttributes() = default;
    ~zweFieldAttributes() override = default;

    // Resets dirty to 0.
    void Init(uint8_t type, uint8_t attribute, uint8_t flags);

    uint8_t GetType() const { return m_type; }
    uint8_t GetAttribute() const { return m_attribute; }
    uint8_t GetFlags() const { return m_flags; }
    // The estimated-entry mark.
    bool IsFlag10() const;

    // Each makes the descriptor dirty, also when the bit does not change.
    void SetFlag04(bool on) { SetFlag(0x04, on); }
    void SetFlag10(bool on) { SetFlag(0x10, on); }
    void SetFlag80(bool on) { SetFlag(0x80, on); }

    uint16_t GetDirty() const { return m_dirty; }
    void SetDirty(uint16_t dirty) { m_dirty = dirty; }

private:
    void SetFlag(uint8_t bit, bool on);

    uint8_t m_type = 0;
    uint8_t m_attribute = 0;
    uint8_t m_flags = 0;
    uint16_t m_dirty = 0;
};

// What a text field accepts. Characters are classed as in code page 1252.
struct zweTextClasses {
    uint16_t convertToUpper = 0;
    uint16_t upper = 0;
    uint16_t lower = 0;
    uint16_t blanks = 0;
    uint16_t other = 0;
    uint16_t digits = 0;
};

// kFilterMask, kFilterNumeric, kFilterText or kFilterNone.
uint16_t GetFilterKind(uint8_t type);
// The three lookups leave their outputs untouched for a pair without a row. The status is that of assigning the
// strings.
zccStatus GetMaskFormat(uint8_t type, uint8_t attribute, zccString& mask, zccString& separators, uint16_t& strict,
                        uint16_t& kind);
void GetNumericFormat(uint8_t type, uint8_t attribute, uint16_t& point, uint16_t& comma, uint16_t& decimals);
void GetTextClasses(uint8_t type, uint8_t attribute, zweTextClasses& classes);
