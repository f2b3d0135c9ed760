#pragma once

// Texts in the binary records of the letters: a 32-bit length, most significant byte first, then that many bytes
// without a terminator. A length is outside input: the text is read in pieces, so that a crafted length reserves
// nothing and ends with kStatusLengthMismatch where the bytes run out.

#include "foundation/zccArchive.h"
#include "foundation/zccStream.h"
#include "foundation/zccString.h"

void PutCountedText(zccStream& stream, const zccString& text);
zccStatus ReadCountedText(zccArchive& archive, zccString& text);
