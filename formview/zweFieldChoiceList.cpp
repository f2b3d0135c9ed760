#include "formview/zweFieldChoiceList.h"

#include "formdefs/zfdFieldBlocks.h"
#include "returndata/zfsForm.h"

zccStatus zweFieldChoiceList::Bind(const zfsForm& form, uint16_t field) {
    m_form = &form;
    m_key = field;
    m_found = 0;
    m_entries.clear();
    zfsBlock2170View block(form.GetDefinition());
    zccStatus status = block.Load();
    if (status == kStatusNoSuchResource)
        return kStatusOk;
    zfsFieldViewRecord record;
    if (status == kStatusOk)
        status = block.FindRecordByKey(field, record);
    if (status == kStatusOk)
        m_found = 1;
    return status == kStatusKeyNotFound ? kStatusOk : status;
}

zccStatus zweFieldChoiceList::Load() {
    m_entries.clear();
    if (!m_found || !m_form)
        return kStatusOk;
    zfsBlock2170View block(m_form->GetDefinition());
    zfsFieldViewRecord record;
    zfsStringRecordArray list;
    zccStatus status = block.Load();
    if (status == kStatusOk)
        status = block.FindRecordByKey(m_key, record);
    if (status == kStatusOk)
        status = record.ApplyTo(list);
    for (size_t index = 0; status == kStatusOk && index < list.GetCount(); ++index) {
        zfsStringRecord entry;
        list.GetItem(index, entry);
        m_entries.emplace_back(entry.GetText(), entry.GetSecondText());
    }
    return status;
}

void zweFieldChoiceList::GetEntry(size_t index, zccString& stored, zccString& shown) const {
    if (index < m_entries.size()) {
        stored = m_entries[index].first;
        shown = m_entries[index].second;
    }
}
