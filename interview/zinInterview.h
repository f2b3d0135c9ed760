#pragma once

// One running interview over a return: its topics, the current one, the state of the last step, the next checklist
// position and, while the findings of a field are worked through, a nested interview that takes over the steps.
//
// Rules:
// 1. The answer histories of all topics together hold at most kMaxRecords records; a further one drops the oldest
//    record of the first topic that has one.
// 2. Writing the state never changes the live interview: with a nested interview running, a copy made through the
//    layout itself drops it and goes back one answer, and that copy is written.
//
// Main state (text): next checklist and item (-1 as 65535), current topic, last token kind, step state, group-mode
// flag, then "1" and the topic list, or "0" without topics. Histories: "1", the topic count and each topic's history,
// or "0" without topics.

#include "interview/zinChecklist.h"
#include "interview/zinTopic.h"

#include <memory>

class zinNavigator;
class zinPCMStateItem;

// The step states of an interview.
namespace zinStepState {
constexpr int16_t kQuestion = 0;
constexpr int16_t kPauseMode1 = 1;
constexpr int16_t kPauseMode2 = 2;
constexpr int16_t kReset = 4;
constexpr int16_t kFinished = 5;
} // namespace zinStepState

// The step modes that a step reports.
namespace zinStepMode {
constexpr uint16_t kQuestion = 0;
constexpr uint16_t kPauseMode1 = 1;
constexpr uint16_t kPauseMode2 = 2;
constexpr uint16_t kFinished = 3;
} // namespace zinStepMode

class zinInterview {
public:
    static constexpr size_t kMaxRecords = 50;

    zinInterview(zccStatus& status, zfsFormSet& formSet, uint16_t stateId);
    ~zinInterview();
    zinInterview(const zinInterview&) = delete;
    zinInterview& operator=(const zinInterview&) = delete;

    // Takes the builder's topics and deletes it; kStatusNoTopics when it has none.
    void Start(zccStatus& status, std::unique_ptr<zinNavigator> builder, bool inlineCalls = false);
    zccStatus Step(const zccString& answer, uint16_t& mode, uint16_t& finished, uint16_t& marked);
    zccStatus Back();
    bool CanGoBack() const;
    void Reset();
    void ReplaceCurrentScript(zccStatus& status, std::unique_ptr<zinNavigator> builder);
    void SetNested(std::unique_ptr<zinInterview> nested, const zccString& answer, uint16_t mode, uint16_t finished,
                   uint16_t marked);
    bool HasNested() const { return m_nested != nullptr; }

    int16_t GetStepState() const { return Innermost().m_stepState; }
    zfsFormSet& GetFormSet() const { return *Innermost().m_formSet; }
    uint8_t GetLastTokenKind() const { return Innermost().m_lastKind; }
    zinTopic* GetCurrentTopic() const;
    const zinQuestion* GetCurrentQuestion() const;
    size_t GetTopicCount() const { return m_topics.size(); }
    zinTopic* GetTopic(size_t index) const { return index < m_topics.size() ? m_topics[index].get() : nullptr; }
    uint16_t GetCurrentTopicIndex() const { return m_currentTopic; }
    uint16_t GetGroupModeFlag() const { return Innermost().m_groupMode; }
    size_t CountRecords() const;

    // What the dialog reads; all of the innermost nested interview.
    struct DialogInfo {
        zccString text3, text4, text5, title, subtitle;
        bool noOption = false;
        bool canGoBack = false;
        zccString fieldRef; // "FORM[copy]:FORM.FIELD[row]"
        size_t controlCount = 0;
        zccString answer;
        uint16_t groupMode = 0;
    };
    void GetDialogInfo(zccStatus& status, DialogInfo& info) const;
    int16_t GetControlKind(size_t index) const;
    bool GetFocusControl(uint16_t& index) const;
    void CopyControl(zccStatus& status, size_t index, zinQuestionDef& target, int16_t& layoutCode) const;
    // The current topic's script variable of an unbound control; false when there is none.
    bool Answer(uint8_t key, zCalcValue& value) const;
    void AnswerAt(uint8_t key, const zCalcValue& value);

    // Checklists and the next checklist position.
    zinChecklistList& GetChecklists(zccStatus& status) const { return FindOrCreateChecklists(status, *m_formSet); }
    static zinChecklistList& FindOrCreateChecklists(zccStatus& status, zfsFormSet& formSet);
    void MarkChecklistItem(zccStatus& status, const zccString& checklist, const zccString& item);
    bool GetNextChecklistPosition(int16_t& checklist, int16_t& item) const;
    void SetNextChecklistPosition(int16_t checklist, int16_t item);
    zinAnswerPosition CurrentPosition() const;
    void SetPositionFrom(const zinAnswer& record, bool withGroupMode);

    // The state in the return, kept by the outermost interview: its layout stands for a nested one too.
    uint16_t GetStateId() const { return m_stateId; }
    void SetStateId(uint16_t id);
    zccStatus SaveState();
    zccStatus RestoreState();
    void DiscardState();
    // Null for state id 0, whose state is not kept.
    zinPCMStateItem* GetStateItem(zccStatus& status);

    void WriteText(zccStatus& status, zccStream& stream) const;
    void ReadText(zccStatus& status, zccStream& stream);
    void WriteHistories(zccStatus& status, zccStream& stream) const;
    void ReadHistories(zccStatus& status, zccStream& stream);

    // Forgets the state item without saving into it (the item is going).
    void Unbind() { m_stateItem = nullptr; }

private:
    // A copy for writing a snapshot: it makes no records in the form set, whose records are being saved.
    struct SnapshotCopy {};
    zinInterview(SnapshotCopy, zfsFormSet& formSet) : m_formSet(&formSet) {}

    const zinInterview& Innermost() const { return m_nested ? m_nested->Innermost() : *this; }
    zinInterview& Innermost() { return m_nested ? m_nested->Innermost() : *this; }
    void WriteOwnState(zccStatus& status, zccStream& stream) const;
    void WriteSnapshot(zccStatus& status, zccStream& main, zccStream* histories) const;
    void DropAfterCurrent();
    void DropOldestIfFull();
    void StartTopic(zccStatus& status);
    // The steps of Step.
    zccStatus RecordLastAnswer(zinTopic& topic, const zccString& answer);
    zinTopic* StartNextTopic(zccStatus& status, const zinTopic& finishedTopic);
    zccStatus NoteStop(zccStatus& status, zinTopic& topic, uint16_t& mode, uint16_t& finished, uint16_t& marked);

    int16_t m_nextChecklist = -1;
    int16_t m_nextItem = -1;
    uint16_t* m_markedTarget = nullptr;
    zfsFormSet* m_formSet = nullptr;
    zinTopicList m_topics;
    uint16_t m_currentTopic = 0;
    uint8_t m_lastKind = 0;
    int16_t m_stepState = zinStepState::kReset;
    uint16_t m_stateId = 0;
    uint16_t m_groupMode = 0;
    std::unique_ptr<zinInterview> m_nested;
    zccString m_nestedAnswer;
    uint16_t m_nestedMode = 0;
    uint16_t m_nestedFinished = 0;
    uint16_t m_nestedMarked = 0;
    zinPCMStateItem* m_stateItem = nullptr;
};
