#include "calc/zCalcItemTables.h"

#include "formdefs/zccTextRecords.h"
#include "formdefs/zfdFormDef.h"

#include <algorithm>
#include <map>

// The blocks, little-endian:
//
//   own inputs, outputs   a list with a table of 16-bit offsets, one record per item: u16 count, the field numbers
//   other inputs          likewise: u16 count, then pairs of an 8-byte form name and an 8-byte field name
//   code names            u16 count, 8-byte form names
//   link removals         u16 count, then each: u16 reader item, 8-byte form name, the source item's counted name

namespace {

// Runs the parser over the block. False when there is no such block or the status is set.
template <typename Parser>
bool ParseBlock(zccStatus& status, const zfdFormDef& definition, uint16_t type, Parser parse) {
    if (status != kStatusOk)
        return false;
    zccResourceHandle block(&definition, type);
    if (const zccStatus loaded = block.Load()) {
        status = loaded == kStatusNoSuchResource ? kStatusOk : loaded;
        return false;
    }
    ByteReader reader(block.GetData());
    parse(reader);
    if (!reader.Ok())
        status = kStatusNoDataToAttach;
    return reader.Ok();
}

template <typename ReadElement>
auto ReadCounted(ByteReader& reader, ReadElement read) {
    std::vector<decltype(read(reader))> elements;
    for (uint16_t left = reader.U16(); left > 0 && reader.Ok(); --left)
        elements.push_back(read(reader));
    return elements;
}

uint16_t ReadNumber(ByteReader& reader) {
    return reader.U16();
}

zCalcFieldName ReadFieldName(ByteReader& reader) {
    return {ReadName(reader), ReadName(reader)};
}

zCalcLinkRemoval ReadRemoval(ByteReader& reader) {
    return {reader.U16(), ReadName(reader), std::string(ReadCountedText(reader))};
}

template <typename Element>
void ReadItemLists(zccStatus& status, const zfdFormDef& definition, uint16_t type, std::vector<zCalcItemFields>& items,
                   std::vector<Element> zCalcItemFields::*list, Element (*read)(ByteReader&)) {
    ParseBlock(status, definition, type, [&](ByteReader& reader) {
        const std::vector<uint16_t> offsets = ReadCounted(reader, ReadNumber);
        for (size_t i = 0; i < std::min(offsets.size(), items.size()); ++i) {
            std::vector<Element>& elements = items[i].*list;
            elements = ReadCounted(reader.Seek(offsets[i]), read);
            std::sort(elements.begin(), elements.end());
        }
    });
}

void ReadItems(zccStatus& status, const zfdFormDef& definition, zCalcItemTables& tables) {
    zfdBlock2600 list(status, &definition);
    uint16_t code = 0;
    for (zccString name; status == kStatusOk && list.Next(code, name);)
        tables.items.emplace_back().name = name.ToStdString();
    if (status == kStatusOk &&
        (tables.items.size() != list.GetCount() || tables.items.size() > zCalcItemTables::kMaxItems))
        status = kStatusNoDataToAttach;
    ReadItemLists(status, definition, zfdBlockType::kOwnInputs, tables.items, &zCalcItemFields::ownInputs, ReadNumber);
    ReadItemLists(status, definition, zfdBlockType::kOutputs, tables.items, &zCalcItemFields::outputs, ReadNumber);
    ReadItemLists(status, definition, zfdBlockType::kOtherInputs, tables.items, &zCalcItemFields::otherInputs,
                  ReadFieldName);
    if (const zfdTableLock lock(definition); status == kStatusOk && lock.GetStatus() == kStatusOk) {
        for (zCalcItemFields& item : tables.items) {
            for (const uint16_t field : item.outputs)
                item.outputRows.push_back(definition.GetRowCountOfField(field));
        }
    }
}

void ReadLinks(zccStatus& status, const zfdFormDef& definition, zCalcItemTables& tables) {
    zccStatus missing = status;
    zfdBlock3000 block(missing, &definition);
    for (zfdItemLink link; status == kStatusOk && block.NextPair(link);) {
        if (std::min(link.reader, link.source) == 0 || std::max(link.reader, link.source) > tables.items.size())
            status = kStatusNoObject;
        tables.links.push_back(link);
    }
    ParseBlock(status, definition, zfdBlockType::kLinkRemovals,
               [&](ByteReader& reader) { tables.removals = ReadCounted(reader, ReadRemoval); });
}

zCalcItemTables Decode(zccStatus& status, const zfdFormDef& definition) {
    zCalcItemTables tables;
    if (ParseBlock(status, definition, zfdBlockType::kCodeNames,
                   [&](ByteReader& reader) { tables.codeNames = ReadCounted(reader, ReadName); })) {
        ReadItems(status, definition, tables);
        ReadLinks(status, definition, tables);
    }
    return tables;
}

} // namespace

bool zCalcItemFields::ReadsOwn(uint16_t field) const {
    return std::binary_search(ownInputs.begin(), ownInputs.end(), field);
}

bool zCalcItemFields::ReadsOther(const zCalcFieldName& field) const {
    return std::binary_search(otherInputs.begin(), otherInputs.end(), field);
}

bool zCalcItemFields::Computes(uint16_t field) const {
    return std::binary_search(outputs.begin(), outputs.end(), field);
}

std::span<const zCalcFieldName> zCalcItemFields::InputsFrom(const zccNameKey& form) const {
    const auto byForm = [](const zCalcFieldName& first, const zCalcFieldName& second) {
        return first.form < second.form;
    };
    const auto [first, last] =
        std::equal_range(otherInputs.begin(), otherInputs.end(), zCalcFieldName{form, {}}, byForm);
    return {first, last};
}

std::shared_ptr<const zCalcItemTables> zCalcItemTables::Of(zccStatus& status, const zfdFormDef& definition) {
    // An entry lives only as long as a form of its definition, so the address cannot have been reused.
    static std::map<const zfdFormDef*, std::weak_ptr<const zCalcItemTables>> inUse;
    if (status != kStatusOk)
        return nullptr;
    if (auto shared = inUse[&definition].lock())
        return shared;
    std::erase_if(inUse, [](const auto& entry) { return entry.second.expired(); });
    auto tables = std::make_shared<const zCalcItemTables>(Decode(status, definition));
    if (status != kStatusOk)
        return nullptr;
    inUse[&definition] = tables;
    return tables;
}

std::optional<uint16_t> zCalcItemTables::FindCodeName(const zccNameKey& name) const {
    const auto found = std::find(codeNames.begin(), codeNames.end(), name);
    return found == codeNames.end() ? std::nullopt : std::optional(static_cast<uint16_t>(found - codeNames.begin()));
}

zfdFormulaBlock& zCalcItemTables::NewCodeOf(uint16_t item, const zfdDefinition* definition,
                                            std::span<const uint16_t> formKinds) const {
    if (m_codes.size() < item)
        m_codes.resize(item);
    Code& code = m_codes[item - 1u];
    code.formKinds.assign(formKinds.begin(), formKinds.end());
    code.block = std::make_unique<zfdFormulaBlock>(definition);
    code.block->Bind(item, codeNames, code.formKinds);
    return *code.block;
}
