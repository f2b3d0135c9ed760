#pragma once

#include "foundation/zccEngineObject.h"
#include "foundation/zccString.h"

// One insert code: its name and description as the definitions give them, and the value text it stands for while
// a letter is filled. The mode is the value type of the field the text was made from, or the fixed mode of a
// built-in code.
class zclCodeRecord : public zccEngineObject {
public:
    static constexpr uint8_t kValueValid = 0x01;
    static constexpr uint8_t kFirstNumericMode = 10;
    static constexpr uint8_t kLastNumericMode = 20;

    zccStatus SetName(const zccString& name) { return m_name.AssignString(name); }
    zccStatus SetDescription(const zccString& description) { return m_description.AssignString(description); }
    // Sets the valid bit.
    zccStatus SetText(const zccString& value);
    void SetMode(uint8_t mode) { m_mode = mode; }
    void SetFlags(uint8_t flags) { m_flags = flags & kValueValid; }

    const zccString& GetName() const { return m_name; }
    const zccString& GetDescription() const { return m_description; }
    const zccString& GetValueText() const { return m_value; }
    uint8_t GetMode() const { return m_mode; }
    uint8_t GetFlags() const { return m_flags; }
    bool HasValue() const { return (m_flags & kValueValid) != 0; }
    // kStatusCodeHasNoValue, copying nothing, while the value is not valid.
    zccStatus GetValue(zccString& value) const;
    void Clear();
    bool IsNumeric() const { return m_mode >= kFirstNumericMode && m_mode <= kLastNumericMode; }
    void CopyTo(zclCodeRecord& other) const;

private:
    zccString m_name;
    zccString m_description;
    zccString m_value;
    uint8_t m_flags = 0;
    uint8_t m_mode = 0;
};
