// The multimedia viewer: "MVIEWER2.EXE [-i KEY] TITLE". A title ".../X.MVB" is the folder ".../X/" of HTML pages;
// the viewer opens its index.html, at the anchor KEY when one is given, with the desktop's program for web pages.
// It runs no shell: xdg-open gets the page as one argument. It ends with 0 when the page was handed over.

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kUsage = 2;
constexpr int kNoTitle = 3;
constexpr int kNotOpened = 4;

// Anchors are names of forms and fields: letters, digits and "_".
bool IsKey(const std::string& key) {
    if (key.empty())
        return false;
    for (const char c : key) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    }
    return true;
}

// A path as the address of a file: what is not plainly safe in one is written as %XX.
std::string FileAddress(const std::string& path) {
    std::string address = "file://";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || std::string_view("/-._~").find(c) != std::string_view::npos) {
            address += c;
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            address += escaped;
        }
    }
    return address;
}

int Open(const std::string& address) {
    std::vector<std::string> arguments{"xdg-open", address};
    std::vector<char*> pointers;
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, pointers.data(), environ) != 0)
        return kNotOpened;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return kNotOpened;
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string key;
    std::string title;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "-i" && i + 1 < argc)
            key = argv[++i];
        else if (title.empty())
            title = argument;
        else
            title += " " + argument; // a title written without quotes, as an old command line may
    }
    if (title.empty()) {
        std::fprintf(stderr, "usage: MVIEWER2.EXE [-i KEY] TITLE.MVB\n");
        return kUsage;
    }
    std::filesystem::path folder(title);
    folder.replace_extension();
    const std::filesystem::path page = folder / "index.html";
    std::error_code error;
    if (!std::filesystem::is_regular_file(page, error)) {
        std::fprintf(stderr, "MVIEWER2.EXE: %s is not there\n", page.c_str());
        return kNoTitle;
    }
    std::string address = FileAddress(std::filesystem::absolute(page, error).string());
    if (IsKey(key))
        address += "#" + key;
    return Open(address);
}
