/*
 * Stores the states of interviews as a record of the form set and brings them back when the return
 * is read. Of finds or makes the list, and GetOrCreateItem finds or makes the item for a state id.
 * On writing, an item bound to an interview first has it save its state, then puts out its
 * buffers. On reading, an item whose version or definition checksum does not match is still read
 * to its end, so that the next item starts at the right byte, and is then emptied.
 */
#include "interview/zinPCMStateList.h"

#include "formdefs/zfdEngineServices.h"
#include "interview/status.h"
#include "interview/zinInterview.h"
#include "returndata/zfsFormSet.h"
#include "returndata/zfsRecordIO.h"

namespace {

const zccClassInfo kInfo = zccClassInfo::Of<zinPCMStateList, zfsFormSet>("zinPCMStateList", zinPCMStateList::kClassId);
// Registration happens while this constant is initialised. It must stay below kInfo, since
// constants of one source file are initialised in the order they stand.
const bool kRegistered = RegisterClassInfo(kInfo);

constexpr uint8_t kBlockSeparator = 0x0A;
// Tag, version, state id and the has-main-state word.
constexpr size_t kSmallestItem = 8;

// In a text dump every number stands on a line of its own.
void PutWord(zccStream& stream, uint16_t value) {
    stream.PutUShort(value);
    if (stream.IsText())
        stream.PutChar('\n');
}

void PutLong(zccStream& stream, uint32_t value) {
    stream.PutULong(value);
    if (stream.IsText())
        stream.PutChar('\n');
}

// A byte count, an optional 0x0A and the bytes, which must lie within the record.
void ReadCountedBlock(zccStatus& status, zccArchive& archive, zccChunkBuffer& buffer) {
    const uint32_t size = ReadLong(status, archive);
    if (status != kStatusOk)
        return;
    zccStream& stream = *archive.Stream();
    if (stream.PeekByte() == kBlockSeparator)
        ReadByte(status, archive);
    // Tested before the bytes are fetched, so a damaged count ends as a bad record instead of a
    // request for far more data than there is.
    if (status == kStatusOk && size > archive.BytesLeft())
        status = kStatusBadRecord;
    if (status != kStatusOk)
        return;
    const std::string bytes = stream.GetString(size);
    status = stream.ReadStatus();
    // A short read with a good stream status would otherwise pass as a complete block.
    if (status == kStatusOk && bytes.size() != size)
        status = kStatusEndOfData;
    // Cleared even after a failed read, so no earlier content survives; a block of size 0 simply
    // leaves the buffer empty. The rewind at the end lets the next reader start at the first byte.
    buffer.Clear();
    if (status == kStatusOk && !bytes.empty())
        buffer.Write(status, AsBytes(bytes));
    buffer.Rewind();
}

} // namespace

// The item does not own the interview. A bound interview has to outlive the item, or be detached
// with Bind(nullptr) first, because it is called here.
zinPCMStateItem::~zinPCMStateItem() {
    if (m_interview)
        m_interview->Unbind();
}

// The state id and the bound interview stay as they are; only the stored state goes.
void zinPCMStateItem::Empty() {
    m_mainState.Clear();
    m_histories.Clear();
    m_hasMainState = m_hasHistories = 0;
}

void zinPCMStateItem::Write(zccStatus& status, zccStream& stream) {
    if (status != kStatusOk)
        return;
    // Saving comes before the first word is put out, so a failed save leaves no half item in the
    // stream. An item with state id 0 is written without asking its interview.
    if (m_interview && m_stateId != 0) {
        if ((status = m_interview->SaveState()) != kStatusOk)
            return;
    }
    PutWord(stream, kTag);
    PutWord(stream, kVersion);
    PutLong(stream, GetCurrentDefinitionChecksum());
    PutWord(stream, m_stateId);
    PutWord(stream, m_hasMainState);
    // The histories depend on the main state: without it their word is left out too, and the item
    // ends after 2 + 2 + 4 + 2 + 2 = 12 bytes.
    if (m_hasMainState) {
        m_mainState.SaveToStream(status, stream);
        PutWord(stream, m_hasHistories);
        if (m_hasHistories)
            m_histories.SaveToStream(status, stream);
    }
    if (status == kStatusOk)
        status = stream.Status();
}

void zinPCMStateItem::Read(zccStatus& status, zccArchive& archive) {
    if (status != kStatusOk)
        return;
    Empty();
    // A read error already in status is kept; the tag is blamed only when the word could be read.
    if (ReadWord(status, archive) != kTag && status == kStatusOk)
        status = kStatusMalformedItem;
    const uint16_t version = ReadWord(status, archive);
    // Version 4 has no checksum, so the next word is already the state id; from version 5 on, four
    // bytes of checksum come first. The same flag decides whether a histories word follows the
    // main state.
    const bool hasChecksum = version > kLastVersionWithoutChecksum;
    const uint32_t checksum = hasChecksum ? ReadLong(status, archive) : 0;
    m_stateId = ReadWord(status, archive);
    m_hasMainState = ReadWord(status, archive) != 0;
    if (m_hasMainState) {
        ReadCountedBlock(status, archive, m_mainState);
        if (hasChecksum) {
            m_hasHistories = ReadWord(status, archive) != 0;
            if (m_hasHistories)
                ReadCountedBlock(status, archive, m_histories);
        }
    }
    // Another version or other definitions: the state is read, and dropped.
    if (status != kStatusOk || version != kVersion || checksum != GetCurrentDefinitionChecksum())
        Empty();
}

zinPCMStateList::zinPCMStateList(zccStatus& status, zfsFormSet& formSet) : zccPersistentBase(status, formSet) {
    static_cast<void>(kRegistered);
}

const zccClassInfo& zinPCMStateList::Info() {
    static_cast<void>(kRegistered);
    return kInfo;
}

zinPCMStateList* zinPCMStateList::Of(zccStatus& status, zfsFormSet& formSet) {
    // An existing list is returned even when status already holds an error; only making a new one
    // needs a good status.
    if (auto* list = static_cast<zinPCMStateList*>(formSet.FindRecordByType(kClassId)))
        return list;
    if (status != kStatusOk)
        return nullptr;
    auto* list = new zinPCMStateList(status, formSet);
    if (status != kStatusOk) {
        delete list;
        return nullptr;
    }
    return list;
}

zinPCMStateItem* zinPCMStateList::GetOrCreateItem(zccStatus& status, uint16_t stateId) {
    // The items are held by pointer, so an item handed out here stays where it is when the list
    // grows. Read clears the list and ends the life of earlier items.
    for (const auto& item : m_items) {
        if (item->GetStateId() == stateId)
            return item.get();
    }
    if (status != kStatusOk)
        return nullptr;
    return m_items.emplace_back(std::make_unique<zinPCMStateItem>(stateId)).get();
}

zccStatus zinPCMStateList::Write(zccStream& stream) {
    zccStatus status = kStatusOk;
    stream.PutUShort(kTag).PutUShort(kFormat).PutUShort(static_cast<uint16_t>(m_items.size()));
    // After a failure the remaining items write nothing, since Write returns at once on a bad
    // status, and the first error is the one reported.
    for (const auto& item : m_items)
        item->Write(status, stream);
    return status != kStatusOk ? status : stream.Status();
}

zccStatus zinPCMStateList::WriteText(zccStream& stream) {
    zccStatus status = kStatusOk;
    stream.PutString("[PCM State List]\n").PutUShort(kFormat).PutString(" [Version]\n");
    PutWord(stream, static_cast<uint16_t>(m_items.size()));
    for (const auto& item : m_items)
        item->Write(status, stream);
    return status != kStatusOk ? status : stream.Status();
}

zccStatus zinPCMStateList::Read(zccArchive& archive, bool& valid) {
    valid = true;
    m_items.clear();
    zccStatus status = archive.Status();
    if (ReadWord(status, archive) != kTag && status == kStatusOk)
        status = kStatusMarkerMissing;
    ReadWord(status, archive);
    if (status != kStatusOk)
        return status;
    const uint16_t count = ReadWord(status, archive);
    // Checks the count against the data before an item is made: 3 items need at least 24 bytes.
    // The product is formed in size_t, where 65535 * 8 fits.
    if (status == kStatusOk && size_t{count} * kSmallestItem > archive.BytesLeft())
        status = kStatusBadRecord;
    for (uint16_t i = 0; i < count && status == kStatusOk; ++i) {
        // The id 0 is a placeholder until Read sets the stored one. An item that fails to read is
        // still added, though emptied, and the loop then ends.
        auto item = std::make_unique<zinPCMStateItem>(0);
        item->Read(status, archive);
        m_items.push_back(std::move(item));
    }
    return status;
}
