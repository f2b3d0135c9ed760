/*
 * Runs interview scripts by adding calls, questions, checklist ticks, findings and pauses to the
 * statement evaluator it derives from. StartScript builds the bottom frame; from then on
 * EvaluateStatement sends the interview's statements to a handler and passes other kinds to the
 * base class. A handler answers Continue to go on, Wait to give control back until there is an
 * answer, or End. Calls push a frame in front of the stack and returns remove it, and after each
 * change the evaluator must be attached to the new top frame. WriteText and ReadText carry the run
 * over a save, but the program tokens are loaded again by name.
 */
#include "interview/zinScriptHost.h"

#include "formdefs/zfdEngineServices.h"
#include "interview/status.h"
#include "interview/textlayout.h"
#include "interview/zinInterview.h"
#include "interview/zinNavigator.h"
#include "returndata/zfsFormSet.h"

#include <cassert>

namespace {

namespace CallMode {
constexpr uint8_t kHandUp = 0;
constexpr uint8_t kCall = 1;
constexpr uint8_t kFindings = 2;
} // namespace CallMode

// The captions of a finding's question by its severity (engine strings of the family file).
constexpr uint16_t kSeverityCaptions[] = {2303, 2301, 2302};

// Borrowed, not owned: the source has to outlive its use here, or be replaced by null first.
// Without a source, RunFindings lets the script continue.
zinFindingSource* s_findingSource = nullptr;

} // namespace

void SetFindingSource(zinFindingSource* source) {
    s_findingSource = source;
}

zinFindingSource* GetFindingSource() {
    return s_findingSource;
}

// ReadText takes the values and the position in this same order, so the two methods have to change
// together.
void zinScriptFrame::WriteText(zccStatus& status, zccStream& stream) const {
    m_values.WriteText(status, stream);
    m_position.WriteText(status, stream);
}

void zinScriptFrame::ReadText(zccStatus& status, zccStream& stream) {
    m_values.ReadText(status, stream);
    m_position.ReadText(status, stream);
}

// Leaves m_interview, the group table and m_statements alone, so a script started again inside a
// run keeps its interview and goes on counting towards the statement limit.
void zinScriptHost::Clear() {
    Reset();
    m_frames.clear();
    m_question.Clear();
    m_callArguments = zCalcValueArray();
}

// Finds the record of a script by group and node and gives its tokens, or null with a failed
// status. A bottom frame's script is looked up with Find and a called one with Contains, so
// topLevel must match the depth at which the script runs.
std::unique_ptr<zfdWordListArray> zinScriptHost::LoadTokens(zccStatus& status, const zccString& group,
                                                            const zccString& node, bool topLevel) {
    if (status != kStatusOk)
        return nullptr;
    if (!GetContext()) {
        status = kStatusNoObject;
        return nullptr;
    }
    // Set again at each load, so the lookup uses the form set the evaluator has now.
    m_groupTable.SetFormSet(*GetContext());
    zfdOffsetListRecE topRecord;
    zfdOffsetListRec subRecord;
    const bool found = topLevel ? m_groupTable.Find(status, group, node, topRecord)
                                : m_groupTable.Contains(status, group, node, subRecord);
    if (status != kStatusOk)
        return nullptr;
    // A search that ends without a match leaves the status good, so the miss is turned into a
    // failure here.
    if (!found) {
        status = kStatusGroupItemNotFound;
        return nullptr;
    }
    auto tokens = std::make_unique<zfdWordListArray>();
    // A side result for MakeFrame. Each load that finds a record overwrites it, the reload of a
    // caller in Return included.
    m_lastRecordBody = topLevel ? topRecord.GetBody() : subRecord.GetBody();
    if (!zfdPassDataAtOffset(topLevel ? topRecord : subRecord, *tokens)) {
        status = kStatusBadRecord;
        return nullptr;
    }
    return tokens;
}

std::unique_ptr<zinScriptFrame> zinScriptHost::MakeFrame(zccStatus& status, const zccString& group,
                                                         const zccString& node, const zCalcValueArray& arguments,
                                                         std::unique_ptr<zfdWordListArray>& tokens, bool topLevel) {
    tokens = LoadTokens(status, group, node, topLevel);
    if (status != kStatusOk)
        return nullptr;
    auto frame = std::make_unique<zinScriptFrame>();
    // Depends on the LoadTokens call just above, which set m_lastRecordBody to the record of this
    // same target; another load in between would fill the frame from the wrong declarations.
    frame->GetValues().FillFromTokens(status, m_lastRecordBody, arguments);
    zCalcFieldRef position;
    // The names are all that is needed to load this script again after a return or a restore; the
    // token position is added when the frame makes a call.
    position.SetNames(group, node);
    frame->SetPosition(position);
    return status == kStatusOk ? std::move(frame) : nullptr;
}

// The evaluator takes over the tokens but only points at the values, which stay in the frame.
// Frames are held by unique_ptr, so that address stays valid when the vector shifts its elements.
void zinScriptHost::AttachTop(std::unique_ptr<zfdWordListArray> tokens) {
    assert(!m_frames.empty());
    SetTokens(std::move(tokens), &m_frames.front()->GetValues());
}

void zinScriptHost::StartScript(zccStatus& status, const zccString& group, const zccString& node,
                                const zCalcValueArray& arguments) {
    if (status != kStatusOk)
        return;
    // Empties m_callArguments, so a target handed up by a call must be started with the copies
    // that GetCallTarget gives, not with references to the members.
    Clear();
    std::unique_ptr<zfdWordListArray> tokens;
    std::unique_ptr<zinScriptFrame> frame = MakeFrame(status, group, node, arguments, tokens, true);
    if (!frame)
        return;
    m_frames.push_back(std::move(frame));
    AttachTop(std::move(tokens));
}

// The target members are filled only by a call of mode kHandUp, and Clear does not empty the two
// names. The check of the last kind keeps a target from being reported after some other statement.
bool zinScriptHost::GetCallTarget(zccString& group, zccString& node, zCalcValueArray& arguments) const {
    if (GetLastKind() != zinToken::kCall && GetLastKind() != zinToken::kCallToo)
        return false;
    group = m_callGroup;
    node = m_callNode;
    arguments = m_callArguments;
    return true;
}

// Looks only in the top frame; variables of the callers below are not searched. The value is left
// untouched when the key is missing.
bool zinScriptHost::GetVariable(uint8_t key, zCalcValue& value) const {
    const zCalcKeyedValueList* values = GetResultPtr();
    if (!values || !values->Find(key))
        return false;
    values->GetValue(key, value);
    return true;
}

void zinScriptHost::SetVariable(uint8_t key, const zCalcValue& value) {
    if (zCalcKeyedValueList* values = GetResultPtr())
        values->SetValue(key, value);
}

// The answer goes to key 0 of the top frame as text, where the script reads it when it goes on.
void zinScriptHost::SetAnswerVariable(const zccString& answer) {
    zCalcValue value;
    value.SetText(answer.View());
    SetVariable(0, value);
}

bool zinScriptHost::GetPosition(zCalcFieldRef& position) const {
    if (m_frames.empty() || GetLastKind() == 0)
        return false;
    // The frame's own number is only brought up to date when it makes a call, so the evaluator's
    // present token position replaces it in the copy.
    position = m_frames.front()->Position();
    position.SetNumber(GetTokenPos());
    return true;
}

// Example: 12 statements and two restarts count as 2012. This bounds scripts that keep handing the
// run to each other, where each may execute only a few statements. A status that has failed
// already is kept.
void zinScriptHost::ChargeRestart(zccStatus& status) {
    m_statements += kRestartCost;
    if (status == kStatusOk && m_statements > kMaxStatements)
        status = kStatusBadProgram;
}

// The class chosen for each kind must agree with the cast for that kind in EvaluateStatement,
// which is a static_cast and checks nothing.
std::unique_ptr<zfdKindRec> zinScriptHost::CreateStatementView(uint8_t kind) {
    switch (kind) {
    case zinToken::kCall:
    case zinToken::kCallToo:
        return std::make_unique<zfdTextPairListRec>();
    case zinToken::kQuestion:
        return std::make_unique<zfdKind52Rec>();
    case zinToken::kMarkDone:
        return std::make_unique<zfdKind53Rec>();
    case zinToken::kPauseMode2:
        return std::make_unique<zfdKind54Rec>();
    case zinToken::kPauseMode1:
        return std::make_unique<zfdKind55Rec>();
    default:
        return zCalcExpression::CreateStatementView(kind);
    }
}

zCalcStatementResult zinScriptHost::EvaluateStatement(zccStatus& status, zfdKindRec& statement) {
    if (status != kStatusOk)
        return zCalcStatementResult::Failed;
    // Counted before it runs: the statement that reaches kMaxStatements still executes, and the
    // next one fails. This ends a script that loops without asking anything.
    if (++m_statements > kMaxStatements) {
        status = kStatusBadProgram;
        return zCalcStatementResult::Failed;
    }
    switch (statement.GetKind()) {
    case zinToken::kEnd:
        return Return(status);
    case zinToken::kCall:
    case zinToken::kCallToo:
        return Call(status, static_cast<zfdTextPairListRec&>(statement));
    case zinToken::kQuestion:
        return Ask(status, static_cast<zfdKind52Rec&>(statement));
    case zinToken::kMarkDone:
        return MarkChecklistItem(status, static_cast<zfdKind53Rec&>(statement));
    // A pause does no work here; it only stops the run.
    case zinToken::kPauseMode1:
    case zinToken::kPauseMode2:
        return zCalcStatementResult::Wait;
    default:
        return zCalcExpression::EvaluateStatement(status, statement);
    }
}

zCalcStatementResult zinScriptHost::Return(zccStatus& status) {
    // The bottom frame is not removed, so the variables of a finished script stay in place.
    if (m_frames.size() <= 1)
        return zCalcStatementResult::End;
    m_frames.erase(m_frames.begin());
    zccString group, node;
    const zCalcFieldRef& position = m_frames.front()->Position();
    position.GetNames(group, node);
    // The size is taken after the removal. With two frames before the return one is left, which is
    // the bottom script and needs the top-level lookup; with three, two are left and the caller
    // was itself called.
    std::unique_ptr<zfdWordListArray> tokens = LoadTokens(status, group, node, m_frames.size() == 1);
    if (status != kStatusOk)
        return zCalcStatementResult::Failed;
    AttachTop(std::move(tokens));
    // Has to follow AttachTop, since the saved number is a position in the caller's tokens, not in
    // those of the script that just ended.
    SetTokenPos(position.GetNumber());
    return zCalcStatementResult::Continue;
}

// The operands are evaluated before any frame is pushed, so variables among them are the caller's.
// The second word of the statement then decides what is done with the target.
zCalcStatementResult zinScriptHost::Call(zccStatus& status, zfdTextPairListRec& call) {
    zCalcValueArray arguments;
    call.Rewind();
    for (zfdTaggedValue operand; status == kStatusOk && call.Next(operand);) {
        zCalcValue value;
        EvalOperand(operand, value, status);
        arguments.Resize(arguments.GetCount() + 1);
        arguments.SetAt(arguments.GetCount() - 1, value);
    }
    if (status != kStatusOk)
        return zCalcStatementResult::Failed;
    zccString group, node;
    call.ReadTexts(group, node);
    // A call without a group means a script of the caller's own group.
    if (group.IsEmpty() && !m_frames.empty()) {
        zccString ignored;
        m_frames.front()->Position().GetNames(group, ignored);
    }

    switch (call.GetSecondWord()) {
    case CallMode::kHandUp:
        m_callGroup = group;
        m_callNode = node;
        m_callArguments = arguments;
        return zCalcStatementResult::End;
    case CallMode::kCall: {
        // With 64 frames on the stack the next call fails, so endless recursion ends with a status
        // instead of using up memory.
        if (m_frames.size() >= kMaxFrames) {
            status = kStatusBadProgram;
            return zCalcStatementResult::Failed;
        }
        // Saves where the caller stands before its tokens are replaced; Return seeks to this
        // number.
        zCalcFieldRef position = m_frames.front()->Position();
        position.SetNumber(GetTokenPos());
        m_frames.front()->SetPosition(position);
        std::unique_ptr<zfdWordListArray> tokens;
        std::unique_ptr<zinScriptFrame> frame = MakeFrame(status, group, node, arguments, tokens, false);
        if (!frame)
            return zCalcStatementResult::Failed;
        // Pushed only once the target has loaded, so a failed lookup leaves the caller's frame on
        // top.
        m_frames.insert(m_frames.begin(), std::move(frame));
        AttachTop(std::move(tokens));
        return zCalcStatementResult::Continue;
    }
    case CallMode::kFindings:
        return RunFindings(status, group, node, arguments);
    default:
        return zCalcStatementResult::Failed;
    }
}

zCalcStatementResult zinScriptHost::Ask(zccStatus& status, const zfdKind52Rec& question) {
    // Gives the builder the form set and the top frame's variables, so that operands in the
    // question are worked out for the running script.
    zCalcOperandVisitor visitor(GetContext(), GetResultPtr());
    m_question.BuildFromDefinition(status, question, visitor);
    return status == kStatusOk ? zCalcStatementResult::Wait : zCalcStatementResult::Failed;
}

zCalcStatementResult zinScriptHost::MarkChecklistItem(zccStatus& status, const zfdKind53Rec& item) {
    zccString checklist, name;
    item.ReadTexts(checklist, name);
    // Without an interview the tick is skipped and the script goes on.
    if (m_interview)
        m_interview->MarkChecklistItem(status, checklist, name);
    return status == kStatusOk ? zCalcStatementResult::Continue : zCalcStatementResult::Failed;
}

// Asks about the findings of a field in an interview of its own. The script waits only if that
// interview stops at a question; with no source, no topics or nothing to ask it continues at once.
zCalcStatementResult zinScriptHost::RunFindings(zccStatus& status, const zccString& form, const zccString& field,
                                                const zCalcValueArray& arguments) {
    zinFindingSource* source = GetFindingSource();
    zfsFormSet* formSet = GetContext();
    if (!source || !formSet || !m_interview)
        return zCalcStatementResult::Continue;
    const std::vector<zinFindingSource::Entry> entries =
        source->FindingsFor(status, *formSet, zccNameKey(form.View()), zccNameKey(field.View()), arguments);
    if (status != kStatusOk)
        return zCalcStatementResult::Failed;

    auto builder = std::make_unique<zinNavigator>(*formSet);
    for (const zinFindingSource::Entry& entry : entries) {
        // Kept apart from status: an entry that cannot be added ends the loop, but the topics
        // built before it are still asked and the script does not fail.
        zccStatus added = kStatusOk;
        if (entry.kind == zinFindingSource::Entry::Kind::TextItem) {
            added = builder->AddGroupTopicWithCells(entry.group, entry.node, entry.arguments);
        } else if (entry.form) {
            // The severity is the index: 0 takes string 2303, 1 takes 2301 and 2 takes 2302. A
            // severity of 3 or more gets an empty caption, so the table is not read past its end.
            const zccString caption = entry.severity < std::size(kSeverityCaptions)
                                          ? LoadEngineString(kSeverityCaptions[entry.severity])
                                          : zccString();
            builder->AddFindingTopics(added, caption, entry.text, *entry.form, entry.field, entry.row);
        }
        if (added != kStatusOk)
            break;
    }
    // Findings that give no topic at all are as none.
    if (builder->GetTopics().empty())
        return zCalcStatementResult::Continue;

    auto nested = std::make_unique<zinInterview>(status, *formSet, 0);
    nested->Start(status, std::move(builder));
    uint16_t mode = 0, finished = 0, marked = 0;
    // The first step is made with an empty answer, to bring the nested interview to its first
    // question or to its end.
    if (status == kStatusOk)
        status = nested->Step(zccString(), mode, finished, marked);
    if (status != kStatusOk)
        return zCalcStatementResult::Failed;
    if (finished)
        return zCalcStatementResult::Continue;
    zccString answer;
    if (const zinTopic* topic = nested->GetCurrentTopic())
        topic->GetAnswerAtCurrent(status, answer);
    // Ownership passes to the outer interview, so the answer is read from the current topic before
    // the move.
    m_interview->SetNested(std::move(nested), answer, mode, finished, marked);
    return zCalcStatementResult::Wait;
}

void zinScriptHost::WriteText(zccStatus& status, zccStream& stream) const {
    m_question.WriteText(status, stream);
    // The call returns a status of its own; without the test it would replace an earlier failure.
    // The same holds for the evaluator's state at the end.
    if (status == kStatusOk)
        status = m_groupTable.WriteFoundValue(stream);
    WriteNumberLine(status, stream, m_frames.size());
    for (const auto& frame : m_frames)
        frame->WriteText(status, stream);
    WriteLayoutLine(status, stream, m_callGroup);
    WriteLayoutLine(status, stream, m_callNode);
    m_callArguments.WriteText(status, stream);
    if (status == kStatusOk)
        status = zCalcExpression::WriteText(stream);
}

void zinScriptHost::ReadText(zccStatus& status, zccStream& stream) {
    if (status != kStatusOk)
        return;
    // Done only after the status test, so a stream that has already failed leaves the running
    // script as it was.
    Clear();
    m_question.ReadText(status, stream);
    if (status == kStatusOk)
        status = m_groupTable.ReadFoundValue(stream);
    const uint16_t count = ReadNumberLine(status, stream);
    for (uint16_t i = 0; i < count && status == kStatusOk; ++i) {
        auto frame = std::make_unique<zinScriptFrame>();
        frame->ReadText(status, stream);
        // Frames were written from the top, so appending them gives the same order back, with the
        // running script at index 0.
        if (status == kStatusOk)
            m_frames.push_back(std::move(frame));
    }
    m_callGroup = ReadLayoutLine(status, stream);
    m_callNode = ReadLayoutLine(status, stream);
    m_callArguments.ReadText(status, stream);
    if (status != kStatusOk)
        return;
    // Without a frame there is no program to load and there are no variables to attach, so the
    // evaluator reads its state with neither.
    if (m_frames.empty()) {
        status = zCalcExpression::ReadText(stream, nullptr, nullptr);
        return;
    }
    zccString group, node;
    m_frames.front()->Position().GetNames(group, node);
    // The program is not part of the text, so the form set must be in place before reading. The
    // frame count picks the lookup as in Return: a single frame is the bottom script.
    std::unique_ptr<zfdWordListArray> tokens = LoadTokens(status, group, node, m_frames.size() == 1);
    if (status == kStatusOk)
        status = zCalcExpression::ReadText(stream, std::move(tokens), &m_frames.front()->GetValues());
}
