#pragma once

// Bytes looked at eight in one step, as the words of a little-endian processor hold them, or sixteen where the
// processor compares them at once.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Copies `size` bytes from `from` to `to` in words of eight or four bytes, the last of which may overlap the one
// before, and a text shorter than four byte by byte; answers whether `marks` (a word's marks as ZeroBytesOf gives
// them) finds a byte in any word. `blank`, a byte that `marks` does not mark, fills the word of the shortest texts.
template <typename Marks>
[[gnu::always_inline]] inline bool CopyWordsFinding(void* to, const void* from, size_t size, uint8_t blank,
                                                    Marks marks) {
    auto* const out = static_cast<unsigned char*>(to);
    const auto* const in = static_cast<const unsigned char*>(from);
    uint64_t word;
    if (size >= 8) {
        uint64_t found = 0;
        for (size_t done = 0; done + 8 < size; done += 8) {
            std::memcpy(&word, in + done, 8);
            std::memcpy(out + done, &word, 8);
            found |= marks(word);
        }
        std::memcpy(&word, in + size - 8, 8);
        std::memcpy(out + size - 8, &word, 8);
        return (found | marks(word)) != 0;
    }
    word = kEveryByteOnce * blank;
    if (size >= 4) {
        uint32_t first;
        uint32_t last;
        std::memcpy(&first, in, 4);
        std::memcpy(&last, in + size - 4, 4);
        std::memcpy(out, &first, 4);
        std::memcpy(out + size - 4, &last, 4);
        word = uint64_t{first} | uint64_t{last} << 32;
    } else {
        for (size_t done = 0; done < size; ++done)
            out[done] = in[done];
        std::memcpy(&word, in, size);
    }
    return marks(word) != 0;
}

// The first CR or LF in the range, or its end. Where the processor compares sixteen bytes at once, they are looked at
// sixteen at a time; else, and for the last few, eight are looked at in one step.
[[gnu::always_inline]] inline const uint8_t* FindLineEndIn(const uint8_t* begin, const uint8_t* end) {
#if defined(__SSE2__)
    const __m128i returns = _mm_set1_epi8('\r');
    const __m128i lineFeeds = _mm_set1_epi8('\n');
    for (; end - begin >= 16; begin += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin));
        const auto found = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, returns), _mm_cmpeq_epi8(block, lineFeeds))));
        if (found != 0)
            return begin + std::countr_zero(found);
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        for (; end - begin >= 8; begin += 8) {
            uint64_t word;
            std::memcpy(&word, begin, sizeof word);
            if (const uint64_t found = BytesEqualTo(word, '\r') | BytesEqualTo(word, '\n'))
                return begin + std::countr_zero(found) / 8;
        }
    }
    while (begin != end && *begin != '\r' && *begin != '\n')
        ++begin;
    return begin;
}
