#include "interview/zinInterview.h"

#include "calc/zCalcValue.h"
#include "foundation/zccMemoryStream.h"
#include "interview/status.h"
#include "interview/textlayout.h"
#include "interview/zinConditionTopic.h"
#include "interview/zinNavigator.h"
#include "interview/zinPCMStateList.h"
#include "platform/kernel/scopedvalue.h"
#include "returndata/zfdRefName.h"
#include "returndata/zfsFormSet.h"

zinInterview::zinInterview(zccStatus& status, zfsFormSet& formSet, uint16_t stateId)
    : m_formSet(&formSet), m_stateId(stateId) {
    FindOrCreateChecklists(status, formSet);
    if (stateId != 0)
        GetStateItem(status);
}

zinInterview::~zinInterview() {
    if (m_stateId != 0 && m_stateItem && SaveState() != kStatusOk)
        m_stateItem->Empty();
    if (m_stateItem)
        m_stateItem->Bind(nullptr);
}

void zinInterview::Reset() {
    m_topics.clear();
    m_currentTopic = 0;
    m_nextChecklist = m_nextItem = -1;
    m_groupMode = 0;
    m_lastKind = 0;
    m_stepState = zinStepState::kReset;
}

void zinInterview::Start(zccStatus& status, std::unique_ptr<zinNavigator> builder, bool inlineCalls) {
    m_nested.reset();
    if (status != kStatusOk)
        return;
    if (!builder || builder->GetTopics().empty()) {
        status = kStatusNoTopics;
        return;
    }
    Reset();
    for (auto& topic : builder->GetTopics())
        m_topics.push_back(std::move(topic));
    builder.reset();
    for (const auto& topic : m_topics) {
        topic->SetInterview(this);
        if (auto* condition = dynamic_cast<zinConditionTopic*>(topic.get()); condition && inlineCalls)
            condition->SetInlineCalls(true);
    }
    m_topics.front()->Start(status);
}

zinTopic* zinInterview::GetCurrentTopic() const {
    const zinInterview& inner = Innermost();
    return inner.GetTopic(inner.m_currentTopic);
}

const zinQuestion* zinInterview::GetCurrentQuestion() const {
    const zinTopic* topic = GetCurrentTopic();
    return topic ? topic->GetQuestion() : nullptr;
}

size_t zinInterview::CountRecords() const {
    size_t count = 0;
    for (const auto& topic : m_topics)
        count += topic->GetRecordCount();
    return count;
}

void zinInterview::DropAfterCurrent() {
    zinTopic* current = GetTopic(m_currentTopic);
    if (!current)
        return;
    current->DropFollowing();
    for (size_t i = m_currentTopic + 1u; i < m_topics.size(); ++i)
        m_topics[i]->ClearHistory();
}

void zinInterview::DropOldestIfFull() {
    if (CountRecords() <= kMaxRecords)
        return;
    for (const auto& topic : m_topics) {
        if (topic->HasCurrent()) {
            topic->DropFirst();
            return;
        }
    }
}

zccStatus zinInterview::Step(const zccString& answerText, uint16_t& mode, uint16_t& finished, uint16_t& marked) {
    if (m_nested) {
        const zccStatus status = m_nested->Step(answerText, mode, finished, marked);
        if (status != kStatusOk || !finished)
            return status;
        m_nested.reset();
    }
    zccString answer = answerText;
    m_formSet->SetModified();
    marked = 0;
    finished = 0;
    const ScopedValue markedTarget(m_markedTarget, &marked);

    zinTopic* topic = GetTopic(m_currentTopic);
    if (!topic)
        return kStatusNoTopics;
    zccStatus status = RecordLastAnswer(*topic, answer);
    // Runs topic after topic until one stops at a question or a pause, or the last is finished.
    while (status == kStatusOk) {
        uint8_t kind = 0;
        const uint16_t result = topic->Run(status, answer, kind);
        m_lastKind = kind;
        if (status != kStatusOk || result == zinRun::kFailed)
            return status != kStatusOk ? status : kStatusBadProgram;
        if (result != zinRun::kFinished)
            return NoteStop(status, *topic, mode, finished, marked);
        topic = StartNextTopic(status, *topic);
        if (!topic) {
            mode = zinStepMode::kFinished;
            finished = 1;
            return kStatusOk;
        }
    }
    return status;
}

// The answer to the question the last step stopped at goes into the topic's record; a changed answer drops the
// records after it.
zccStatus zinInterview::RecordLastAnswer(zinTopic& topic, const zccString& answer) {
    zccStatus status = kStatusOk;
    if (m_lastKind != zinToken::kQuestion)
        return status;
    topic.StoreRecord(status);
    const bool changed = topic.RecordAnswer(status, answer);
    if (status == kStatusOk && changed)
        DropAfterCurrent();
    return status;
}

// The topic after a finished one, started; null, with the interview finished, after the last.
zinTopic* zinInterview::StartNextTopic(zccStatus& status, const zinTopic& finishedTopic) {
    m_currentTopic += finishedTopic.SkipsNextTopic() ? 2 : 1;
    zinTopic* topic = GetTopic(m_currentTopic);
    if (!topic) {
        m_currentTopic = static_cast<uint16_t>(m_topics.size());
        m_stepState = zinStepState::kFinished;
        return nullptr;
    }
    topic->Start(status);
    return topic;
}

// What the step stopped at: a nested interview's step, a question or a pause.
zccStatus zinInterview::NoteStop(zccStatus& status, zinTopic& topic, uint16_t& mode, uint16_t& finished,
                                 uint16_t& marked) {
    if (m_nested) {
        mode = m_nestedMode;
        finished = m_nestedFinished;
        marked = m_nestedMarked;
        return kStatusOk;
    }
    switch (m_lastKind) {
    case zinToken::kQuestion:
        if (!topic.AtLastRecord())
            DropAfterCurrent();
        m_groupMode = topic.GetGroupMode() != 1 ? 1 : 0;
        topic.AdvanceRecord(status);
        DropOldestIfFull();
        mode = zinStepMode::kQuestion;
        m_stepState = zinStepState::kQuestion;
        break;
    case zinToken::kPauseMode2:
        mode = zinStepMode::kPauseMode2;
        m_stepState = zinStepState::kPauseMode2;
        break;
    case zinToken::kPauseMode1:
        mode = zinStepMode::kPauseMode1;
        m_stepState = zinStepState::kPauseMode1;
        break;
    default:
        break;
    }
    return status;
}

bool zinInterview::CanGoBack() const {
    const zinInterview& inner = Innermost();
    const zinTopic* topic = inner.GetTopic(inner.m_currentTopic);
    if (!topic || topic->GetRecordCount() == 0)
        return false;
    if (topic->GetCurrentItem() > 0)
        return true;
    for (size_t i = 0; i < inner.m_currentTopic; ++i) {
        if (inner.m_topics[i]->HasCurrent())
            return true;
    }
    return false;
}

zccStatus zinInterview::Back() {
    zinInterview& inner = Innermost();
    if (!CanGoBack())
        return kStatusOk;
    zccStatus status = kStatusOk;
    zinTopic* topic = inner.GetTopic(inner.m_currentTopic);
    if (topic->GetCurrentItem() > 0) {
        topic->StepBack(status);
    } else {
        size_t earlier = inner.m_currentTopic;
        while (earlier > 0 && !inner.m_topics[--earlier]->HasCurrent()) {
        }
        inner.m_currentTopic = static_cast<uint16_t>(earlier);
        inner.m_topics[earlier]->RestoreCurrent(status);
    }
    inner.m_lastKind = zinToken::kQuestion;
    inner.m_stepState = zinStepState::kQuestion;
    inner.m_topics[inner.m_currentTopic]->ReleaseFollowingSnapshots();
    for (size_t i = inner.m_currentTopic + 1u; i < inner.m_topics.size(); ++i)
        inner.m_topics[i]->ReleaseAllSnapshots();
    return status;
}

void zinInterview::ReplaceCurrentScript(zccStatus& status, std::unique_ptr<zinNavigator> builder) {
    zinInterview& inner = Innermost();
    auto* current = dynamic_cast<zinConditionTopic*>(inner.GetTopic(inner.m_currentTopic));
    const auto* other = builder && !builder->GetTopics().empty()
                            ? dynamic_cast<zinConditionTopic*>(builder->GetTopics()[0].get())
                            : nullptr;
    if (current && other)
        current->ReplaceScript(status, *other);
    inner.m_lastKind = 0;
    inner.m_stepState = zinStepState::kReset;
}

void zinInterview::SetNested(std::unique_ptr<zinInterview> nested, const zccString& answer, uint16_t mode,
                             uint16_t finished, uint16_t marked) {
    m_nested = std::move(nested);
    m_nestedAnswer = answer;
    m_nestedMode = mode;
    m_nestedFinished = finished;
    m_nestedMarked = marked;
}

void zinInterview::GetDialogInfo(zccStatus& status, DialogInfo& info) const {
    if (status != kStatusOk)
        return;
    info = DialogInfo();
    const zinTopic* topic = GetCurrentTopic();
    const zinQuestion* question = topic ? topic->GetQuestion() : nullptr;
    if (!question) {
        status = kStatusNoObject;
        return;
    }
    info.title = question->GetTitle();
    info.subtitle = question->GetSubtitle();
    info.text3 = question->GetText3();
    question->GetTexts4And5(info.text4, info.text5);
    info.noOption = question->GetNoOptionFlag();
    info.controlCount = question->GetControlCount();
    zfdFieldRefName reference(status, &GetFormSet());
    question->BuildFieldRef(status, reference);
    reference.FormatDotted(status, info.fieldRef);
    topic->GetAnswerAtCurrent(status, info.answer);
    info.canGoBack = CanGoBack();
    info.groupMode = GetGroupModeFlag();
}

int16_t zinInterview::GetControlKind(size_t index) const {
    const zinQuestion* question = GetCurrentQuestion();
    return question ? question->GetControlKind(index) : zinControlKind::kNone;
}

bool zinInterview::GetFocusControl(uint16_t& index) const {
    const zinQuestion* question = GetCurrentQuestion();
    return question && question->GetFocusControl(index);
}

void zinInterview::CopyControl(zccStatus& status, size_t index, zinQuestionDef& target, int16_t& layoutCode) const {
    const zinQuestion* question = GetCurrentQuestion();
    if (!question && status == kStatusOk)
        status = kStatusNoObject;
    if (question)
        question->CopyControl(status, index, target);
    if (status == kStatusOk)
        layoutCode = target.GetLayoutCode();
}

bool zinInterview::Answer(uint8_t key, zCalcValue& value) const {
    const zinTopic* topic = GetCurrentTopic();
    return topic && topic->GetVariable(key, value);
}

void zinInterview::AnswerAt(uint8_t key, const zCalcValue& value) {
    if (zinTopic* topic = GetCurrentTopic())
        topic->SetVariable(key, value);
}

zinChecklistList& zinInterview::FindOrCreateChecklists(zccStatus& status, zfsFormSet& formSet) {
    auto* record = static_cast<zinPersistentTopicList*>(formSet.FindRecordByType(zinPersistentTopicList::kClassId));
    if (!record) {
        zccStatus made = kStatusOk;
        record = new zinPersistentTopicList(made, formSet);
        if (made != kStatusOk) {
            delete record;
            static zinChecklistList none;
            none.Clear();
            if (status == kStatusOk)
                status = made;
            return none;
        }
    }
    zinChecklistList& lists = record->GetChecklists();
    if (lists.GetCount() == 0 && formSet.GetDefinition())
        lists.BuildFromDefinition(status, *formSet.GetDefinition());
    return lists;
}

void zinInterview::MarkChecklistItem(zccStatus& status, const zccString& checklist, const zccString& item) {
    if (status != kStatusOk)
        return;
    if (m_markedTarget)
        *m_markedTarget = 1;
    zinChecklistList& lists = GetChecklists(status);
    int16_t nextChecklist = m_nextChecklist;
    int16_t nextItem = m_nextItem;
    lists.MarkDone(status, checklist, item, nextChecklist, nextItem);
    if (status == kStatusOk) {
        m_nextChecklist = nextChecklist;
        m_nextItem = nextItem;
    }
}

bool zinInterview::GetNextChecklistPosition(int16_t& checklist, int16_t& item) const {
    if (m_nextChecklist == -1)
        return false;
    checklist = m_nextChecklist;
    item = m_nextItem;
    return true;
}

void zinInterview::SetNextChecklistPosition(int16_t checklist, int16_t item) {
    zinInterview& inner = Innermost();
    inner.m_nextChecklist = checklist;
    inner.m_nextItem = item;
}

zinAnswerPosition zinInterview::CurrentPosition() const {
    return {static_cast<uint16_t>(m_nextChecklist), static_cast<uint16_t>(m_nextItem), m_groupMode};
}

void zinInterview::SetPositionFrom(const zinAnswer& record, bool withGroupMode) {
    const zinAnswerPosition& position = record.GetPosition();
    m_nextChecklist = static_cast<int16_t>(position.nextChecklist);
    m_nextItem = static_cast<int16_t>(position.nextItem);
    if (withGroupMode)
        m_groupMode = position.groupMode;
}

// The state.

zinPCMStateItem* zinInterview::GetStateItem(zccStatus& status) {
    if (m_stateItem || status != kStatusOk || m_stateId == 0)
        return m_stateItem;
    zinPCMStateList* list = zinPCMStateList::Of(status, *m_formSet);
    zinPCMStateItem* item = list ? list->GetOrCreateItem(status, m_stateId) : nullptr;
    if (item) {
        if (zinInterview* other = item->GetBoundInterview(); other && other != this)
            other->Unbind();
        item->Bind(this);
    }
    m_stateItem = item;
    return item;
}

void zinInterview::SetStateId(uint16_t id) {
    if (m_stateItem)
        m_stateItem->Bind(nullptr);
    m_stateItem = nullptr;
    m_stateId = id;
}

void zinInterview::WriteOwnState(zccStatus& status, zccStream& stream) const {
    WriteSignedLine(status, stream, m_nextChecklist);
    WriteSignedLine(status, stream, m_nextItem);
    WriteNumberLine(status, stream, m_currentTopic);
    WriteNumberLine(status, stream, m_lastKind);
    WriteSignedLine(status, stream, m_stepState);
    WriteNumberLine(status, stream, m_groupMode);
    WriteNumberLine(status, stream, m_topics.empty() ? 0 : 1);
    if (!m_topics.empty())
        WriteTopicList(status, stream, m_topics);
}

void zinInterview::WriteSnapshot(zccStatus& status, zccStream& main, zccStream* histories) const {
    if (status != kStatusOk)
        return;
    if (!m_nested) {
        WriteOwnState(status, main);
        if (histories)
            WriteHistories(status, *histories);
        return;
    }
    // The live interview stays as it is: a copy, made through this very layout, drops the nested interview and goes
    // back one answer, and the copy is written.
    zccChunkBuffer own;
    {
        zccMemoryOutStream out(status, own, zccStreamMode::Text);
        WriteOwnState(status, out);
        WriteHistories(status, out);
        out.Flush();
    }
    zinInterview copy(SnapshotCopy{}, *m_formSet);
    {
        zccMemoryInStream in(status, own, zccStreamMode::Text);
        copy.ReadText(status, in);
        copy.ReadHistories(status, in);
    }
    if (status != kStatusOk)
        return;
    copy.m_lastKind = zinToken::kQuestion;
    copy.m_stepState = zinStepState::kQuestion;
    if (!copy.CanGoBack()) {
        status = kStatusStateNotKept;
        return;
    }
    status = copy.Back();
    copy.WriteOwnState(status, main);
    if (histories)
        copy.WriteHistories(status, *histories);
}

void zinInterview::WriteText(zccStatus& status, zccStream& stream) const {
    WriteSnapshot(status, stream, nullptr);
}

void zinInterview::ReadText(zccStatus& status, zccStream& stream) {
    if (status != kStatusOk)
        return;
    Reset();
    m_nested.reset();
    m_nextChecklist = ReadSignedLine(status, stream);
    m_nextItem = ReadSignedLine(status, stream);
    m_currentTopic = ReadNumberLine(status, stream);
    m_lastKind = static_cast<uint8_t>(ReadNumberLine(status, stream));
    m_stepState = ReadSignedLine(status, stream);
    m_groupMode = ReadNumberLine(status, stream);
    if (ReadNumberLine(status, stream) == 1)
        ReadTopicList(status, stream, m_formSet, m_topics);
    for (const auto& topic : m_topics)
        topic->SetInterview(this);
    // A current topic behind the last means finished; any other must be a topic.
    if (status == kStatusOk && m_currentTopic > m_topics.size())
        status = kStatusBadRecord;
    if (status == kStatusOk && m_lastKind == zinToken::kQuestion) {
        if (zinTopic* topic = GetTopic(m_currentTopic))
            topic->AdvanceRecord(status);
    }
}

void zinInterview::WriteHistories(zccStatus& status, zccStream& stream) const {
    WriteNumberLine(status, stream, m_topics.empty() ? 0 : 1);
    if (m_topics.empty())
        return;
    WriteNumberLine(status, stream, m_topics.size());
    for (const auto& topic : m_topics)
        topic->WriteHistory(status, stream);
}

void zinInterview::ReadHistories(zccStatus& status, zccStream& stream) {
    if (ReadNumberLine(status, stream) != 1)
        return;
    const uint16_t count = ReadNumberLine(status, stream);
    // Histories of other topics than the stored list's cannot be matched.
    if (status == kStatusOk && count != m_topics.size())
        status = kStatusMalformedItem;
    for (uint16_t i = 0; i < count && status == kStatusOk; ++i)
        m_topics[i]->ReadHistory(status, stream);
}

zccStatus zinInterview::SaveState() {
    zccStatus status = kStatusOk;
    zinPCMStateItem* item = GetStateItem(status);
    if (!item)
        return status;
    item->Empty();
    {
        zccMemoryOutStream main(status, item->MainState(), zccStreamMode::Text);
        zccMemoryOutStream histories(status, item->Histories(), zccStreamMode::Text);
        WriteSnapshot(status, main, &histories);
        main.Flush();
        histories.Flush();
    }
    if (status != kStatusOk) {
        item->Empty();
        return status == kStatusStateNotKept ? kStatusOk : status;
    }
    item->SetHasState(true, true);
    return kStatusOk;
}

zccStatus zinInterview::RestoreState() {
    zccStatus status = kStatusOk;
    zinPCMStateItem* item = GetStateItem(status);
    Reset();
    m_nested.reset();
    if (!item || !item->HasMainState())
        return status;
    {
        zccMemoryInStream main(status, item->MainState(), zccStreamMode::Text);
        ReadText(status, main);
    }
    if (item->HasHistories()) {
        zccMemoryInStream histories(status, item->Histories(), zccStreamMode::Text);
        ReadHistories(status, histories);
    }
    if (status != kStatusOk) {
        // A malformed state is dropped: the interview starts afresh.
        Reset();
        item->Empty();
    }
    return status;
}

void zinInterview::DiscardState() {
    zccStatus status = kStatusOk;
    if (zinPCMStateItem* item = GetStateItem(status))
        item->Empty();
}
