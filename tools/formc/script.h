#pragma once

#include "tools/formc/scriptvalues.h"

namespace formc {

// What runs a script decides which statements it may use.
enum class ScriptHost { Interview, Audit };

// Something that a script or a topic names and that is defined elsewhere, perhaps further down.
struct Mention {
    enum class Kind { Node, Subnode, AuditScript, TopicItem };

    Kind kind = Kind::Node;
    std::string owner; // the group, the form or the topic
    std::string name;
    std::optional<size_t> argumentCount;
    Location where;
};

// Compiles one script into a program record of formdefs/zfdProgramRecords.h.
class Script : public ScriptValues {
public:
    // A call without a first name stays with the owner: the script's group or form.
    Script(Definition& set, ScriptHost host, std::string owner, std::vector<Mention>& mentions)
        : ScriptValues(set), m_host(host), m_owner(std::move(owner)), m_mentions(mentions) {}

    // (name, ...), or nothing at all.
    void DeclareParameters(Arguments& arguments);
    size_t ParameterCount() const { return m_parameterCount; }
    // "group" "node"(X, ...): a call statement for the interview to make.
    Bytes NodeCall(Arguments& arguments);
    Bytes Compile(std::span<const Statement> body);

    // The form and field of each question that can be reached from the field alone. The interview then passes the copy
    // numbers and the row, so the script must take just so many parameters.
    const std::set<std::pair<std::string, std::string>>& AskedFields() const { return m_askedFields; }

private:
    enum class CallMode : uint8_t { HandUp = 0, Call = 1, Findings = 2 };

    void Block(std::span<const Statement> statements);
    // Takes the statement and the else branches behind it.
    void Branches(std::span<const Statement>& rest);
    void Loop(const Statement& statement, Arguments arguments, bool counting);
    void Simple(const Statement& statement);
    bool InterviewStatement(Arguments& arguments);
    bool AuditStatement(Arguments& arguments);
    void Assignment(Arguments& arguments);
    void Ask(const Statement& statement, Arguments arguments);
    Bytes Control(const Statement& statement, const FormPath& path);
    Bytes ControlTarget(Arguments& arguments, const FormPath& path);
    Bytes CallOf(Arguments& arguments, CallMode mode, Mention::Kind kind);

    ByteWriter& Emit(uint8_t kind);
    void Assign(uint8_t key, const Bytes& value);
    // Answers the place of the jump's target, for Land. Without a value it is always taken.
    size_t JumpUnless(const Bytes& condition);
    void Land(size_t jump) { m_statements.PatchU16(jump, static_cast<uint32_t>(m_statements.Size())); }

    ScriptHost m_host;
    std::string m_owner;
    std::vector<Mention>& m_mentions;
    size_t m_parameterCount = 0;
    ByteWriter m_statements;
    size_t m_statementCount = 0;
    std::set<std::pair<std::string, std::string>> m_askedFields;
};

} // namespace formc
