#include "formdefs/zfdPhraseTable.h"

#include "foundation/zccFile.h"

namespace {

constexpr size_t kWordSize = 2;

zccStatus ReadExactly(zccFile& file, std::span<uint8_t> buffer) {
    size_t count = 0;
    const zccStatus status = file.ReadLong(buffer, count);
    return status == kStatusOk && count < buffer.size() ? kStatusReadError : status;
}

template <typename Word>
void ReadWord(zccStatus& status, zccFile& file, Word& word) {
    uint8_t bytes[kWordSize] = {};
    if (status == kStatusOk)
        status = ReadExactly(file, bytes);
    if (status == kStatusOk)
        word = static_cast<Word>(ByteReader(bytes).U16());
}

} // namespace

zccStatus zfdPhraseTable::Store::ReadHeader(zccFile& file) {
    zccStatus status = kStatusOk;
    ReadWord(status, file, capacity);
    ReadWord(status, file, used);
    ReadWord(status, file, parameters.first);
    ReadWord(status, file, parameters.second);
    return status;
}

zccStatus zfdPhraseTable::Store::Allocate(uint16_t items) {
    const size_t oldSize = block.IsEmpty() ? 0 : block.Size();
    lock.reset();
    const zccStatus status = block.Resize(static_cast<uint32_t>(items * itemSize));
    SetLocked(true);
    if (status != kStatusOk)
        return status;
    capacity = items;
    const std::span<uint8_t> added = Data().subspan(std::min(oldSize, Data().size()));
    std::fill(added.begin(), added.end(), 0);
    return kStatusOk;
}

void zfdPhraseTable::Store::SetLocked(bool locked) {
    if (locked)
        lock.emplace(block);
    else
        lock.reset();
}

zfdPhraseTable::zfdPhraseTable(int16_t text1, int16_t text2, int16_t offset1, int16_t offset2) {
    m_text.parameters = {text1, text2};
    m_offsets.parameters = {offset1, offset2};
    m_offsets.itemSize = kWordSize;
}

zccStatus zfdPhraseTable::Read(zccFile& file) {
    Reset();
    LockForLoad();
    zccStatus status = m_text.ReadHeader(file);
    if (status == kStatusOk && m_text.capacity != 0) {
        // Nothing but the file says that the text fits the capacity.
        status = m_text.Allocate(std::max(m_text.capacity, m_text.used));
        if (status == kStatusOk)
            status = ReadExactly(file, m_text.Data().first(m_text.used));
    }
    if (status == kStatusOk)
        status = m_offsets.ReadHeader(file);
    if (status == kStatusOk && m_offsets.capacity != 0) {
        status = m_offsets.Allocate(m_offsets.capacity);
        if (status == kStatusOk)
            status = ReadExactly(file, m_offsets.Data().first(m_offsets.capacity * kWordSize));
    }
    uint16_t unused = 0;
    ReadWord(status, file, unused);
    return status;
}

zccStatus zfdPhraseTable::EnsureCapacity() {
    zccStatus status = kStatusOk;
    for (Store* store : {&m_offsets, &m_text}) {
        if (status == kStatusOk && store->capacity < store->used)
            status = store->Allocate(store->used);
    }
    SetLocks(m_lockedForLoad, m_lockedForRead);
    return status;
}

void zfdPhraseTable::Reset() {
    for (Store* store : {&m_text, &m_offsets}) {
        store->SetLocked(false);
        store->block.Free();
        store->capacity = store->used = 0;
    }
}

void zfdPhraseTable::SetLocks(bool forLoad, bool forRead) {
    m_lockedForLoad = forLoad;
    m_lockedForRead = forRead;
    m_text.SetLocked(forLoad || forRead);
    m_offsets.SetLocked(forLoad || forRead);
}

std::string_view zfdPhraseTable::GetPhrase(size_t index) const {
    const size_t offset = index < GetCount() ? ByteReader(m_offsets.Data()).Seek(index * kWordSize).U16() : 0;
    if (offset < kWordSize)
        return {};
    ByteReader text(m_text.Data().first(std::min<size_t>(m_text.used, m_text.Data().size())));
    return text.Text(text.Seek(offset - kWordSize).U16());
}
