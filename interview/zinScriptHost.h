#pragma once

// Runs the interview scripts of the definitions: the expression evaluator with the interview's own statements
// (questions, calls, checklist ticks, pauses) and a stack of call frames.
//
// 1. The top frame is frames[0]; the evaluator's variables are always the top frame's, and only the top frame's
//    tokens are loaded (a return loads the caller's again and seeks to the position saved in its frame).
// 2. A call of mode 1 pushes a frame, at most kMaxFrames deep; mode 0 hands the call up to the topic, which ends
//    or, with inline calls, starts the target in its place; mode 2 asks about a field's findings.
// 3. Every statement of one topic run, across such restarts, counts against zCalcExpression::kMaxStatements, and
//    a restart itself, which searches and loads the target's program, counts as kRestartCost statements. Beyond
//    either limit the run fails with kStatusBadProgram.
//
// Text layout: the question, the group table's mode word line, the frame count line, each frame from the top (its
// keyed value list, then its script position), the call group and node lines, the call arguments, and the
// evaluator's state.

#include "calc/zCalcExpression.h"
#include "calc/zCalcFieldRef.h"
#include "calc/zCalcKeyedValueList.h"
#include "calc/zCalcValue.h"
#include "interview/zinQuestion.h"
#include "returndata/zfdGroupTableView.h"

#include <memory>
#include <vector>

class zinInterview;

// The variables of one running script and where it stands.
class zinScriptFrame {
public:
    zCalcKeyedValueList& GetValues() { return m_values; }
    const zCalcKeyedValueList& GetValues() const { return m_values; }
    void SetPosition(const zCalcFieldRef& position) { m_position = position; }
    void GetPosition(zCalcFieldRef& position) const { position = m_position; }
    const zCalcFieldRef& Position() const { return m_position; }

    void WriteText(zccStatus& status, zccStream& stream) const;
    void ReadText(zccStatus& status, zccStream& stream);

private:
    zCalcKeyedValueList m_values;
    zCalcFieldRef m_position;
};

// Where the findings of a field come from; the tax auditor provides them. Without a source a field has none.
class zinFindingSource {
public:
    struct Entry {
        enum class Kind { TextItem = 1, Finding = 2 } kind = Kind::Finding;
        // A text item: the script (group and node) to run, with its arguments.
        zccString group;
        zccString node;
        zCalcValueArray arguments;
        // A finding: its severity (0 information, 1 should be fixed, 2 must be fixed), text and place.
        uint16_t severity = 0;
        zccString text;
        zfsForm* form = nullptr;
        uint16_t field = 0;
        uint16_t row = 0;
    };

    virtual ~zinFindingSource() = default;
    virtual std::vector<Entry> FindingsFor(zccStatus& status, zfsFormSet& formSet, const zccNameKey& form,
                                           const zccNameKey& field, const zCalcValueArray& arguments) = 0;
};
// The program-wide source; null when there is none.
void SetFindingSource(zinFindingSource* source);
zinFindingSource* GetFindingSource();

class zinScriptHost : public zCalcExpression {
public:
    static constexpr size_t kMaxFrames = 64;
    static constexpr uint32_t kRestartCost = 1000;

    void Clear();
    void StartScript(zccStatus& status, const zccString& group, const zccString& node,
                     const zCalcValueArray& arguments);
    void SetInterview(zinInterview* interview) { m_interview = interview; }
    // The count of statements starts again at each run of the topic.
    void BeginRun() { m_statements = 0; }
    // Counts a restart of the script inside the run; kStatusBadProgram beyond the limit.
    void ChargeRestart(zccStatus& status);

    const zinQuestion& GetQuestion() const { return m_question; }
    // False unless the last statement was a call.
    bool GetCallTarget(zccString& group, zccString& node, zCalcValueArray& arguments) const;
    bool GetVariable(uint8_t key, zCalcValue& value) const;
    void SetVariable(uint8_t key, const zCalcValue& value);
    void SetAnswerVariable(const zccString& answer);
    // False while no statement has been read.
    bool GetPosition(zCalcFieldRef& position) const;
    uint16_t GetGroupMode() const { return m_groupTable.GetFoundValue(); }
    size_t GetFrameCount() const { return m_frames.size(); }

    void WriteText(zccStatus& status, zccStream& stream) const;
    void ReadText(zccStatus& status, zccStream& stream);

protected:
    std::unique_ptr<zfdKindRec> CreateStatementView(uint8_t kind) override;
    zCalcStatementResult EvaluateStatement(zccStatus& status, zfdKindRec& statement) override;

private:
    // Also gives the target's tokens.
    std::unique_ptr<zinScriptFrame> MakeFrame(zccStatus& status, const zccString& group, const zccString& node,
                                              const zCalcValueArray& arguments,
                                              std::unique_ptr<zfdWordListArray>& tokens, bool topLevel);
    std::unique_ptr<zfdWordListArray> LoadTokens(zccStatus& status, const zccString& group, const zccString& node,
                                                 bool topLevel);
    void AttachTop(std::unique_ptr<zfdWordListArray> tokens);
    zCalcStatementResult Call(zccStatus& status, zfdTextPairListRec& call);
    zCalcStatementResult Return(zccStatus& status);
    zCalcStatementResult Ask(zccStatus& status, const zfdKind52Rec& question);
    zCalcStatementResult MarkChecklistItem(zccStatus& status, const zfdKind53Rec& item);
    zCalcStatementResult RunFindings(zccStatus& status, const zccString& form, const zccString& field,
                                     const zCalcValueArray& arguments);

    std::vector<std::unique_ptr<zinScriptFrame>> m_frames;
    zinQuestion m_question;
    zccString m_callGroup;
    zccString m_callNode;
    zCalcValueArray m_callArguments;
    // The record of the target found last, whose parameter declarations fill a new frame.
    ByteSpan m_lastRecordBody;
    zinInterview* m_interview = nullptr;
    zfdGroupTableView m_groupTable;
    uint32_t m_statements = 0;
};
