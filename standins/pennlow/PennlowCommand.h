#pragma once

// A command as the tax program sends it: "[Name](argument, argument, ...)". An argument is either bare, taken up to
// the next "," or ")" and trimmed of blanks, or in double quotes, where a doubled quote stands for one and "," and ")"
// mean nothing. Anything after the closing ")" is not allowed; the text is the peer's and may be anything.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct PennlowCommand {
    std::string name;
    std::vector<std::string> arguments;
};

std::optional<PennlowCommand> ParsePennlowCommand(std::string_view text);
