// The conversions that a set offers: for each its parameters, the maps of the forms it reads and fills, and its code.

#include "formdefs/zfdBlock3200.h"
#include "formdefs/zfdConversionMap.h"
#include "tools/formc/code.h"
#include "tools/formc/passes.h"
#include "tools/formc/records.h"

#include <algorithm>

namespace formc {
namespace {

// AddConversion writes the number as the byte after the format word.
constexpr Spelling<uint8_t> kConversionKinds[] = {{"transfer", 0}, {"update", 1}};

Bytes FieldEntry(const Field& field) {
    ByteWriter entry;
    entry.U8(field.type).Text(PaddedName(field.name));
    // Only a link has this third part. One that opens nothing gets the padded empty name, so that
    // the part is still there.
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
    // The entry of a link is longer than that of another field, so the fields go into an indexed
    // list. The ranges all have the same layout.
    return entry.Append(IndexedRecordList(fields)).Append(RecordList(ranges)).Data();
}

// The bytecode refers to a form by its place in this list. Entries are therefore only appended,
// and the places count on from the first half into the second.
class FormMap {
public:
    void Add(const Definition& form, const Statement& statement) {
        if (!m_names.insert(form.name).second)
            statement.Fail("form " + form.name + " is listed twice");
        m_order.push_back(form.name);
        // The size already includes the new form. If the first half holds n forms, form n still
        // goes into half 0 and form n + 1 begins half 1.
        m_halves[m_names.size() > zfdPairedTable::kFirstHalfSize].push_back(FormEntry(form));
    }
    // The form's entry, added at the end when it is not listed yet.
    uint16_t IndexOf(const Definition& form, const Statement& statement) {
        // Unlike Add, this accepts a form that is already there. Once a `carry` has entered a
        // form, listing it fails as a duplicate, so `reads` and `fills` must stand before the
        // `carry` that uses the form.
        if (!m_names.contains(form.name))
            Add(form, statement);
        return static_cast<uint16_t>(std::find(m_order.begin(), m_order.end(), form.name) - m_order.begin());
    }

    void AddBlocks(Definition& set, uint16_t map, size_t volume) const {
        // The first half is written even when it is empty, the second only when the forms did not
        // fit into the first.
        set.AddBlock(zfdBlockType::kConversionMapBase + map, IndexedRecordList(m_halves[0]), volume);
        if (!m_halves[1].empty())
            set.AddBlock(zfdBlockType::kConversionMapSecondBase + map, IndexedRecordList(m_halves[1]), volume);
    }

private:
    std::set<std::string> m_names;
    std::vector<std::string> m_order;
    std::vector<Bytes> m_halves[2];
};

// reads FORM KIND { field ... }  for a form that is not compiled with this one, else  reads FORM...
void AddSourceForms(const Definition& set, const std::string& sourceSet, const Statement& statement, FormMap& map) {
    Arguments arguments(statement);
    if (statement.body) {
        // A temporary definition that does not join the project; the map keeps its name and
        // encoded entry. An assembled program can thus refer to the form by its place, but
        // `carry`, which searches the project, does not find it.
        Definition old(set.project, statement);
        old.name = arguments.Name();
        old.kind = ReadFormKind(arguments);
        arguments.EndOfTokens();
        DeclareFields(old);
        old.RefuseUntaken();
        map.Add(old, statement);
    }
    // After a body no token is left, so this loop runs for the plain list of names only.
    while (!arguments.AtEnd()) {
        const std::string name = arguments.Name();
        const Definition* form = set.project.FindForm(sourceSet, name);
        if (!form)
            statement.Fail("form " + name + " of the set converted from is not known: give its kind and fields");
        map.Add(*form, statement);
    }
}

// The program that `carry` statements make: each value of a source form goes into the same copy of the target form,
// when that copy of the source form is there.
class CarryProgram {
public:
    CarryProgram(const Definition& set, std::string sourceSet, FormMap& source, FormMap& target)
        : m_set(set), m_sourceSet(std::move(sourceSet)), m_source(source), m_target(target) {}

    bool IsEmpty() const { return m_empty; }
    // The code refers to forms by their places in the two maps and not through AddFormIndex, so
    // there are no names to resolve.
    Bytes Encode() const { return m_code.Encode({}); }

    // carry [itemized] FORM.FIELD|FORM.LINE [to FORM.FIELD|FORM.LINE]
    void Add(const Statement& statement, Arguments& arguments) {
        const bool itemized = arguments.Accept("itemized");
        const Target from = ReadTarget(arguments);
        // Without `to` both sides bear the same names, yet the form is sought in the old set for
        // one side and in this set for the other.
        const Target to = arguments.Accept("to") ? ReadTarget(arguments) : from;
        arguments.End();
        const Definition* oldForm = m_set.project.FindForm(m_sourceSet, from.form);
        if (!oldForm)
            statement.Fail("form " + from.form + " of the set converted from is not known");
        const Definition& newForm = m_set.GetForm(to.form, to.where);
        std::vector<std::pair<const Field*, const Field*>> fields;
        uint16_t rows = 0;
        if (const Line* oldLine = oldForm->FindLine(from.member)) {
            const Line& newLine = newForm.GetLine(to.member, to.where);
            // Carries only the rows that both lines have: with 8 old and 5 new rows, the first 5.
            rows = std::min(oldLine->rows, newLine.rows);
            for (uint16_t index = oldLine->firstField; index <= oldLine->lastField; ++index) {
                const Field& field = oldForm->FieldAt(index);
                const Field* other = newForm.FindField(field.name);
                // Columns are paired by name, and only when the new one lies in the chosen line.
                // Old DATE, AMT and CODE against new DATE and AMT give two pairs; CODE is left out
                // without an error.
                if (other && other->line == newLine.index)
                    fields.emplace_back(&field, other);
            }
        } else {
            const Field* field = oldForm->FindField(from.member);
            if (!field)
                statement.Fail(from.form + " has no field or line " + from.member);
            fields.emplace_back(field, &newForm.GetField(to.member, to.where));
            // Such a field needs a row number, and in this branch rows stays 0. The test covers
            // both sides, as either field may lie in a line.
            if (field->line || fields.back().second->line)
                statement.Fail("a field of a line is carried with its line");
        }
        const uint16_t sourceIndex = m_source.IndexOf(*oldForm, statement);
        const uint16_t targetIndex = m_target.IndexOf(newForm, statement);
        // A form that may have one copy only has none: its copy number is 0.
        const uint16_t copies =
            oldForm->maxCopies > 1 && newForm.maxCopies > 1 ? std::min(oldForm->maxCopies, newForm.maxCopies) : 0;
        if (itemized)
            AddItemizations(statement);
        // Copies and rows are unrolled into straight code: 3 copies, 5 rows and 2 pairs make 30
        // stores. When copies is 0 the loop still runs once, with copy 0.
        for (uint16_t copy = copies ? 1 : 0; copy <= copies; ++copy) {
            // Each copy has its own exit, so when copy 2 of the source is missing the program goes
            // on with the test for copy 3.
            const Code::Label skip = m_code.NewLabel();
            PushPath(sourceIndex, copy, 0);
            m_code.Emit(zfdConversionOp::FormExists);
            m_code.Emit(zfdCoreOp::JumpIfFalse);
            m_code.AddTarget(skip);
            // Outside a line this runs once with row 0, for which PushRow emits nothing.
            for (uint16_t row = rows ? 1 : 0; row <= rows; ++row) {
                for (const auto& [oldField, newField] : fields) {
                    // The reference to the target goes on the stack before the value, and the
                    // store that follows uses both. The last byte of each access tells whether a
                    // row number was pushed, so it must agree with PushRow.
                    PushPath(targetIndex, copy, 1);
                    PushRow(row);
                    m_code.Emit(zfdConversionOp::FieldReferenceAt).U16(newField->index).U8(row != 0);
                    PushPath(sourceIndex, copy, 0);
                    PushRow(row);
                    m_code.Emit(zfdConversionOp::LoadFieldAt).U16(oldField->index).U8(row != 0);
                    m_code.Emit(itemized ? zfdConversionOp::StoreItemized : zfdConversionOp::StoreField);
                }
            }
            m_code.Place(skip);
        }
        m_empty = false;
    }

private:
    // The itemizations of the old set, so that an itemized amount brings its own.
    void AddItemizations(const Statement& statement) {
        for (const char* name : {"ITEM", "ITEMD", "ITEMI"}) {
            // A form that the old set lacks is passed over. Several itemized carries ask for the
            // same forms, which IndexOf permits.
            if (const Definition* form = m_set.project.FindForm(m_sourceSet, name))
                m_source.IndexOf(*form, statement);
        }
    }

    // Side 0 is the source and 1 the target, and the index counts in the map of that side. For
    // copy 0 no copy number is pushed.
    void PushPath(uint16_t index, uint16_t copy, uint8_t side) {
        m_code.Emit(zfdConversionOp::Name).U16(index);
        if (copy)
            m_code.Emit(zfdCoreOp::PushInteger).U32(copy);
        m_code.Emit(zfdConversionOp::Path).U16(1).U8(side);
    }
    void PushRow(uint16_t row) {
        if (row)
            m_code.Emit(zfdCoreOp::PushInteger).U32(row);
    }

    const Definition& m_set;
    std::string m_sourceSet;
    FormMap& m_source;
    FormMap& m_target;
    Code m_code;
    bool m_empty = true;
};

// conversion transfer|update "SET" "shown as" [recalculate] [marks_values] { ... }
void AddConversion(Definition& set, const Statement& conversion, size_t volume) {
    Arguments heading(conversion);
    ByteWriter parameters;
    parameters.U16(zfdBlock3200::kFormatWord).U8(ExpectOneOf(heading, kConversionKinds, "'transfer' or 'update'"));
    const std::string sourceSet = heading.Text();
    parameters.Append(CountedText(sourceSet)).Append(CountedText(heading.Text()));
    // Each flag becomes a byte of 0 or 1. The words have a fixed order: with `marks_values` first,
    // `recalculate` stays unread and EndOfTokens refuses it.
    parameters.U8(heading.Accept("recalculate"));
    parameters.U8(heading.Accept("marks_values"));
    heading.EndOfTokens();
    set.AddBlock(zfdBlockType::kConversionParameters, parameters.Data(), volume);

    FormMap source, target;
    CarryProgram carried(set, sourceSet, source, target);
    bool assembled = false;
    for (const Statement& statement : conversion.Body()) {
        // Starts at token 0, for here the keyword itself selects the branch. Accept moves past it,
        // so the called functions begin with what follows.
        Arguments arguments(statement, 0);
        if (arguments.Accept("carry")) {
            // Tested here and again at `asm block`, so the mixture is refused whichever of the two
            // comes first.
            if (assembled)
                statement.Fail("a conversion has either 'carry' or its own program");
            carried.Add(statement, arguments);
        } else if (arguments.Accept("reads")) {
            AddSourceForms(set, sourceSet, statement, source);
        } else if (arguments.Accept("fills")) {
            while (!arguments.AtEnd())
                target.Add(set.ReadForm(arguments), statement);
            arguments.End();
        } else if (arguments.Accept("asm") && arguments.Accept("block")) {
            if (!carried.IsEmpty())
                statement.Fail("a conversion has either 'carry' or its own program");
            const Routine program = AssembleFreeBlock(set, statement, arguments);
            // Stored under the number that the heading of the block gives, whereas a carried
            // program goes under kConversionProgramBase.
            set.AddBlock(program.number, program.code.Encode({}), volume);
            assembled = true;
        } else {
            arguments.Expected("'reads', 'fills', 'carry' or 'asm block'");
        }
    }
    // All `carry` statements add to one program, so it is encoded after the last of them.
    if (!carried.IsEmpty())
        set.AddBlock(zfdBlockType::kConversionProgramBase, carried.Encode(), volume);
    // The maps are written last, because a `carry` can add forms to them until the loop ends.
    source.AddBlocks(set, zfdPairedTable::kSourceMap, volume);
    target.AddBlocks(set, zfdPairedTable::kTargetMap, volume);
}

} // namespace

void CompileConversions(Definition& set) {
    size_t volume = 0;
    // Every conversion uses the same block types, so two cannot share a volume. The first goes
    // with volume 0 into the file of the set itself; the second gets volume 1, for which
    // CollectFiles makes a further file with a copy of the set's header.
    for (const Statement* statement : set.Take({"conversion"}))
        AddConversion(set, *statement, volume++);
}

} // namespace formc
