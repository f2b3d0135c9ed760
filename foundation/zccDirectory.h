#pragma once

#include "foundation/zccCursor.h"
#include "foundation/zccPath.h"
#include "foundation/zccTime.h"

#include <memory>
#include <vector>

class zccDirEntry : public zccObject {
public:
    zccDirEntry() = default;
    zccDirEntry(std::string_view fileName, bool isDirectory, const zccTime& modified, uint32_t size);

    const zccString& Name() const { return m_path.Name(); }
    const zccString& Extension() const { return m_path.Extension(); }
    zccString GetFileName() const { return m_path.FileName(); }
    bool IsDirectory() const { return m_isDirectory; }
    const zccTime& Time() const { return m_modified; }
    uint32_t Size() const { return m_size; }

private:
    zccPath m_path;
    bool m_isDirectory = false;
    zccTime m_modified;
    uint32_t m_size = 0;
};

// Directories first, then by name and extension without regard to case.
int CompareDirEntries(const zccDirEntry& first, const zccDirEntry& second);

// A directory and, after a scan, the sorted list of its entries.
class zccDirectory : public zccObject {
public:
    // The current working directory.
    explicit zccDirectory(zccStatus& status);
    // A relative text is taken relative to the current directory.
    zccDirectory(zccStatus& status, std::string_view text);
    explicit zccDirectory(const zccPath& path);

    zccStatus SetToCurrent();
    zccStatus AssignPath(const zccPath& path);
    zccStatus SetPathText(std::string_view text);
    // One level up.
    zccStatus FixPath() { return m_path.ToParent(); }
    const zccPath& Path() const { return m_path; }
    zccStatus GetPathText(zccString& text) const { return m_path.GetFullPath(text); }
    bool Exists() const;

    // Lists the files or the subdirectories whose names match a pattern of "*" and "?", without regard to case.
    // An empty pattern and "*.*" match every name.
    zccStatus Scan(std::string_view pattern, bool directoriesOnly);
    size_t EntryCount() const { return m_entries.size(); }
    const std::vector<zccDirEntry>& Entries() const { return m_entries; }
    // The cursor is good until the next scan.
    zccStatus AttachCursor(zccPtrArrayCursor<zccDirEntry>& cursor);
    void FreeEntries();

private:
    zccPath m_path;
    std::vector<zccDirEntry> m_entries;
    std::unique_ptr<zccPtrArray<zccDirEntry>> m_cursorView; // null before the first scan
};
