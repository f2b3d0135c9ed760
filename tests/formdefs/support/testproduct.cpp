#include "tests/formdefs/support/testproduct.h"

#include "formdefs/zfdDirCache.h"
#include "formdefs/zfdProductFiles.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/module.h"
#include "tools/formc/compiler.h"

#include <stdexcept>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFamilyFile = "Taldres97.FAM";
constexpr std::string_view kPartSeparator = "=====\n";

void Check(zccStatus status, const std::string& what) {
    if (status != kStatusOk)
        throw std::runtime_error(what + " failed with status " + std::to_string(status));
}

std::vector<fs::path> DefinitionFilesIn(const fs::path& directory) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
        if (entry.is_regular_file() && entry.path().filename() != zfdDirCache::kFileName)
            files.push_back(entry.path());
    }
    return files;
}

} // namespace

zccPath DirectoryPath(const fs::path& directory) {
    zccStatus status = kStatusOk;
    zccPath path(status, FileNameToAnsi(directory.native()));
    Check(status, "parsing a path");
    path.MoveNameToDirectory();
    return path;
}

TestProgram::TestProgram(std::string_view definitions) {
    fs::copy_file(ShippedDirectory() / kFamilyFile, Path() / kFamilyFile);
    WriteWholeFile(Path() / "SCANDIRS.TXT", "forms\r\n");
    fs::create_directory(FormsPath());
    SetProgramDirectory(Path());
    if (!definitions.empty())
        Install(definitions);
}

void TestProgram::Install(std::string_view definitions) {
    RemoveDefinitionFiles();
    while (!definitions.empty()) {
        const std::string_view part = definitions.substr(0, definitions.find(kPartSeparator));
        for (const auto& [name, resources] : formc::Compile(part))
            formc::WriteDefinitionFile(resources, FormsPath() / name);
        definitions.remove_prefix(std::min(part.size() + kPartSeparator.size(), definitions.size()));
    }
    StampDefinitionFiles();
}

void TestProgram::InstallShipped() {
    RemoveDefinitionFiles();
    for (const fs::path& file : DefinitionFilesIn(ShippedDirectory() / "forms"))
        fs::copy_file(file, FormsPath() / file.filename());
    StampDefinitionFiles();
}

void TestProgram::RemoveDefinitionFiles() {
    for (const fs::path& file : DefinitionFilesIn(FormsPath()))
        fs::remove(file);
}

void TestProgram::StampDefinitionFiles() {
    m_stamp += std::chrono::seconds(1);
    for (const fs::path& file : DefinitionFilesIn(FormsPath()))
        fs::last_write_time(file, m_stamp);
}

TestServices::TestServices() {
    zccStatus status = OpenFamilyFile(nullptr, *GetResourceModule());
    SetEngineOptions(std::make_unique<zfdEngineOptions>(status));
    Check(status, "opening the family file");
    SetHooks({.message = [this](zccStatus&, const zccString& text, const zccString&, uint16_t, int16_t answer) {
        messages.push_back(AnsiToUtf8(text));
        return answer;
    }});
}

TestProduct::TestProduct(std::string_view definitions) : program(definitions) {
    zccStatus status = kStatusOk;
    catalog = ScanCatalog(status, program.FormDirectories(), true);
    if (!services.messages.empty())
        throw std::runtime_error(services.messages.front());
    Check(status, "scanning the definitions");
}

const zfdFormSetDef& TestProduct::FormSet(std::string_view name) const {
    const zfdFormSetDef* formSet = name.empty() ? catalog->GetFormSetDefs().front() : catalog->FindFormSetDef(name);
    if (!formSet)
        throw std::runtime_error("no form set " + std::string(name));
    return *formSet;
}

const zfdFormDef& TestProduct::Form(const zccNameKey& name) const {
    for (const zfdFormSetDef* formSet : catalog->GetFormSetDefs()) {
        if (const zfdFormDef* form = formSet->FindFormDef(name))
            return *form;
    }
    throw std::runtime_error("no form " + name.ToText());
}

std::unique_ptr<zfdCatalog> ScanCatalog(zccStatus& status, const std::vector<zccPath>& directories, bool rebuild) {
    auto catalog = std::make_unique<zfdCatalog>(status, kDefinitionPattern, directories, rebuild);
    if (status == kStatusOk)
        status = catalog->ScanAll();
    return catalog;
}
