#include "formview/print/zCalcRefStack.h"

#include <cstddef>

void zCalcRefStack::Clear() {
    m_count = 0;
    m_entries.fill({});
}

zccStatus zCalcRefStack::Push(zfsForm* form, uint16_t section, int16_t y, bool& full) {
    if (m_count >= kCapacity || !form)
        return kStatusNotSupported;
    m_entries[m_count++] = {form, section, y};
    full = m_count == kCapacity;
    return kStatusOk;
}

zccStatus zCalcRefStack::Get(int index, zfsForm*& form, uint16_t& section, int16_t& y) const {
    if (index < 0 || index >= kCapacity)
        return kStatusNotSupported;
    const Entry& entry = m_entries[static_cast<size_t>(index)];
    form = entry.form;
    section = entry.section;
    y = entry.y;
    return kStatusOk;
}
