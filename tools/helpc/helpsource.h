#pragma once

// The help sources (UTF-8, one statement or one line of text a line) and what they compile to. README.md
// describes the language.

#include "tools/formc/compiler.h"
#include "tools/helpc/helpwriter.h"

#include <string>
#include <vector>

namespace helpc {

struct Source {
    std::string name; // for messages
    std::string text;
};

struct Output {
    Bytes helpFile;
    Bytes indexFile;
    std::string contextMap;
};

inline constexpr char kHelpFileName[] = "TALDOR97.HLP";
inline constexpr char kMapFileName[] = "TALDOR97.MAP";

// The forms are those of the definitions, for the anchors their help flags ask for and for the reference lines of
// their calculated fields. The set named is the one whose index is written (file "<SET>.INX").
Output CompileHelp(const std::vector<formc::FormSummary>& forms, const std::string& setName,
                   const std::vector<Source>& sources);

} // namespace helpc
