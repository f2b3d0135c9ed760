#include "formdefs/zfdCatalog.h"

#include "formdefs/zfdDirCache.h"
#include "formdefs/zfdEngineServices.h"
#include "formdefs/zfdListCache.h"
#include "formdefs/zfdProductFiles.h"
#include "foundation/zccDirectory.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/files.h"

#include <algorithm>
#include <filesystem>
#include <unordered_map>

namespace {

// The forms of this set belong to every set that has none of the same name.
constexpr std::string_view kCommonFormSet = "ALL";
constexpr std::string_view kEveryName = "*.*";

struct Header {
    uint16_t type;
    uint16_t id;
    Bytes bytes;
};

// Appends the headers of consecutive types, from the first type on, that carry this id.
zccStatus ReadHeaderRun(zccResourceModule& module, uint16_t firstType, uint16_t id, std::vector<Header>& headers) {
    zccGlobalBlock block;
    for (uint16_t type = firstType; type != 0; ++type) {
        if (const zccStatus status = module.LoadResource(block, type, id))
            return status == kStatusResourceNotFound ? kStatusOk : status;
        const zccBlockLock lock(block);
        headers.push_back({type, id, Bytes(lock.Data().begin(), lock.Data().end())});
    }
    return kStatusOk;
}

// Ids count from 1 without a gap; each has one run of headers.
std::vector<Header> ReadHeaders(zccStatus& status, const zccPath& path) {
    using namespace zfdBlockType;
    zccResourceModule module(status, path);
    std::vector<Header> headers;
    for (uint16_t id = 1; id != 0 && status == kStatusOk; ++id) {
        const size_t before = headers.size();
        for (const uint16_t firstType : {kFormHeader, kFormSetHeader, kStoredFormHeader}) {
            if (status == kStatusOk && headers.size() == before)
                status = ReadHeaderRun(module, firstType, id, headers);
        }
        if (headers.size() == before)
            break;
    }
    return headers;
}

// Tries the header on definitions of its own, so that a bad file is known before it has changed the catalogue.
zccStatus CheckHeader(const Header& header) {
    const zfdDefinitionFile noFile;
    const zfdResourceRef ref(noFile, header.id);
    zccStatus status = kStatusOk;
    zfdFormSetDef formSet(status, header.bytes, header.type);
    if (zfdBlockType::IsFormSetHeader(header.type))
        return status != kStatusOk ? status : formSet.LoadHeader(header.bytes, ref, header.type);
    zfdFormDef form(status, header.bytes, header.type);
    return status != kStatusOk ? status : form.LoadHeader(header.bytes, ref, header.type);
}

// The definition that stands for the candidate's name and revision; null when the set has a higher revision.
zfdFormDef* AdmitForm(zfdFormSetDef& formSet, std::unique_ptr<zfdFormDef> candidate) {
    zfdFormDef* existing = formSet.FindFormDef(candidate->GetName());
    if (existing && existing->GetRevision() >= candidate->GetRevision())
        return existing->GetRevision() == candidate->GetRevision() ? existing : nullptr;
    return &formSet.AddFormDef(std::move(candidate));
}

bool HasCurrentSource(const zfdDirCacheForm& entry, std::span<const zfdDefinitionFile* const> files) {
    return std::ranges::any_of(entry.refs, [&](const zfdDirCacheRef& ref) { return files[ref.file] != nullptr; });
}

// Where the primary header's file is stale, that header will be read again from the file.
zfdDefinitionSummary CurrentSummary(const zfdDirCacheForm& entry, std::span<const zfdDefinitionFile* const> files) {
    zfdDefinitionSummary summary = entry.summary;
    if (entry.refs.empty() || !entry.refs.front().primary || !files[entry.refs.front().file])
        summary.headerType = 0;
    return summary;
}

void MergeCacheEntry(zfdDefinition& definition, const zfdDirCacheForm& entry,
                     std::span<const zfdDefinitionFile* const> files) {
    // As with headers read from their files, the primary one merged last holds.
    if (const zfdDefinitionSummary summary = CurrentSummary(entry, files); summary.headerType != 0)
        definition.TakeHeaderFields(summary);
    for (const auto& [file, id, primary] : entry.refs) {
        if (files[file] && primary)
            definition.AddResourceRef({*files[file], id});
        else if (files[file])
            definition.AppendResourceRef({*files[file], id});
    }
}

bool StandsFor(const zfdDefinition* definition, const zfdDefinitionSummary& cached) {
    return definition && definition->GetRevision() >= cached.revision &&
           (definition->GetNumber() != 0 || cached.headerType == 0);
}

void ReportBadFile(const zccPath& path, zccStatus status) {
    ReportEngineWarning(FormatEngineString(zfdStringId::kDefinitionFileUnusable,
                                           {path.FullPath().ToStdString(), std::to_string(status)}));
}

} // namespace

zfdCatalog::zfdCatalog(zccStatus& status, const zccString& pattern, const std::vector<zccPath>& directories,
                       bool rebuild) {
    if (status == kStatusOk)
        status = Init(pattern, directories, rebuild);
}

zfdCatalog::~zfdCatalog() {
    ReleaseAll();
    CloseAll();
}

zccStatus zfdCatalog::Init(const zccString& pattern, const std::vector<zccPath>& directories, bool rebuild) {
    m_pattern = pattern;
    m_directories = directories;
    m_rebuild = rebuild;
    return directories.empty() ? kStatusNoDefinitionDirectory : kStatusOk;
}

void zfdCatalog::ReleaseAll() {
    ReleaseGroupEntry();
    m_formSets.clear();
    m_ownedFormSets.clear();
    m_files.clear();
    m_checksum = 0;
}

void zfdCatalog::CloseAll() {
    zfdResourceRef::CloseSharedModule();
    zccResourceModule::CloseUnusedFiles();
}

zfdFormSetDef* zfdCatalog::FindFormSetDef(zccTextView name) const {
    const auto formSet = std::ranges::find_if(m_formSets, [&](auto* set) { return set->GetSummary().name == name; });
    return formSet != m_formSets.end() ? *formSet : nullptr;
}

bool zfdCatalog::MatchesFilePattern(std::string_view extension) const {
    if (!extension.starts_with('.'))
        return false;
    const std::string_view pattern = m_pattern.View();
    size_t at = 0;
    for (const char character : extension.substr(1)) {
        if (at >= pattern.size())
            return false;
        const auto accepts = [&](size_t i) { return CharToUpper(pattern[i]) == CharToUpper(character); };
        bool matched = pattern[at] == '?' || accepts(at);
        for (++at; at + 1 < pattern.size() && pattern[at] == ','; at += 2)
            matched = matched || accepts(at + 1);
        if (!matched)
            return false;
    }
    return at == pattern.size();
}

zccStatus zfdCatalog::ScanAll() {
    Scan scan;
    zccStatus status = ScanDirectories(scan);
    if (status == kStatusOk && scan.lostDefinition) {
        scan = {.ignoresCaches = true};
        status = ScanDirectories(scan);
    }
    for (const auto& [path, failure] : scan.badFiles)
        ReportBadFile(path, failure);
    if (status != kStatusOk)
        return status;
    DistributeCommonForms();
    return m_formSets.empty() ? kStatusNoFormSets : kStatusOk;
}

zccStatus zfdCatalog::ScanDirectories(Scan& scan) {
    ReleaseAll();
    // A file that is still open from an earlier scan may have been replaced since.
    CloseAll();
    if (m_directories.empty())
        return kStatusNoDefinitionDirectory;

    for (const zccPath& path : m_directories) {
        zccDirectory directory(path);
        zccStatus status = directory.AssignPath(path);
        if (status == kStatusOk)
            status = ScanDirectoryTree(directory, scan);
        if (status != kStatusOk)
            return status == kStatusPathNotFound ? kStatusNoFormSets : status;
    }
    return kStatusOk;
}

zccStatus zfdCatalog::ScanDirectoryTree(zccDirectory& directory, Scan& scan) {
    // Links and overlapping lists lead to a directory more than once.
    std::error_code missing;
    const auto place = std::filesystem::canonical(NativePath(directory.Path().FullPath()), missing);
    if (missing || !scan.visited.insert(place).second)
        return kStatusOk;

    if (const zccStatus status = ScanDirectory(directory, scan))
        return status;
    if (const zccStatus status = directory.Scan(kEveryName, true))
        return status;
    for (const zccDirEntry& entry : directory.Entries()) {
        zccPath path = FileInDirectory(directory.Path(), entry.GetFileName());
        path.MoveNameToDirectory();
        zccDirectory subdirectory(path);
        if (const zccStatus status = ScanDirectoryTree(subdirectory, scan))
            return status;
    }
    return kStatusOk;
}

zccStatus zfdCatalog::ScanDirectory(zccDirectory& directory, Scan& scan) {
    const zccPath cachePath = FileInDirectory(directory.Path(), zfdDirCache::kFileName);
    zccStatus status = kStatusOk;
    zfdDirCache cache = zfdDirCache::Read(status, cachePath);
    const bool damaged = zfdDirCache::IsDamage(status);
    if (status != kStatusOk && !damaged)
        return status;

    std::vector<zccDirEntry> filesToLoad;
    if (m_rebuild || damaged) {
        status = directory.Scan(kEveryName, false);
        if (status != kStatusOk)
            return status;
        filesToLoad = CompareWithListing(directory, cache, scan.ignoresCaches);
    }

    const size_t firstFile = m_files.size();
    LoadCachedFileEntries(cache, directory.Path());
    bool rewrite = damaged || std::ranges::any_of(cache.GetFiles(), &zfdDirCacheFile::stale);
    for (const zccDirEntry& entry : filesToLoad) {
        const zccPath path = FileInDirectory(directory.Path(), entry.GetFileName());
        if (const zccStatus failure = LoadDefinitionFile(path, entry.Time()))
            scan.badFiles.emplace_back(path, failure);
        else
            rewrite = true;
    }

    if (rewrite) {
        scan.lostDefinition = scan.lostDefinition || HasLostDefinitionOf(cache);
        std::vector<const zfdDefinitionFile*> files;
        for (size_t i = firstFile; i < m_files.size(); ++i)
            files.push_back(&m_files[i]);
        cache = zfdDirCache::Build(status, cachePath, std::move(files), m_formSets);
    }
    m_checksum += cache.GetValue();
    return status;
}

bool zfdCatalog::HasLostDefinitionOf(const zfdDirCache& cache) const {
    return std::ranges::any_of(cache.GetSets(), [this](const zfdDirCacheSet& set) {
        const zfdFormSetDef* formSet = FindFormSetDef(set.summary.name);
        return !StandsFor(formSet, set.summary) || std::ranges::any_of(set.forms, [&](const zfdDirCacheForm& form) {
            return !StandsFor(formSet->FindFormDef(zccNameKey(form.summary.name)), form.summary);
        });
    });
}

std::vector<zccDirEntry> zfdCatalog::CompareWithListing(const zccDirectory& directory, zfdDirCache& cache,
                                                        bool allStale) const {
    std::unordered_map<std::string_view, zfdDirCacheFile*> cached;
    for (zfdDirCacheFile& file : cache.GetFiles()) {
        file.stale = true;
        cached.emplace(file.name, &file);
    }

    std::vector<zccDirEntry> filesToLoad;
    for (const zccDirEntry& entry : directory.Entries()) {
        const auto known = cached.find(entry.GetFileName().View());
        if (!allStale && known != cached.end() && known->second->packedTime == zfdDirCache::PackTime(entry.Time()))
            known->second->stale = false;
        else if (MatchesFilePattern(entry.Extension()))
            filesToLoad.push_back(entry);
    }
    return filesToLoad;
}

const zfdDefinitionFile& zfdCatalog::AddFile(const zccPath& path, uint32_t packedTime) {
    m_files.push_back({path, packedTime});
    return m_files.back();
}

zccStatus zfdCatalog::LoadDefinitionFile(const zccPath& path, const zccTime& modified) {
    zccStatus status = zfdDirCache::CanHoldFileName(path.FileName()) ? kStatusOk : kStatusDoesNotFit;
    const std::vector<Header> headers = ReadHeaders(status, path);
    for (auto header = headers.begin(); header != headers.end() && status == kStatusOk; ++header)
        status = CheckHeader(*header);
    if (status != kStatusOk)
        return status;

    const zfdDefinitionFile& file = AddFile(path, zfdDirCache::PackTime(modified));
    for (const auto& [type, id, bytes] : headers) {
        zfdFormSetDef* formSet = AddFormSetDefFromHeader(status, bytes, type, {file, id});
        if (status == kStatusOk && !zfdBlockType::IsFormSetHeader(type))
            status = AddFormDefFromHeader(*formSet, bytes, type, {file, id});
    }
    return status;
}

zfdFormSetDef* zfdCatalog::Admit(std::unique_ptr<zfdFormSetDef> candidate) {
    if (zfdFormSetDef* existing = FindFormSetDef(candidate->GetSummary().name)) {
        if (existing->GetRevision() >= candidate->GetRevision())
            return existing->GetRevision() == candidate->GetRevision() ? existing : nullptr;
        std::erase(m_formSets, existing);
        std::erase_if(m_ownedFormSets, [existing](const auto& owned) { return owned.get() == existing; });
    }
    return m_formSets.emplace_back(m_ownedFormSets.emplace_back(std::move(candidate)).get());
}

zfdFormSetDef* zfdCatalog::AddFormSetDefFromHeader(zccStatus& status, ByteSpan header, uint16_t type,
                                                   const zfdResourceRef& ref) {
    auto candidate = std::make_unique<zfdFormSetDef>(status, header, type);
    if (status != kStatusOk)
        return nullptr;
    const zccString name = candidate->GetNameString();
    zfdFormSetDef* merged = Admit(std::move(candidate));
    if (merged && zfdBlockType::IsFormSetHeader(type))
        status = merged->LoadHeader(header, ref, type);
    return merged ? merged : FindFormSetDef(name);
}

zccStatus zfdCatalog::AddFormDefFromHeader(zfdFormSetDef& formSet, ByteSpan header, uint16_t type,
                                           const zfdResourceRef& ref) {
    zccStatus status = kStatusOk;
    auto candidate = std::make_unique<zfdFormDef>(status, header, type);
    zfdFormDef* merged = status == kStatusOk ? AdmitForm(formSet, std::move(candidate)) : nullptr;
    return merged ? merged->LoadHeader(header, ref, type) : status;
}

void zfdCatalog::LoadCachedFileEntries(const zfdDirCache& cache, const zccPath& directory) {
    CachedFiles files;
    for (const zfdDirCacheFile& file : cache.GetFiles())
        files.push_back(file.stale ? nullptr : &AddFile(FileInDirectory(directory, file.name), file.packedTime));

    const auto isUsed = [&files](const zfdDirCacheForm& entry) { return HasCurrentSource(entry, files); };
    for (const zfdDirCacheSet& set : cache.GetSets()) {
        if (!isUsed(set) && std::ranges::none_of(set.forms, isUsed))
            continue;
        zfdFormSetDef* formSet = AddFormSetDefFromCache(files, set);
        for (const zfdDirCacheForm& form : set.forms) {
            if (formSet && isUsed(form))
                AddFormDefsFromCache(files, form, *formSet);
        }
    }
}

zfdFormSetDef* zfdCatalog::AddFormSetDefFromCache(const CachedFiles& files, const zfdDirCacheSet& entry) {
    zfdFormSetDef* formSet = Admit(std::make_unique<zfdFormSetDef>(CurrentSummary(entry, files)));
    if (formSet)
        MergeCacheEntry(*formSet, entry, files);
    return formSet;
}

void zfdCatalog::AddFormDefsFromCache(const CachedFiles& files, const zfdDirCacheForm& entry, zfdFormSetDef& formSet) {
    if (zfdFormDef* form = AdmitForm(formSet, std::make_unique<zfdFormDef>(CurrentSummary(entry, files))))
        MergeCacheEntry(*form, entry, files);
}

void zfdCatalog::DistributeCommonForms() {
    const zfdFormSetDef* common = FindFormSetDef(kCommonFormSet);
    if (!common)
        return;
    std::erase(m_formSets, common);
    for (zfdFormSetDef* formSet : m_formSets)
        AddFormDefToAllSets(*formSet, *common);
}

void zfdCatalog::AddFormDefToAllSets(zfdFormSetDef& target, const zfdFormSetDef& source) {
    for (zfdFormDef* form : source.GetFormDefs())
        target.ShareFormDef(*form);
}
