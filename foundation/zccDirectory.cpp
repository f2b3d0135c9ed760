#include "foundation/zccDirectory.h"

#include "platform/kernel/codepage.h"
#include "platform/kernel/files.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

namespace {

bool MatchesWildcards(std::string_view name, std::string_view pattern) {
    size_t at = 0;
    size_t patternAt = 0;
    // Behind the last "*" seen, and how much of the name it has swallowed.
    size_t behindStar = 0;
    size_t swallowed = 0;
    while (at < name.size()) {
        const bool more = patternAt < pattern.size();
        if (more && pattern[patternAt] == '*') {
            behindStar = ++patternAt;
            swallowed = at;
        } else if (more && (pattern[patternAt] == '?' || CharToUpper(pattern[patternAt]) == CharToUpper(name[at]))) {
            ++at;
            ++patternAt;
        } else if (behindStar > 0) {
            at = ++swallowed;
            patternAt = behindStar;
        } else {
            return false;
        }
    }
    return pattern.find_first_not_of('*', patternAt) == std::string_view::npos;
}

// The extension "*" also stands for none.
bool Matches(std::string_view name, std::string_view pattern) {
    constexpr std::string_view kAnyExtension = ".*";
    return MatchesWildcards(name, pattern) ||
           (pattern.ends_with(kAnyExtension) &&
            MatchesWildcards(name, pattern.substr(0, pattern.size() - kAnyExtension.size())));
}

struct DirectoryCloser {
    void operator()(DIR* directory) const { closedir(directory); }
};

std::vector<zccDirEntry> ListMatches(const zccPath& search, bool directoriesOnly) {
    std::vector<zccDirEntry> entries;
    const std::unique_ptr<DIR, DirectoryCloser> directory(opendir(NativePath(search.Directory()).c_str()));
    const zccString pattern = search.FileName();
    while (const dirent* found = directory ? readdir(directory.get()) : nullptr) {
        const std::string name = FileNameToAnsi(found->d_name);
        struct stat info;
        // A link that leads nowhere is no entry.
        if (name == "." || name == ".." || !Matches(name, pattern) ||
            fstatat(dirfd(directory.get()), found->d_name, &info, 0) != 0)
            continue;
        if (directoriesOnly ? S_ISDIR(info.st_mode) : S_ISREG(info.st_mode))
            entries.emplace_back(name, directoriesOnly, zccTime(static_cast<int32_t>(info.st_mtime)),
                                 static_cast<uint32_t>(info.st_size));
    }
    return entries;
}

} // namespace

zccDirEntry::zccDirEntry(std::string_view fileName, bool isDirectory, const zccTime& modified, uint32_t size)
    : m_isDirectory(isDirectory), m_modified(modified), m_size(size) {
    m_path.SplitExtension(fileName);
}

int CompareDirEntries(const zccDirEntry& first, const zccDirEntry& second) {
    if (first.IsDirectory() != second.IsDirectory())
        return first.IsDirectory() ? -1 : 1;
    const int order = CompareNoCase(first.Name(), second.Name());
    return order != 0 ? order : CompareNoCase(first.Extension(), second.Extension());
}

zccDirectory::zccDirectory(zccStatus& status) {
    if (status == kStatusOk)
        status = SetToCurrent();
}

zccDirectory::zccDirectory(zccStatus& status, std::string_view text) {
    const zccPath path(status, text);
    if (status == kStatusOk)
        status = AssignPath(path);
}

zccDirectory::zccDirectory(const zccPath& path) : m_path(path) {}

zccStatus zccDirectory::SetToCurrent() {
    m_path.SetParts();
    if (m_path.MakeAbsolute() != kStatusOk)
        return m_path.SetParts();
    return m_path.MoveNameToDirectory();
}

zccStatus zccDirectory::AssignPath(const zccPath& path) {
    FreeEntries();
    m_path = path;
    const zccStatus status = m_path.MakeAbsolute();
    m_path.MoveNameToDirectory();
    return status;
}

zccStatus zccDirectory::SetPathText(std::string_view text) {
    FreeEntries();
    const zccStatus status = m_path.Parse(text);
    m_path.MoveNameToDirectory();
    return status;
}

bool zccDirectory::Exists() const {
    bool exists = false;
    bool isDirectory = false;
    return m_path.Exists(exists, isDirectory) == kStatusOk && exists;
}

zccStatus zccDirectory::Scan(std::string_view pattern, bool directoriesOnly) {
    if (const zccStatus status = AssignPath(m_path))
        return status;
    zccPath search = m_path;
    if (const zccStatus status = search.Parse(pattern.empty() ? "*.*" : pattern))
        return status;
    m_entries = ListMatches(search, directoriesOnly);
    // Names that differ only in case must not be left in the order of the file system.
    std::sort(m_entries.begin(), m_entries.end(), [](const zccDirEntry& first, const zccDirEntry& second) {
        const int order = CompareDirEntries(first, second);
        return order != 0 ? order < 0 : first.GetFileName() < second.GetFileName();
    });
    m_cursorView = std::make_unique<zccPtrArray<zccDirEntry>>();
    for (zccDirEntry& entry : m_entries) {
        if (const zccStatus status = m_cursorView->Add(&entry))
            return status;
    }
    return kStatusOk;
}

zccStatus zccDirectory::AttachCursor(zccPtrArrayCursor<zccDirEntry>& cursor) {
    if (!m_cursorView)
        return kStatusFileNotFound;
    cursor.Attach(*m_cursorView);
    return kStatusOk;
}

void zccDirectory::FreeEntries() {
    m_cursorView.reset();
    m_entries.clear();
}
