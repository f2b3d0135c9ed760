#pragma once

// The interview states kept in a return, one item for each state id, so that each interview screen of the
// navigator finds its interview as the user left it.
//
// List (binary, numbers most significant byte first): 2 list tag 11, 2 format 10001, 2 item count, the items.
// Item: 2 tag 33, 2 version 10006, 4 checksum of the definitions, 2 state id, 2 has main state, and when it is 1:
// the main state (4 byte count, 0x0A, the bytes), 2 has histories, and when that is 1 the histories the same way.
// Items of version 4 and below have no checksum and, behind the has-main-state word, a byte count and the main
// state alone. An item of another version or checksum is read and then dropped.

#include "foundation/zccChunkBuffer.h"
#include "foundation/zccPersistentBase.h"
#include "interview/textlayout.h"

#include <memory>
#include <vector>

class zinInterview;

class zinPCMStateItem {
public:
    static constexpr uint16_t kTag = 33;
    static constexpr uint16_t kVersion = 10006;
    static constexpr uint16_t kLastVersionWithoutChecksum = 4;

    explicit zinPCMStateItem(uint16_t stateId) : m_stateId(stateId) {}
    ~zinPCMStateItem();

    uint16_t GetStateId() const { return m_stateId; }
    void Bind(zinInterview* interview) { m_interview = interview; }
    zinInterview* GetBoundInterview() const { return m_interview; }
    void Empty();

    bool HasMainState() const { return m_hasMainState != 0; }
    bool HasHistories() const { return m_hasHistories != 0; }
    zccChunkBuffer& MainState() { return m_mainState; }
    zccChunkBuffer& Histories() { return m_histories; }
    void SetHasState(bool main, bool histories) {
        m_hasMainState = main;
        m_hasHistories = histories;
    }

    void Write(zccStatus& status, zccStream& stream);
    void Read(zccStatus& status, zccArchive& archive);

private:
    zccChunkBuffer m_mainState;
    zccChunkBuffer m_histories;
    uint16_t m_hasMainState = 0;
    uint16_t m_hasHistories = 0;
    uint16_t m_stateId = 0;
    zinInterview* m_interview = nullptr;
};

class zinPCMStateList final : public zccPersistentBase {
public:
    static constexpr uint16_t kClassId = 1407;
    static constexpr uint16_t kTag = 11;
    static constexpr uint16_t kFormat = 10001;

    zinPCMStateList(zccStatus& status, zfsFormSet& formSet);

    // The registration of the class; taking it makes sure that the program holds the class.
    static const zccClassInfo& Info();
    const zccClassInfo& GetClassInfo() const override { return Info(); }
    zccStatus Write(zccStream& stream) override;
    zccStatus Read(zccArchive& archive, bool& valid) override;
    zccStatus WriteText(zccStream& stream) override;
    // The text form is a dump: it is passed over, and nothing is read back.
    zccStatus ReadText(zccStream& stream) override { return SkipTextDump(stream); }

    zinPCMStateItem* GetOrCreateItem(zccStatus& status, uint16_t stateId);
    size_t GetCount() const { return m_items.size(); }
    zinPCMStateItem* GetItem(size_t index) const { return index < m_items.size() ? m_items[index].get() : nullptr; }

    // The form set's list, made when it has none.
    static zinPCMStateList* Of(zccStatus& status, zfsFormSet& formSet);

private:
    std::vector<std::unique_ptr<zinPCMStateItem>> m_items;
};
