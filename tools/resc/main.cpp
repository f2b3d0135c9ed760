#include "platform/kernel/files.h"
#include "tools/resc/compiler.h"

#include <cstring>
#include <iostream>

namespace fs = std::filesystem;

namespace {

std::string EmbeddingSource(ByteSpan library) {
    std::string source =
        "// Written by resc.\n#include \"platform/kernel/module.h\"\n\nstatic const uint8_t kLibrary[] = {";
    for (size_t i = 0; i < library.size(); ++i)
        source += (i % 32 == 0 ? "\n" : "") + std::to_string(library[i]) + ',';
    return source + "};\nstatic const EmbeddedProgramResources kEmbedded(kLibrary);\n";
}

std::string MakeWord(const fs::path& path) {
    std::string word;
    for (char c : fs::absolute(path).string())
        word += c == ' ' ? "\\ " : std::string(1, c);
    return word;
}

void Write(const fs::path& path, std::string_view contents) {
    fs::create_directories(fs::absolute(path).parent_path());
    if (!ReplaceNativeFile(path, AsBytes(contents)))
        throw std::runtime_error(path.string() + ": " + std::strerror(errno));
}

} // namespace

int main(int argc, char** argv) try {
    if (argc < 3 || argc > 5) {
        std::cerr << "usage: resc <script> <output> [<include root> [<dependency file>]]\n"
                     "An output ending in .cpp is source that embeds the resources; any other is a resource library.\n";
        return 2;
    }
    const auto script = ReadNativeFile(argv[1]);
    if (!script)
        throw std::runtime_error(std::string(argv[1]) + ": " + std::strerror(errno));
    resc::Lexer lexer(AsText(*script), argv[1], argc > 3 ? argv[3] : "");
    const Bytes library = resc::Compile(lexer).Encode();

    const fs::path output = argv[2];
    Write(output, output.extension() == ".cpp" ? EmbeddingSource(library) : std::string(AsText(library)));
    if (argc > 4) {
        std::string rule = MakeWord(output) + ':';
        for (const fs::path& input : lexer.FilesRead())
            rule += ' ' + MakeWord(input);
        Write(argv[4], rule + '\n');
    }
    return 0;
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
}
