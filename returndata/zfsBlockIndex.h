#pragma once

#include "foundation/status.h"
#include "platform/kernel/bytes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class zccArchive;
class zccStream;

enum class zfsBlockTag : uint8_t {
    FormSetIndex = 199,
    Forms = 200,
    Cells = 201,
    ReturnRecords = 205,
    FormSetRecords = 207,
    FormRecords = 209,
    LineList = 214,
    Links = 215,
};

// The frame of every nested part of a binary return file:
//
//     1     tag
//     2     capacity
//     2     entries used
//     4 x   capacity entries as a raw block: where each item starts, counted from the tag; 0xFFFFFFFF when unused
//
// The items follow in the order of their entries. As nothing in a block is absolute, it can be copied anywhere.
// zfsBlockIndex reads a block's frame, zfsBlockWriter writes one.
class zfsBlockIndex {
public:
    static constexpr uint32_t kNoPosition = 0xFFFFFFFF;

    explicit zfsBlockIndex(zfsBlockTag tag) : m_tag(tag) {}
    zfsBlockIndex(const zfsBlockIndex&) = default;
    zfsBlockIndex(zfsBlockIndex&&) = default;
    zfsBlockIndex& operator=(const zfsBlockIndex&) = default;
    zfsBlockIndex& operator=(zfsBlockIndex&&) = default;

    // Refuses entries that lead backwards or beyond `limit`, so no reader can be sent in a circle.
    zccStatus ReadBlockHeader(zccArchive& archive, uint32_t limit = kNoPosition - 1);
    uint32_t EntryPosition(size_t entry) const { return entry < m_used ? m_start + Table()[entry] : kNoPosition; }
    zccStatus SeekEntry(zccArchive& archive, size_t entry) const;
    zccStatus SeekLast(zccArchive& archive) const;

    uint16_t UsedCount() const { return m_used; }
    uint16_t GetCapacity() const { return m_capacity; }
    // Of a block whose last entry only marks its end.
    size_t ItemCount() const { return m_used > 0 ? m_used - 1u : 0; }

private:
    // A block has a few entries mostly, and keeps them in itself; a larger one in a table of its own.
    static constexpr size_t kEntriesInside = 8;

    uint32_t HeaderSize() const;
    const uint32_t* Table() const { return m_capacity > kEntriesInside ? m_outside.data() : m_inside.data(); }

    zfsBlockTag m_tag;
    std::array<uint32_t, kEntriesInside> m_inside{};
    std::vector<uint32_t> m_outside;
    uint16_t m_capacity = 0;
    uint16_t m_used = 0;
    uint32_t m_start = kNoPosition;
};

// The frame of a block being written: WriteBlockHeader, AddEntry before each item (and, where the last entry marks the
// end, once behind the last), FinishBlock. The header goes out with every entry unused, made where it lies in the
// stream's buffer; at the end only the count and the entries used are put again in place. A block has a few entries
// mostly, and keeps them in itself.
class zfsBlockWriter {
public:
    // Fails for more entries than a block can have.
    zfsBlockWriter(zccStatus& status, zfsBlockTag tag, size_t capacity);
    zfsBlockWriter(const zfsBlockWriter&) = delete;
    zfsBlockWriter& operator=(const zfsBlockWriter&) = delete;

    zccStatus WriteBlockHeader(zccStream& stream);
    // Full once every entry is used.
    void AddEntry(zccStatus& status, zccStream& stream);
    // Fails when the header has not been written.
    zccStatus FinishBlock(zccStream& stream);

    // A whole block of one entry and no item, in one piece: the entry marks the end, or is unused. Most blocks of a
    // form are such.
    static zccStatus WriteEmptyBlock(zccStream& stream, zfsBlockTag tag, bool markEnd);

private:
    static constexpr size_t kEntriesInside = 6;

    static uint32_t HeaderSize(uint16_t capacity);
    uint32_t HeaderSize() const;
    // A header of that capacity with the entries used, into `out`, which holds HeaderSize(capacity) bytes; the others
    // are unused.
    static void MakeHeader(uint8_t* out, zfsBlockTag tag, uint16_t capacity, uint16_t used, const uint32_t* entries);
    void MakeHeader(uint8_t* out) const { MakeHeader(out, m_tag, m_capacity, m_used, Entries()); }
    uint32_t* Entries() { return m_capacity > kEntriesInside ? m_outside.data() : m_inside.data(); }
    const uint32_t* Entries() const { return m_capacity > kEntriesInside ? m_outside.data() : m_inside.data(); }

    zfsBlockTag m_tag;
    uint16_t m_capacity;
    uint16_t m_used = 0;
    uint32_t m_start = zfsBlockIndex::kNoPosition;
    std::array<uint32_t, kEntriesInside> m_inside;
    std::vector<uint32_t> m_outside; // the entries of a larger block
};

// Writes a block of `count` items and the entry that marks its end. `writeItem(i)` answers a status.
template <typename WriteItem>
zccStatus WriteItemBlock(zccStream& stream, zfsBlockTag tag, size_t count, WriteItem writeItem) {
    if (count == 0)
        return zfsBlockWriter::WriteEmptyBlock(stream, tag, true);
    zccStatus status = kStatusOk;
    zfsBlockWriter block(status, tag, count + 1);
    if (status == kStatusOk)
        status = block.WriteBlockHeader(stream);
    for (size_t i = 0; i < count && status == kStatusOk; ++i) {
        block.AddEntry(status, stream);
        status = writeItem(i);
    }
    block.AddEntry(status, stream);
    return status != kStatusOk ? status : block.FinishBlock(stream);
}
