#pragma once

#include "calc/zCalcPath.h"
#include "calc/zCalcStack.h"

#include <array>

class zfdFormDef;

// The forms that formulas found by path last. A cached form keeps its field and line tables locked. A form found in
// a form set whose forms have since come, gone, or been renumbered or hung elsewhere (zfsFormSet::GetFormsStamp) is
// not answered again. The recalculation manager owns the one the program uses, keeps it from item to item, and
// empties it when forms go and when there is nothing left to calculate.
class zCalcLookupCache {
public:
    static constexpr size_t kSlotCount = 3;

    zCalcLookupCache() = default;
    zCalcLookupCache(const zCalcLookupCache&) = delete;
    zCalcLookupCache& operator=(const zCalcLookupCache&) = delete;
    ~zCalcLookupCache() { Clear(); }

    // From the cache, or else from the form set; null when there is no such form.
    zfsForm* Resolve(const zfsFormSet& formSet, const zCalcFormPath& path);

    // A hit becomes the most recently used slot. Null on a miss.
    zfsForm* Find(const zfsFormSet& formSet, const zCalcFormPath& path);
    // The same by a path as the code gives it, which the slot that holds the form has been told (NoteCode); a hit is
    // the hit of that slot.
    zfsForm* FindByCode(const zfsFormSet& formSet, const zCalcCodePathKey& key);
    // The slot that holds the form found for the path, if one does, is found by the key as well from now on.
    void NoteCode(const zCalcCodePathKey& key, const zCalcFormPath& path, const zfsForm& form);
    // Takes the lock itself and drops the least recently used slot. A form that cannot be locked is not cached.
    void Insert(const zCalcFormPath& path, zfsForm& form);
    // Keeps the tables of the form's definition locked as well, until Clear or until a form of another definition is
    // kept, so that the items of one definition that run one after the other find them locked.
    void KeepTablesOf(const zfsForm& form);
    void Clear();

private:
    struct Slot {
        zCalcFormPath path;
        zfsForm* form = nullptr;
        uint64_t formsStamp = 0;
        // The path as the code gave it, when the slot has been told one: its table of names, its current form if it
        // depends on one, and its steps.
        const void* codeNames = nullptr;
        const zfsForm* codeRelativeTo = nullptr;
        std::vector<zCalcCodePath::Step> codeSteps;

        bool HasCode(const zCalcCodePathKey& key) const;
        void Release();
    };

    // Releases the slots of the form set that were filled before its forms last moved.
    void ReleaseStale(const zfsFormSet& formSet);
    zfsForm* Hit(std::array<Slot, kSlotCount>::iterator slot);

    std::array<Slot, kSlotCount> m_slots; // most recently used first
    // The form set and stamp that the slots were last held against: until the stamp moves, none of them is stale.
    const zfsFormSet* m_checkedFormSet = nullptr;
    uint64_t m_checkedStamp = 0;
    const zfdFormDef* m_keptTables = nullptr;
};
