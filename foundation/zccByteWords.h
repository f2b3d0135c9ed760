#pragma once

// Bytes looked at eight in one step, as the words of a little-endian processor hold them.

#include <cstdint>

constexpr uint64_t kEveryByteOnce = 0x0101010101010101;

// The high bit of each byte is set where `word` has a zero byte; none is set below the lowest zero byte by mistake, so
// that std::countr_zero of the answer, divided by 8, is the place of the first one in memory order.
constexpr uint64_t ZeroBytesOf(uint64_t word) {
    return (word - kEveryByteOnce) & ~word & (kEveryByteOnce * 0x80);
}

// The same for the bytes that equal `byte`.
constexpr uint64_t BytesEqualTo(uint64_t word, uint8_t byte) {
    return ZeroBytesOf(word ^ (kEveryByteOnce * byte));
}
