#pragma once

#include "calc/zCalcExpression.h"
#include "returndata/zfsFormSet.h"

#include <string>
#include <vector>

// Runs one script of the interview or the audit on the real evaluator. The statements that the evaluator leaves to
// those two are decoded and written to the log; a call is logged, not followed. Whatever fails throws.
class ScriptRunner : public zCalcExpression {
public:
    explicit ScriptRunner(zfsFormSet& formSet) { SetContext(&formSet); }

    // The questions get the answers in turn. The log is UTF-8.
    std::vector<std::string> Run(const zfdOffsetListRec& script, const std::vector<int32_t>& arguments = {},
                                 std::vector<std::string> answers = {});
    std::vector<std::string> RunNode(std::string_view group, std::string_view node,
                                     std::vector<std::string> answers = {});

    std::string Text(const zfdTaggedValue& value) const;
    std::string Describe(zfdTextPairListRec& call) const;
    std::string Describe(const zfdNamedListRec& field) const;
    std::string Describe(zfdValueListRec& path) const;

    // "(a, b)"
    template <typename List>
    std::string Texts(List& list) const {
        std::string texts;
        for (zfdTaggedValue value; list.Next(value);)
            texts += (texts.empty() ? "" : ", ") + Text(value);
        return "(" + texts + ")";
    }

protected:
    std::unique_ptr<zfdKindRec> CreateStatementView(uint8_t kind) override;
    zCalcStatementResult EvaluateStatement(zccStatus& status, zfdKindRec& statement) override;

private:
    std::string Describe(zfdKind52Rec& question) const;
    std::string Describe(const zfdNamedValueRec& name) const;

    std::vector<std::string> m_log;
    std::vector<std::string> m_answers;
};
