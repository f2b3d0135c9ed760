// Reads arbitrary bytes as each reply of the finance program, and as the arguments of a command that must reach the
// stand-in as they were sent.

#include "import/zimPennlowProtocol.h"
#include "standins/pennlow/PennlowCommand.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string reply(reinterpret_cast<const char*>(data), size);
    if (zimPennlow::VersionHundredths(reply) < 0)
        __builtin_trap();
    if (const std::optional<std::string> file = zimPennlow::DataFileName(reply)) {
        const unsigned char last = static_cast<unsigned char>(file->back());
        if (!reply.starts_with(*file) || last <= ' ' || last == '\\' || last == '/')
            __builtin_trap();
        static_cast<void>(zimPennlow::BaseName(*file));
    }
    static_cast<void>(zimPennlow::ReadOpenReply(reply));
    std::string created;
    if (zimPennlow::ReadCreateReply(reply, created) == zimPennlow::CreateResult::Created && created.empty())
        __builtin_trap();

    // The bytes as arguments, one a line; a command ends at its terminator, so an argument holds none.
    std::vector<std::string> arguments(1);
    for (char c : reply) {
        if (c == '\n')
            arguments.emplace_back();
        else if (c != '\0')
            arguments.back() += c;
    }
    const std::optional<PennlowCommand> read = ParsePennlowCommand(zimPennlow::Command("OpenFile", arguments));
    if (!read || read->name != "OpenFile" ||
        (read->arguments != arguments && !(arguments.size() == 1 && arguments[0].empty() && read->arguments.empty())))
        __builtin_trap();
    return 0;
}
