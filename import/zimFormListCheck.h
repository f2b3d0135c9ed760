#pragma once

// The transfer entries that fit a source form set, a target definition and a kind, in the order of the catalogue and,
// within a definition, of its conversion list.

#include "import/zimProductNames.h"

#include <vector>

class zimFormListCheck {
public:
    // Either kind.
    static constexpr uint16_t kAnyKind = 2;

    // An empty source name takes every entry; an empty target name searches every definition. Entries that convert
    // a form set into itself are left out unless `keepSelf`.
    zimFormListCheck(zccStatus& status, zccTextView sourceName, zccTextView targetName, uint16_t kind, bool keepSelf);

    uint16_t GetCount() const { return static_cast<uint16_t>(m_entries.size()); }
    // kStatusBadIndex, with the entry left alone, beyond the last.
    zccStatus GetEntry(uint16_t index, zimProductNames& entry) const;

private:
    zccStatus Build(zccTextView sourceName, zccTextView targetName, uint16_t kind, bool keepSelf);
    zccStatus AddEntriesOf(zfdFormSetDef& definition, zccTextView sourceName, uint16_t kind, bool keepSelf);

    std::vector<zimProductNames> m_entries;
};
