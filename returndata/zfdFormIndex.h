#pragma once

#include "formdefs/zfdFormIndexFile.h"
#include "foundation/zccEngineObject.h"

#include <memory>
#include <vector>

class zfdCatalog;
class zfsFormSet;

// The loaded outline of one form set.
class zfdFormSetIndex : public zfdOutline {
public:
    explicit zfdFormSetIndex(const zfdFormSetDef& definition) : m_definition(definition) {}

    const zfdFormSetDef& GetDefinition() const { return m_definition; }
    // Fills the counts of every form from the copies in a return's form set.
    zccStatus UpdateCounts(zfsFormSet& formSet);

private:
    friend class zfdFormIndex;
    friend class zfdFormIndexIterator;

    bool IsPinned() const { return m_pinCount > 0 || m_iteratorCount > 0; }

    const zfdFormSetDef& m_definition;
    uint32_t m_releaseStamp = 0;
    unsigned m_pinCount = 0;
    unsigned m_iteratorCount = 0; // apart from the pins, so that a detach too many cannot pull an outline away
};

// Keeps the outlines of the form sets in use loaded, and the file that holds them all up to date.
class zfdFormIndex : public zccEngineObject {
public:
    // A missing or damaged file gives an empty index, which the next refresh fills.
    explicit zfdFormIndex(const zccPath& path);

    // Builds the file anew unless it carries this checksum.
    zccStatus Refresh(const zfdCatalog& catalog, uint32_t checksum);

    // Pins the outline and makes it the current one; 213 when the file has none for the form set.
    zccStatus AttachFormSet(const zfdFormSetDef& definition);
    void DetachFormSet(const zfdFormSetDef& definition);
    // False, and there is no current outline, when it is not loaded.
    bool SelectFormSet(const zfdFormSetDef& definition);
    const zfdFormSetIndex* GetCurrent() const { return m_current; }

    // Counts the forms of a return against the outline of their set; 11350 when that is not loaded.
    zccStatus OpenEntry(zfsFormSet& formSet);
    // The first section of the current outline that lists the form together with others. The forms of such a section
    // stand for each other when a copy is chosen.
    const zfdFormIndexEntry* FindEntryForDef(const zfdFormDef& definition) const;

private:
    friend class zfdFormIndexIterator;

    static constexpr size_t kLoadedLimit = 2;

    zfdFormSetIndex* FindLoaded(const zfdFormSetDef& definition) const;
    void ReleaseUnpinned(size_t limit);

    zfdFormIndexFile m_file;
    zfdFormSetIndex* m_current = nullptr;
    std::vector<std::unique_ptr<zfdFormSetIndex>> m_loaded;
    uint32_t m_releaseClock = 0;
};

// The sections of a form set's outline, in order. It selects the outline and pins it for its lifetime.
class zfdFormIndexIterator {
public:
    // 11350, and no sections, when the outline is not loaded.
    zfdFormIndexIterator(zccStatus& status, const zfdFormSetDef& definition, zfdFormIndex& index);
    zfdFormIndexIterator(const zfdFormIndexIterator&) = delete;
    zfdFormIndexIterator& operator=(const zfdFormIndexIterator&) = delete;
    ~zfdFormIndexIterator();

    auto begin() const { return m_sections.begin(); }
    auto end() const { return m_sections.end(); }

    // Each answers null when there is no such section.
    const zfdFormIndexEntry* First() { return MoveTo(0); }
    const zfdFormIndexEntry* Last() { return MoveTo(m_sections.size() - 1); }
    const zfdFormIndexEntry* Next() { return MoveTo(m_position + 1); }
    const zfdFormIndexEntry* Prev() { return MoveTo(m_position - 1); }

private:
    const zfdFormIndexEntry* MoveTo(size_t position);

    zfdFormSetIndex* m_outline = nullptr;
    std::span<const zfdFormIndexEntry> m_sections;
    size_t m_position = SIZE_MAX; // before the first
};
