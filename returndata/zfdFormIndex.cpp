#include "returndata/zfdFormIndex.h"

#include "formdefs/zfdCatalog.h"
#include "returndata/zfsForm.h"

#include <algorithm>

zccStatus zfdFormSetIndex::UpdateCounts(zfsFormSet& formSet) {
    for (zfdFormIndexForm& item : m_forms)
        item.counts = {};
    for (size_t i = 0; i < formSet.FormCount(); ++i) {
        const zfsForm& form = *formSet.FormAt(i);
        zfdFormIndexForm* item = FindForm(form.GetNameKey());
        if (!item || form.HasDefinitionFlag(zfdFormFlag::kHidden))
            continue;
        const bool marked = form.HasMarkedCellsInTree();
        const bool partOfReturn = form.IsPorSet();
        item->counts.withData += marked || partOfReturn || !form.IsEmptyTree();
        item->counts.withMarkedCells += marked;
        item->counts.partOfReturn += partOfReturn;
        item->counts.partOfReturnUnmarked += partOfReturn && form.HasNoMarkedValues();
    }
    return kStatusOk;
}

zfdFormIndex::zfdFormIndex(const zccPath& path) : m_file(path) {
    m_file.Load();
}

zccStatus zfdFormIndex::Refresh(const zfdCatalog& catalog, uint32_t checksum) {
    if (m_file.GetChecksum() == checksum)
        return kStatusOk;
    m_file.Reset();
    for (const zfdFormSetDef* formSet : catalog.GetFormSetDefs()) {
        zfdOutline outline;
        if (const zccStatus status = outline.Build(*formSet)) {
            m_file.Reset();
            return status;
        }
        m_file.AppendEntry(formSet->GetNameString(), outline);
    }
    return m_file.Commit(checksum);
}

zfdFormSetIndex* zfdFormIndex::FindLoaded(const zfdFormSetDef& definition) const {
    const auto outline =
        std::ranges::find(m_loaded, &definition, [](const auto& loaded) { return &loaded->m_definition; });
    return outline != m_loaded.end() ? outline->get() : nullptr;
}

bool zfdFormIndex::SelectFormSet(const zfdFormSetDef& definition) {
    m_current = FindLoaded(definition);
    return m_current != nullptr;
}

zccStatus zfdFormIndex::AttachFormSet(const zfdFormSetDef& definition) {
    if (!SelectFormSet(definition)) {
        ReleaseUnpinned(kLoadedLimit - 1);
        auto outline = std::make_unique<zfdFormSetIndex>(definition);
        zccStatus status = m_file.LoadEntry(definition.GetNameString(), *outline);
        // No refresh would mend the record while the file's checksum is the current one.
        if (status != kStatusOk && status != kStatusNameNotFound)
            status = outline->Build(definition);
        if (status != kStatusOk)
            return status;
        m_current = m_loaded.emplace_back(std::move(outline)).get();
    }
    ++m_current->m_pinCount;
    return kStatusOk;
}

void zfdFormIndex::DetachFormSet(const zfdFormSetDef& definition) {
    zfdFormSetIndex* outline = FindLoaded(definition);
    if (m_current == outline)
        m_current = nullptr;
    if (outline && outline->m_pinCount > 0 && --outline->m_pinCount == 0) {
        outline->m_releaseStamp = ++m_releaseClock;
        ReleaseUnpinned(kLoadedLimit);
    }
}

void zfdFormIndex::ReleaseUnpinned(size_t limit) {
    while (m_loaded.size() > limit) {
        const auto oldest = std::ranges::min_element(
            m_loaded, {}, [](const auto& outline) { return std::pair(outline->IsPinned(), outline->m_releaseStamp); });
        if ((*oldest)->IsPinned())
            return;
        if (m_current == oldest->get())
            m_current = nullptr;
        m_loaded.erase(oldest);
    }
}

zccStatus zfdFormIndex::OpenEntry(zfsFormSet& formSet) {
    zfdFormSetIndex* outline = formSet.GetDefinition() ? FindLoaded(*formSet.GetDefinition()) : nullptr;
    return outline ? outline->UpdateCounts(formSet) : kStatusOutlineNotLoaded;
}

const zfdFormIndexEntry* zfdFormIndex::FindEntryForDef(const zfdFormDef& definition) const {
    if (!m_current)
        return nullptr;
    const auto isTheForm = [&](const zfdFormIndexForm* form) { return form->name == definition.GetName(); };
    for (const zfdFormIndexEntry& section : m_current->GetSections()) {
        if (section.forms.size() > 1 && std::ranges::any_of(section.forms, isTheForm))
            return &section;
    }
    return nullptr;
}

zfdFormIndexIterator::zfdFormIndexIterator(zccStatus& status, const zfdFormSetDef& definition, zfdFormIndex& index) {
    if (status == kStatusOk && !index.SelectFormSet(definition))
        status = kStatusOutlineNotLoaded;
    if (status != kStatusOk)
        return;
    m_outline = index.m_current;
    m_sections = m_outline->GetSections();
    ++m_outline->m_iteratorCount;
}

zfdFormIndexIterator::~zfdFormIndexIterator() {
    if (m_outline)
        --m_outline->m_iteratorCount;
}

const zfdFormIndexEntry* zfdFormIndexIterator::MoveTo(size_t position) {
    if (position >= m_sections.size())
        return nullptr;
    m_position = position;
    return &m_sections[position];
}
