#pragma once

// The interview's subject areas as checklists: named lists of items, each standing for one script. An item is
// ticked when the interview has worked through it, a checklist when all its items are. They come from the
// definitions (block 3300) and are kept in the return by zinPersistentTopicList.
//
// Checklist block (binary, numbers most significant byte first):
//     2  list tag 66          2  checklist count
//     per checklist: 2 tag 55, 2 name length and the name, 2 done, 2 item-list tag 44, 2 item count,
//     per item: 2 name length and the name, then per item: 2 done

#include "foundation/zccPersistentBase.h"
#include "foundation/zccString.h"
#include "interview/textlayout.h"

#include <vector>

class zfdFormSetDef;

struct zinChecklistItem {
    zccString name;
    uint16_t done = 0;
};

class zinChecklistItemList {
public:
    size_t GetCount() const { return m_items.size(); }
    const zccString& GetName(size_t index) const { return m_items.at(index).name; }
    bool IsDone(size_t index) const { return m_items.at(index).done != 0; }
    bool FindByName(const zccString& name, size_t& index) const;
    // Also for an empty list.
    bool AllDone() const;

    std::vector<zinChecklistItem>& Items() { return m_items; }
    const std::vector<zinChecklistItem>& Items() const { return m_items; }

private:
    std::vector<zinChecklistItem> m_items;
};

struct zinChecklist {
    zccString name;
    uint16_t done = 0;
    zinChecklistItemList items;
};

class zinChecklistList {
public:
    size_t GetCount() const { return m_lists.size(); }
    const zccString& GetName(size_t index) const { return m_lists.at(index).name; }
    bool IsDone(size_t index) const { return m_lists.at(index).done != 0; }
    const zinChecklistItemList& GetItems(size_t index) const { return m_lists.at(index).items; }
    bool FindByName(const zccString& name, size_t& index) const;
    void Clear() { m_lists.clear(); }

    void BuildFromDefinition(zccStatus& status, const zfdFormSetDef& definition);
    // Ticks the item, and the checklist when all its items are; kStatusChecklistNotFound or
    // kStatusChecklistItemNotFound change nothing. Gives the position behind the item, (-1, -1) after the last.
    void MarkDone(zccStatus& status, const zccString& checklist, const zccString& item, int16_t& nextChecklist,
                  int16_t& nextItem);

    // The checklist block; kStatusMalformedItem for a wrong tag, kStatusBadRecord for counts the bytes cannot hold.
    void WriteBlock(zccStatus& status, zccStream& stream) const;
    void ReadBlock(zccStatus& status, zccStream& stream, uint32_t size);

private:
    std::vector<zinChecklist> m_lists;
};

// The checklists of a form set in its return file, with the checksum of the definitions they were built from.
//
//     2  format 10001       4  checksum       4  byte count n       1  0x0A       n  the checklist block
class zinPersistentTopicList final : public zccPersistentBase {
public:
    static constexpr uint16_t kClassId = 1408;
    static constexpr uint16_t kFormat = 10001;

    zinPersistentTopicList(zccStatus& status, zfsFormSet& formSet);

    // The registration of the class; taking it makes sure that the program holds the class.
    static const zccClassInfo& Info();
    const zccClassInfo& GetClassInfo() const override { return Info(); }
    zccStatus Write(zccStream& stream) override;
    zccStatus Read(zccArchive& archive, bool& valid) override;
    zccStatus WriteText(zccStream& stream) override;
    // The text form is a dump: it is passed over, and nothing is read back.
    zccStatus ReadText(zccStream& stream) override { return SkipTextDump(stream); }

    zinChecklistList& GetChecklists() { return m_checklists; }

private:
    zinChecklistList m_checklists;
};
