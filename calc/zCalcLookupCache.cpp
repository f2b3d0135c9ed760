#include "calc/zCalcLookupCache.h"

#include "returndata/zfsForm.h"

#include <algorithm>

zfsForm* zCalcLookupCache::Resolve(const zfsFormSet& formSet, const zCalcFormPath& path) {
    if (zfsForm* cached = Find(formSet, path))
        return cached;
    zfsForm* form = CalcFindForm(formSet, path);
    if (form)
        Insert(path, *form);
    return form;
}

zfsForm* zCalcLookupCache::Find(const zfsFormSet& formSet, const zCalcFormPath& path) {
    // What was found before the forms of the set last moved may be another form now.
    for (Slot& slot : m_slots) {
        if (slot.form && slot.form->GetFormSet() == &formSet && slot.formsStamp != formSet.GetFormsStamp())
            slot.Release();
    }
    const auto hit = std::find_if(m_slots.begin(), m_slots.end(), [&](const Slot& slot) {
        return slot.form && slot.form->GetFormSet() == &formSet && slot.path == path;
    });
    if (hit == m_slots.end())
        return nullptr;
    std::rotate(m_slots.begin(), hit, hit + 1);
    return m_slots.front().form;
}

void zCalcLookupCache::Insert(const zCalcFormPath& path, zfsForm& form) {
    if (form.GetDefinition()->LockTables() != kStatusOk)
        return;
    m_slots.back().Release();
    std::rotate(m_slots.begin(), m_slots.end() - 1, m_slots.end());
    m_slots.front().path = path;
    m_slots.front().form = &form;
    m_slots.front().formsStamp = form.GetFormSet()->GetFormsStamp();
}

void zCalcLookupCache::KeepTablesOf(const zfsForm& form) {
    const zfdFormDef* definition = form.GetDefinition();
    if (definition == m_keptTables)
        return;
    if (m_keptTables)
        m_keptTables->UnlockTables();
    m_keptTables = definition && definition->LockTables() == kStatusOk ? definition : nullptr;
}

void zCalcLookupCache::Clear() {
    for (Slot& slot : m_slots)
        slot.Release();
    if (m_keptTables)
        m_keptTables->UnlockTables();
    m_keptTables = nullptr;
}

void zCalcLookupCache::Slot::Release() {
    if (form)
        form->GetDefinition()->UnlockTables();
    form = nullptr;
}
