// Any text either compiles or is refused with a CompileError.

#include "tools/formc/compiler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(AsText({data, size}));
    // Most sources refer to other forms, so the text is also tried with a set around it.
    for (const std::string& source :
         {text, "set EST96; form N attachment { field W amount }; form F main {" + text + "\n}"}) {
        try {
            formc::Compile(source);
        } catch (const formc::CompileError&) {
        }
    }
    return 0;
}
