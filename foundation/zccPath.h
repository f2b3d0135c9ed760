#pragma once

#include "foundation/status.h"
#include "foundation/zccObject.h"
#include "foundation/zccString.h"

#include <span>
#include <string_view>

// A file path in four parts. Both "/" and "\" separate when parsing; "/" is written. Parsing never yields a drive.
// The last component of a parsed text is always the name, also when it names a directory.
class zccPath : public zccObject {
public:
    static constexpr char kSeparator = '/';

    zccPath() = default;
    zccPath(zccStatus& status, std::string_view text);
    zccPath(zccStatus& status, std::string_view drive, std::string_view directory, std::string_view name,
            std::string_view extension);

    void Assign(const zccPath& other) { *this = other; }
    const zccString& Drive() const { return m_drive; }
    // Empty (the current directory), "/", or a text without a trailing separator.
    const zccString& Directory() const { return m_directory; }
    const zccString& Name() const { return m_name; }
    // From the first "." of the last component on. The dot that starts a hidden name belongs to the name.
    const zccString& Extension() const { return m_extension; }
    zccString FileName() const;

    zccStatus SetParts(std::string_view drive = {}, std::string_view directory = {}, std::string_view name = {},
                       std::string_view extension = {});
    zccStatus SetFromText(std::string_view text);
    // Replaces the name; a relative text is resolved against the directory that the path already holds.
    zccStatus Parse(std::string_view text);
    zccStatus SplitExtension(std::string_view fileName);

    zccStatus GetFullPath(zccString& text) const;
    zccString FullPath() const;
    // A path that does not fit is an error and leaves the buffer empty: a cut path may name another file.
    zccStatus Format(std::span<char> buffer) const;

    zccStatus ToParent();
    zccStatus MakeAbsolute();
    zccStatus NameIntoDirectory(bool clearName);
    zccStatus MoveNameToDirectory() { return NameIntoDirectory(true); }

    bool IsAbsolute(bool nameRequired = false) const;
    zccStatus Exists(bool& exists, bool& isDirectory) const;
    bool Equals(const zccPath& other) const;
    // Without regard to case.
    int Compare(const zccObject* other) const override;

private:
    zccString m_drive;
    zccString m_directory;
    zccString m_name;
    zccString m_extension;
};

// The directory of the running program, without a trailing separator.
void GetProgramDirectory(zccString& directory);
