#pragma once

// Help files made byte by byte, for what helpc never writes. The tree has four leaves:
//
//     root 259: 1 -> 257 (1 -> "a", 0 -> "~"), 0 -> 258 (1 -> phrase 0 "Hallo", 0 -> "b")
//
// so "a" is the bits 11, "~" 10, the phrase 01 and "b" 00.

#include "platform/kernel/bytes.h"

#include <string>
#include <vector>

struct HandChunk {
    uint16_t decoded;
    std::string bits; // "1" and "0", blanks ignored
};

struct HandPage {
    int16_t context;
    std::vector<std::pair<std::string, size_t>> anchors; // name, chunk number
    std::vector<HandChunk> chunks;
};

// Where the parts of the file start, for tests that damage them.
struct HandLayout {
    static constexpr size_t kRootNode = 14 + 2 * 4; // the third node record
    static constexpr size_t kPhraseCount = 26;
    static constexpr size_t kTextSize = 28;
    static constexpr size_t kTextUsed = 30;
    static constexpr size_t kFirstOffset = 36 + 7 + 8;
    static constexpr size_t kPageCount = kFirstOffset + 2 + 2;
    static constexpr size_t kPageTable = kPageCount + 2;
};

inline Bytes PackBits(const std::string& bits) {
    Bytes packed;
    size_t count = 0;
    for (const char bit : bits) {
        if (bit == ' ')
            continue;
        if (count % 8 == 0)
            packed.push_back(0);
        if (bit == '1')
            packed.back() |= static_cast<uint8_t>(0x80 >> count % 8);
        ++count;
    }
    return packed;
}

// The keyword list goes at the end of the page table; the pages follow it.
inline Bytes HandMadeFile(const std::vector<HandPage>& pages, const Bytes& keywords = {0, 0}) {
    ByteWriter file;
    file.Text("HyperHelp 6").U8(0);
    file.U16(3).U16('a').U16('~').U16(256).U16('b').U16(257).U16(258);
    file.U16(1);
    file.U16(7).U16(7).U16(0).U16(0).U16(5).Text("Hallo");
    file.U16(1).U16(1).U16(0).U16(0).U16(2).U16(0);
    file.U16(static_cast<uint32_t>(pages.size()));
    const size_t table = file.Size();
    file.Zeros(pages.size() * 6).Append(keywords);
    Bytes bytes = file.Data();
    ByteWriter entries;
    for (const HandPage& page : pages) {
        const size_t at = bytes.size();
        entries.U16(static_cast<uint16_t>(page.context)).U32(static_cast<uint32_t>(at));
        size_t anchorBytes = 1;
        for (const auto& anchor : page.anchors)
            anchorBytes += anchor.first.size() + 5;
        std::vector<size_t> chunkAt;
        size_t position = at + 5 + anchorBytes + 4;
        std::vector<Bytes> chunks;
        for (const HandChunk& chunk : page.chunks) {
            const Bytes packed = PackBits(chunk.bits);
            chunks.push_back(
                ByteWriter().U16(chunk.decoded).U16(static_cast<uint32_t>(packed.size())).Append(packed).Data());
            chunkAt.push_back(position);
            position += chunks.back().size();
        }
        ByteWriter record;
        record.U8(0).U16(static_cast<uint32_t>(anchorBytes)).U16(static_cast<uint32_t>(chunks.size()));
        record.U8(static_cast<uint32_t>(page.anchors.size()));
        for (const auto& [name, chunk] : page.anchors)
            record.ZeroTerminated(name).U32(static_cast<uint32_t>(chunk < chunkAt.size() ? chunkAt[chunk] : at));
        record.U16(0).U16(0);
        for (const Bytes& chunk : chunks)
            record.Append(chunk);
        bytes.insert(bytes.end(), record.Data().begin(), record.Data().end());
    }
    std::copy(entries.Data().begin(), entries.Data().end(), bytes.begin() + static_cast<std::ptrdiff_t>(table));
    return bytes;
}

inline void Patch16(Bytes& bytes, size_t at, uint16_t value) {
    bytes[at] = static_cast<uint8_t>(value);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}
