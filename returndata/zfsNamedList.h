#pragma once

#include "foundation/zccString.h"

#include <algorithm>
#include <cstdint>
#include <vector>

class zfsFormSetBase;

// A form set that is stored in a file.
struct zfsNamedEntry {
    zccString name;
    uint16_t slot = 0;                 // in the index of a binary file
    uint32_t position = 0;             // of its section in a text file
    zfsFormSetBase* formSet = nullptr; // the one of that name in memory, when the list was made
    bool federal = false;
    bool state = false;
    bool checksumMatches = false;

    const zccString& GetName() const { return name; }
};

class zfsNamedList {
public:
    size_t Count() const { return m_entries.size(); }
    const zfsNamedEntry* GetAt(size_t index) const { return index < Count() ? &m_entries[index] : nullptr; }
    const zfsNamedEntry* FindByName(zccTextView name) const {
        const auto found = std::find_if(begin(), end(), [&](const auto& entry) { return entry.name.EqualsText(name); });
        return found == end() ? nullptr : &*found;
    }
    std::vector<zfsNamedEntry>::const_iterator begin() const { return m_entries.begin(); }
    std::vector<zfsNamedEntry>::const_iterator end() const { return m_entries.end(); }

    void Add(zfsNamedEntry entry) { m_entries.push_back(std::move(entry)); }
    void Clear() { m_entries.clear(); }

private:
    std::vector<zfsNamedEntry> m_entries;
};
