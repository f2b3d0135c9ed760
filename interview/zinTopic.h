#pragma once

// A topic of an interview: it asks its questions one after another and keeps the history of the answers, so that
// the user can step back and change one. A question topic asks one fixed question; a condition topic
// (zinConditionTopic.h) runs an interview script.
//
// Layouts (text): a topic list is the count line, then per topic its type code line and its own layout. A topic's
// own layout starts with its state line; a question topic adds its question and its answer (counted). A history is
// the current item (signed line), the record count line, then per record its type code line and its layout.

#include "interview/zinAnswer.h"
#include "interview/zinQuestion.h"

#include <memory>
#include <vector>

class zCalcValue;
class zfsFormSet;
class zinInterview;

// What a topic's run answers.
namespace zinRun {
constexpr uint16_t kWait = 1;     // a question or a pause stops it
constexpr uint16_t kFinished = 2; // the topic has ended
constexpr uint16_t kFailed = 3;
} // namespace zinRun

// The kinds of the script tokens that stop a topic, which become its state.
namespace zinToken {
constexpr uint8_t kNotRun = 0;
constexpr uint8_t kEnd = 3;
constexpr uint8_t kCall = 5;
constexpr uint8_t kCallToo = 51;
constexpr uint8_t kQuestion = 52;
constexpr uint8_t kMarkDone = 53;
constexpr uint8_t kPauseMode2 = 54;
constexpr uint8_t kPauseMode1 = 55;
} // namespace zinToken

class zinTopic {
public:
    static constexpr uint16_t kTypeCode = 1400;

    virtual ~zinTopic() = default;
    virtual uint16_t TypeCode() const = 0;

    virtual void Start(zccStatus& status);
    virtual void SetInterview(zinInterview* interview) { m_interview = interview; }
    virtual uint16_t Run(zccStatus& status, const zccString& answer, uint8_t& state) = 0;
    virtual const zinQuestion* GetQuestion() const = 0;
    virtual uint16_t GetGroupMode() const { return 1; }
    virtual std::unique_ptr<zinAnswer> NewAnswerRecord(zccStatus& status) = 0;
    virtual void RestoreFromRecord(zccStatus& status, zinAnswer& record) = 0;
    virtual bool RecordFits(const zinAnswer& record) const = 0;
    virtual bool SkipsNextTopic() const = 0;
    // No value for a topic without script variables.
    virtual bool GetVariable(uint8_t key, zCalcValue& value) const;
    virtual void SetVariable(uint8_t key, const zCalcValue& value);
    virtual void ReadText(zccStatus& status, zccStream& stream);
    virtual void WriteText(zccStatus& status, zccStream& stream) const;

    uint8_t GetState() const { return m_state; }
    zinInterview* GetInterview() const { return m_interview; }

    size_t GetRecordCount() const { return m_history.size(); }
    int16_t GetCurrentItem() const { return m_current; }
    bool HasCurrent() const { return m_current != -1; }
    const zinAnswer* GetRecord(size_t index) const {
        return index < m_history.size() ? m_history[index].get() : nullptr;
    }
    bool HasAnswerAtCurrent() const;
    void GetAnswerAtCurrent(zccStatus& status, zccString& text) const;
    // True when an earlier, different answer was replaced.
    bool RecordAnswer(zccStatus& status, const zccString& answer);
    void AdvanceRecord(zccStatus& status);
    void StoreRecord(zccStatus& status);
    void StepBack(zccStatus& status);
    void RestoreCurrent(zccStatus& status);
    bool AtLastRecord() const;
    void DropFollowing();
    void DropFirst();
    void ClearHistory();
    void ReleaseFollowingSnapshots();
    void ReleaseAllSnapshots();
    void ReadHistory(zccStatus& status, zccStream& stream);
    void WriteHistory(zccStatus& status, zccStream& stream) const;

protected:
    zinAnswer* CurrentRecord() const;

    uint8_t m_state = zinToken::kNotRun;

private:
    zinInterview* m_interview = nullptr;
    int16_t m_current = -1;
    std::vector<std::unique_ptr<zinAnswer>> m_history;
};

// Asks one question; the fix-or-ignore question of a finding is one.
class zinQuestionTopic final : public zinTopic {
public:
    static constexpr uint16_t kTypeCode = 1401;
    // The answer that lets the next topic (the one that fixes the finding) run.
    static constexpr std::string_view kFixAnswer = "Fehler beheben";
    static constexpr std::string_view kIgnoreAnswer = "Fehler ignorieren";

    explicit zinQuestionTopic(zinQuestion question = {}) : m_question(std::move(question)) {}
    zinQuestionTopic(zccStatus& status, zccStream& stream) { ReadText(status, stream); }

    uint16_t TypeCode() const override { return kTypeCode; }
    void Start(zccStatus& status) override;
    uint16_t Run(zccStatus& status, const zccString& answer, uint8_t& state) override;
    const zinQuestion* GetQuestion() const override { return &m_question; }
    std::unique_ptr<zinAnswer> NewAnswerRecord(zccStatus& status) override;
    void RestoreFromRecord(zccStatus&, zinAnswer&) override { m_state = zinToken::kQuestion; }
    bool RecordFits(const zinAnswer&) const override { return true; }
    bool SkipsNextTopic() const override { return m_answer.View() != kFixAnswer; }
    void ReadText(zccStatus& status, zccStream& stream) override;
    void WriteText(zccStatus& status, zccStream& stream) const override;

    const zccString& GetAnswer() const { return m_answer; }

private:
    zinQuestion m_question;
    zccString m_answer;
};

using zinTopicList = std::vector<std::unique_ptr<zinTopic>>;

// Topics of an unknown type code give kStatusMarkerMissing; what was read before stays.
void ReadTopicList(zccStatus& status, zccStream& stream, zfsFormSet* formSet, zinTopicList& topics);
void WriteTopicList(zccStatus& status, zccStream& stream, const zinTopicList& topics);
