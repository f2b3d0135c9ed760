// The interview and the audit of a set: the blocks of formdefs/zfdInterviewBlocks.h.

#include "formdefs/zccResourceHandle.h"
#include "platform/kernel/codepage.h"
#include "tools/formc/passes.h"
#include "tools/formc/records.h"
#include "tools/formc/script.h"

#include <tuple>

namespace formc {
namespace {

constexpr uint8_t kAboutField = 1;

Bytes Versioned(const Bytes& body) {
    return ByteWriter(ByteOrder::Big).U32(kProgramBlockVersion).U32(kOldestBlockVersion).Append(body).Data();
}

// Programs, and the sorted list that leads from a name to its program's number.
struct ProgramList {
    uint16_t Add(const std::string& name, Bytes program) {
        const auto number = static_cast<uint16_t>(programs.size());
        numbers[name] = ByteWriter().U16(number).Append(CountedText(name)).Data();
        programs.push_back(std::move(program));
        return number;
    }

    std::map<std::string, Bytes> numbers;
    std::vector<Bytes> programs;
};

// A group of the interview, or the audit's scripts for one form.
struct Directory {
    std::vector<Bytes> NameParts() const {
        return {CountedText(name), IndexedRecordList(InKeyOrder(plain.numbers)),
                IndexedRecordList(InKeyOrder(headed.numbers))};
    }
    Bytes Programs() const {
        return PartsAtOffsets({IndexedRecordList(plain.programs), IndexedRecordList(headed.programs)});
    }

    std::string name;
    ProgramList headed; // list A: programs with something in front of their record
    ProgramList plain;  // list B
};

class ScriptCompiler {
public:
    explicit ScriptCompiler(Definition& set) : m_set(set) {}

    void Run() {
        AddTopics();
        size_t volume = 0;
        for (const Statement* statement : m_set.Take({"group"}))
            AddGroup(*statement, volume++);
        volume = 0;
        for (const Statement* statement : m_set.Take({"scripts"}))
            AddScripts(*statement, volume++);
        AddAudits();
        for (const Mention& mention : m_mentions)
            Check(mention);
    }

private:
    using Kind = Mention::Kind;

    // topic "name" { item "name" "group" "node" }
    void AddTopics() {
        std::vector<Bytes> topics;
        for (const Statement* topic : m_set.Take({"topic"})) {
            Arguments heading(*topic);
            const std::string name = heading.Text();
            heading.EndOfTokens();
            std::vector<Bytes> items;
            for (const Statement& statement : topic->Body()) {
                Arguments arguments(statement, 0);
                arguments.Expect("item");
                const std::string item = arguments.Text();
                const Mention node{Kind::Node, arguments.Text(), arguments.Text(), {}, statement.Where()};
                arguments.End();
                Define(Kind::TopicItem, name, item, 0, statement);
                m_mentions.push_back(node);
                items.push_back(ByteWriter()
                                    .Append(CountedText(item))
                                    .Append(CountedText(node.owner))
                                    .Append(CountedText(node.name))
                                    .Data());
            }
            topics.push_back(ByteWriter().Append(CountedText(name)).Append(RecordList(items)).Data());
        }
        if (!topics.empty())
            m_set.AddBlock(zfdBlockType::kTopics, Versioned(RecordList(topics)));
    }

    // group "name" { node "name"(...) [mode N] { ... }; subnode "name"(...) { ... } }
    void AddGroup(const Statement& statement, size_t volume) {
        Arguments heading(statement);
        Directory group = NewDirectory(statement, heading.Text());
        heading.EndOfTokens();
        std::map<std::string, Bytes> nodeOfField;
        for (const Statement& node : statement.Body()) {
            Arguments arguments(node, 0);
            const bool topLevel = !arguments.Accept("subnode");
            if (topLevel)
                arguments.Expect("node");
            const std::string name = arguments.Text();
            Script script(m_set, ScriptHost::Interview, group.name, m_mentions);
            script.DeclareParameters(arguments);
            Define(topLevel ? Kind::Node : Kind::Subnode, group.name, name, script.ParameterCount(), node);
            const uint8_t mode = topLevel && arguments.Accept("mode") ? arguments.U8() : 1;
            arguments.EndOfTokens();
            const Bytes program = script.Compile(node.Body());
            if (!topLevel) {
                group.plain.Add(name, program);
                continue;
            }
            const uint16_t number = group.headed.Add(name, ByteWriter().U8(mode).Append(program).Data());
            for (const auto& [form, field] : script.AskedFields()) {
                const std::string names = PaddedNames(form, field);
                nodeOfField.emplace(names, ByteWriter().U16(number).Text(names).Data());
            }
        }
        std::vector<Bytes> description = group.NameParts();
        description.push_back(SortedList(nodeOfField));
        m_set.AddBlock(zfdBlockType::kGroupDescription, Versioned(PartsAtOffsets(description)), volume);
        m_set.AddBlock(zfdBlockType::kGroupPrograms, Versioned(group.Programs()), volume);
    }

    // scripts FORM { script NAME(...) [about PLACE says X, ...] [leads_to "group" "node"(...)] { ... } }
    void AddScripts(const Statement& statement, size_t volume) {
        Arguments heading(statement);
        Directory directory = NewDirectory(statement, m_set.ReadForm(heading).name);
        heading.EndOfTokens();
        for (const Statement& entry : statement.Body()) {
            Arguments arguments(entry, 0);
            arguments.Expect("script");
            const std::string name = arguments.Name();
            Script script(m_set, ScriptHost::Audit, directory.name, m_mentions);
            script.DeclareParameters(arguments);
            Define(Kind::AuditScript, directory.name, name, script.ParameterCount(), entry);
            const bool headed = !arguments.AtEnd();
            ByteWriter record;
            if (headed)
                record.Append(ReadFinding(script, arguments));
            arguments.EndOfTokens();
            (headed ? directory.headed : directory.plain).Add(name, record.Append(script.Compile(entry.Body())).Data());
        }
        m_set.AddBlock(zfdBlockType::kProgramDirectory, Versioned(PartsAtOffsets(directory.NameParts())), volume);
        m_set.AddBlock(zfdBlockType::kPrograms, Versioned(directory.Programs()), volume);
    }

    // What `report` hands out: to the auditor a text about a field or a form, to the interview a node.
    Bytes ReadFinding(Script& script, Arguments& arguments) {
        ByteWriter finding;
        const bool hasText = arguments.Accept("about");
        finding.U16(hasText);
        if (hasText) {
            Arguments place = arguments;
            const FormPath path = ReadFormPath(m_set, place);
            if (place.At(".")) {
                finding.U8(kAboutField).Append(script.FieldReference(script.ReadField(arguments)));
            } else {
                finding.U8(0).Append(script.Path(path));
                arguments = place;
            }
            arguments.Expect("says");
            finding.Append(RecordList(script.Values(arguments)));
        }
        const bool hasNode = arguments.Accept("leads_to");
        finding.U16(hasNode);
        return finding.Append(hasNode ? script.NodeCall(arguments) : Bytes()).Data();
    }

    // audit "name" "shown as" [words A B C] { ... }. Its number is its place in the list, so either finds its program.
    void AddAudits() {
        std::vector<Bytes> audits;
        for (const Statement* statement : m_set.Take({"audit"})) {
            Arguments arguments(*statement);
            const auto number = static_cast<uint16_t>(audits.size());
            ByteWriter audit;
            audit.U16(number).Append(CountedText(arguments.Text()));
            audit.Append(CountedText(arguments.Text()));
            const bool hasWords = arguments.Accept("words");
            for (int i = 0; i < 3; ++i)
                audit.U16(hasWords ? arguments.U16() : 0);
            arguments.EndOfTokens();
            audits.push_back(audit.Data());
            const Bytes program = Script(m_set, ScriptHost::Audit, "", m_mentions).Compile(statement->Body());
            m_set.AddBlock(zfdBlockType::kScreenProgramBase + number,
                           Versioned(ByteWriter().U16(0).U16(0).Append(program).Data()));
        }
        if (!audits.empty())
            m_set.AddBlock(zfdBlockType::kScreenList, Versioned(IndexedRecordList(audits)));
    }

    // The caches hold a directory's name as one line.
    Directory NewDirectory(const Statement& statement, const std::string& name) {
        if (name.empty() || name.find_first_of("\r\n") != std::string::npos)
            statement.Fail("a name is one line of text");
        if (!m_directories.emplace(statement.Keyword(), name).second)
            statement.Fail(statement.Keyword() + " '" + AnsiToUtf8(name) + "' is defined twice");
        return {name, {}, {}};
    }

    void Define(Kind kind, const std::string& owner, const std::string& name, size_t parameterCount,
                const Statement& statement) {
        if (!m_parameterCounts.emplace(std::tuple(kind, owner, name), parameterCount).second)
            statement.Fail("'" + AnsiToUtf8(name) + "' is defined twice");
    }

    void Check(const Mention& mention) const {
        constexpr const char* kNouns[] = {"node", "subnode", "script", "item"};
        const std::string what = kNouns[static_cast<size_t>(mention.kind)] +
                                 AnsiToUtf8(" '" + mention.name + "' of '" + mention.owner + "'");
        const auto found = m_parameterCounts.find({mention.kind, mention.owner, mention.name});
        if (found == m_parameterCounts.end())
            throw CompileError(mention.where, "there is no " + what);
        if (mention.argumentCount && *mention.argumentCount != found->second)
            throw CompileError(mention.where, what + " takes " + std::to_string(found->second) + " argument(s)");
    }

    Definition& m_set;
    std::vector<Mention> m_mentions;
    std::set<std::pair<std::string, std::string>> m_directories;
    std::map<std::tuple<Kind, std::string, std::string>, size_t> m_parameterCounts;
};

} // namespace

void CompileInterview(Definition& set) {
    ScriptCompiler(set).Run();
}

} // namespace formc
