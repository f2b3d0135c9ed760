// Paints, hit-tests and walks a form whose layout block is the input. The first byte picks the block; the other
// blocks of the form are those the compiler writes for it.

#include "tests/formview/layoutprobe.h"

namespace {

constexpr uint16_t kTypes[] = {9101, 9106, 9111, 9116, 9121, 9126, 9136, 9141};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static layoutprobe::BlockProbe probe;
    if (size > 0)
        probe.Use(kTypes[data[0] % std::size(kTypes)], ByteSpan(data + 1, size - 1));
    return 0;
}
