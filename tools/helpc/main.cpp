/*
 * Sorts the command line into form sources, sources read along and help sources, compiles them and
 * writes three files into the output directory. Reading and compiling come before the first write,
 * so a fault there leaves earlier output as it was. The exit code is 2 for too few arguments and 1
 * for an exception, whose message goes to stderr.
 */
#include "tools/helpc/helpsource.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <utility>

namespace {

void WriteFile(const std::filesystem::path& path, const void* data, size_t size) {
    std::ofstream file(path, std::ios::binary);
    file.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    // A failed open or write stays set in the stream and the flush forces out buffered bytes, so
    // one test covers them all.
    if (!file.flush())
        throw std::runtime_error("cannot write " + path.string());
}

std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::cerr << "usage: helpc OUTPUT_DIRECTORY SET [--along] FORM_SOURCE... -- HELP_SOURCE...\n";
        return 2;
    }
    try {
        const std::filesystem::path output = argv[1];
        const std::string setName = argv[2];
        // A form source after --along is read for the others to refer to (a conversion names last year's forms);
        // its forms get no help.
        std::vector<formc::Source> formSources;
        std::vector<formc::Source> alongSources;
        std::vector<helpc::Source> helpSources;
        bool help = false;
        bool along = false;
        for (int i = 3; i < argc; ++i) {
            const std::string argument = argv[i];
            // With "out SET a --along b -- h", a is a form source, b is read along and h is a help
            // source. After "--" even "--along" is taken as a path.
            if (argument == "--")
                help = true;
            else if (help)
                helpSources.push_back({argument, ReadText(argument)});
            else if (argument == "--along")
                along = true;
            else
                (std::exchange(along, false) ? alongSources : formSources).push_back(formc::ReadSource(argument));
        }
        const std::vector<formc::FormSummary> others = formc::Summarize(alongSources);
        formSources.insert(formSources.end(), alongSources.begin(), alongSources.end());
        std::vector<formc::FormSummary> forms = formc::Summarize(formSources);
        // Set and name must both match, so a form of the same name in another set keeps its help.
        std::erase_if(forms, [&](const formc::FormSummary& form) {
            return std::any_of(others.begin(), others.end(), [&](const formc::FormSummary& other) {
                return other.setName == form.setName && other.name == form.name;
            });
        });
        const helpc::Output compiled = helpc::CompileHelp(forms, setName, helpSources);
        std::filesystem::create_directories(output);
        WriteFile(output / helpc::kHelpFileName, compiled.helpFile.data(), compiled.helpFile.size());
        WriteFile(output / (setName + ".INX"), compiled.indexFile.data(), compiled.indexFile.size());
        WriteFile(output / helpc::kMapFileName, compiled.contextMap.data(), compiled.contextMap.size());
        return 0;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
