// Writes a form's code and the blocks that tell the program which item must run after which.

#include "formdefs/zfdDefResource.h"
#include "formdefs/zfdFormulaBlock.h"
#include "tools/formc/passes.h"
#include "tools/formc/records.h"

#include <algorithm>

namespace formc {
namespace {

constexpr uint16_t kDataVersion = 11;
// An item's code goes to kItemCodeBase plus its number, a subroutine's to this base plus its
// number. The two ranges stay apart as long as item numbers are below kFirstItem; on an overlap
// AddBlock would fail.
constexpr uint16_t kSubroutineBase = zfdBlockType::kItemCodeBase + zfdCalcFormulaBlock::kFirstItem;
constexpr uint16_t kLinkTableVersion = 1;

using ItemPairs = std::set<std::pair<uint16_t, uint16_t>>; // reader, source

// An item together with its form, since links cross forms and messages name both, as in
// "F1.Total". It owns neither, so the lists of items must not change while nodes are in use.
struct Node {
    const Definition* form;
    const Routine* item;

    std::string Name() const { return form->name + "." + item->name; }
};

// Looks only at what the reader's form declares. The declaration works one way: it does not free
// the source from waiting for the reader.
bool IsIndependent(const Node& reader, const Node& source) {
    const auto& declared = reader.form->calculation.independences;
    return std::any_of(declared.begin(), declared.end(), [&](const Independence& entry) {
        return entry.item == reader.item->name && entry.sourceForm == source.form->name &&
               entry.sourceItem == source.item->name;
    });
}

// The items of its own form that the reader waits for.
std::vector<Node> SourcesInSameForm(const Node& reader) {
    const auto isRead = [&](uint16_t field) { return reader.item->usage.inputs.contains(field); };
    std::vector<Node> sources;
    for (const Routine& item : reader.form->calculation.items) {
        const Node source{reader.form, &item};
        const auto& outputs = item.usage.outputs;
        // One shared field is enough to make a source, and several still give one entry. An item
        // that reads a field it also writes does not wait for itself.
        if (&item != reader.item && std::any_of(outputs.begin(), outputs.end(), isRead) &&
            !IsIndependent(reader, source))
            sources.push_back(source);
    }
    return sources;
}

// The items whose results the reader takes from other forms, other copies of its own form included.
std::vector<Node> SourcesInOtherForms(const Node& reader) {
    std::vector<Node> sources;
    for (const auto& [formName, fieldName] : reader.item->usage.otherInputs) {
        const Definition* other = reader.form->FindForm(formName);
        const Field* field = other ? other->FindField(fieldName) : nullptr;
        // A name that leads to no form or field is passed over without an error.
        // ExpressionCompiler::LoadField, for one, notes reads under kItemizedFormName when the
        // reference has no form.
        if (!field)
            continue;
        for (const Routine& item : other->calculation.items) {
            // The program removes no links between copies of one form.
            const bool removed = other != reader.form && IsIndependent(reader, {other, &item});
            // The reader itself is not left out here, so an item that reads its own output from
            // another copy counts as its own source, and CycleFinder reports it. An item read
            // through two fields is listed twice; the sets of pairs built later drop the repeat.
            if (item.usage.outputs.contains(field->index) && !removed)
                sources.push_back({other, &item});
        }
    }
    return sources;
}

// The program has no order for items that wait for each other.
class CycleFinder {
public:
    void Visit(const Node& node) {
        // Depth-first search: m_path is the chain of items now being followed, m_cleared holds
        // those whose sources have all been followed without a cycle. Without m_cleared, a source
        // shared by many items would be walked again along each path to it.
        if (m_cleared.contains(node.item))
            return;
        const auto again =
            std::find_if(m_path.begin(), m_path.end(), [&](const Node& n) { return n.item == node.item; });
        if (again != m_path.end()) {
            std::string cycle;
            // Starts at the repeated item and leaves out what led to it. With X, A, B on the path
            // and A visited again, the message reads "F.A needs F.B needs F.A".
            for (auto step = again; step != m_path.end(); ++step)
                cycle += step->Name() + " needs ";
            throw CompileError(node.item->where, "circular calculation: " + cycle + node.Name());
        }
        m_path.push_back(node);
        for (const Node& source : SourcesInSameForm(node))
            Visit(source);
        for (const Node& source : SourcesInOtherForms(node))
            Visit(source);
        m_path.pop_back();
        // Set only once all sources are done. Clearing the item earlier would end the search at
        // the very step that closes a cycle.
        m_cleared.insert(node.item);
    }

private:
    std::vector<Node> m_path;
    std::set<const Routine*> m_cleared;
};

// The set keeps the pairs sorted by reader, then by source, without repeats.
Bytes PairList(const ItemPairs& pairs) {
    return ListOf(pairs, [](const auto& pair) { return Words({pair.first, pair.second}); });
}

// u16 count; for each item its number and the offset of its name; the names, each ended by a zero byte
Bytes ItemList(const std::vector<Routine>& items) {
    ByteWriter list;
    list.U16(static_cast<uint32_t>(items.size()));
    // The offsets are not known yet, so zeros hold their places until the names are written.
    for (const Routine& item : items)
        list.U16(item.number).U16(0);
    for (const Routine& item : items) {
        // Entry n starts at byte 4n - 2, behind the count, and its offset word is at 4n. This
        // holds only if the items are numbered 1, 2, 3 and so on in list order. With two items the
        // offsets are at 4 and 8, and the first name starts at 10.
        list.PatchU16(4u * item.number, static_cast<uint32_t>(list.Size()));
        list.ZeroTerminated(item.name);
    }
    return list.Data();
}

// Collects from items, subroutines and free blocks alike, because the code of all three is encoded
// against this one list of names.
std::set<std::string> ReferencedForms(const Calculation& calculation) {
    std::set<std::string> names;
    for (const auto* routines : {&calculation.items, &calculation.subroutines, &calculation.freeBlocks}) {
        for (const Routine& routine : *routines) {
            routine.code.AddFormNamesTo(names);
            for (const auto& [formName, fieldName] : routine.usage.otherInputs)
                names.insert(PaddedName(formName));
        }
    }
    return names;
}

// Three lists with one record for each item.
void AddFieldLists(Definition& form) {
    std::vector<Bytes> inputs;
    std::vector<Bytes> outputs;
    std::vector<Bytes> otherInputs;
    // An item without inputs or outputs still gets its records, so that the position in each list
    // matches the position of the item.
    for (const Routine& item : form.calculation.items) {
        inputs.push_back(NumberList(item.usage.inputs));
        outputs.push_back(NumberList(item.usage.outputs));
        std::set<std::string> pairs;
        for (const auto& [formName, fieldName] : item.usage.otherInputs)
            pairs.insert(PaddedNames(formName, fieldName));
        otherInputs.push_back(NameList(pairs));
    }
    form.AddBlock(zfdBlockType::kOwnInputs, IndexedRecordList(inputs));
    form.AddBlock(zfdBlockType::kOutputs, IndexedRecordList(outputs));
    form.AddBlock(zfdBlockType::kOtherInputs, IndexedRecordList(otherInputs));
}

void AddSameFormLinks(Definition& form) {
    ItemPairs links;
    for (const Routine& reader : form.calculation.items) {
        for (const Node& source : SourcesInSameForm({&form, &reader}))
            links.emplace(reader.number, source.item->number);
    }
    // Written even when no item waits for another.
    form.AddBlock(zfdBlockType::kItemLinks, PairList(links));
}

// Each record: u16 item, the other form's name (8), its item's name as a counted text.
void AddLinkRemovals(Definition& form) {
    std::vector<Bytes> records;
    for (const Independence& entry : form.calculation.independences) {
        const Routine* item = form.calculation.FindItem(entry.item);
        // Both ends of a declaration are checked, so a misspelled item fails here instead of
        // silently matching nothing in IsIndependent. GetForm does the same for the form.
        if (!item)
            throw CompileError(entry.where, "form " + form.name + " has no item " + entry.item);
        if (!form.GetForm(entry.sourceForm, entry.where).calculation.FindItem(entry.sourceItem))
            throw CompileError(entry.where, "form " + entry.sourceForm + " has no item " + entry.sourceItem);
        ByteWriter record;
        record.U16(item->number).Text(PaddedName(entry.sourceForm));
        records.push_back(record.Append(CountedText(entry.sourceItem)).Data());
    }
    if (!records.empty())
        form.AddBlock(zfdBlockType::kLinkRemovals, RecordList(records));
}

// A list of named records in the order of their names.
Bytes NamedList(const std::map<std::string, Bytes>& contents) {
    std::vector<Bytes> records;
    for (const auto& [name, content] : contents)
        records.push_back(ByteWriter().Append(CountedText(name)).Append(content).Data());
    return IndexedRecordList(records);
}

// Forms that the reader takes nothing from have no entry, so an empty map means that it has no
// sources in other forms.
std::map<std::string, Bytes> LinksBySourceForm(const Definition& reader) {
    std::map<std::string, ItemPairs> pairs;
    for (const Routine& item : reader.calculation.items) {
        for (const Node& source : SourcesInOtherForms({&reader, &item}))
            pairs[source.form->name].emplace(item.number, source.item->number);
    }
    std::map<std::string, Bytes> links;
    for (const auto& [name, itemPairs] : pairs)
        links[name] = PairList(itemPairs);
    return links;
}

} // namespace

// The search for cycles follows links into other forms and reads the usage of their items. The
// formulas of all forms must therefore be compiled before this runs for the first one.
void CompileCalculationBlocks(Definition& form) {
    const Calculation& calculation = form.calculation;
    // Must be complete before the first Encode, since each routine is encoded against the same
    // list.
    const std::set<std::string> names = ReferencedForms(calculation);
    for (const Routine& block : calculation.freeBlocks)
        form.AddBlock(block.number, block.code.Encode(names));
    for (const Routine& subroutine : calculation.subroutines)
        form.AddBlock(kSubroutineBase + subroutine.number, subroutine.code.Encode(names));
    // Comes before the early return, so that the declarations of a form without items are checked
    // too.
    AddLinkRemovals(form);
    if (calculation.items.empty())
        return;

    // Shared by all items of the form, so what one search has cleared is not walked again by the
    // next.
    CycleFinder cycles;
    for (const Routine& item : calculation.items) {
        cycles.Visit({&form, &item});
        form.AddBlock(zfdBlockType::kItemCodeBase + item.number, item.code.Encode(names));
    }
    form.AddBlock(zfdBlockType::kDataVersion, ByteWriter().U16(kDataVersion).Data());
    form.AddBlock(zfdBlockType::kCalcFormat, ByteWriter().U32(zfdCalcFormatHandle::kCurrentFormat).Data());
    form.AddBlock(zfdBlockType::kCalcItems, ItemList(calculation.items));
    // Even when it is empty: without this table a form gets no items.
    form.AddBlock(zfdBlockType::kCodeNames, NameList(names));
    AddFieldLists(form);
    AddSameFormLinks(form);
}

// A version word, then for each reading form the pairs of reader and source item, by source form.
void CompileLinkTable(Definition& set) {
    const std::optional<Arguments> arguments = set.TakeOne("link_table");
    if (!arguments)
        return;
    arguments->End();
    std::map<std::string, Bytes> readers;
    for (const auto& form : set.project.definitions) {
        // Keeps the forms that this set would find by name: its own, and those of "ALL" that it
        // does not hide. If both the set and "ALL" have a form F, only the set's F goes into the
        // table.
        if (form->isSet || set.FindForm(form->name) != form.get())
            continue;
        const std::map<std::string, Bytes> links = LinksBySourceForm(*form);
        if (!links.empty())
            readers[form->name] = NamedList(links);
    }
    // Once the statement is given, the table is written even if no form has links.
    set.AddBlock(zfdBlockType::kFormSetLinks, ByteWriter().U16(kLinkTableVersion).Append(NamedList(readers)).Data());
}

} // namespace formc
