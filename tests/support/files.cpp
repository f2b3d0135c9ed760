#include "tests/support/files.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

TempDirectory::TempDirectory() {
    std::string pattern = std::filesystem::temp_directory_path() / "taldorXXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make " + pattern);
    m_path = pattern;
}

TempDirectory::~TempDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

void WriteWholeFile(const std::filesystem::path& path, std::string_view contents) {
    std::filesystem::create_directories(std::filesystem::absolute(path).parent_path());
    std::ofstream file(path, std::ios::binary);
    if (!(file << contents).flush())
        throw std::runtime_error("cannot write " + path.string());
}

std::filesystem::path SourcePath(std::string_view relative) {
    return std::filesystem::path(TALDOR_SOURCE_DIR) / relative;
}

std::filesystem::path ShippedDirectory() {
    return TALDOR_PROGRAM_DIR;
}
