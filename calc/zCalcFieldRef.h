#pragma once

#include "foundation/zccString.h"

class zccStream;

// A field named by its form and its own name, with a number that is its owner's business.
// Text form: the number, the form name and the field name, a line each.
class zCalcFieldRef : public zccObject {
public:
    void GetNames(zccString& formName, zccString& fieldName) const {
        formName = m_formName;
        fieldName = m_fieldName;
    }
    void SetNames(const zccString& formName, const zccString& fieldName) {
        m_formName = formName;
        m_fieldName = fieldName;
    }
    uint16_t GetNumber() const { return m_number; }
    void SetNumber(uint16_t number) { m_number = number; }

    bool IsEqual(const zCalcFieldRef& other) const {
        return m_number == other.m_number && m_formName == other.m_formName && m_fieldName == other.m_fieldName;
    }

    void WriteText(zccStatus& status, zccStream& stream) const;
    // Keeps what was read before a failure.
    void ReadText(zccStatus& status, zccStream& stream);

private:
    uint16_t m_number = 0;
    zccString m_formName;
    zccString m_fieldName;
};
