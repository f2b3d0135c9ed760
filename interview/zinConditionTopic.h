#pragma once

// A topic that runs an interview script (group and node) with its arguments.
//
// Text layout: state line, inline calls line, group name line, node name line, the arguments, the script host.

#include "interview/zinScriptHost.h"
#include "interview/zinTopic.h"

class zinConditionTopic final : public zinTopic {
public:
    static constexpr uint16_t kTypeCode = 1402;

    zinConditionTopic(zccStatus& status, zfsFormSet* formSet, const zccString& group, const zccString& node,
                      const zCalcValueArray& arguments, bool inlineCalls);
    zinConditionTopic(zccStatus& status, zfsFormSet* formSet, zccStream& stream);

    uint16_t TypeCode() const override { return kTypeCode; }
    void Start(zccStatus& status) override;
    void SetInterview(zinInterview* interview) override;
    uint16_t Run(zccStatus& status, const zccString& answer, uint8_t& state) override;
    const zinQuestion* GetQuestion() const override { return &m_host.GetQuestion(); }
    uint16_t GetGroupMode() const override { return m_host.GetGroupMode(); }
    std::unique_ptr<zinAnswer> NewAnswerRecord(zccStatus& status) override;
    void RestoreFromRecord(zccStatus& status, zinAnswer& record) override;
    bool RecordFits(const zinAnswer& record) const override;
    bool SkipsNextTopic() const override { return false; }
    bool GetVariable(uint8_t key, zCalcValue& value) const override { return m_host.GetVariable(key, value); }
    void SetVariable(uint8_t key, const zCalcValue& value) override { m_host.SetVariable(key, value); }
    void ReadText(zccStatus& status, zccStream& stream) override;
    void WriteText(zccStatus& status, zccStream& stream) const override;

    void ReplaceScript(zccStatus& status, const zinConditionTopic& other);
    void SetInlineCalls(bool inlineCalls) { m_inlineCalls = inlineCalls ? 1 : 0; }
    const zccString& GetGroup() const { return m_group; }
    const zccString& GetNode() const { return m_node; }
    const zCalcValueArray& GetArguments() const { return m_arguments; }
    zinScriptHost& Host() { return m_host; }
    const zinScriptHost& Host() const { return m_host; }

private:
    zccString m_group;
    zccString m_node;
    zCalcValueArray m_arguments;
    uint16_t m_inlineCalls = 0;
    zinScriptHost m_host;
};
