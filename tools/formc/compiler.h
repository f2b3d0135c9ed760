#pragma once

// The form-definition compiler; README.md describes its language. A fault in the source throws CompileError, a file
// that cannot be read or written std::runtime_error.

#include "platform/kernel/bytes.h"
#include "tools/formc/error.h"

#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace formc {

struct Source {
    std::string name; // for messages; "forms/kso.form" compiles to KSO.1PA unless it names its file
    std::string text; // UTF-8
};

Source ReadSource(const std::string& path);
// The file a source compiles to unless it names its own.
std::string DefaultFileName(const std::string& sourceName);

using ResourceKey = std::pair<uint16_t, uint16_t>; // type, id
using Resources = std::map<ResourceKey, Bytes>;
using DefinitionFiles = std::map<std::string, Resources>; // by file name

// The sources are compiled together: a form may refer to the forms of any of them.
DefinitionFiles Compile(std::span<const Source> sources);
// One source named "forms", so its file is FORMS.1PA unless it says otherwise.
DefinitionFiles Compile(std::string_view text);

// What the help compiler knows of the forms: their fields, which of them have help, and what the formula of a
// calculated field reads ("FIELD" of its own form, "FORM.FIELD" of another).
struct FieldSummary {
    std::string name;
    std::string description;
    bool input = false;
    bool onLine = false;
    uint8_t helpFlags = 0; // 0 when the field has none
    std::vector<std::string> reads;
};
struct FormSummary {
    std::string setName;
    std::string name;
    uint16_t kind = 0;
    std::string parentName;
    std::vector<FieldSummary> fields;
};
std::vector<FormSummary> Summarize(std::span<const Source> sources);

void WriteDefinitionFile(const Resources& resources, const std::filesystem::path& path);
// Makes the directory when it is missing and removes its ctfcache, which would describe the old files.
void WriteDefinitionFiles(const DefinitionFiles& files, const std::filesystem::path& directory);

// Scans the directory as the program does and so writes its ctfcache, without which a normal start finds nothing there.
void WriteDirectoryCache(const std::filesystem::path& directory);

// Compile and WriteDefinitionFiles in one. Scan the directory with the rebuild flag set.
void CompileInto(std::string_view text, const std::filesystem::path& directory);

} // namespace formc
