#include "interview/zinChecklist.h"

#include "formdefs/zfdEngineServices.h"
#include "formdefs/zfdFormSetDef.h"
#include "formdefs/zfdInterviewBlocks.h"
#include "foundation/zccMemoryStream.h"
#include "interview/status.h"
#include "returndata/zfsFormSet.h"
#include "returndata/zfsRecordIO.h"

#include <algorithm>

namespace {

const zccClassInfo kInfo =
    zccClassInfo::Of<zinPersistentTopicList, zfsFormSet>("zinPersistentTopicList", zinPersistentTopicList::kClassId);
const bool kRegistered = RegisterClassInfo(kInfo);

constexpr uint16_t kListTag = 66;
constexpr uint16_t kChecklistTag = 55;
constexpr uint16_t kItemListTag = 44;
constexpr uint8_t kBlockSeparator = 0x0A;

// Reads what the stream holds within the block, which is outside input.
class BlockReader {
public:
    BlockReader(zccStatus& status, zccStream& stream, uint32_t size)
        : m_status(status), m_stream(stream), m_left(size) {}

    uint16_t Word() {
        uint16_t value = 0;
        if (Take(2))
            m_stream.GetUShort(value);
        Check();
        return value;
    }
    zccString Text() {
        const uint16_t length = Word();
        if (!Take(length))
            return {};
        const std::string text = m_stream.GetString(length);
        Check();
        return zccString(text);
    }

private:
    bool Take(size_t count) {
        if (m_status == kStatusOk && count > m_left)
            m_status = kStatusBadRecord;
        if (m_status != kStatusOk)
            return false;
        m_left -= static_cast<uint32_t>(count);
        return true;
    }
    void Check() {
        if (m_status == kStatusOk)
            m_status = m_stream.ReadStatus();
    }

    zccStatus& m_status;
    zccStream& m_stream;
    uint32_t m_left;
};

// The checklist block as the file holds it, in binary or text form.
zccStatus WriteChecklistBlock(const zinChecklistList& checklists, zccStreamMode mode, zccChunkBuffer& block) {
    zccStatus status = kStatusOk;
    {
        zccMemoryOutStream out(status, block, mode);
        checklists.WriteBlock(status, out);
        out.Flush();
    }
    return status;
}

} // namespace

bool zinChecklistItemList::FindByName(const zccString& name, size_t& index) const {
    const auto found =
        std::find_if(m_items.begin(), m_items.end(), [&](const auto& item) { return item.name == name; });
    if (found == m_items.end())
        return false;
    index = static_cast<size_t>(found - m_items.begin());
    return true;
}

bool zinChecklistItemList::AllDone() const {
    return std::all_of(m_items.begin(), m_items.end(), [](const auto& item) { return item.done != 0; });
}

bool zinChecklistList::FindByName(const zccString& name, size_t& index) const {
    const auto found =
        std::find_if(m_lists.begin(), m_lists.end(), [&](const auto& list) { return list.name == name; });
    if (found == m_lists.end())
        return false;
    index = static_cast<size_t>(found - m_lists.begin());
    return true;
}

void zinChecklistList::BuildFromDefinition(zccStatus& status, const zfdFormSetDef& definition) {
    if (status != kStatusOk)
        return;
    Clear();
    zfdBlock3300 block(&definition);
    // Definitions without an interview have no checklists.
    if (const zccStatus loaded = block.Load(); loaded != kStatusOk) {
        status = loaded == kStatusNoSuchResource ? kStatusOk : loaded;
        return;
    }
    block.Rewind();
    for (zccString name; block.Next(name);) {
        zinChecklist checklist;
        checklist.name = name;
        block.RewindInner();
        for (zccString item, group, node; block.NextInner(item, group, node);)
            checklist.items.Items().push_back({item, 0});
        m_lists.push_back(std::move(checklist));
    }
    block.Release();
}

void zinChecklistList::MarkDone(zccStatus& status, const zccString& checklist, const zccString& item,
                                int16_t& nextChecklist, int16_t& nextItem) {
    if (status != kStatusOk)
        return;
    size_t list = 0;
    size_t entry = 0;
    if (!FindByName(checklist, list)) {
        status = kStatusChecklistNotFound;
        return;
    }
    zinChecklist& found = m_lists[list];
    if (!found.items.FindByName(item, entry)) {
        status = kStatusChecklistItemNotFound;
        return;
    }
    if (entry + 1 < found.items.GetCount()) {
        nextChecklist = static_cast<int16_t>(list);
        nextItem = static_cast<int16_t>(entry + 1);
    } else if (list + 1 < m_lists.size()) {
        nextChecklist = static_cast<int16_t>(list + 1);
        nextItem = 0;
    } else {
        nextChecklist = nextItem = -1;
    }
    found.items.Items()[entry].done = 1;
    if (found.items.AllDone())
        found.done = 1;
}

void zinChecklistList::WriteBlock(zccStatus& status, zccStream& stream) const {
    if (status != kStatusOk)
        return;
    const bool text = stream.IsText();
    const auto word = [&](size_t value) {
        stream.PutUShort(static_cast<uint16_t>(value));
        if (text)
            stream.PutChar('\n');
    };
    const auto name = [&](const zccString& value) {
        word(value.View().size());
        stream.PutString(value.View());
        if (text)
            stream.PutChar('\n');
    };
    word(kListTag);
    word(m_lists.size());
    for (const zinChecklist& list : m_lists) {
        word(kChecklistTag);
        name(list.name);
        word(list.done);
        word(kItemListTag);
        word(list.items.GetCount());
        for (const zinChecklistItem& item : list.items.Items())
            name(item.name);
        for (const zinChecklistItem& item : list.items.Items())
            word(item.done);
    }
    status = stream.Status();
}

void zinChecklistList::ReadBlock(zccStatus& status, zccStream& stream, uint32_t size) {
    if (status != kStatusOk)
        return;
    Clear();
    BlockReader reader(status, stream, size);
    if (reader.Word() != kListTag && status == kStatusOk)
        status = kStatusMalformedItem;
    const uint16_t count = reader.Word();
    for (uint16_t i = 0; i < count && status == kStatusOk; ++i) {
        if (reader.Word() != kChecklistTag && status == kStatusOk)
            status = kStatusMalformedItem;
        zinChecklist list;
        list.name = reader.Text();
        list.done = reader.Word() != 0;
        reader.Word();
        const uint16_t items = reader.Word();
        // Each item takes at least four bytes.
        for (uint16_t j = 0; j < items && status == kStatusOk; ++j)
            list.items.Items().push_back({reader.Text(), 0});
        for (zinChecklistItem& item : list.items.Items())
            item.done = reader.Word() != 0;
        if (status == kStatusOk)
            m_lists.push_back(std::move(list));
    }
}

zinPersistentTopicList::zinPersistentTopicList(zccStatus& status, zfsFormSet& formSet)
    : zccPersistentBase(status, formSet) {
    static_cast<void>(kRegistered);
}

const zccClassInfo& zinPersistentTopicList::Info() {
    static_cast<void>(kRegistered);
    return kInfo;
}

zccStatus zinPersistentTopicList::Write(zccStream& stream) {
    zccChunkBuffer block;
    zccStatus status = WriteChecklistBlock(m_checklists, zccStreamMode::Binary, block);
    if (status != kStatusOk)
        return status;
    stream.PutUShort(kFormat).PutULong(GetCurrentDefinitionChecksum());
    block.SaveToStream(status, stream);
    return status;
}

zccStatus zinPersistentTopicList::WriteText(zccStream& stream) {
    zccChunkBuffer block;
    zccStatus status = WriteChecklistBlock(m_checklists, zccStreamMode::Text, block);
    if (status != kStatusOk)
        return status;
    stream.PutUShort(kFormat)
        .PutString(" [TopicList Version]\n")
        .PutULong(GetCurrentDefinitionChecksum())
        .PutChar('\n');
    block.SaveToStream(status, stream);
    return status;
}

zccStatus zinPersistentTopicList::Read(zccArchive& archive, bool& valid) {
    valid = true;
    m_checklists.Clear();
    zccStatus status = archive.Status();
    const uint16_t format = ReadWord(status, archive);
    const uint32_t checksum = ReadLong(status, archive);
    const uint32_t size = ReadLong(status, archive);
    if (status != kStatusOk)
        return status;
    zccStream& stream = *archive.Stream();
    if (stream.PeekByte() == kBlockSeparator)
        ReadByte(status, archive);
    if (status == kStatusOk && size > archive.BytesLeft())
        status = kStatusBadRecord;
    if (status != kStatusOk)
        return status;
    if (format != kFormat || checksum != GetCurrentDefinitionChecksum()) {
        // Built from other definitions: the record stays without checklists and is built afresh on first use.
        stream.GetString(size);
        return stream.ReadStatus();
    }
    m_checklists.ReadBlock(status, stream, size);
    return status;
}
