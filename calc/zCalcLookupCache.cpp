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

void zCalcLookupCache::ReleaseStale(const zfsFormSet& formSet) {
    // Slots filled since the last look at this form set's stamp carry that stamp.
    if (&formSet == m_checkedFormSet && formSet.GetFormsStamp() == m_checkedStamp)
        return;
    m_checkedFormSet = &formSet;
    m_checkedStamp = formSet.GetFormsStamp();
    // What was found before the forms of the set last moved may be another form now.
    for (Slot& slot : m_slots) {
        if (slot.form && slot.form->GetFormSet() == &formSet && slot.formsStamp != formSet.GetFormsStamp())
            slot.Release();
    }
}

zfsForm* zCalcLookupCache::Hit(std::array<Slot, kSlotCount>::iterator slot) {
    if (slot == m_slots.end())
        return nullptr;
    std::rotate(m_slots.begin(), slot, slot + 1);
    return m_slots.front().form;
}

zfsForm* zCalcLookupCache::Find(const zfsFormSet& formSet, const zCalcFormPath& path) {
    ReleaseStale(formSet);
    return Hit(std::find_if(m_slots.begin(), m_slots.end(), [&](const Slot& slot) {
        return slot.form && slot.form->GetFormSet() == &formSet && slot.path == path;
    }));
}

bool zCalcLookupCache::Slot::HasCode(const zCalcCodePathKey& key) const {
    const std::vector<zCalcCodePath::Step>& steps = key.path->steps;
    if (codeNames != key.names || codeRelativeTo != key.relativeTo || codeSteps.size() != steps.size())
        return false;
    for (size_t i = 0; i < steps.size(); ++i) {
        if (codeSteps[i].name != steps[i].name || codeSteps[i].copy != steps[i].copy)
            return false;
    }
    return true;
}

zfsForm* zCalcLookupCache::FindByCode(const zfsFormSet& formSet, const zCalcCodePathKey& key) {
    ReleaseStale(formSet);
    // The slot's path is the one the key stood for when it was noted, and means the same while the slot is valid:
    // the names, the kinds of forms and the current form's own path stay as they are with the form set's forms.
    const auto holds = [&](const Slot& slot) {
        return slot.form && slot.form->GetFormSet() == &formSet && slot.HasCode(key);
    };
    // The most recently used slot is the one the items of a form ask for again and again, and stays where it is.
    if (holds(m_slots.front()))
        return m_slots.front().form;
    return Hit(std::find_if(m_slots.begin() + 1, m_slots.end(), holds));
}

void zCalcLookupCache::NoteCode(const zCalcCodePathKey& key, const zCalcFormPath& path, const zfsForm& form) {
    for (Slot& slot : m_slots) {
        if (slot.form == &form && slot.path == path) {
            slot.codeNames = key.names;
            slot.codeRelativeTo = key.relativeTo;
            slot.codeSteps.assign(key.path->steps.begin(), key.path->steps.end());
            return;
        }
    }
}

void zCalcLookupCache::Insert(const zCalcFormPath& path, zfsForm& form) {
    if (form.GetDefinition()->LockTables() != kStatusOk)
        return;
    m_slots.back().Release();
    std::rotate(m_slots.begin(), m_slots.end() - 1, m_slots.end());
    m_slots.front().path = path;
    m_slots.front().form = &form;
    m_slots.front().codeNames = nullptr;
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
    m_checkedFormSet = nullptr;
    if (m_keptTables)
        m_keptTables->UnlockTables();
    m_keptTables = nullptr;
}

void zCalcLookupCache::Slot::Release() {
    if (form)
        form->GetDefinition()->UnlockTables();
    form = nullptr;
    codeNames = nullptr;
}
