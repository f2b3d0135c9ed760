// Definition headers: a text list whose positions have fixed meanings.

#include "tools/formc/passes.h"
#include "tools/formc/records.h"

namespace formc {
namespace {

constexpr std::string_view kFormatVersion = "G96.1";

enum FormText : uint16_t {
    kFormName,
    kFormSetName,
    kFormRevision,
    kFormSetRevision,
    kFormFlags,
    kFormKind,
    kTitle,
    kLongTitle,
    kSubtitle,
    kNumber,
    kMaxCopies,
    kParent,
    kTitleField,
    kNewCopyText,
    kMasterForm,
    kMasterLine,
    kFormFormat,
    kFormTextCount
};

enum SetText : uint16_t { kSetName, kSetRevision, kSetFlags, kSecondName, kDisplayName, kSetFormat = 7, kSetTextCount };

constexpr Spelling<uint16_t> kFormFlagWords[] = {
    {"hidden", 0x04},      {"shared", 0x10},
    {"shared_by_all", 0x20}, {"tables_only", 0x80},
    {"continuation_follows", 0x100}, {"skip_empty_pages", 0x200},
};

constexpr Spelling<uint16_t> kSetFlagWords[] = {{"navigator", 0x01}, {"auditor", 0x20}, {"import", 0x80}};

using Header = std::vector<std::string>;

// The program reads a header's numbers as signed 16-bit values.
std::string NumberText(uint16_t number) {
    return std::to_string(static_cast<int16_t>(number));
}

void TakeNumber(Definition& definition, std::string_view keyword, int lowest, uint16_t& number) {
    if (auto arguments = definition.TakeOne(keyword)) {
        number = static_cast<uint16_t>(arguments->Integer(lowest, INT16_MAX));
        arguments->End();
    }
}

void TakeText(Definition& definition, std::string_view keyword, std::string& text) {
    if (auto arguments = definition.TakeOne(keyword)) {
        text = arguments->Text();
        arguments->End();
    }
}

void TakeFlags(Definition& definition) {
    for (const Statement* statement : definition.Take({"flags"})) {
        Arguments arguments(*statement);
        do {
            if (arguments.At(Token::Kind::Number))
                definition.flags |= arguments.U16();
            else if (definition.isSet)
                definition.flags |= ExpectOneOf(arguments, kSetFlagWords, "a flag of a set");
            else
                definition.flags |= ExpectOneOf(arguments, kFormFlagWords, "a flag of a form");
        } while (!arguments.AtEnd());
        arguments.End();
    }
}

void CheckParentChain(const Definition& form) {
    size_t steps = 0;
    for (const Definition* link = &form; link->kind == kAssociated; ++steps) {
        link = &link->GetForm(link->parentName, link->statement.Where());
        if (link->kind == kItemization)
            form.Fail("an itemization form cannot be a parent");
        if (steps > form.project.definitions.size())
            form.Fail("form " + form.name + " is among its own parents");
    }
}

void TakeCopyRules(Definition& form, Header& header) {
    if (auto arguments = form.TakeOne("title_field")) {
        header[kTitleField] = form.ReadField(*arguments).name;
        arguments->End();
    }
    if (auto arguments = form.TakeOne("master")) {
        const Target master = ReadTarget(*arguments);
        arguments->End();
        form.GetForm(master.form, master.where).GetLine(master.member, master.where);
        header[kMasterForm] = master.form;
        header[kMasterLine] = master.member;
        form.flags |= kMasterTied;
    }
    if (auto arguments = form.TakeOne("siblings")) {
        std::vector<Bytes> names;
        while (!arguments->AtEnd())
            names.push_back(ByteWriter().Text(PaddedName(form.ReadForm(*arguments).name)).Data());
        arguments->End();
        form.AddBlock(kSiblings, RecordList(names));
        form.flags |= kMovable;
    }
}

void AddHeader(Definition& definition, uint16_t type, Header header) {
    for (const Statement* statement : definition.Take({"header", "header_count"})) {
        Arguments arguments(*statement);
        const size_t number = arguments.U8();
        if (statement->Keyword() == "header_count") {
            header.resize(number);
        } else {
            header.resize(std::max(header.size(), number + 1));
            header[number] = arguments.Text();
        }
        arguments.End();
    }
    ByteWriter block;
    if (auto arguments = definition.TakeOne("header_type")) {
        type = arguments->U16();
        arguments->End();
    }
    if (type >= 11000 && type <= 11999)
        block.U32(0);
    definition.AddBlock(type, block.Append(TextList(header)).Data());
}

} // namespace

void DeclareHeader(Definition& definition) {
    TakeNumber(definition, "revision", 1, definition.revision);
    TakeFlags(definition);
    if (definition.isSet)
        return;
    definition.maxCopies = definition.kind == kMainForm || definition.kind == kAssociated ? 1 : 0;
    TakeNumber(definition, "copies", 0, definition.maxCopies);
    if (definition.kind == kMainForm && definition.maxCopies > 1)
        definition.Fail("a main form has no copies");
}

void CompileFormHeader(Definition& form) {
    CheckParentChain(form);
    const Definition* set = form.project.FindSet(form.setName);
    uint16_t setRevision = set ? set->revision : 1;
    TakeNumber(form, "set_revision", 1, setRevision);

    Header header(kFormTextCount);
    TakeCopyRules(form, header);
    header[kFormName] = form.name;
    header[kFormSetName] = form.setName;
    header[kFormRevision] = NumberText(form.revision);
    header[kFormSetRevision] = NumberText(setRevision);
    header[kFormFlags] = NumberText(form.flags);
    header[kFormKind] = NumberText(form.kind);
    header[kMaxCopies] = NumberText(form.maxCopies);
    header[kParent] = form.parentName;
    header[kFormFormat] = kFormatVersion;
    TakeText(form, "title", header[kTitle]);
    TakeText(form, "long_title", header[kLongTitle]);
    TakeText(form, "subtitle", header[kSubtitle]);
    TakeText(form, "new_copy_text", header[kNewCopyText]);
    if (auto arguments = form.TakeOne("number")) {
        header[kNumber] = std::to_string(arguments->Integer(0, INT16_MAX));
        arguments->End();
    }
    AddHeader(form, kFormHeader, std::move(header));
}

void CompileSetHeader(Definition& set) {
    Header header(kSetTextCount);
    header[kSetName] = set.name;
    header[kSetRevision] = NumberText(set.revision);
    header[kSetFlags] = NumberText(set.flags);
    header[kSetFormat] = kFormatVersion;
    TakeText(set, "second_name", header[kSecondName]);
    TakeText(set, "display_name", header[kDisplayName]);
    TakeText(set, "title", header[kTitle]);
    AddHeader(set, kSetHeader, std::move(header));
}

} // namespace formc
