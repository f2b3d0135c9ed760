#include "tools/formc/compiler.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: formc OUTPUT_DIRECTORY SOURCE...\n";
        return 2;
    }
    try {
        std::vector<formc::Source> sources;
        for (int i = 2; i < argc; ++i)
            sources.push_back(formc::ReadSource(argv[i]));
        formc::WriteDefinitionFiles(formc::Compile(sources), argv[1]);
        formc::WriteDirectoryCache(argv[1]);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
