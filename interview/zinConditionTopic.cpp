#include "interview/zinConditionTopic.h"

#include "interview/textlayout.h"
#include "interview/zinInterview.h"

namespace {

uint16_t AsRunResult(zCalcStatementResult result) {
    return static_cast<uint16_t>(result);
}

} // namespace

zinConditionTopic::zinConditionTopic(zccStatus&, zfsFormSet* formSet, const zccString& group, const zccString& node,
                                     const zCalcValueArray& arguments, bool inlineCalls)
    : m_group(group), m_node(node), m_arguments(arguments), m_inlineCalls(inlineCalls ? 1 : 0) {
    m_host.SetContext(formSet);
}

zinConditionTopic::zinConditionTopic(zccStatus& status, zfsFormSet* formSet, zccStream& stream) {
    m_host.SetContext(formSet);
    ReadText(status, stream);
}

void zinConditionTopic::Start(zccStatus& status) {
    zinTopic::Start(status);
    m_state = zinToken::kNotRun;
    m_host.StartScript(status, m_group, m_node, m_arguments);
}

void zinConditionTopic::SetInterview(zinInterview* interview) {
    zinTopic::SetInterview(interview);
    m_host.SetInterview(interview);
    if (interview)
        m_host.SetContext(&interview->GetFormSet());
}

uint16_t zinConditionTopic::Run(zccStatus& status, const zccString& answer, uint8_t& state) {
    if (status != kStatusOk)
        return zinRun::kFailed;
    if (m_state == zinToken::kQuestion)
        m_host.SetAnswerVariable(answer);
    m_host.BeginRun();
    for (;;) {
        uint8_t kind = 0;
        const zCalcStatementResult result = m_host.Evaluate(status, kind);
        state = m_state = kind;
        if (status != kStatusOk || result != zCalcStatementResult::End)
            return AsRunResult(result);
        zccString group, node;
        zCalcValueArray arguments;
        if (!m_inlineCalls || !m_host.GetCallTarget(group, node, arguments))
            return zinRun::kFinished;
        // The call continues inside this topic; it and its statements count on against the same limit.
        m_host.ChargeRestart(status);
        m_host.StartScript(status, group, node, arguments);
        if (status != kStatusOk)
            return zinRun::kFailed;
    }
}

std::unique_ptr<zinAnswer> zinConditionTopic::NewAnswerRecord(zccStatus& status) {
    auto record = std::make_unique<zinScriptAnswer>(status, *this);
    return status == kStatusOk ? std::move(record) : nullptr;
}

void zinConditionTopic::RestoreFromRecord(zccStatus& status, zinAnswer& record) {
    if (auto* answer = dynamic_cast<zinScriptAnswer*>(&record))
        answer->RestoreInto(status, *this);
    m_state = zinToken::kQuestion;
}

bool zinConditionTopic::RecordFits(const zinAnswer& record) const {
    const auto* answer = dynamic_cast<const zinScriptAnswer*>(&record);
    zCalcFieldRef position;
    return answer && m_host.GetPosition(position) && position.IsEqual(answer->GetScriptPosition());
}

void zinConditionTopic::ReplaceScript(zccStatus& status, const zinConditionTopic& other) {
    m_group = other.m_group;
    m_node = other.m_node;
    m_arguments = other.m_arguments;
    m_state = zinToken::kNotRun;
    m_host.StartScript(status, m_group, m_node, m_arguments);
}

void zinConditionTopic::ReadText(zccStatus& status, zccStream& stream) {
    zinTopic::ReadText(status, stream);
    m_inlineCalls = ReadNumberLine(status, stream);
    m_group = ReadLayoutLine(status, stream);
    m_node = ReadLayoutLine(status, stream);
    m_arguments.ReadText(status, stream);
    m_host.ReadText(status, stream);
}

void zinConditionTopic::WriteText(zccStatus& status, zccStream& stream) const {
    zinTopic::WriteText(status, stream);
    WriteNumberLine(status, stream, m_inlineCalls);
    WriteLayoutLine(status, stream, m_group);
    WriteLayoutLine(status, stream, m_node);
    m_arguments.WriteText(status, stream);
    m_host.WriteText(status, stream);
}
