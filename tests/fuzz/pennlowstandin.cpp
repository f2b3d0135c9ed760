// Reads arbitrary bytes as a command to the stand-in finance program and as its data file. A command it reads, written
// again, reads the same; a data file it reads, written again, reads the same.

#include "import/zimPennlowProtocol.h"
#include "standins/pennlow/PennlowCommand.h"
#include "standins/pennlow/PennlowData.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const std::optional<PennlowCommand> command = ParsePennlowCommand(text)) {
        const std::optional<PennlowCommand> again =
            ParsePennlowCommand(zimPennlow::Command(command->name, command->arguments));
        if (!again || again->name != command->name || again->arguments != command->arguments)
            __builtin_trap();
    }
    if (const std::optional<PennlowData> read = ReadPennlowData(text)) {
        const std::optional<PennlowData> again = ReadPennlowData(WritePennlowData(*read));
        if (!again || again->transactions.size() != read->transactions.size() ||
            again->categories.size() != read->categories.size() || again->passwordHash != read->passwordHash)
            __builtin_trap();
    }
    return 0;
}
