#include "formdefs/zfdInterviewBlocks.h"

#include <array>

namespace {

constexpr size_t kCountSize = 2;

// The part of the body that its n-th offset word leads to.
ByteSpan PartAt(ByteSpan body, size_t n) {
    ByteReader offsets(body);
    const uint16_t offset = offsets.Seek(n * sizeof(uint16_t)).U16();
    return offsets.Ok() ? BytesFrom(body, offset) : ByteSpan();
}

bool AttachList(zfdVarRecordArray& list, ByteSpan data) {
    list.Attach(data);
    return data.size() >= kCountSize;
}

struct TopicEntry : zfdVarRecord {
    void Read(ByteReader& reader) override {
        for (std::string_view& text : texts)
            text = ReadCountedText(reader);
    }

    std::array<std::string_view, 3> texts;
};

struct ScreenRecord : zfdVarRecord {
    void Read(ByteReader& reader) override {
        screen.number = reader.U16();
        screen.name = ReadCountedText(reader);
        screen.displayText = ReadCountedText(reader);
        for (uint16_t& word : screen.words)
            word = reader.U16();
    }

    zfdScreenEntry screen;
};

} // namespace

zccStatus zfdVersionedBlock::Load() {
    ByteSpan body;
    if (const zccStatus status = LoadVersioned(body))
        return status;
    return AttachBody(body) ? kStatusOk : FailLoad(kStatusNoDataToAttach);
}

zccStatus zfdVersionedBlock::Unload() {
    AttachBody({});
    return zccResourceHandle::Unload();
}

void zfdIndexedBlock::SelectEntry(const zfdDefinition* owner, uint16_t index) {
    SetOwner(owner);
    SetIndex(index);
}

void zfdBlock3300::Topic::Read(ByteReader& reader) {
    name = ReadCountedText(reader);
    TopicEntry entry;
    entries.ReadFrom(reader, entry);
}

bool zfdBlock3300::AttachBody(ByteSpan body) {
    ByteReader reader(body);
    const bool intact = m_topics.ReadFrom(reader, m_topic);
    m_topic.Detach();
    return intact;
}

bool zfdBlock3300::Next(zccString& name) {
    if (!m_topics.Next(m_topic))
        return false;
    name = m_topic.name;
    return true;
}

bool zfdBlock3300::NextInner(zccString& item, zccString& group, zccString& node) {
    TopicEntry entry;
    if (!m_topic.entries.Next(entry))
        return false;
    item = entry.texts[0];
    group = entry.texts[1];
    node = entry.texts[2];
    return true;
}

int zfdTextNumberRecord::Compare(const zccObject* other) const {
    return ThreeWay(m_text, static_cast<const zfdTextNumberRecord*>(other)->m_text);
}

void zfdTextNumberRecord::Read(ByteReader& reader) {
    m_number = reader.U16();
    m_text = ReadCountedText(reader);
}

int zfdNumberedNamePair::Compare(const zccObject* other) const {
    const auto& pair = *static_cast<const zfdNumberedNamePair*>(other);
    return ThreeWay(std::pair(m_first, m_second), std::pair(pair.m_first, pair.m_second));
}

void zfdNumberedNamePair::Read(ByteReader& reader) {
    m_number = reader.U16();
    m_first = ReadName(reader);
    m_second = ReadName(reader);
}

bool zfdDirectoryBlock::AttachBody(ByteSpan body) {
    const bool hasName = m_name.Attach(PartAt(body, 0));
    const bool hasListB = AttachList(m_listB, PartAt(body, 1));
    const bool hasListA = AttachList(m_listA, PartAt(body, 2));
    return hasName && hasListB && hasListA;
}

bool zfdDirectoryBlock::FindText(const zfdVarRecordArray& list, std::string_view text, uint16_t& number) {
    zfdTextNumberRecord record;
    if (!list.Find(zfdTextNumberRecord(text), record))
        return false;
    number = record.GetNumber();
    return true;
}

bool zfdBlock3305::AttachBody(ByteSpan body) {
    ByteReader pairs(PartAt(body, 3));
    const bool hasPairs = m_pairs.ReadFrom(pairs, zfdNumberedNamePair());
    return zfdDirectoryBlock::AttachBody(body) && hasPairs;
}

zccStatus zfdBlock3305::FindEntry(uint16_t number, zccString& text) const {
    zfdTextNumberRecord record;
    for (size_t i = 0; m_listA.Locate(i, record); ++i) {
        if (record.GetNumber() == number)
            return text.AssignText(record.GetText());
    }
    return kStatusNotSupported;
}

bool zfdBlock3305::FindInList(const zccNameKey& first, const zccNameKey& second, uint16_t& number) const {
    zfdNumberedNamePair pair;
    if (!m_pairs.Find(zfdNumberedNamePair(first, second), pair))
        return false;
    number = pair.GetNumber();
    return true;
}

bool zfdProgramTableBlock::AttachBody(ByteSpan body) {
    const bool hasFirst = AttachList(m_first, PartAt(body, 0));
    const bool hasSecond = AttachList(m_second, PartAt(body, 1));
    return hasFirst && hasSecond;
}

void zfdWordPairRecord::Read(ByteReader& reader) {
    m_first = reader.U16();
    m_second = reader.U16();
}

bool zfdProgramBlock::AttachBody(ByteSpan body) {
    ByteReader reader(body);
    m_words.ReadFrom(reader);
    return m_program.ReadFrom(reader);
}

bool zfdBlock3400::AttachBody(ByteSpan body) {
    Rewind();
    return AttachList(m_screens, body);
}

bool zfdBlock3400::Next(zccStatus& status, zfdScreenEntry& screen) {
    if (status != kStatusOk || m_next >= m_screens.GetCount())
        return false;
    ScreenRecord record;
    if (m_screens.Locate(m_next++, record))
        screen = record.screen;
    else
        status = kStatusNoDataToAttach;
    return status == kStatusOk;
}

std::unique_ptr<zfdProgramBlock> zfdBlock3400::CreateReader(zccStatus& status, uint16_t screen) const {
    return status == kStatusOk ? std::make_unique<zfdProgramBlock>(GetOwner(), screen) : nullptr;
}
