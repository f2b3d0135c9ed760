// A stand-in for the outside 1040PC print module, for tests only: it can print every form set, and when printing
// ends it reports the code that TALDOR_1040PC_CODE names (0 when unset).

#include "usreturn/print1040pc/zusPrintStatus.h"

#include <cstdint>
#include <cstdlib>

extern "C" {

uint16_t IsAvailable(const char*) {
    return 1;
}

void WEndPrinting(zusPrintStatus* status) {
    const char* code = std::getenv("TALDOR_1040PC_CODE");
    if (status)
        status->SetCode(static_cast<int16_t>(code ? std::atoi(code) : 0));
}
}
