// The field and line tables and the blocks keyed by a field's or a line's index.

#include "tools/formc/passes.h"
#include "tools/formc/records.h"

namespace formc {
namespace {

// name (8), type, attribute, u16 flags, u16 extra value
Bytes FieldRecord(const Field& field) {
    ByteWriter record;
    record.Text(PaddedName(field.name)).U8(field.type).U8(field.attribute);
    return record.U16(field.flags).U16(field.extraValue).Data();
}

// name (8), u16 first field, u16 last field, u16 rows, label of the first row, one unused byte
Bytes LineRecord(const Line& line) {
    ByteWriter record;
    record.Text(PaddedName(line.name)).U16(line.firstField).U16(line.lastField).U16(line.rows);
    return record.U8(static_cast<uint8_t>(line.label)).U8(0).Data();
}

// The second part of a table has the type after the first part's.
template <typename Items, typename Encode>
void AddTable(Definition& form, uint16_t type, const Items& items, Encode encode) {
    std::vector<Bytes> first;
    std::vector<Bytes> second;
    for (const auto& item : items)
        (item.secondPart ? second : first).push_back(encode(item));
    if (!first.empty())
        form.AddBlock(type, RecordList(first));
    if (!second.empty())
        form.AddBlock(type + 1, RecordList(second));
}

// One record of u16 index and payload for each item whose payload is not empty; no block without records.
template <typename Items, typename Encode>
void AddKeyedBlock(Definition& form, uint16_t type, Bytes (*frame)(const std::vector<Bytes>&), const Items& items,
                   Encode payloadOf) {
    std::vector<Bytes> records;
    for (const auto& item : items) {
        const Bytes payload = payloadOf(item);
        if (!payload.empty())
            records.push_back(ByteWriter().U16(item.index).Append(payload).Data());
    }
    if (!records.empty())
        form.AddBlock(type, frame(records));
}

Bytes OptionalText(const std::optional<std::string>& text) {
    return text ? CountedText(*text) : Bytes();
}

// i32 minimum, i32 maximum, u16 length, a bit for each of the three that is present, one unused byte
Bytes LimitsPayload(const Field& field) {
    const uint32_t present = (field.minimum ? 1 : 0) | (field.maximum ? 2 : 0) | (field.maxLength ? 4 : 0);
    if (!present)
        return {};
    ByteWriter payload;
    payload.U32(static_cast<uint32_t>(field.minimum.value_or(0))).U32(static_cast<uint32_t>(field.maximum.value_or(0)));
    return payload.U16(field.maxLength.value_or(0)).U8(present).U8(0).Data();
}

// a list of pairs of counted texts: the value, then what is shown for it
Bytes ChoicesPayload(const Field& field) {
    std::vector<Bytes> entries;
    for (const Choice& choice : field.choices)
        entries.push_back(ByteWriter().Append(CountedText(choice.value)).Append(CountedText(choice.display)).Data());
    return entries.empty() ? Bytes() : RecordList(entries);
}

// form name (8), field name (8)
Bytes LinkPayload(const Definition& form, const Field& field) {
    if (!field.opens)
        return {};
    const Target& target = *field.opens;
    const Definition& opened = form.GetForm(target.form, target.where);
    if (!target.member.empty())
        opened.GetField(target.member, target.where);
    if (field.type == zfdFieldType::kLink && opened.kind != zfdFormKind::kAttachment)
        throw CompileError(target.where, "link field " + field.name + " must open an attachment");
    return ByteWriter().Text(PaddedNames(target.form, target.member)).Data();
}

// rows removable, current row framed, sortable, u16 field to sort by
Bytes TableOptionsPayload(const Line& line) {
    if (!line.removable && !line.framed && !line.sortField)
        return {};
    return ByteWriter().U8(line.removable).U8(line.framed).U8(line.sortField != 0).U16(line.sortField).Data();
}

} // namespace

void CompileFieldTables(Definition& form) {
    AddTable(form, zfdBlockType::kFields, form.fields, FieldRecord);
    AddTable(form, zfdBlockType::kLines, form.lines, LineRecord);
}

// "help_flags N FIELD...": help flags set apart from the fields, so that the help of a form can live in a source of
// its own that extends the form. "help_flags N others" gives every field without flags so far a record of its own:
// a field without a record in the block counts as having every kind of help.
void SetHelpFlags(Definition& form) {
    for (const Statement* statement : form.Take({"help_flags"})) {
        Arguments arguments(*statement);
        const uint8_t flags = arguments.U8();
        if (arguments.Accept("others")) {
            arguments.End();
            for (Field& field : form.fields) {
                if (!field.helpFlags)
                    field.helpFlags = flags;
            }
            continue;
        }
        do {
            const Field& field = form.ReadField(arguments);
            form.fields[field.index - 1u].helpFlags = flags;
        } while (!arguments.AtEnd());
    }
}

void CompileFieldBlocks(Definition& form) {
    SetHelpFlags(form);
    AddKeyedBlock(form, zfdBlockType::kFieldTexts, IndexedRecordList, form.fields,
                  [](const Field& field) { return OptionalText(field.description); });
    AddKeyedBlock(form, zfdBlockType::kFieldLimits, RecordList, form.fields, LimitsPayload);
    AddKeyedBlock(form, zfdBlockType::kChoiceLists, IndexedRecordList, form.fields, ChoicesPayload);
    AddKeyedBlock(form, zfdBlockType::kFieldHelpFlags, RecordList, form.fields,
                  [](const Field& field) { return field.helpFlags ? Bytes{*field.helpFlags} : Bytes(); });
    AddKeyedBlock(form, zfdBlockType::kLinkedNames, RecordList, form.fields,
                  [&](const Field& field) { return LinkPayload(form, field); });
    AddKeyedBlock(form, zfdBlockType::kLineTableInfo, RecordList, form.lines, TableOptionsPayload);
    AddKeyedBlock(form, zfdBlockType::kLineTitles, RecordList, form.lines,
                  [](const Line& line) { return OptionalText(line.title); });
    AddKeyedBlock(form, zfdBlockType::kContinuationNames, RecordList, form.lines,
                  [](const Line& line) { return OptionalText(line.continuationTitle); });
}

} // namespace formc
