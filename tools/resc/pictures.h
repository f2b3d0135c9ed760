#pragma once

// Picture and sound files as resources. A file that cannot be one throws std::invalid_argument with the reason.

#include "platform/kernel/templates.h"

namespace resc {

IconImage DecodePng(ByteSpan file);

// A BMP file keeps its depth and colour table. A PNG becomes an 8-bit bitmap, the depth the program's picture
// classes work in, with its colours in the order they first appear.
Bytes BitmapResource(ByteSpan file);

Bytes WaveResource(ByteSpan file);

} // namespace resc
