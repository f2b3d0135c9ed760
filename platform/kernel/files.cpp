#include "platform/kernel/files.h"

#include "platform/kernel/codepage.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace {

bool Exists(const fs::path& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

// Of several spellings the lowest wins, so the choice does not depend on the order of the directory.
std::string SpellingIn(const fs::path& directory, const std::string& name) {
    const std::string wanted = FileNameToAnsi(name);
    std::string found;
    std::error_code error;
    for (fs::directory_iterator entry(directory.empty() ? "." : directory, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string candidate = entry->path().filename();
        if (EqualsIgnoringCase(FileNameToAnsi(candidate), wanted) && (found.empty() || candidate < found))
            found = candidate;
    }
    return found.empty() ? name : found;
}

} // namespace

std::string NativePath(std::string_view path) {
    const std::string asWritten = AnsiToFileName(path);
    // A backslash is a separator, unless a file really has one in its name.
    if (Exists(asWritten))
        return asWritten;
    std::string separated = asWritten;
    std::replace(separated.begin(), separated.end(), '\\', '/');
    fs::path resolved;
    for (const fs::path& component : fs::path(separated))
        resolved /= Exists(resolved / component) ? component.string() : SpellingIn(resolved, component);
    return resolved;
}

uint16_t DosErrorFromErrno(int error) {
    switch (error) {
    case ENOENT:
        return 2; // file not found
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return 3; // path not found
    case EMFILE:
    case ENFILE:
        return 4; // too many open files
    case EACCES:
    case EPERM:
    case EISDIR:
        return 5; // access denied
    case ENOMEM:
        return 8;
    case ENODEV:
    case ENXIO:
        return 15; // invalid drive
    case EROFS:
        return 19; // write-protected disk
    case ENOMEDIUM:
        return 21; // drive not ready
    case ESPIPE:
        return 25; // seek error
    case EMEDIUMTYPE:
        return 26;
    case EBUSY:
    case ETXTBSY:
        return 32; // sharing violation
    case ENOLCK:
    case EAGAIN:
        return 33; // lock violation
    case ESTALE:
        return 34; // invalid disk change
    case EEXIST:
    case ENOTEMPTY:
        return 80; // file exists
    default:
        return 0;
    }
}

Descriptor::Descriptor(Descriptor&& other) noexcept : m_descriptor(std::exchange(other.m_descriptor, -1)) {}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    std::swap(m_descriptor, other.m_descriptor);
    return *this;
}

Descriptor::~Descriptor() {
    const int reason = errno;
    if (m_descriptor >= 0)
        close(m_descriptor);
    errno = reason;
}

bool Descriptor::Write(ByteSpan bytes) const {
    while (!bytes.empty()) {
        const ssize_t written = write(m_descriptor, bytes.data(), bytes.size());
        if (written >= 0)
            bytes = bytes.subspan(static_cast<size_t>(written));
        else if (errno != EINTR)
            return false;
    }
    return true;
}

ReplacementFile::ReplacementFile(const std::string& nativePath, std::string_view prefix) {
    // Replace the file a symbolic link leads to, not the link.
    std::error_code error;
    const fs::path real = fs::canonical(nativePath, error);
    m_target = error ? nativePath : real.string();

    struct stat old;
    const bool replacing = stat(m_target.c_str(), &old) == 0;
    // A rename would get past the write protection of the file, and would put a plain file in place of a device.
    // The superuser may write to anything, but the user's mark on the file still counts.
    constexpr mode_t kWritable = S_IWUSR | S_IWGRP | S_IWOTH;
    if (replacing && (!S_ISREG(old.st_mode) || !(old.st_mode & kWritable) || access(m_target.c_str(), W_OK) != 0)) {
        errno = EACCES;
        return;
    }
    const std::string stem = fs::path(m_target).parent_path() / (std::string(prefix) + std::to_string(getpid()));
    for (unsigned attempt = 0; !m_file; ++attempt) {
        m_temporary = stem + "-" + std::to_string(attempt) + ".tmp";
        m_file =
            Descriptor(open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, replacing ? 0600 : 0666));
        if (!m_file && errno != EEXIST)
            return;
    }
    if (replacing)
        fchmod(m_file.Get(), (old.st_mode & 0777) | S_IWUSR);
}

namespace {

// The process id in a name of the prefix, "<id>-<attempt>.tmp" after it; 0 for another name.
pid_t ReplacementOwner(std::string_view name, std::string_view prefix) {
    constexpr std::string_view kSuffix = ".tmp";
    if (!name.starts_with(prefix) || !name.ends_with(kSuffix))
        return 0;
    name = name.substr(prefix.size(), name.size() - prefix.size() - kSuffix.size());
    const size_t dash = name.find('-');
    const auto digits = [](std::string_view part) {
        return !part.empty() && part.size() <= 10 &&
               std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (dash == std::string_view::npos || !digits(name.substr(0, dash)) || !digits(name.substr(dash + 1)))
        return 0;
    const long long id = std::stoll(std::string(name.substr(0, dash)));
    return id > 0 && id <= INT32_MAX ? static_cast<pid_t>(id) : 0;
}

} // namespace

int RemoveLeftoverReplacements(const std::string& nativePath, std::string_view prefix) {
    std::error_code error;
    const fs::path real = fs::canonical(nativePath, error);
    const fs::path directory = (error ? fs::path(nativePath) : real).parent_path();
    int removed = 0;
    for (fs::directory_iterator entry(directory.empty() ? fs::path(".") : directory, error), end;
         !error && entry != end; entry.increment(error)) {
        const pid_t owner = ReplacementOwner(entry->path().filename().string(), prefix);
        struct stat file;
        if (owner == 0 || owner == getpid() || lstat(entry->path().c_str(), &file) != 0 || !S_ISREG(file.st_mode) ||
            file.st_uid != geteuid())
            continue;
        // A process that is gone answers ESRCH; one of another user that runs answers EPERM and keeps its file.
        if (kill(owner, 0) == 0 || errno != ESRCH)
            continue;
        removed += unlink(entry->path().c_str()) == 0;
    }
    return removed;
}

ReplacementFile::~ReplacementFile() {
    const int reason = errno;
    if (m_file)
        unlink(m_temporary.c_str());
    errno = reason;
}

bool ReplacementFile::Write(ByteSpan bytes) {
    if (m_file && !m_failed)
        m_failed = !m_file.Write(bytes);
    return m_file && !m_failed;
}

bool ReplacementFile::Commit() {
    if (!m_file || m_failed || fsync(m_file.Get()) != 0 || rename(m_temporary.c_str(), m_target.c_str()) != 0)
        return false;
    m_file = Descriptor();
    // The file is in place either way; syncing the directory only makes the new name survive a power cut.
    const fs::path directory = fs::path(m_target).parent_path() / ".";
    if (const Descriptor handle{open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)})
        fsync(handle.Get());
    return true;
}

std::optional<Bytes> ReadNativeFile(const std::string& nativePath) {
    const Descriptor file(open(nativePath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat info;
    if (!file || fstat(file.Get(), &info) != 0)
        return std::nullopt;
    if (!S_ISREG(info.st_mode)) {
        errno = EACCES;
        return std::nullopt;
    }
    Bytes contents(static_cast<size_t>(info.st_size));
    for (size_t done = 0; done < contents.size();) {
        const ssize_t count = read(file.Get(), contents.data() + done, contents.size() - done);
        if (count > 0)
            done += static_cast<size_t>(count);
        else if (count == 0)
            contents.resize(done);
        else if (errno != EINTR)
            return std::nullopt;
    }
    return contents;
}

bool ReplaceNativeFile(const std::string& nativePath, ByteSpan contents) {
    ReplacementFile file(nativePath);
    return file.Write(contents) && file.Commit();
}
