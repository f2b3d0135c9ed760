// Sound and video files: whatever the bytes, the result is a clip whose pictures can be tried, or a refusal.

#include "platform/services/mediaclip.h"

#include "platform/gdi/gdi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (const auto clip = MediaClip::Parse({data, size}); clip && !clip->pictures.empty())
        DeleteObject(CreateBitmapFromPackedDib(clip->pictures.back()));
    return 0;
}
