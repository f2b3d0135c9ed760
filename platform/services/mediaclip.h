#pragma once

// What the media services understand of a WAVE or AVI file. The bytes are outside input.

#include "platform/kernel/bytes.h"
#include "platform/kernel/wintypes.h"

#include <optional>

struct MediaClip {
    static std::optional<MediaClip> Parse(ByteSpan file);

    DWORD length = 0; // milliseconds

    // The sound of a WAVE file: interleaved samples, unsigned bytes or signed words with the low byte first.
    int channels = 0;
    int samplesPerSecond = 0;
    int bitsPerSample = 0;
    Bytes samples = {};

    // The pictures of an AVI file, each a packed device-independent bitmap. Compressed ones are not decoded.
    SIZE size = {};
    std::vector<Bytes> pictures = {};
};
