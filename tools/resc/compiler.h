#pragma once

#include "platform/kernel/resourcelibrary.h"
#include "tools/resc/lexer.h"

namespace resc {

// Both throw ScriptError at the first fault. The language is described in README.md.
ResourceLibrary Compile(Lexer& script);
ResourceLibrary Compile(std::string_view script, const std::filesystem::path& path = "script.rc",
                        const std::filesystem::path& includeRoot = {});

} // namespace resc
