#pragma once

#include "foundation/status.h"
#include "foundation/zccNameKey.h"
#include "foundation/zccObject.h"
#include "foundation/zccString.h"

#include <cstdint>
#include <string_view>

class zfdFormDef;
class zfsForm;
class zfsFormSet;

// The path of a form in a form set, outermost form first: ANLAGE[1]:ZUSATZ[3]. No brackets mean copy 0.
class zfdRefName : public zccObject {
public:
    zfdRefName(zccStatus& status, zfsFormSet* owner);
    zfdRefName(zccStatus& status, const zfsForm& form);

    zccStatus SetText(std::string_view text, bool skipValidation = false);
    zccStatus AppendPart(const zccNameKey& name, uint16_t copy);
    void Reset();
    const char* GetTextPtr() const;
    zfsFormSet* GetOwner() const { return m_owner; }
    uint16_t GetPartCount() const { return m_partCount; }

    // Checks the syntax, and each part against the form set's definitions.
    zccStatus Validate();
    // The innermost part: gives its name (blank after a syntax error) and returns its copy number.
    uint16_t GetFormName(zccNameKey& name) const;
    zfdFormDef* FindFormDef(zccStatus& status) const;

    // The innermost form, or null when a form on the way does not exist.
    zfsForm* ParseParts(zccStatus& status) const;
    bool HasParts(zccStatus& status) const { return ParseParts(status) != nullptr; }
    // The innermost form; the forms that do not exist are created.
    zfsForm* Parse(zccStatus& status) const;

private:
    zfsForm* Resolve(zccStatus& status, bool create) const;

    zccString m_text;
    zfsFormSet* m_owner = nullptr;
    uint16_t m_partCount = 0;
};

// The path of a form, a point, a field and its row: KIND[2].L12[3]. No brackets mean row 0.
class zfdFieldRefName : public zfdRefName {
public:
    zfdFieldRefName(zccStatus& status, zfsFormSet* owner) : zfdRefName(status, owner) {}
    zfdFieldRefName(zccStatus& status, const zfsForm& form) : zfdRefName(status, form) {}
    zfdFieldRefName(zccStatus& status, zfsFormSet* owner, std::string_view text, bool skipValidation = false);

    void Clear();
    zccStatus SetField(const zccNameKey& name, uint16_t row);
    zccStatus SetFieldByIndex(uint16_t fieldIndex, uint16_t row);
    const zccNameKey& GetFieldNameKey() const { return m_fieldName; }
    uint16_t GetRow() const { return m_row; }
    // 0 when the innermost form has no such field.
    uint16_t ResolveFieldIndex(zccStatus& status) const;
    void FormatDotted(zccStatus& status, zccString& text) const;

private:
    uint16_t FindField(zccStatus& status, const zccNameKey& name) const;

    zccNameKey m_fieldName;
    uint16_t m_row = 0;
};
