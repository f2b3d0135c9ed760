// Bitmap resources: whatever the bytes, the result is a bitmap or a refusal.

#include "platform/gdi/gdi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DeleteObject(CreateBitmapFromPackedDib({data, size}));
    return 0;
}
