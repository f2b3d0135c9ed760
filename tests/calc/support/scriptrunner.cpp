/*
 * Runs a script on the calculation evaluator and records its interview and audit statements as
 * lines of text. For each statement the evaluator gets a record of the right class from
 * CreateStatementView, and EvaluateStatement then logs it or passes it on to the base class.
 * Operands are evaluated at the moment they are logged, so the log shows the values the script had
 * at that point. The log and the remaining answers belong to one run and are set anew by the next.
 */
#include "tests/calc/support/scriptrunner.h"

#include "platform/kernel/codepage.h"
#include "returndata/zfdGroupTableView.h"

#include <stdexcept>

namespace {

// The kind numbers of the statements that are handled here; the others go to the base class.
enum Kind : uint8_t {
    kCall = 5,
    kAsk = 52,
    kDone = 53,
    kPause2 = 54,
    kPause1 = 55,
    kReport = 100,
    kMessages = 103,
    kOverrides = 105
};

void Require(zccStatus status) {
    if (status != kStatusOk)
        throw std::runtime_error("script failed with status " + std::to_string(status));
}

std::string BothTexts(const zfdKind53Rec& statement) {
    zccString first, second;
    statement.ReadTexts(first, second);
    return AnsiToUtf8(first.ToStdString() + "/" + second.ToStdString());
}

} // namespace

// Arguments are passed as integers and paired with the keys in the script's body to form its
// variables.
std::vector<std::string> ScriptRunner::Run(const zfdOffsetListRec& script, const std::vector<int32_t>& arguments,
                                           std::vector<std::string> answers) {
    zCalcValueArray values;
    values.Resize(arguments.size());
    for (size_t i = 0; i < arguments.size(); ++i)
        values.SetAt(i, zCalcValue(MakeValue(kTypeInteger, arguments[i])));
    zccStatus status = kStatusOk;
    zCalcKeyedValueList variables;
    variables.FillFromTokens(status, script.GetBody(), values);
    auto program = std::make_unique<zfdWordListArray>();
    zfdPassDataAtOffset(script, *program);
    SetTokens(std::move(program), &variables);
    m_log.clear();
    m_answers = std::move(answers);
    uint8_t kind = 0;
    Evaluate(status, kind);
    // Comes before Require, which may throw: the evaluator was given the address of the local
    // variables and must not keep it beyond this call.
    Reset();
    Require(status);
    return m_log;
}

std::vector<std::string> ScriptRunner::RunNode(std::string_view group, std::string_view node,
                                               std::vector<std::string> answers) {
    zfdGroupTableView table(*GetContext());
    zfdOffsetListRecE script;
    zccStatus status = kStatusOk;
    // Find reports a missing node by returning false, which becomes a status of its own; when it
    // returns true, the status can still hold an error.
    Require(table.Find(status, group, node, script) ? status : kStatusNameNotFound);
    return Run(script, {}, std::move(answers));
}

// The class chosen here decides the branch taken in EvaluateStatement. Kinds that share a class,
// such as 103 and 105, can only be told apart there by their number.
std::unique_ptr<zfdKindRec> ScriptRunner::CreateStatementView(uint8_t kind) {
    switch (kind) {
    case kCall:
        return std::make_unique<zfdTextPairListRec>();
    case kAsk:
        return std::make_unique<zfdKind52Rec>();
    case kDone:
        return std::make_unique<zfdKind53Rec>();
    case kPause1:
    case kPause2:
        return std::make_unique<zfdKindRec>();
    case kReport:
        return std::make_unique<zfdKind100Rec>();
    case kMessages:
    case kOverrides:
        return std::make_unique<zfdKind103Rec>();
    default:
        return zCalcExpression::CreateStatementView(kind);
    }
}

zCalcStatementResult ScriptRunner::EvaluateStatement(zccStatus& status, zfdKindRec& statement) {
    const std::string kind = std::to_string(statement.GetKind());
    // The call has to be tested before kind 53. Its record also passes as a zfdKind53Rec, as
    // BothTexts(call) shows, and would otherwise be logged as "done".
    if (auto* call = dynamic_cast<zfdTextPairListRec*>(&statement)) {
        m_log.push_back("call " + Describe(*call));
    } else if (auto* question = dynamic_cast<zfdKind52Rec*>(&statement)) {
        m_log.push_back("ask " + Describe(*question));
        zCalcValue answer;
        // Once the answers are used up, a question gets an empty value and the script still goes
        // on.
        if (!m_answers.empty()) {
            answer.SetText(m_answers.front());
            m_answers.erase(m_answers.begin());
        }
        GetResultPtr()->SetValue(0, answer);
    } else if (auto* item = dynamic_cast<zfdKind53Rec*>(&statement)) {
        m_log.push_back("done " + BothTexts(*item));
    } else if (auto* report = dynamic_cast<zfdKind100Rec*>(&statement)) {
        m_log.push_back("report " + std::to_string(report->GetWord()));
    } else if (auto* bulk = dynamic_cast<zfdKind103Rec*>(&statement)) {
        // The number opens the line because 103 and 105 share this branch; it stands alone when
        // the record has no value.
        m_log.push_back(kind + (bulk->GetValue() ? " " + Describe(*bulk->GetValue()) : ""));
    } else if (statement.GetKind() == kPause1 || statement.GetKind() == kPause2) {
        m_log.push_back(kind);
    } else {
        return zCalcExpression::EvaluateStatement(status, statement);
    }
    return zCalcStatementResult::Continue;
}

// Evaluates the operand instead of printing it, so a variable appears as its current value. A
// failure throws right through the evaluator.
std::string ScriptRunner::Text(const zfdTaggedValue& operand) const {
    zccStatus status = kStatusOk;
    zCalcValue value;
    zccString text;
    EvalOperand(operand, value, status);
    value.GetText(status, text);
    Require(status);
    return AnsiToUtf8(text.ToStdString());
}

// "mode group/node(arguments)"
std::string ScriptRunner::Describe(zfdTextPairListRec& call) const {
    return std::to_string(call.GetSecondWord()) + " " + BothTexts(call) + Texts(call);
}

// The index is an operand too: a KM whose index evaluates to 2 gives "KM[2]", one without an index
// just "KM".
std::string ScriptRunner::Describe(const zfdNamedValueRec& name) const {
    zfdTaggedValue index;
    return name.GetName().ToText() + (name.ReadValue(index) ? "[" + Text(index) + "]" : "");
}

// Steps are joined by colons, as in "N[1]:REISE[2]". Next moves through the record, so the
// parameter cannot be const.
std::string ScriptRunner::Describe(zfdValueListRec& path) const {
    std::string text;
    for (zfdNamedValueRec step; path.Next(step);)
        text += (text.empty() ? "" : ":") + Describe(step);
    return text;
}

// An empty path leaves the dot in front, as in ".KM".
std::string ScriptRunner::Describe(const zfdNamedListRec& field) const {
    zfdValueListRec path;
    zfdNamedValueRec name;
    field.ReadList(path);
    field.ReadRaw(name);
    return Describe(path) + "." + Describe(name);
}

// "title/subtitle PATH.FIELD options", then for each control " {kind,placement,byte prompt >target (choices)}"
std::string ScriptRunner::Describe(zfdKind52Rec& question) const {
    zfdTaggedValue value;
    zfdNamedListRec field;
    zccString media;
    question.ReadPartA(field);
    std::string text = question.ReadOptionalA(value) ? Text(value) : "";
    // The slash is written even when both titles are missing, so the field always follows the
    // first blank after it.
    text += "/" + (question.ReadOptionalB(value) ? Text(value) : "") + " " + Describe(field);
    text += question.ReadFirstText(media) ? " media " + media.ToStdString() : "";
    text += question.GetCode() ? " focus " + std::to_string(*question.GetCode()) : "";
    text += question.IsUnset() ? "" : " no_next";
    for (zfdListRecD control; question.Next(control);) {
        zfdNamedValueRec name;
        zfdByteRec key;
        control.ReadPartA(value);
        text += " {" + std::to_string(control.GetWordA()) + "," + std::to_string(control.GetWordB()) + "," +
                std::to_string(control.GetFlagA()) + " " + Text(value);
        // The target is either a name or a byte key; with neither, the part is left out.
        text += control.ReadPartB(name)  ? " >" + Describe(name)
                : control.ReadPartC(key) ? " >" + std::to_string(key.GetValue())
                                         : "";
        // Texts gives "()" for an empty list, which is how a control without choices is
        // recognized.
        const std::string choices = Texts(control);
        text += (choices == "()" ? "" : " " + choices) + "}";
    }
    return text;
}
