#include "tools/formc/script.h"

#include "formdefs/zfdKindRec.h"
#include "tools/formc/records.h"

#include <algorithm>
#include <utility>

namespace formc {
namespace {

using namespace zfdStatementKind;

constexpr uint8_t kCall = 5;
constexpr uint8_t kAsk = 52;
constexpr uint8_t kTickItem = 53;
constexpr uint8_t kPause = 54;
constexpr uint8_t kShortPause = 55;
constexpr uint8_t kReport = 100;
constexpr Spelling<uint8_t> kBulkReports[] = {{"report_messages", 103}, {"report_overrides", 105}};

constexpr uint8_t kToField = 0;
constexpr uint8_t kHasTitle = 0x01;
constexpr uint8_t kHasSubtitle = 0x02;
constexpr uint8_t kNoFocus = 255;
constexpr size_t kMediaTexts = 3;

struct ControlKind {
    uint8_t code;
    bool hasTarget;
    std::string_view option; // the word before the byte that only some kinds have
    uint8_t optionDefault;
    bool hasChoices;
};

constexpr Spelling<ControlKind> kControls[] = {
    {"button", {1, false, "", 0, false}},  {"text", {2, false, "", 0, false}}, {"edit", {3, true, "width", 20, false}},
    {"check", {4, true, "", 0, false}},    {"radio", {5, true, "", 0, true}},  {"combo", {6, true, "width", 20, true}},
    {"list", {7, true, "style", 0, true}},
};

constexpr uint8_t kOnNewRow = 3;
constexpr Spelling<uint8_t> kPlacements[] = {{"same_place", 0}, {"right", 1}, {"below", 2}, {"new_column", 4}};

// FIELD or FIELD[ROW] of the form at the end of the path.
Reference ReadFieldOf(const FormPath& path, Arguments& arguments) {
    Reference reference;
    reference.where = arguments.Peek().where;
    if (path.empty())
        reference.Fail("a question that is not 'on' a form has no fields");
    reference.path = path;
    reference.form = path.back().form;
    reference.member = arguments.Name();
    reference.rows = SkipBrackets(arguments);
    return reference;
}

Bytes KeyList(const Bytes& keys) {
    return ByteWriter().Append(Words({keys.size()})).Append(keys).Data();
}

} // namespace

void Script::DeclareParameters(Arguments& arguments) {
    if (!arguments.Accept("("))
        return;
    for (; !arguments.Accept(")"); ++m_parameterCount) {
        if (m_parameterCount > 0)
            arguments.Expect(",");
        DeclareVariable(arguments);
    }
}

// The keys of the parameters, the keys of the other variables, the program.
Bytes Script::Compile(std::span<const Statement> body) {
    Block(body);
    Emit(kEnd);
    Bytes parameters;
    Bytes others;
    for (size_t key = 0; key < m_variables.size(); ++key)
        (key >= 1 && key <= m_parameterCount ? parameters : others).push_back(static_cast<uint8_t>(key));
    ByteWriter program;
    program.Append(Words({sizeof(uint16_t) + m_statements.Size(), m_statementCount})).Append(m_statements.Data());
    return PartsAtOffsets({KeyList(parameters), KeyList(others), program.Data()});
}

void Script::Block(std::span<const Statement> statements) {
    while (!statements.empty()) {
        const Statement& statement = statements.front();
        Arguments arguments(statement, 0);
        if (arguments.At("if")) {
            Branches(statements);
            continue;
        }
        if (arguments.Accept("while") || arguments.Accept("for"))
            Loop(statement, arguments, statement.Keyword() == "for");
        else if (m_host == ScriptHost::Interview && arguments.Accept("ask"))
            Ask(statement, arguments);
        else
            Simple(statement);
        statements = statements.subspan(1);
    }
}

void Script::Branches(std::span<const Statement>& rest) {
    std::vector<size_t> exits;
    for (bool more = true; more;) {
        const Statement& branch = rest.front();
        rest = rest.subspan(1);
        Arguments arguments(branch, 0);
        arguments.Accept("else");
        const std::optional<size_t> skip =
            arguments.Accept("if") ? std::optional(JumpUnless(Value(arguments))) : std::nullopt;
        arguments.EndOfTokens();
        Block(branch.Body());
        more = skip && !rest.empty() && Arguments(rest.front(), 0).At("else");
        if (more)
            exits.push_back(JumpUnless({}));
        if (skip)
            Land(*skip);
    }
    for (const size_t exit : exits)
        Land(exit);
}

void Script::Loop(const Statement& statement, Arguments arguments, bool counting) {
    uint8_t counter = 0;
    if (counting) {
        counter = IsVariable(arguments.Peek().text) ? ReadVariable(arguments) : DeclareVariable(arguments);
        arguments.Expect("=");
        Assign(counter, Value(arguments));
        arguments.Expect("to");
    }
    const size_t start = m_statements.Size();
    const Bytes value = Value(arguments);
    const size_t exit = JumpUnless(counting ? Apply("<=", Variable(counter), value) : value);
    arguments.EndOfTokens();
    Block(statement.Body());
    if (counting)
        Assign(counter, Apply("+", Variable(counter), Number({1, 0})));
    m_statements.PatchU16(JumpUnless({}), static_cast<uint32_t>(start));
    Land(exit);
}

void Script::Simple(const Statement& statement) {
    Arguments arguments(statement, 0);
    if (arguments.Accept("var")) {
        const uint8_t key = DeclareVariable(arguments);
        if (arguments.Accept("="))
            Assign(key, Value(arguments));
    } else if (arguments.Accept("return")) {
        Emit(kEnd);
    } else if (arguments.Accept("evaluate")) {
        Emit(kEvaluate).Append(Value(arguments));
    } else if (arguments.Accept("link")) {
        const Reference field = ReadField(arguments);
        if (field.GetField().type != zfdFieldType::kLink)
            field.Fail("field " + field.member + " is no link");
        arguments.Expect("to");
        Emit(kAssignLink).Append(FieldReference(field)).Append(Path(ReadFormPath(m_set, arguments)));
    } else if (!(m_host == ScriptHost::Interview ? InterviewStatement(arguments) : AuditStatement(arguments))) {
        Assignment(arguments);
    }
    arguments.End();
}

void Script::Assignment(Arguments& arguments) {
    if (arguments.AtName()) {
        Emit(kAssign).U8(kToField).Append(FieldReference(ReadField(arguments)));
        arguments.Expect("=");
        m_statements.Append(Value(arguments));
        return;
    }
    if (!arguments.At("=", 1))
        arguments.Expected(m_host == ScriptHost::Interview ? "a statement of the interview"
                                                           : "a statement of the audit");
    const uint8_t key = ReadVariable(arguments);
    arguments.Expect("=");
    Assign(key, Value(arguments));
}

bool Script::InterviewStatement(Arguments& arguments) {
    if (arguments.Accept("call")) {
        Emit(kCall).Append(CallOf(arguments, CallMode::Call, Mention::Kind::Subnode));
    } else if (arguments.Accept("goto")) {
        Emit(kCall).Append(CallOf(arguments, CallMode::HandUp, Mention::Kind::Node));
    } else if (arguments.Accept("findings")) {
        Emit(kCall).Append(CallOf(arguments, CallMode::Findings, Mention::Kind::AuditScript));
    } else if (arguments.Accept("done")) {
        const Location where = arguments.Peek().where;
        const Mention& item =
            m_mentions.emplace_back(Mention{Mention::Kind::TopicItem, arguments.Text(), arguments.Text(), {}, where});
        Emit(kTickItem).Append(CountedText(item.owner)).Append(CountedText(item.name));
    } else if (arguments.Accept("pause")) {
        Emit(arguments.Integer(1, 2) == 1 ? kShortPause : kPause);
    } else {
        return false;
    }
    return true;
}

bool Script::AuditStatement(Arguments& arguments) {
    if (arguments.Accept("call")) {
        Emit(kCall).Append(CallOf(arguments, CallMode::Call, Mention::Kind::AuditScript));
    } else if (arguments.Accept("report")) {
        Emit(kReport).U16(arguments.Accept("information"));
    } else if (const auto kind = AcceptOneOf(arguments, kBulkReports)) {
        Emit(*kind).U16(!arguments.AtEnd());
        if (!arguments.AtEnd())
            m_statements.Append(Path(ReadFormPath(m_set, arguments)));
    } else {
        return false;
    }
    return true;
}

Bytes Script::NodeCall(Arguments& arguments) {
    return ByteWriter().U8(kCall).Append(CallOf(arguments, CallMode::HandUp, Mention::Kind::Node)).Data();
}

// ["group"] "node"(X, ...) in the interview, [FORM.]SCRIPT(X, ...) in the audit.
Bytes Script::CallOf(Arguments& arguments, CallMode mode, Mention::Kind kind) {
    Mention callee{kind, m_owner, {}, {}, arguments.Peek().where};
    if (kind == Mention::Kind::AuditScript) {
        if (arguments.At(".", 1)) {
            callee.owner = arguments.Name();
            arguments.Next();
        }
        callee.name = arguments.Name();
    } else {
        callee.name = arguments.Text();
        if (arguments.At(Token::Kind::Text))
            callee.owner = std::exchange(callee.name, arguments.Text());
    }
    const std::vector<Bytes> values = OptionalArguments(arguments);
    callee.argumentCount = values.size();
    m_mentions.push_back(callee);
    ByteWriter call;
    call.U8(static_cast<uint8_t>(mode)).Append(CountedText(callee.owner)).Append(CountedText(callee.name));
    return call.Append(RecordList(values)).Data();
}

// ask [TITLE [, SUBTITLE]] [on PATH[.FIELD]] [media "..."...] [focus N] [no_next] { CONTROL... }
void Script::Ask(const Statement& statement, Arguments arguments) {
    const std::vector<Bytes> headings =
        arguments.AtEnd() || arguments.At("on") ? std::vector<Bytes>() : Values(arguments);
    if (headings.size() > 2)
        arguments.Fail("a question has a title and a subtitle at most");
    const FormPath path = arguments.Accept("on") ? ReadFormPath(m_set, arguments) : FormPath();
    const Bytes field = arguments.Accept(".") ? NamedField(ReadFieldOf(path, arguments))
                                              : ByteWriter().Text(PaddedName("")).U8(0).Data();
    ByteWriter media;
    const bool hasMedia = arguments.Accept("media");
    for (size_t i = 0; i < kMediaTexts; ++i)
        media.Append(CountedText(hasMedia && arguments.At(Token::Kind::Text) ? arguments.Text() : ""));
    std::vector<Bytes> controls;
    for (const Statement& control : statement.Body())
        controls.push_back(Control(control, path));
    const auto lastControl = std::min<int64_t>(std::ssize(controls), kNoFocus);
    const auto focus =
        arguments.Accept("focus") ? static_cast<uint8_t>(arguments.Integer(1, lastControl) - 1) : kNoFocus;

    ByteWriter& question = Emit(kAsk);
    question.U8((headings.size() > 0 ? kHasTitle : 0) | (headings.size() > 1 ? kHasSubtitle : 0));
    question.U8(arguments.Accept("no_next"));
    arguments.EndOfTokens();
    for (const Bytes& heading : headings)
        question.Append(heading);
    question.Append(media.Data()).Append(field).Append(Path(path)).U8(focus).Append(RecordList(controls));
}

// KIND PROMPT [into TARGET] [width|style N] [PLACEMENT] [choices X, ...]
Bytes Script::Control(const Statement& statement, const FormPath& path) {
    Arguments arguments(statement, 0);
    const ControlKind kind = ExpectOneOf(arguments, kControls, "a control");
    const Bytes prompt = Value(arguments);
    const Bytes target = kind.hasTarget ? ControlTarget(arguments, path) : Bytes();
    const uint8_t option = arguments.Accept(kind.option) ? arguments.U8() : kind.optionDefault;

    ByteWriter control;
    control.U8(kind.code).U8(AcceptOneOf(arguments, kPlacements).value_or(kOnNewRow));
    if (!kind.option.empty())
        control.U8(option);
    control.Append(prompt).Append(target);
    if (kind.hasChoices) {
        arguments.Expect("choices");
        control.Append(RecordList(Values(arguments)));
    }
    arguments.End();
    return control.Data();
}

Bytes Script::ControlTarget(Arguments& arguments, const FormPath& path) {
    arguments.Expect("into");
    if (!arguments.AtName())
        return {0, ReadVariable(arguments)};
    const Reference field = ReadFieldOf(path, arguments);
    const auto copies =
        std::count_if(path.begin(), path.end(), [](const PathStep& step) { return step.copy.has_value(); });
    if (static_cast<size_t>(copies) + field.rows.has_value() == m_parameterCount)
        m_askedFields.emplace(field.form->name, field.member);
    return ByteWriter().U8(1).Append(NamedField(field)).Data();
}

ByteWriter& Script::Emit(uint8_t kind) {
    ++m_statementCount;
    return m_statements.U8(kind);
}

void Script::Assign(uint8_t key, const Bytes& value) {
    Emit(kAssign).U8(zfdKind1Rec::kToVariable).U8(key).Append(value);
}

size_t Script::JumpUnless(const Bytes& condition) {
    const size_t target = Emit(kJump).U8(condition.empty() ? zfdKind2Rec::kAlways : zfdKind2Rec::kIfFalse).Size();
    m_statements.U16(0).Append(condition);
    return target;
}

} // namespace formc
