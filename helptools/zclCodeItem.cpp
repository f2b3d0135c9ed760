#include "helptools/zclCodeItem.h"

#include "returndata/zfsFormSet.h"

uint16_t zclCodeItem::ResolveForm(zccStatus& status, const zfsFormSet* formSet) {
    if (!formSet) {
        status = kStatusItemMissing;
        return 0;
    }
    m_form = formSet->FindFormById(m_formId);
    return m_form ? 1 : 0;
}

const std::vector<zfsValuePtr>& zclTextItem::BuildValueArray(zccStatus& status, size_t& count) {
    m_copies.clear();
    count = 0;
    if (status != kStatusOk)
        return m_copies;
    for (const zCalcValue& value : m_values)
        m_copies.push_back(value.IsEmpty() ? nullptr : value.CloneCell());
    count = m_copies.size();
    return m_copies;
}

std::unique_ptr<zhpTextBuffer> zclFieldItem::CloneTextBuffer(zccStatus& status) const {
    if (status != kStatusOk)
        return nullptr;
    auto copy = std::make_unique<zhpTextBuffer>(2000, 1000);
    copy->SetFormSet(m_text->GetFormSet());
    copy->AppendBuffer(status, *m_text);
    if (status != kStatusOk) {
        status = kStatusOutOfMemory;
        return nullptr;
    }
    return copy;
}
