// Runs a 1040PC print of a small return whose "WhatToDo" file holds arbitrary bytes.

#include "tests/fuzz/print1040pcmodule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RunWithModuleFile("WhatToDo", data, size);
    return 0;
}
