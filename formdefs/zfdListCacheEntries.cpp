#include "formdefs/zfdListCacheEntries.h"

#include "formdefs/zfdInterviewBlocks.h"
#include "foundation/zccStream.h"

#include <algorithm>

namespace {

constexpr size_t kMaxLineLength = 2000;
constexpr uint32_t kEntryVersion = 1;

void WriteVersion(zccStream& stream) {
    WriteCacheNumber(stream, kEntryVersion, " [Version]");
}

zccStatus ReadVersion(zccStream& stream) {
    return ReadCacheNumber(stream) == kEntryVersion || stream.ReadStatus() != kStatusOk ? stream.ReadStatus()
                                                                                        : kStatusBadFileFormat;
}

// Reads a count and runs the reader that often, unless the data ends first.
template <typename Reader>
void ReadCounted(zccStream& stream, Reader read) {
    for (uint32_t count = ReadCacheNumber(stream); count > 0 && stream.ReadStatus() == kStatusOk; --count)
        read();
}

// Loads each block of the kind in turn and hands its index to the visitor.
template <typename Visitor>
zccStatus ForEachBlock(const zfdFormSetDef& formSet, zfdIndexedBlock& block, Visitor visit) {
    zccStatus status = kStatusOk;
    const uint16_t count = block.LoadAll(&formSet);
    for (uint16_t i = 0; i < count && status == kStatusOk; ++i) {
        block.SelectEntry(&formSet, i);
        status = block.Load();
        if (status == kStatusOk)
            status = visit(i);
    }
    block.Unload();
    return status;
}

} // namespace

std::string ReadCacheLine(zccStream& stream) {
    return stream.ReadLine(kMaxLineLength);
}

uint32_t ReadCacheNumber(zccStream& stream) {
    return static_cast<uint32_t>(TextToLong(ReadCacheLine(stream)));
}

void WriteCacheNumber(zccStream& stream, size_t number, std::string_view label) {
    stream.PutString(std::to_string(number)).PutString(label).PutChar('\n');
}

zccStatus zfdNameListEntry::Build(zfdDirectoryBlock& block) {
    m_names.clear();
    return ForEachBlock(*m_key, block, [&](uint16_t) {
        block.ReadName(m_names.emplace_back());
        return kStatusOk;
    });
}

zccStatus zfdNameListEntry::Read(zccStream& stream) {
    m_names.clear();
    if (const zccStatus status = ReadVersion(stream))
        return status;
    ReadCounted(stream, [&] { m_names.emplace_back(ReadCacheLine(stream)); });
    return stream.ReadStatus();
}

void zfdNameListEntry::Write(zccStream& stream) const {
    WriteVersion(stream);
    WriteCacheNumber(stream, m_names.size());
    for (const zccString& name : m_names)
        stream.PutString(name).PutChar('\n');
}

bool zfdNameListEntry::IndexOf(zccTextView name, uint16_t& index) const {
    const auto found = std::ranges::find_if(m_names, [&](const zccString& listed) { return listed.EqualsText(name); });
    if (found != m_names.end())
        index = static_cast<uint16_t>(found - m_names.begin());
    return found != m_names.end();
}

zccStatus zfdFcCacheEntry::Build() {
    m_groupsOfForm.clear();
    for (const zfdFormDef* form : m_key->GetFormDefs())
        m_groupsOfForm[form->GetName()];

    zfdBlock3305 group;
    return ForEachBlock(*m_key, group, [&](uint16_t number) {
        zfdFixedRecordArray pairs;
        group.PassPairs(pairs);
        for (zfdNumberedNamePair pair; pairs.Next(pair);) {
            const auto form = m_groupsOfForm.find(pair.GetFirstName());
            if (form == m_groupsOfForm.end())
                return kStatusNoCacheEntry;
            if (form->second.empty() || form->second.back() != number)
                form->second.push_back(number);
        }
        return kStatusOk;
    });
}

zccStatus zfdFcCacheEntry::Read(zccStream& stream) {
    m_groupsOfForm.clear();
    if (const zccStatus status = ReadVersion(stream))
        return status;
    ReadCounted(stream, [&] {
        std::vector<uint16_t>& groups = m_groupsOfForm[zccNameKey(ReadCacheLine(stream))];
        ReadCounted(stream, [&] { groups.push_back(static_cast<uint16_t>(ReadCacheNumber(stream))); });
    });
    return stream.ReadStatus();
}

void zfdFcCacheEntry::Write(zccStream& stream) const {
    WriteVersion(stream);
    WriteCacheNumber(stream, m_groupsOfForm.size());
    for (const auto& [form, groups] : m_groupsOfForm) {
        WriteCacheNumber(stream.PutString(form.ToText()).PutChar('\n'), groups.size());
        for (const uint16_t group : groups)
            WriteCacheNumber(stream, group);
    }
}

bool zfdFcCacheEntry::LookupFormNumbers(zccStatus& status, const zccNameKey& form, std::span<uint16_t> numbers,
                                        size_t& count) const {
    count = 0;
    if (status != kStatusOk)
        return false;
    const auto found = m_groupsOfForm.find(form);
    if (found == m_groupsOfForm.end()) {
        status = kStatusNoCacheEntry;
        return false;
    }
    count = found->second.size();
    if (count > numbers.size()) {
        status = kStatusFull;
        return false;
    }
    std::ranges::copy(found->second, numbers.begin());
    return count > 0;
}
