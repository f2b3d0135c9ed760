#pragma once

// An installed product for tests, benchmarks and fuzz targets. Whatever goes wrong in setting it up throws.

#include "formdefs/zfdCatalog.h"
#include "formdefs/zfdEngineOptions.h"
#include "formdefs/zfdEngineServices.h"
#include "tests/support/files.h"

#include <string>
#include <vector>

inline constexpr const char* kDefinitionPattern = "1,4p?";

// A directory of the file system as a path of the program.
zccPath DirectoryPath(const std::filesystem::path& directory);

// A temporary directory that becomes the program directory. It holds the family file, SCANDIRS.TXT and the directory
// "forms", which is all that zfdProductEnvironment::Open needs (with the rebuild flag, the first time).
class TestProgram {
public:
    // The definitions are in the language of tools/formc. A line "=====" separates parts that are compiled apart, so
    // that several files can add to one definition.
    explicit TestProgram(std::string_view definitions = {});

    const std::filesystem::path& Path() const { return m_directory.Path(); }
    std::filesystem::path FormsPath() const { return Path() / "forms"; }
    std::vector<zccPath> FormDirectories() const { return {DirectoryPath(FormsPath())}; }

    // Replaces all definition files. Unlike the compiler it keeps the file cache, and it gives the files a later time
    // than ever before, so the next scan with the rebuild flag finds them changed and gives a new checksum.
    void Install(std::string_view definitions);
    // The same with the shipped set; the calling target must depend on shipped_data.
    void InstallShipped();

private:
    void RemoveDefinitionFiles();
    void StampDefinitionFiles();

    TempDirectory m_directory;
    std::filesystem::file_time_type m_stamp = std::filesystem::file_time_type::clock::now();
};

// The engine services alone: the family file of the program directory, default options, and a message hook that
// records and gives the default answer.
class TestServices : public zfdEngineServices {
public:
    TestServices();

    std::vector<std::string> messages; // UTF-8
};

// Program directory, engine services and the scanned catalogue in one.
class TestProduct {
public:
    explicit TestProduct(std::string_view definitions);

    // Without a name, the first form set.
    const zfdFormSetDef& FormSet(std::string_view name = {}) const;
    // From the first form set that has it.
    const zfdFormDef& Form(const zccNameKey& name) const;

    TestProgram program;
    TestServices services;
    std::unique_ptr<zfdCatalog> catalog;
};

// Scans the directories into a new catalogue.
std::unique_ptr<zfdCatalog> ScanCatalog(zccStatus& status, const std::vector<zccPath>& directories, bool rebuild);
