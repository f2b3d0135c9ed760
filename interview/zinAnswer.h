#pragma once

// The answer records that a topic keeps, one for every question it has asked, so that the user can step back.
//
// Text layout: the answer text (counted), the three position words as lines; a script answer adds its snapshot
// (byte count line and bytes) and the script position (token position, group name, node name, a line each).

#include "calc/zCalcFieldRef.h"
#include "foundation/zccChunkBuffer.h"
#include "foundation/zccString.h"

class zinConditionTopic;

// Where the interview stood when the record was made.
struct zinAnswerPosition {
    uint16_t nextChecklist = 0;
    uint16_t nextItem = 0;
    uint16_t groupMode = 0;
};

class zinAnswer {
public:
    static constexpr uint16_t kTypeCode = 1403;
    static constexpr std::string_view kNotAnswered = "ANSWER_NOT_INITIALIZED";

    virtual ~zinAnswer() = default;
    virtual uint16_t TypeCode() const = 0;

    bool HasAnswer() const { return m_answer.View() != kNotAnswered; }
    // An empty text while no answer is recorded.
    void GetAnswer(zccStatus& status, zccString& text) const;
    void SetAnswer(const zccString& text) { m_answer = text; }
    // The marker while no answer is recorded.
    std::string_view GetAnswerText() const { return m_answer.View(); }
    const zinAnswerPosition& GetPosition() const { return m_position; }
    void SetPosition(const zinAnswerPosition& position) { m_position = position; }

    virtual void ReleaseSnapshot() = 0;
    virtual void WriteText(zccStatus& status, zccStream& stream) const;
    virtual void ReadText(zccStatus& status, zccStream& stream);

private:
    zccString m_answer{kNotAnswered};
    zinAnswerPosition m_position;
};

class zinPlainAnswer final : public zinAnswer {
public:
    static constexpr uint16_t kTypeCode = 1404;

    uint16_t TypeCode() const override { return kTypeCode; }
    void ReleaseSnapshot() override {}
};

// Also keeps the script's state at the question, to go back to it.
class zinScriptAnswer final : public zinAnswer {
public:
    static constexpr uint16_t kTypeCode = 1405;

    zinScriptAnswer() = default;
    // A snapshot of the topic's script host and its position.
    zinScriptAnswer(zccStatus& status, const zinConditionTopic& topic);

    uint16_t TypeCode() const override { return kTypeCode; }
    void ReleaseSnapshot() override { m_snapshot.Clear(); }
    bool HasSnapshot() const { return m_snapshot.TotalSize() > 0; }
    const zCalcFieldRef& GetScriptPosition() const { return m_scriptPosition; }
    // Puts the topic's script host back as it was; kStatusStateNotKept without a snapshot.
    void RestoreInto(zccStatus& status, zinConditionTopic& topic);

    void WriteText(zccStatus& status, zccStream& stream) const override;
    void ReadText(zccStatus& status, zccStream& stream) override;

private:
    mutable zccChunkBuffer m_snapshot;
    zCalcFieldRef m_scriptPosition;
};
