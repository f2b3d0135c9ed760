#pragma once

// Files for tests, benchmarks and fuzz targets.

#include <filesystem>
#include <string>
#include <string_view>

// A fresh directory that goes, with all it holds, when the object goes.
class TempDirectory {
public:
    TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;
    ~TempDirectory();

    const std::filesystem::path& Path() const { return m_path; }
    std::string File(std::string_view name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// Both throw when they fail; writing makes the directories that are missing.
std::string ReadWholeFile(const std::filesystem::path& path);
void WriteWholeFile(const std::filesystem::path& path, std::string_view contents);

// A path below the root of the source tree, such as "tests/fixtures/decimal.txt".
std::filesystem::path SourcePath(std::string_view relative);
// The build's program directory: the family file and the shipped definitions. Copy it before writing to it.
std::filesystem::path ShippedDirectory();
