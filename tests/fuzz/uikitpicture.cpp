// The kit's picture reader: whatever the bytes of a .BMP file or a bitmap resource, the result is a picture that
// stays inside its pixels, or a refusal. The first byte says which of the two the rest is.

#include "uikit/zafDib.h"
#include "uikit/zafDibLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const bool isFile = (data[0] & 1) == 0;
    const ByteSpan bytes(data + 1, size - 1);

    zafDibLayout layout;
    const zccStatus read = isFile ? zafDibLayout::ReadFile(bytes, layout) : zafDibLayout::ReadPacked(bytes, layout);
    if (read == kStatusOk) {
        const std::vector<uint8_t> packed = layout.Pack();
        if (!packed.empty()) {
            zafDibLayout again;
            if (zafDibLayout::ReadPacked(packed, again) != kStatusOk)
                __builtin_trap();
        }
    }

    zafDib dib(1, 1);
    if (dib.LoadBytes(bytes, isFile) == kStatusOk) {
        // Every pixel is reachable and nothing beyond.
        const int width = dib.Width(), height = dib.Height();
        uint32_t sum = 0;
        for (int y = 0; y < height; ++y)
            sum += *dib.PixelAddress(0, y) + *dib.PixelAddress(width - 1, y);
        if (dib.PixelAddress(width, 0) || dib.PixelAddress(0, height))
            __builtin_trap();
        zafDib target(3, 3);
        dib.CopyBits(target, -1, -1, width, height, 0, 0, static_cast<int>(sum & 0xFF));
    }
    return 0;
}
