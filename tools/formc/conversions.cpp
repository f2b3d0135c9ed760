// The conversions that a set offers: for each its parameters, the maps of the forms it reads and fills, and its code.

#include "formdefs/zfdBlock3200.h"
#include "formdefs/zfdConversionMap.h"
#include "tools/formc/passes.h"
#include "tools/formc/records.h"

namespace formc {
namespace {

constexpr Spelling<uint8_t> kConversionKinds[] = {{"transfer", 0}, {"update", 1}};

Bytes FieldEntry(const Field& field) {
    ByteWriter entry;
    entry.U8(field.type).Text(PaddedName(field.name));
    if (field.type == zfdFieldType::kLink)
        entry.Text(PaddedName(field.opens ? field.opens->form : ""));
    return entry.Data();
}

// With all the form's fields, so that their numbers in the map are those of the form.
Bytes FormEntry(const Definition& form) {
    std::vector<Bytes> fields, ranges;
    for (const Field& field : form.fields)
        fields.push_back(FieldEntry(field));
    for (const Line& line : form.lines) {
        ByteWriter range;
        range.U16(line.firstField).U16(line.lastField).U16(line.rows).U8(static_cast<uint8_t>(line.label));
        ranges.push_back(range.Text(PaddedName(line.name)).Data());
    }
    ByteWriter entry;
    entry.Text(PaddedName(form.name)).U8(form.kind).U8(0);
    return entry.Append(IndexedRecordList(fields)).Append(RecordList(ranges)).Data();
}

class FormMap {
public:
    void Add(const Definition& form, const Statement& statement) {
        if (!m_names.insert(form.name).second)
            statement.Fail("form " + form.name + " is listed twice");
        m_halves[m_names.size() > zfdPairedTable::kFirstHalfSize].push_back(FormEntry(form));
    }

    void AddBlocks(Definition& set, uint16_t map, size_t volume) const {
        set.AddBlock(zfdBlockType::kConversionMapBase + map, IndexedRecordList(m_halves[0]), volume);
        if (!m_halves[1].empty())
            set.AddBlock(zfdBlockType::kConversionMapSecondBase + map, IndexedRecordList(m_halves[1]), volume);
    }

private:
    std::set<std::string> m_names;
    std::vector<Bytes> m_halves[2];
};

// reads FORM KIND { field ... }  for a form that is not compiled with this one, else  reads FORM...
void AddSourceForms(const Definition& set, const std::string& sourceSet, const Statement& statement, FormMap& map) {
    Arguments arguments(statement);
    if (statement.body) {
        Definition old(set.project, statement);
        old.name = arguments.Name();
        old.kind = ReadFormKind(arguments);
        arguments.EndOfTokens();
        DeclareFields(old);
        old.RefuseUntaken();
        map.Add(old, statement);
    }
    while (!arguments.AtEnd()) {
        const std::string name = arguments.Name();
        const Definition* form = set.project.FindForm(sourceSet, name);
        if (!form)
            statement.Fail("form " + name + " of the set converted from is not known: give its kind and fields");
        map.Add(*form, statement);
    }
}

// conversion transfer|update "SET" "shown as" [recalculate] [marks_values] { ... }
void AddConversion(Definition& set, const Statement& conversion, size_t volume) {
    Arguments heading(conversion);
    ByteWriter parameters;
    parameters.U16(zfdBlock3200::kFormatWord).U8(ExpectOneOf(heading, kConversionKinds, "'transfer' or 'update'"));
    const std::string sourceSet = heading.Text();
    parameters.Append(CountedText(sourceSet)).Append(CountedText(heading.Text()));
    parameters.U8(heading.Accept("recalculate"));
    parameters.U8(heading.Accept("marks_values"));
    heading.EndOfTokens();
    set.AddBlock(zfdBlockType::kConversionParameters, parameters.Data(), volume);

    FormMap source, target;
    for (const Statement& statement : conversion.Body()) {
        Arguments arguments(statement, 0);
        if (arguments.Accept("reads")) {
            AddSourceForms(set, sourceSet, statement, source);
        } else if (arguments.Accept("fills")) {
            while (!arguments.AtEnd())
                target.Add(set.ReadForm(arguments), statement);
            arguments.End();
        } else if (arguments.Accept("asm") && arguments.Accept("block")) {
            const Routine program = AssembleFreeBlock(set, statement, arguments);
            set.AddBlock(program.number, program.code.Encode({}), volume);
        } else {
            arguments.Expected("'reads', 'fills' or 'asm block'");
        }
    }
    source.AddBlocks(set, zfdPairedTable::kSourceMap, volume);
    target.AddBlocks(set, zfdPairedTable::kTargetMap, volume);
}

} // namespace

void CompileConversions(Definition& set) {
    size_t volume = 0;
    for (const Statement* statement : set.Take({"conversion"}))
        AddConversion(set, *statement, volume++);
}

} // namespace formc
