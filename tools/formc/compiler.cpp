/*
 * Turns form sources into the blocks of definition files, or into summaries of the forms. Both
 * results come from CompileProject: it parses the sources, makes a definition from each heading,
 * attaches the extensions and then runs a fixed list of passes, which fill the definitions with
 * fields, items and blocks. Definitions refer to the parsed statements, so these must stay in
 * place until the result has been drawn from the project. At the end CollectFiles spreads the
 * blocks over files and gives out ids, while Summary reads the fields and the usages of the items.
 */
#include "tools/formc/compiler.h"

#include "platform/kernel/codepage.h"
#include "tools/formc/passes.h"

#include <algorithm>
#include <cctype>

namespace formc {
namespace {

enum class Applies { ToForms, ToSets, ToBoth };

struct Pass {
    Applies applies;
    void (*run)(Definition&);
};

// A pass is finished for all definitions before the next one begins, so it can use what earlier
// passes made in other forms. Moving an entry can break that.
constexpr Pass kPasses[] = {
    {Applies::ToBoth, DeclareHeader},
    {Applies::ToForms, DeclareFields},
    {Applies::ToBoth, DeclareConstants},
    {Applies::ToForms, CompileLookupTables},
    {Applies::ToForms, CompileFormulas},
    // From here on the fields, lines and items of every form are complete.
    {Applies::ToForms, CompileCalculationBlocks},
    {Applies::ToSets, CompileLinkTable},
    {Applies::ToForms, CompileFormHeader},
    {Applies::ToSets, CompileSetHeader},
    {Applies::ToForms, CompileFieldTables},
    {Applies::ToForms, CompileFieldBlocks},
    {Applies::ToForms, CompileFieldOrder},
    {Applies::ToForms, CompileLayouts},
    {Applies::ToForms, CompileOutline},
    {Applies::ToSets, CompileInterview},
    {Applies::ToSets, CompileConversions},
    {Applies::ToSets, CompileSetLists},
    {Applies::ToSets, CompileImportLinks},
    // These two stay last: they write the collected texts and overrule what the others made.
    {Applies::ToBoth, CompileLists},
    {Applies::ToBoth, CompileRawBlocks},
};

constexpr size_t kMaxSetNameLength = 15;
// The directory cache holds a file's name in 12 characters.
constexpr size_t kMaxStemLength = 8;
// Eight characters of stem, a dot and three of extension.
constexpr size_t kMaxFileNameLength = 12;
// Keeps the volume number at two digits, for which VolumeFileName makes room.
constexpr size_t kMaxVolume = 99;

} // namespace

// Cuts the stem before it adds the extension: `forms/depreciation.form` becomes DEPRECIA.1PA.
// Sources that agree in their first eight characters share a file, where CollectFiles gives their
// definitions successive ids.
std::string DefaultFileName(const std::string& sourceName) {
    std::string stem = std::filesystem::path(sourceName).stem().string().substr(0, kMaxStemLength);
    // The parameter is unsigned because toupper is not defined for a negative char.
    std::transform(stem.begin(), stem.end(), stem.begin(), [](unsigned char c) { return std::toupper(c); });
    return stem + ".1PA";
}

namespace {

std::string ReadFileName(const Statement& statement) {
    Arguments arguments(statement);
    const std::string name = arguments.Text();
    arguments.End();
    const auto isPlain = [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '.'; };
    // Path separators are not among the permitted characters, so the name has no directory part.
    if (name.empty() || name.size() > kMaxFileNameLength || name.front() == '.' ||
        !std::all_of(name.begin(), name.end(), isPlain))
        statement.Fail("a file name has at most 12 letters, digits, '_' and '.'");
    return name;
}

std::string ReadSetName(Arguments& arguments) {
    const std::string name = arguments.At(Token::Kind::Text) ? arguments.Text() : arguments.Word();
    // An empty name has to fail here, since ReadFormHeading takes an empty setName for a form
    // without a set.
    if (name.empty() || name.size() > kMaxSetNameLength)
        arguments.Fail("the name of a set has 1 to 15 characters");
    return name;
}

void ReadSetHeading(Definition& set) {
    Arguments arguments(set.statement);
    set.isSet = true;
    set.name = set.setName = ReadSetName(arguments);
    arguments.EndOfTokens();
    // The definition joins the project only after its heading is read, so this search cannot find
    // the set itself.
    if (set.project.FindSet(set.name))
        set.Fail("set " + set.name + " is defined twice");
}

void ReadFormHeading(Definition& form) {
    Arguments arguments(form.statement);
    form.name = arguments.Name();
    if (form.name.empty())
        form.Fail("a form needs a name");
    form.kind = ReadFormKind(arguments);
    if (form.kind == zfdFormKind::kAssociated) {
        arguments.Expect("of");
        // Kept as a name and not looked up here, so the parent may be defined further down.
        form.parentName = arguments.Name();
    }
    // Replaces, for this form alone, the set that AddDefinitions took from the statements before
    // it.
    if (arguments.Accept("in"))
        form.setName = ReadSetName(arguments);
    arguments.EndOfTokens();
    if (form.setName.empty())
        form.Fail("form " + form.name + " belongs to no set: define one before it or add 'in SET'");
    // A name is unique within its set; two sets may each have a form of the same name.
    if (form.project.FindForm(form.setName, form.name))
        form.Fail("form " + form.name + " is defined twice");
}

// File and set are running values: a `file` or `set` statement holds for the definitions after it.
// The set starts empty in each source, so a form does not fall into the last set of the source
// before.
void AddDefinitions(Project& project, const std::vector<Statement>& statements, std::string fileName) {
    std::string setName;
    for (const Statement& statement : statements) {
        const Arguments start(statement, 0);
        if (start.At("file")) {
            fileName = ReadFileName(statement);
            continue;
        }
        // Left to CompileProject, which attaches extensions when the definitions of all sources
        // are known.
        if (start.At("extend"))
            continue;
        auto definition = std::make_unique<Definition>(project, statement);
        definition->fileName = fileName;
        definition->setName = setName;
        if (start.At("set")) {
            ReadSetHeading(*definition);
            setName = definition->name;
        } else if (start.At("form")) {
            ReadFormHeading(*definition);
        } else {
            start.Expected("'set', 'form', 'extend' or 'file'");
        }
        project.definitions.push_back(std::move(definition));
    }
}

void AddExtension(Project& project, const Statement& statement) {
    Arguments arguments(statement);
    Definition* extended = nullptr;
    if (arguments.Accept("set")) {
        extended = project.FindSet(ReadSetName(arguments));
    } else {
        arguments.Expect("form");
        const std::string name = arguments.Name();
        // The set must be written out, as an extension does not take it from the statements above.
        arguments.Expect("in");
        extended = project.FindForm(ReadSetName(arguments), name);
    }
    arguments.EndOfTokens();
    if (!extended)
        statement.Fail("there is no such definition to extend");
    extended->parts.push_back(&statement);
}

// EST96.1PA, then EST9601.1PA, EST9602.1PA, ...
std::string VolumeFileName(const Definition& definition, size_t volume) {
    if (volume > kMaxVolume)
        definition.Fail(definition.name + " needs more than 100 files");
    const std::filesystem::path first(definition.fileName);
    const std::string number = (volume < 10 ? "0" : "") + std::to_string(volume);
    // Shortens the stem to make room for the number: DEPRECIA.1PA with volume 3 becomes
    // DEPREC03.1PA, still eight characters.
    return first.stem().string().substr(0, kMaxStemLength - number.size()) + number + first.extension().string();
}

// The definitions of a file have the ids 1, 2, ... without a gap, or the catalogue would stop looking.
DefinitionFiles CollectFiles(const Project& project) {
    DefinitionFiles files;
    std::map<std::string, uint16_t> lastIds;
    const auto add = [&](const std::string& fileName, const std::map<uint16_t, Bytes>& blocks) {
        // One id covers all blocks of a definition. The count is kept per file, so the third
        // definition of a file gets 3 whatever went into other files.
        const uint16_t id = ++lastIds[fileName];
        for (const auto& [type, data] : blocks)
            files[fileName][{type, id}] = data;
    };
    for (const auto& definition : project.definitions) {
        definition->RefuseUntaken();
        add(definition->fileName, definition->blocks);
        // By its header the catalogue knows a further volume for a part of the same set.
        for (auto& [volume, blocks] : definition->furtherVolumes) {
            // Inserting into a map leaves an existing entry alone, so a header that the volume
            // already has is kept.
            std::copy_if(definition->blocks.begin(), definition->blocks.end(), std::inserter(blocks, blocks.end()),
                         [](const auto& block) { return zfdBlockType::IsFormSetHeader(block.first); });
            // If two definitions of one file both have a volume 1, they meet in the same further
            // file and get different ids there.
            add(VolumeFileName(*definition, volume), blocks);
        }
    }
    return files;
}

} // namespace

namespace {

template <typename Use>
auto CompileProject(std::span<const Source> sources, Use use) {
    // A deque, because appending to it moves no earlier element and the definitions refer to the
    // statements. It is declared before the project and so outlives it.
    std::deque<std::vector<Statement>> parsed;
    Project project;
    for (const Source& source : sources) {
        parsed.push_back(ParseSource(source.name, source.text));
        AddDefinitions(project, parsed.back(), DefaultFileName(source.name));
    }
    for (const std::vector<Statement>& statements : parsed) {
        for (const Statement& statement : statements) {
            if (Arguments(statement, 0).At("extend"))
                AddExtension(project, statement);
        }
    }
    for (const Pass& pass : kPasses) {
        for (const auto& definition : project.definitions) {
            // Compares with the opposite kind. For a set, a pass marked ToForms is skipped, while
            // ToSets and ToBoth differ from that and run.
            if (pass.applies != (definition->isSet ? Applies::ToForms : Applies::ToSets))
                pass.run(*definition);
        }
    }
    // Statements and definitions end with this call, so `use` must return values and no references
    // into the project.
    return use(project);
}

FormSummary Summary(const Definition& form) {
    FormSummary summary{form.setName, form.name, form.kind, form.parentName, {}};
    for (const Field& field : form.fields) {
        FieldSummary entry{field.name,      field.description.value_or(""), field.IsInput(),
                           field.line != 0, field.helpFlags.value_or(0),    {}};
        for (const Routine& item : form.calculation.items) {
            // AddItem lets at most one item compute a field, so the reads of a field come from a
            // single item.
            if (!item.usage.outputs.contains(field.index))
                continue;
            for (const uint16_t input : item.usage.inputs) {
                // Without this test, an item that reads its own result would list the field as a
                // source of itself.
                if (input != field.index)
                    entry.reads.push_back(form.FieldAt(input).name);
            }
            // A read from another copy of the own form appears both as FORM.FIELD and as FIELD,
            // because ReadOther enters it in both lists.
            for (const auto& [otherForm, otherField] : item.usage.otherInputs)
                entry.reads.push_back(otherForm + "." + otherField);
        }
        summary.fields.push_back(std::move(entry));
    }
    return summary;
}

} // namespace

DefinitionFiles Compile(std::span<const Source> sources) {
    return CompileProject(sources, [](const Project& project) { return CollectFiles(project); });
}

std::vector<FormSummary> Summarize(std::span<const Source> sources) {
    return CompileProject(sources, [](const Project& project) {
        std::vector<FormSummary> forms;
        for (const auto& definition : project.definitions) {
            if (!definition->isSet)
                forms.push_back(Summary(*definition));
        }
        return forms;
    });
}

DefinitionFiles Compile(std::string_view text) {
    const Source sources[] = {{"forms", std::string(text)}};
    return Compile(sources);
}

void CompileInto(std::string_view text, const std::filesystem::path& directory) {
    WriteDefinitionFiles(Compile(text), directory);
}

} // namespace formc
