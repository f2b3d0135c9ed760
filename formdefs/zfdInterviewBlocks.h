#pragma once

// The blocks of a form set that describe the interview and the named programs. Each starts with the versioned header
// (zccResourceHandle::LoadVersioned); offsets count from the body behind it, and numbers are little-endian.

#include "formdefs/zccResourceHandle.h"
#include "formdefs/zccTextRecords.h"
#include "formdefs/zfdProgramRecords.h"

#include <memory>

class zfdVersionedBlock : public zccResourceHandle {
public:
    // 1111 or 1112 for a version that does not suit, 203 for a body that is cut short; the block then stays unloaded.
    zccStatus Load() final;
    zccStatus Unload() final;
    zccStatus Release() { return Unload(); }

protected:
    using zccResourceHandle::zccResourceHandle;

    // Attaches the block's views; an empty body detaches them. False when the body is damaged.
    virtual bool AttachBody(ByteSpan body) = 0;
};

// A block of which each file of a form set may hold one.
class zfdIndexedBlock : public zfdVersionedBlock {
public:
    // The index counts from 0.
    void SelectEntry(const zfdDefinition* owner, uint16_t index);
    // How many there are.
    uint16_t LoadAll(const zfdDefinition* owner) const { return owner ? owner->LoadResourcesUpTo(GetType()) : 0; }

protected:
    explicit zfdIndexedBlock(uint16_t type) : zfdVersionedBlock(type) {}
};

// The interview's topics: u16 count, then each topic as a counted text and a list (u16 count) of entries, which are
// three counted texts.
class zfdBlock3300 : public zfdVersionedBlock {
public:
    explicit zfdBlock3300(const zfdDefinition* owner) : zfdVersionedBlock(owner, zfdBlockType::kTopics) {}

    uint16_t GetCount() const { return m_topics.GetCount(); }
    void Rewind() { m_topics.Rewind(); }
    bool Next(zccString& name);
    // The entries of the topic that Next gave last.
    void RewindInner() { m_topic.entries.Rewind(); }
    bool NextInner(zccString& item, zccString& group, zccString& node);

protected:
    bool AttachBody(ByteSpan body) override;

private:
    struct Topic : zfdVarRecord {
        void Read(ByteReader& reader) override;

        std::string_view name;
        zfdVarRecordArray entries;
    };

    zfdVarRecordArray m_topics;
    Topic m_topic;
};

// A u16 number and a counted text; sorts by the text.
class zfdTextNumberRecord : public zfdVarRecord {
public:
    zfdTextNumberRecord() = default;
    // A search key; the text must outlive it.
    explicit zfdTextNumberRecord(std::string_view text) : m_text(text) {}

    int Compare(const zccObject* other) const override;
    uint16_t GetNumber() const { return m_number; }
    std::string_view GetText() const { return m_text; }

protected:
    void Read(ByteReader& reader) override;

private:
    uint16_t m_number = 0;
    std::string_view m_text;
};

// A u16 number and two 8-byte names; sorts by the names.
class zfdNumberedNamePair : public zfdFixedRecord {
public:
    zfdNumberedNamePair() = default;
    zfdNumberedNamePair(const zccNameKey& first, const zccNameKey& second) : m_first(first), m_second(second) {}

    int Compare(const zccObject* other) const override;
    size_t Size() const override { return 18; }
    uint16_t GetNumber() const { return m_number; }
    const zccNameKey& GetFirstName() const { return m_first; }
    const zccNameKey& GetSecondName() const { return m_second; }

protected:
    void Read(ByteReader& reader) override;

private:
    uint16_t m_number = 0;
    zccNameKey m_first;
    zccNameKey m_second;
};

// A named directory of programs: the u16 offsets of its name (a counted text), of list B and of list A. Both lists
// hold zfdTextNumberRecords behind an offset table, sorted.
class zfdDirectoryBlock : public zfdIndexedBlock {
public:
    void ReadName(zccString& name) const { m_name.AssignTo(name); }

protected:
    using zfdIndexedBlock::zfdIndexedBlock;

    bool AttachBody(ByteSpan body) override;
    static bool FindText(const zfdVarRecordArray& list, std::string_view text, uint16_t& number);

    zfdVarRecordArray m_listA{zfdIndexKind::Words, true};
    zfdVarRecordArray m_listB{zfdIndexKind::Words, true};

private:
    zccCountedText m_name;
};

// The directory of a zfdBlock3410.
class zfdBlock3405 : public zfdDirectoryBlock {
public:
    zfdBlock3405() : zfdDirectoryBlock(zfdBlockType::kProgramDirectory) {}

    bool FindName(zccTextView name, uint16_t& number) const { return FindText(m_listA, name, number); }
    bool FindNameB(zccTextView name, uint16_t& number) const { return FindText(m_listB, name, number); }
};

// A group of the interview, the directory of a zfdBlock3310. A fourth offset leads to a sorted array of
// zfdNumberedNamePair: the form and field that each node of the group asks for.
class zfdBlock3305 : public zfdDirectoryBlock {
public:
    zfdBlock3305() : zfdDirectoryBlock(zfdBlockType::kGroupDescription) {}

    bool FindTextA(zccTextView text, uint16_t& number) const { return FindText(m_listA, text, number); }
    bool FindTextB(zccTextView text, uint16_t& number) const { return FindText(m_listB, text, number); }
    // The text of that number in list A; 4 when there is none.
    zccStatus FindEntry(uint16_t number, zccString& text) const;
    bool FindInList(const zccNameKey& first, const zccNameKey& second, uint16_t& number) const;
    void PassPairs(zfdFixedRecordArray& pairs) const { pairs = m_pairs; }

protected:
    bool AttachBody(ByteSpan body) override;

private:
    zfdFixedRecordArray m_pairs{true};
};

// The u16 offsets of two lists of program records, each with an offset table. The numbers of the directory's list B
// lead into the first, those of list A into the second.
class zfdProgramTableBlock : public zfdIndexedBlock {
public:
    bool Locate(uint16_t number, zfdRecord& program) const { return m_first.Locate(number, program); }
    bool LocateEntry(uint16_t number, zfdRecord& program) const { return m_second.Locate(number, program); }

protected:
    using zfdIndexedBlock::zfdIndexedBlock;

    bool AttachBody(ByteSpan body) override;

private:
    zfdVarRecordArray m_first{zfdIndexKind::Words};
    zfdVarRecordArray m_second{zfdIndexKind::Words};
};

// Holds zfdOffsetListRec, then zfdOffsetListRecB.
class zfdBlock3410 : public zfdProgramTableBlock {
public:
    zfdBlock3410() : zfdProgramTableBlock(zfdBlockType::kPrograms) {}
};

// Holds zfdOffsetListRec, then zfdOffsetListRecE.
class zfdBlock3310 : public zfdProgramTableBlock {
public:
    zfdBlock3310() : zfdProgramTableBlock(zfdBlockType::kGroupPrograms) {}
};

class zfdWordPairRecord : public zfdFixedRecord {
public:
    size_t Size() const override { return 4; }
    uint16_t GetFirst() const { return m_first; }
    uint16_t GetSecond() const { return m_second; }

protected:
    void Read(ByteReader& reader) override;

private:
    uint16_t m_first = 0;
    uint16_t m_second = 0;
};

// The program of one screen: two u16, then a program record.
class zfdProgramBlock : public zfdVersionedBlock {
public:
    zfdProgramBlock(const zfdDefinition* owner, uint16_t screen)
        : zfdVersionedBlock(owner, zfdBlockType::kScreenProgramBase + screen) {}

    const zfdOffsetListRec& GetValueA() const { return m_program; }
    const zfdWordPairRecord& GetValueB() const { return m_words; }

protected:
    bool AttachBody(ByteSpan body) override;

private:
    zfdWordPairRecord m_words;
    zfdOffsetListRec m_program;
};

struct zfdScreenEntry {
    uint16_t number = 0;
    zccString name;
    zccString displayText;
    uint16_t words[3] = {};
};

// The screens: a list with an offset table of u16 number, two counted texts and three u16.
class zfdBlock3400 : public zfdVersionedBlock {
public:
    explicit zfdBlock3400(const zfdDefinition* owner) : zfdVersionedBlock(owner, zfdBlockType::kScreenList) {}

    void Rewind() { m_next = 0; }
    // False at the end, and with kStatusNoDataToAttach at a damaged record.
    bool Next(zccStatus& status, zfdScreenEntry& screen);
    // Not loaded yet.
    std::unique_ptr<zfdProgramBlock> CreateReader(zccStatus& status, uint16_t screen) const;

protected:
    bool AttachBody(ByteSpan body) override;

private:
    zfdVarRecordArray m_screens{zfdIndexKind::Words};
    uint16_t m_next = 0;
};
