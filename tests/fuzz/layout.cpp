// Paints, hit-tests and walks a form whose layout block is the input. The first byte picks the block; the other
// blocks of the form are those the compiler writes for it.

#include "tests/formview/layoutprobe.h"
#include "tests/fuzz/memoryfiles.h"

namespace {

constexpr uint16_t kTypes[] = {9101, 9106, 9111, 9116, 9121, 9126, 9136, 9141};
// Smaller than the tests' canvas: filling the pixels would otherwise be most of an input's time, and the hit test's
// point and the form's first rows still lie inside.
constexpr int kCanvasWidth = 200;
constexpr int kCanvasHeight = 150;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    KeepTemporaryFilesInMemory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static layoutprobe::BlockProbe probe(kCanvasWidth, kCanvasHeight);
    if (size > 0)
        probe.Use(kTypes[data[0] % std::size(kTypes)], ByteSpan(data + 1, size - 1));
    return 0;
}
