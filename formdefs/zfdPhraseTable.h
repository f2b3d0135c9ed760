#pragma once

// The phrases by which the pages of a help file are compressed. Stored as little-endian u16:
//
//     text capacity, text size, two parameters; unless the capacity is 0, that size of text
//     offset capacity, offset count, two parameters; one offset for each place of the capacity
//     one word that means nothing
//
// An offset leads to the characters of a phrase in the text; the u16 before them is their number.

#include "foundation/zccGlobalBlock.h"

class zccFile;

class zfdPhraseTable : public zccObject {
public:
    using Parameters = std::pair<int16_t, int16_t>;

    explicit zfdPhraseTable(int16_t text1 = -1, int16_t text2 = 1000, int16_t offset1 = 4000, int16_t offset2 = 1000);

    // From the file's position. A failure gives the status of the file (146 at its end) and keeps what has been read.
    // The blocks are left locked for loading.
    zccStatus Read(zccFile& file);
    zccStatus EnsureCapacity();
    void Reset();

    void LockForLoad() { SetLocks(true, m_lockedForRead); }
    void UnlockAfterLoad() { SetLocks(false, m_lockedForRead); }
    void LockForRead() { SetLocks(m_lockedForLoad, true); }
    void UnlockAfterRead() { SetLocks(m_lockedForLoad, false); }

    uint16_t GetCount() const { return m_offsets.used; }
    // Valid while the table is locked. Empty when it is not, and for a phrase that does not lie inside the text.
    std::string_view GetPhrase(size_t index) const;
    Parameters GetTextParameters() const { return m_text.parameters; }
    Parameters GetOffsetParameters() const { return m_offsets.parameters; }

private:
    struct Store {
        zccStatus ReadHeader(zccFile& file);
        zccStatus Allocate(uint16_t items);
        void SetLocked(bool locked);
        std::span<uint8_t> Data() const { return lock ? lock->Data() : std::span<uint8_t>(); }

        size_t itemSize = 1;
        Parameters parameters;
        uint16_t capacity = 0;
        uint16_t used = 0;
        zccGlobalBlock block;
        std::optional<zccBlockLock> lock;
    };

    void SetLocks(bool forLoad, bool forRead);

    Store m_text;
    Store m_offsets;
    bool m_lockedForLoad = false;
    bool m_lockedForRead = false;
};
