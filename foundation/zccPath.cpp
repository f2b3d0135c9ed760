/*
 * Takes path texts apart into drive, directory, name and extension, and joins them again. Parse
 * does the main work: it feeds one component at a time through NameIntoDirectory and
 * SplitExtension, and ToParent handles "..". Relative paths stay relative until MakeAbsolute, or a
 * ".." that climbs above their start, brings in the current directory of the process.
 */
#include "foundation/zccPath.h"

#include "platform/kernel/codepage.h"
#include "platform/kernel/files.h"
#include "platform/kernel/module.h"

#include <algorithm>
#include <filesystem>

namespace {

constexpr std::string_view kSeparators = "/\\";
constexpr std::string_view kRoot = "/";

bool StartsAtRoot(std::string_view text) {
    return text.find_first_of(kSeparators) == 0;
}

bool IsRoot(std::string_view directory) {
    return directory.size() == 1 && StartsAtRoot(directory);
}

// Adds a separator only between two texts that need one: "a" and "b" give "a/b", "/" and "b" give
// "/b", "a" and "" stay "a".
zccString Join(zccString directory, std::string_view name) {
    if (!directory.IsEmpty() && !IsRoot(directory) && !name.empty())
        directory += zccPath::kSeparator;
    return directory += name;
}

} // namespace

zccPath::zccPath(zccStatus& status, std::string_view text) {
    if (status == kStatusOk)
        status = SetFromText(text);
}

zccPath::zccPath(zccStatus& status, std::string_view drive, std::string_view directory, std::string_view name,
                 std::string_view extension) {
    if (status == kStatusOk)
        status = SetParts(drive, directory, name, extension);
}

zccString zccPath::FileName() const {
    zccString name = m_name;
    return name += m_extension;
}

// Takes the parts as they are. FileName() adds no dot, so the extension must bring its own.
zccStatus zccPath::SetParts(std::string_view drive, std::string_view directory, std::string_view name,
                            std::string_view extension) {
    // The arguments may be views of this path's own parts.
    zccPath parts;
    parts.m_drive = drive;
    parts.m_directory = directory;
    parts.m_name = name;
    parts.m_extension = extension;
    *this = parts;
    return kStatusOk;
}

zccStatus zccPath::SetFromText(std::string_view text) {
    zccPath parsed;
    const zccStatus status = parsed.Parse(text);
    *this = parsed;
    return status;
}

zccStatus zccPath::Parse(std::string_view text) {
    // The text may be a view of this path's own parts, which the loop changes.
    const std::string copy(text);
    std::string_view rest = copy;
    SplitExtension({});
    if (StartsAtRoot(rest))
        m_directory = kRoot;
    while (!rest.empty()) {
        const std::string_view component = rest.substr(0, rest.find_first_of(kSeparators));
        // Drops the component and its separator; the last component may have none, hence the
        // limit.
        rest.remove_prefix(std::min(component.size() + 1, rest.size()));
        if (component == "..") {
            if (const zccStatus status = ToParent())
                return status;
        } else if (!component.empty() && component != ".") {
            // The name found before turns out to be a directory, and the new component takes its
            // place. For "a/b.c/../d.txt" the directory becomes "a", ".." drops "b.c", and "d"
            // with ".txt" remains.
            NameIntoDirectory(false);
            SplitExtension(component);
        }
    }
    return kStatusOk;
}

zccStatus zccPath::SplitExtension(std::string_view fileName) {
    // The search starts at the second character: "a.tar.gz" gives "a" and ".tar.gz", while
    // ".profile" is all name. An empty text clears both parts.
    const size_t dot = std::min(fileName.find('.', 1), fileName.size());
    // Copied before m_name changes, because fileName may be a view of it.
    const zccString extension = fileName.substr(dot);
    m_name = fileName.substr(0, dot);
    m_extension = extension;
    return kStatusOk;
}

zccStatus zccPath::GetFullPath(zccString& text) const {
    text = FullPath();
    return kStatusOk;
}

zccString zccPath::FullPath() const {
    zccString text = m_drive;
    return text += Join(m_directory, FileName());
}

zccStatus zccPath::Format(std::span<char> buffer) const {
    const zccString text = FullPath();
    // Strictly less, to leave room for the terminating zero: "a/b.c" needs 6 characters.
    const bool fits = text.Length() < buffer.size();
    if (!buffer.empty())
        *std::copy_n(text.CStr(), fits ? text.Length() : 0, buffer.begin()) = '\0';
    return fits ? kStatusOk : kStatusDoesNotFit;
}

// Drops the name if there is one, else the last component of the directory.
zccStatus zccPath::ToParent() {
    if (!FileName().IsEmpty())
        return SplitExtension({});
    // A relative path has nothing left to drop, so it is made absolute first. The second call then
    // finds a name to drop or stops at the root.
    if (m_directory.IsEmpty()) {
        const zccStatus status = MakeAbsolute();
        return status != kStatusOk ? status : ToParent();
    }
    if (IsRoot(m_directory))
        return kStatusAtRoot;
    const size_t last = m_directory.View().find_last_of(kSeparators);
    // Keeps at least the leading separator: "/a" becomes "/", "a/b" becomes "a", and "a" becomes
    // empty.
    m_directory = m_directory.View().substr(0, last == std::string_view::npos ? 0 : std::max<size_t>(last, 1));
    return kStatusOk;
}

zccStatus zccPath::MakeAbsolute() {
    if (IsAbsolute())
        return kStatusOk;
    std::error_code error;
    const std::string current = std::filesystem::current_path(error);
    if (error)
        return kStatusNoFullPath;
    // Parsing makes the last component the name, so an empty path in "/home/u" becomes directory
    // "/home" and name "u".
    return SetFromText(Join(FileNameToAnsi(current), FullPath()));
}

zccStatus zccPath::NameIntoDirectory(bool clearName) {
    // With clearName false the name stands in both places until the caller replaces it, as Parse
    // does.
    m_directory = Join(m_directory, FileName());
    return clearName ? SplitExtension({}) : kStatusOk;
}

bool zccPath::IsAbsolute(bool nameRequired) const {
    return StartsAtRoot(m_directory) && !(nameRequired && m_name.IsEmpty());
}

zccStatus zccPath::Exists(bool& exists, bool& isDirectory) const {
    exists = isDirectory = false;
    const zccString text = FullPath();
    if (text.IsEmpty())
        return kStatusEmptyPath;
    // A missing file is no failure: it shows in exists, not in the returned status.
    std::error_code ignored;
    const std::filesystem::file_status found = std::filesystem::status(NativePath(text), ignored);
    exists = std::filesystem::exists(found);
    isDirectory = std::filesystem::is_directory(found);
    return kStatusOk;
}

// Compares part by part, so the same full path split in another way is not equal.
bool zccPath::Equals(const zccPath& other) const {
    return m_drive == other.m_drive && m_directory == other.m_directory && m_name == other.m_name &&
           m_extension == other.m_extension;
}

int zccPath::Compare(const zccObject* other) const {
    const auto* path = dynamic_cast<const zccPath*>(other);
    // Null or an object of another class sorts before every path.
    if (!path)
        return 1;
    for (const auto part : {&zccPath::m_drive, &zccPath::m_directory, &zccPath::m_name, &zccPath::m_extension}) {
        if (const int order = CompareNoCase(this->*part, path->*part))
            return order;
    }
    return 0;
}

void GetProgramDirectory(zccString& directory) {
    directory = ProgramDirectory();
}
