/*
 * Reads, builds and writes the binary cache that lists definition files with the form sets and
 * forms found in them. Build turns the definitions into plain entries whose references are
 * positions in the file list; Encode lays these out and Decoder takes them back in the same field
 * order, so the two must change together. Read and Write also give the cache a value drawn from
 * the file's size, time and contents. A missing cache reads as an empty one without an error,
 * while a damaged one comes back empty with a failure status.
 */
#include "formdefs/zfdDirCache.h"

#include "formdefs/zfdProductFiles.h"
#include "foundation/zccDirectory.h"
#include "foundation/zccFile.h"
#include "platform/kernel/codepage.h"

#include <algorithm>
#include <unordered_map>

namespace {

constexpr std::string_view kSignature = "FFC2\x13\x06\x18\x1D";
constexpr size_t kFileNameSize = 13;
constexpr size_t kMaxReferences = 16000;

using FileIndexes = std::unordered_map<const zfdDefinitionFile*, uint16_t>;

// Size and time fields alone add up to an earlier value about once in a hundred times. A return saved with that value
// would then be loaded by the field numbers of other definitions.
uint32_t ValueOfFile(const zccPath& path, ByteSpan contents) {
    zccStatus status = kStatusOk;
    zccDirEntry entry;
    if (zccFile(status, path).GetEntry(entry) != kStatusOk)
        return 0;
    const zccTime& time = entry.Time();
    // The fields are simply added: 17 May 2024, 10:30:00 gives 2024 + 5 + 17 + 10 + 30 + 0 = 2086.
    const int timeFields = time.Year() + time.Month() + time.Day() + time.Hour() + time.Minute() + time.Second();
    return entry.Size() + static_cast<uint32_t>(timeFields) + HashBytes(contents);
}

// A failed reader is the one stop signal: Require fails it on bad values, and the loops in
// ReadEach end once it is no longer Ok().
class Decoder {
public:
    explicit Decoder(ByteSpan bytes) : m_reader(bytes) {}

    zccStatus Decode(std::vector<zfdDirCacheFile>& files, std::vector<zfdDirCacheSet>& sets) {
        Require(m_reader.Text(kSignature.size()) == kSignature);
        ReadEach(m_reader.U16(), files, &Decoder::ReadFile);
        // Set before the sets are read, since ReadRef checks file positions against it.
        m_fileCount = files.size();
        ReadEach(m_reader.U16(), sets, &Decoder::ReadSet);
        return m_status != kStatusOk || m_reader.Ok() ? m_status : kStatusReadError;
    }

private:
    void Require(bool condition, zccStatus failure = kStatusBadFileFormat) {
        // Once the reader has failed, the condition rests on values that were not read, so the
        // first failure keeps its status.
        if (condition || !m_reader.Ok())
            return;
        m_status = failure;
        m_reader.Fail();
    }

    template <typename Entry>
    void ReadEach(size_t count, std::vector<Entry>& entries, void (Decoder::*read)(Entry&)) {
        for (; count > 0 && m_reader.Ok(); --count)
            (this->*read)(entries.emplace_back());
    }

    std::string ReadPadded(size_t size) {
        const std::string_view field = m_reader.Text(size);
        // A name that fills the field has no zero; find then gives npos and substr takes the whole
        // field.
        const std::string_view text = field.substr(0, field.find('\0'));
        Require(!text.empty());
        return std::string(text);
    }

    void ReadFile(zfdDirCacheFile& file) {
        m_reader.Skip(sizeof(uint16_t));
        file.name = ReadPadded(kFileNameSize);
        Require(zfdDirCache::CanHoldFileName(file.name));
        file.packedTime = m_reader.U32();
    }

    void ReadRef(zfdDirCacheRef& ref) {
        ref.file = m_reader.U16();
        ref.id = m_reader.U16();
        ref.primary = m_reader.U16() != 0;
        Require(ref.file < m_fileCount);
    }

    uint16_t ReadRefCount() {
        const uint16_t count = m_reader.U16();
        Require(count <= kMaxReferences, kStatusCacheCountTooLarge);
        return count;
    }

    void ReadIdentity(zfdDefinitionSummary& summary, size_t nameSize) {
        summary.name = ReadPadded(nameSize);
        summary.revision = m_reader.U16();
        summary.flags = m_reader.U32();
        summary.headerType = m_reader.U16();
    }

    void ReadForm(zfdDirCacheForm& form) {
        ReadIdentity(form.summary, zfdFormDef::kMaxNameLength);
        form.summary.formKind = m_reader.U16();
        form.summary.maxCopies = m_reader.U16();
        form.summary.storedFormat = m_reader.U16() != 0;
        ReadEach(ReadRefCount(), form.refs, &Decoder::ReadRef);
    }

    void ReadSet(zfdDirCacheSet& set) {
        ReadIdentity(set.summary, zfdFormSetDef::kMaxNameLength);
        set.summary.storedFormat = m_reader.U16() != 0;
        // Both counts stand in front of both lists, so they must be taken before the first list is
        // read.
        const uint16_t refCount = ReadRefCount();
        const uint16_t formCount = m_reader.U16();
        ReadEach(refCount, set.refs, &Decoder::ReadRef);
        ReadEach(formCount, set.forms, &Decoder::ReadForm);
    }

    ByteReader m_reader;
    size_t m_fileCount = 0;
    zccStatus m_status = kStatusOk;
};

void WritePadded(ByteWriter& writer, std::string_view text, size_t size) {
    // Cutting first keeps size - text.size() from wrapping below zero: 15 characters in a field of
    // 13 leave 13 and no zeros.
    text = text.substr(0, size);
    writer.Text(text).Zeros(size - text.size());
}

void WriteIdentity(ByteWriter& writer, const zfdDefinitionSummary& summary, size_t nameSize) {
    WritePadded(writer, summary.name, nameSize);
    writer.U16(summary.revision).U32(summary.flags).U16(summary.headerType);
}

void WriteRefs(ByteWriter& writer, const std::vector<zfdDirCacheRef>& refs) {
    for (const zfdDirCacheRef& ref : refs)
        writer.U16(ref.file).U16(ref.id).U16(ref.primary);
}

zfdDirCacheForm Describe(zccStatus& status, const zfdDefinition& definition, const FileIndexes& indexes) {
    zfdDirCacheForm entry{definition.GetSummary(), {}};
    for (const zfdResourceRef& ref : definition.GetResourceRefs()) {
        if (const auto index = indexes.find(&ref.GetFile()); index != indexes.end())
            entry.refs.push_back({index->second, ref.GetId(), ref == definition.GetResourceRefs().front()});
    }
    // The header type belongs to the primary reference. When that one lies in a file outside the
    // list, 0 marks the entry as having no full header.
    if (entry.refs.empty() || !entry.refs.front().primary)
        entry.summary.headerType = 0;
    if (entry.refs.size() > kMaxReferences)
        status = kStatusCacheCountTooLarge;
    return entry;
}

} // namespace

// Each step multiplies by the range of the next field and adds it: for 5 March 2000, 100 * 12 + 2
// = 1202, then 1202 * 32 + 5 = 38469, and so on to the seconds. Days count from 1 to 31, so they
// need 32 steps.
uint32_t zfdDirCache::PackTime(const zccTime& time) {
    auto packed = static_cast<uint32_t>(time.Year() - 1900);
    for (const auto& [unitsPerPrevious, units] : {std::pair{12, time.Month() - 1},
                                                  {32, time.Day()},
                                                  {24, time.Hour()},
                                                  {60, time.Minute()},
                                                  {60, time.Second()}})
        packed = packed * static_cast<uint32_t>(unitsPerPrevious) + static_cast<uint32_t>(units);
    return packed;
}

bool zfdDirCache::IsDamage(zccStatus status) {
    return status == kStatusReadError || status == kStatusBadFileFormat || status == kStatusCacheCountTooLarge;
}

// The strict comparison allows 12 characters and leaves a closing zero. Separators are sought
// after conversion because in a double-byte code page the byte of a backslash can be half of
// another character.
bool zfdDirCache::CanHoldFileName(std::string_view name) {
    return name.size() < kFileNameSize && AnsiToFileName(name).find_first_of("/\\") == std::string::npos;
}

zfdDirCache zfdDirCache::Read(zccStatus& status, const zccPath& path) {
    if (status != kStatusOk)
        return {};
    const Bytes bytes = ReadFileContents(status, path);
    if (IsMissingFile(status)) {
        status = kStatusOk;
        return {};
    }
    zfdDirCache cache;
    if (status == kStatusOk)
        status = Decoder(bytes).Decode(cache.m_files, cache.m_sets);
    if (status != kStatusOk)
        return {};
    cache.m_value = ValueOfFile(path, bytes);
    return cache;
}

zfdDirCache zfdDirCache::Build(zccStatus& status, const zccPath& path, std::vector<const zfdDefinitionFile*> files,
                               const std::vector<zfdFormSetDef*>& formSets) {
    zfdDirCache cache;
    FileIndexes indexes;
    // Sorting by path makes the bytes independent of the order in which the files come in, so
    // Write can recognise an unchanged cache.
    std::ranges::stable_sort(files, [](auto* first, auto* second) { return first->path.Compare(&second->path) < 0; });
    for (const zfdDefinitionFile* file : files) {
        // Beyond 65536 files this position wraps, but largestCount then stops the cache from being
        // written.
        indexes[file] = static_cast<uint16_t>(cache.m_files.size());
        cache.m_files.push_back({file->path.FileName().ToStdString(), file->packedTime});
    }

    size_t largestCount = std::max(files.size(), formSets.size());
    for (const zfdFormSetDef* formSet : formSets) {
        zfdDirCacheSet set{Describe(status, *formSet, indexes), {}};
        for (const zfdFormDef* form : formSet->GetFormDefs()) {
            if (zfdDirCacheForm entry = Describe(status, *form, indexes); !entry.refs.empty())
                set.forms.push_back(std::move(entry));
        }
        // Forms go by name for the same reason as the files; the sets stay in the order given.
        std::ranges::sort(set.forms, {}, [](const zfdDirCacheForm& form) { return form.summary.name; });
        largestCount = std::max(largestCount, set.forms.size());
        // A set without references of its own is still needed as the owner of forms that have
        // some.
        if (!set.refs.empty() || !set.forms.empty())
            cache.m_sets.push_back(std::move(set));
    }

    // The file stores counts in 16 bits, so 65535 entries still fit and 65536 are refused. An
    // earlier failure from Describe also prevents writing.
    if (status == kStatusOk)
        status = largestCount > UINT16_MAX ? kStatusCacheCountTooLarge : cache.Write(path);
    return cache;
}

Bytes zfdDirCache::Encode() const {
    ByteWriter writer;
    writer.Text(kSignature).U16(m_files.size());
    for (const zfdDirCacheFile& file : m_files) {
        WritePadded(writer.U16(0), file.name, kFileNameSize);
        writer.U32(file.packedTime);
    }
    writer.U16(m_sets.size());
    for (const zfdDirCacheSet& set : m_sets) {
        WriteIdentity(writer, set.summary, zfdFormSetDef::kMaxNameLength);
        WriteRefs(writer.U16(set.summary.storedFormat).U16(set.refs.size()).U16(set.forms.size()), set.refs);
        for (const auto& [form, refs] : set.forms) {
            WriteIdentity(writer, form, zfdFormDef::kMaxNameLength);
            WriteRefs(writer.U16(form.formKind).U16(form.maxCopies).U16(form.storedFormat).U16(refs.size()), refs);
        }
    }
    return writer.Data();
}

zccStatus zfdDirCache::Write(const zccPath& path) {
    const Bytes contents = Encode();
    // A cache that says the same already keeps its time, and so its value.
    if (zccStatus unread = kStatusOk; ReadFileContents(unread, path) != contents) {
        if (const zccStatus status = ReplaceFileContents(path, contents))
            return status;
    }
    // Taken only now because replacing the file gives it a new time, which is part of the value.
    m_value = ValueOfFile(path, contents);
    return kStatusOk;
}
