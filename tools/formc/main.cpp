#include "tools/formc/compiler.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: formc OUTPUT_DIRECTORY [--along] SOURCE...\n";
        return 2;
    }
    try {
        // A source after --along is compiled with the others, for them to refer to, and written nowhere.
        std::vector<formc::Source> sources;
        std::vector<std::string> along;
        bool isAlong = false;
        for (int i = 2; i < argc; ++i) {
            if (std::string_view(argv[i]) == "--along") {
                isAlong = true;
                continue;
            }
            sources.push_back(formc::ReadSource(argv[i]));
            if (isAlong)
                along.push_back(formc::DefaultFileName(sources.back().name));
            isAlong = false;
        }
        formc::DefinitionFiles files = formc::Compile(sources);
        for (const std::string& name : along)
            files.erase(name);
        formc::WriteDefinitionFiles(files, argv[1]);
        formc::WriteDirectoryCache(argv[1]);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
