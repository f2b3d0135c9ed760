#pragma once

// What the list caches hold for one form set. An entry is text: "1 [Version]", then one count or name per line.

#include "formdefs/zfdFormSetDef.h"

#include <map>
#include <vector>

class zccStream;
class zfdDirectoryBlock;

// A count, then that many names: those of the set's groups or program directories, in the order of their blocks.
class zfdNameListEntry {
public:
    explicit zfdNameListEntry(const zfdFormSetDef& formSet) : m_key(&formSet) {}

    // The block says which of the two kinds is listed.
    zccStatus Build(zfdDirectoryBlock& block);
    // 146 when lines are missing.
    zccStatus Read(zccStream& stream);
    void Write(zccStream& stream) const;

    const zfdFormSetDef* GetKeyValue() const { return m_key; }
    const std::vector<zccString>& GetNames() const { return m_names; }
    bool IndexOf(zccTextView name, uint16_t& index) const;
    bool operator==(const zfdNameListEntry&) const = default;

private:
    const zfdFormSetDef* m_key;
    std::vector<zccString> m_names;
};

// A count of forms, then for each its name, a count and the numbers of the groups that ask for fields of the form.
class zfdFcCacheEntry {
public:
    explicit zfdFcCacheEntry(const zfdFormSetDef& formSet) : m_key(&formSet) {}

    // 1107 when a group names a form that the set does not have.
    zccStatus Build();
    zccStatus Read(zccStream& stream);
    void Write(zccStream& stream) const;

    const zfdFormSetDef* GetKeyValue() const { return m_key; }
    // True when the form has numbers and they have been copied. 1107 for a form that is not listed; 2, with the count
    // that is needed, for a buffer that is too small.
    bool LookupFormNumbers(zccStatus& status, const zccNameKey& form, std::span<uint16_t> numbers, size_t& count) const;
    bool operator==(const zfdFcCacheEntry&) const = default;

private:
    const zfdFormSetDef* m_key;
    std::map<zccNameKey, std::vector<uint16_t>> m_groupsOfForm;
};

// A line of a list cache; a number may be followed by a label.
std::string ReadCacheLine(zccStream& stream);
uint32_t ReadCacheNumber(zccStream& stream);
void WriteCacheNumber(zccStream& stream, size_t number, std::string_view label = {});
