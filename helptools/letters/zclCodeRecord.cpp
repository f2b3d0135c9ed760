#include "helptools/letters/zclCodeRecord.h"

#include "helptools/letters/letterconstants.h"

zccStatus zclCodeRecord::SetText(const zccString& value) {
    m_flags |= kValueValid;
    return m_value.AssignString(value);
}

zccStatus zclCodeRecord::GetValue(zccString& value) const {
    if (!HasValue())
        return kStatusCodeHasNoValue;
    return value.AssignString(m_value);
}

void zclCodeRecord::Clear() {
    m_flags = 0;
    m_value = zccString();
}

void zclCodeRecord::CopyTo(zclCodeRecord& other) const {
    other.m_name = m_name;
    other.m_description = m_description;
    other.m_value = m_value;
    other.m_flags = m_flags;
    other.m_mode = m_mode;
}
