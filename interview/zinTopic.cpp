/*
 * Keeps the answers of an interview topic as a list of records with a current index, so that the
 * user can step back and find earlier answers again. AdvanceRecord and StoreRecord fill the list,
 * RecordAnswer writes into the current record, and StepBack and RestoreCurrent put the topic and
 * its interview back to the state of a record. The index is -1 while no record is current. The
 * question topic asks one fixed question, and the list functions save and load topics by a type
 * code.
 */
#include "interview/zinTopic.h"

#include "calc/zCalcValue.h"
#include "interview/status.h"
#include "interview/textlayout.h"
#include "interview/zinConditionTopic.h"
#include "interview/zinInterview.h"

// Only the index is reset. Records still in the history stay, and StoreRecord takes their answers
// as defaults when the topic passes them again.
void zinTopic::Start(zccStatus&) {
    m_current = -1;
}

bool zinTopic::GetVariable(uint8_t, zCalcValue&) const {
    return false;
}

void zinTopic::SetVariable(uint8_t, const zCalcValue&) {}

// Drops the history, so ReadHistory has to come after this call or the records it loaded would be
// lost.
void zinTopic::ReadText(zccStatus& status, zccStream& stream) {
    m_state = static_cast<uint8_t>(ReadNumberLine(status, stream));
    ClearHistory();
}

void zinTopic::WriteText(zccStatus& status, zccStream& stream) const {
    WriteNumberLine(status, stream, m_state);
}

// Null when the index is -1 or past the end; the methods that use the current record rely on this
// one test.
zinAnswer* zinTopic::CurrentRecord() const {
    return m_current >= 0 && static_cast<size_t>(m_current) < m_history.size() ? m_history[m_current].get() : nullptr;
}

bool zinTopic::HasAnswerAtCurrent() const {
    const zinAnswer* record = CurrentRecord();
    return record && record->HasAnswer();
}

void zinTopic::GetAnswerAtCurrent(zccStatus& status, zccString& text) const {
    if (const zinAnswer* record = CurrentRecord())
        record->GetAnswer(status, text);
    else if (status == kStatusOk)
        text = zccString();
}

// True only when an earlier answer was replaced by a different one: "yes" and then "no" gives
// true, while a first answer or the same one again gives false.
bool zinTopic::RecordAnswer(zccStatus& status, const zccString& answer) {
    zinAnswer* record = CurrentRecord();
    if (status != kStatusOk || !record)
        return false;
    // Compared before SetAnswer overwrites the old text.
    const bool changed = record->HasAnswer() && record->GetAnswerText() != answer.View();
    record->SetAnswer(answer);
    return changed;
}

void zinTopic::AdvanceRecord(zccStatus& status) {
    if (status != kStatusOk)
        return;
    ++m_current;
    StoreRecord(status);
}

// Puts a new record at the current index, appending it when the history ends there and replacing
// the old record otherwise. Records after the index are not touched.
void zinTopic::StoreRecord(zccStatus& status) {
    if (status != kStatusOk)
        return;
    std::unique_ptr<zinAnswer> record = NewAnswerRecord(status);
    if (status != kStatusOk)
        return;
    if (!record) {
        status = kStatusOutOfMemory;
        return;
    }
    // The record remembers where the interview stood, which StepBack and RestoreCurrent hand back
    // to it.
    if (m_interview)
        record->SetPosition(m_interview->CurrentPosition());
    if (m_current < 0)
        m_current = 0;
    // The index is set from the real size after appending: with three records and an index of 5,
    // the new record lands at 3 and the index becomes 3.
    if (static_cast<size_t>(m_current) >= m_history.size()) {
        m_history.push_back(std::move(record));
        m_current = static_cast<int16_t>(m_history.size() - 1);
        return;
    }
    // A position answered again keeps the earlier answer as its default.
    std::unique_ptr<zinAnswer>& slot = m_history[m_current];
    zccString earlier;
    if (slot->HasAnswer()) {
        slot->GetAnswer(status, earlier);
        record->SetAnswer(earlier);
    }
    slot = std::move(record);
}

// Does nothing at the first record. The records after the new position are kept, so their answers
// can serve again on the way forward.
void zinTopic::StepBack(zccStatus& status) {
    if (status != kStatusOk || m_current <= 0)
        return;
    --m_current;
    zinAnswer& record = *m_history[m_current];
    RestoreFromRecord(status, record);
    if (m_interview)
        m_interview->SetPositionFrom(record, true);
}

void zinTopic::RestoreCurrent(zccStatus& status) {
    zinAnswer* record = CurrentRecord();
    if (status != kStatusOk || !record)
        return;
    RestoreFromRecord(status, *record);
    if (m_interview)
        m_interview->SetPositionFrom(*record, false);
}

bool zinTopic::AtLastRecord() const {
    const size_t next = static_cast<size_t>(m_current + 1);
    return next >= m_history.size() || RecordFits(*m_history[next]);
}

void zinTopic::DropFollowing() {
    // With the index at 1 and four records, two are kept; with the index at -1 the whole history
    // goes.
    const size_t keep = m_current < 0 ? 0 : static_cast<size_t>(m_current) + 1;
    if (m_history.size() > keep)
        m_history.erase(m_history.begin() + static_cast<ptrdiff_t>(keep), m_history.end());
}

void zinTopic::DropFirst() {
    if (m_history.empty())
        return;
    m_history.erase(m_history.begin());
    // The records have moved down by one, so the index follows to stay on the same record: 3
    // becomes 2.
    --m_current;
}

void zinTopic::ClearHistory() {
    m_history.clear();
    m_current = -1;
}

// The records and their place in the history remain; only their snapshots are given up. At index
// -1 the loop starts with the first record.
void zinTopic::ReleaseFollowingSnapshots() {
    for (size_t i = static_cast<size_t>(m_current + 1); i < m_history.size(); ++i)
        m_history[i]->ReleaseSnapshot();
}

void zinTopic::ReleaseAllSnapshots() {
    for (const auto& record : m_history)
        record->ReleaseSnapshot();
}

void zinTopic::ReadHistory(zccStatus& status, zccStream& stream) {
    ClearHistory();
    const int16_t current = ReadSignedLine(status, stream);
    const uint16_t count = ReadNumberLine(status, stream);
    for (uint16_t i = 0; i < count && status == kStatusOk; ++i) {
        // The type code comes before each record because it decides which class reads the lines
        // that follow. With an unknown code the length of the record is unknown too, so reading
        // stops.
        const uint16_t type = ReadNumberLine(status, stream);
        std::unique_ptr<zinAnswer> record;
        if (type == zinPlainAnswer::kTypeCode)
            record = std::make_unique<zinPlainAnswer>();
        else if (type == zinScriptAnswer::kTypeCode)
            record = std::make_unique<zinScriptAnswer>();
        else if (status == kStatusOk)
            status = kStatusMarkerMissing;
        if (!record)
            break;
        record->ReadText(status, stream);
        if (status == kStatusOk)
            m_history.push_back(std::move(record));
    }
    // A current item that the records cannot hold would point nowhere.
    m_current = current >= -1 && current < static_cast<int32_t>(m_history.size()) ? current : -1;
    // The index stands before the records in the text and can be checked only now. An index of 4
    // with three records becomes -1 and gives kStatusBadRecord; an earlier failure keeps its own
    // status.
    if (status == kStatusOk && current != m_current)
        status = kStatusBadRecord;
}

void zinTopic::WriteHistory(zccStatus& status, zccStream& stream) const {
    WriteSignedLine(status, stream, m_current);
    WriteNumberLine(status, stream, m_history.size());
    for (const auto& record : m_history) {
        WriteNumberLine(status, stream, record->TypeCode());
        record->WriteText(status, stream);
    }
}

void zinQuestionTopic::Start(zccStatus& status) {
    zinTopic::Start(status);
    // Makes the next Run ask the question again instead of taking an answer.
    m_state = zinToken::kNotRun;
}

// Needs two calls: the first ignores the answer, shows the question and waits; the second stores
// the answer and finishes. The state is saved with the topic, so a restored topic knows which call
// comes next.
uint16_t zinQuestionTopic::Run(zccStatus& status, const zccString& answer, uint8_t& state) {
    if (status != kStatusOk)
        return zinRun::kFailed;
    if (m_state == zinToken::kNotRun) {
        state = m_state = zinToken::kQuestion;
        return zinRun::kWait;
    }
    m_answer = answer;
    state = m_state = zinToken::kEnd;
    return zinRun::kFinished;
}

std::unique_ptr<zinAnswer> zinQuestionTopic::NewAnswerRecord(zccStatus& status) {
    return status == kStatusOk ? std::make_unique<zinPlainAnswer>() : nullptr;
}

void zinQuestionTopic::ReadText(zccStatus& status, zccStream& stream) {
    zinTopic::ReadText(status, stream);
    m_question.ReadText(status, stream);
    m_answer = ReadCountedString(status, stream);
}

void zinQuestionTopic::WriteText(zccStatus& status, zccStream& stream) const {
    zinTopic::WriteText(status, stream);
    m_question.WriteText(status, stream);
    WriteCountedString(status, stream, m_answer);
}

// Appends to the list without emptying it. The constructors read the topic's own text, so a topic
// whose reading fails is dropped, while those read before it stay in the list.
void ReadTopicList(zccStatus& status, zccStream& stream, zfsFormSet* formSet, zinTopicList& topics) {
    const uint16_t count = ReadNumberLine(status, stream);
    for (uint16_t i = 0; i < count && status == kStatusOk; ++i) {
        const uint16_t type = ReadNumberLine(status, stream);
        if (status != kStatusOk)
            break;
        std::unique_ptr<zinTopic> topic;
        if (type == zinQuestionTopic::kTypeCode)
            topic = std::make_unique<zinQuestionTopic>(status, stream);
        else if (type == zinConditionTopic::kTypeCode)
            topic = std::make_unique<zinConditionTopic>(status, formSet, stream);
        else
            status = kStatusMarkerMissing;
        if (status == kStatusOk)
            topics.push_back(std::move(topic));
    }
}

void WriteTopicList(zccStatus& status, zccStream& stream, const zinTopicList& topics) {
    WriteNumberLine(status, stream, topics.size());
    for (const auto& topic : topics) {
        // Written before the topic's text, since ReadTopicList needs the code to choose the class.
        WriteNumberLine(status, stream, topic->TypeCode());
        topic->WriteText(status, stream);
    }
}
