// Definition headers: a text list whose positions have fixed meanings.

#include "tools/formc/passes.h"
#include "tools/formc/records.h"

namespace formc {
namespace {

constexpr Spelling<uint16_t> kFormFlagWords[] = {
    {"hidden", zfdFormFlag::kHidden},
    {"shared", zfdFormFlag::kSharedByFormSet},
    {"shared_by_all", zfdFormFlag::kSharedByAll},
    {"tables_only", zfdFormFlag::kPrintsTablesOnly},
    {"continuation_follows", zfdFormFlag::kContinuationFollows},
    {"skip_empty_pages", zfdFormFlag::kSkipsEmptyPages},
};

constexpr Spelling<uint16_t> kSetFlagWords[] = {
    {"navigator", zfdFormSetFlag::kNavigator},
    {"auditor", zfdFormSetFlag::kAuditor},
    {"import", zfdFormSetFlag::kImport},
    {"finance_link", zfdFormSetFlag::kFinanceLink},
    {"accounting_link", zfdFormSetFlag::kAccountingLink},
};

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
    for (const Definition* link = &form; link->kind == zfdFormKind::kAssociated; ++steps) {
        link = &link->GetForm(link->parentName, link->statement.Where());
        if (link->kind == zfdFormKind::kItemization)
            form.Fail("an itemization form cannot be a parent");
        if (steps > form.project.definitions.size())
            form.Fail("form " + form.name + " is among its own parents");
    }
}

void TakeCopyRules(Definition& form, Header& header) {
    if (auto arguments = form.TakeOne("title_field")) {
        header[zfdFormHeader::kTitleField] = form.ReadField(*arguments).name;
        arguments->End();
    }
    if (auto arguments = form.TakeOne("master")) {
        const Target master = ReadTarget(*arguments);
        arguments->End();
        form.GetForm(master.form, master.where).GetLine(master.member, master.where);
        header[zfdFormHeader::kMasterForm] = master.form;
        header[zfdFormHeader::kMasterLine] = master.member;
        form.flags |= zfdFormFlag::kFollowsMasterRows;
    }
    if (auto arguments = form.TakeOne("siblings")) {
        std::vector<std::string> names;
        while (!arguments->AtEnd())
            names.push_back(PaddedName(form.ReadForm(*arguments).name));
        arguments->End();
        form.AddBlock(zfdBlockType::kRelatedForms, NameList(names));
        form.flags |= zfdFormFlag::kMayChangeParent;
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
    if (zfdBlockType::IsStoredFormHeader(type))
        block.U32(0);
    definition.AddBlock(type, block.Append(ListOf(header, CountedText)).Data());
}

} // namespace

uint16_t ReadFormKind(Arguments& arguments) {
    constexpr Spelling<uint16_t> kKindWords[] = {{"main", zfdFormKind::kMain},
                                                 {"attachment", zfdFormKind::kAttachment},
                                                 {"associated", zfdFormKind::kAssociated},
                                                 {"itemization", zfdFormKind::kItemization}};
    return arguments.At(Token::Kind::Number) ? arguments.U8() : ExpectOneOf(arguments, kKindWords, "a form kind");
}

void DeclareHeader(Definition& definition) {
    TakeNumber(definition, "revision", 1, definition.revision);
    TakeFlags(definition);
    if (definition.isSet)
        return;
    definition.maxCopies = definition.kind == zfdFormKind::kMain || definition.kind == zfdFormKind::kAssociated ? 1 : 0;
    TakeNumber(definition, "copies", 0, definition.maxCopies);
    if (definition.kind == zfdFormKind::kMain && definition.maxCopies > 1)
        definition.Fail("a main form has no copies");
}

void CompileFormHeader(Definition& form) {
    CheckParentChain(form);
    const Definition* set = form.project.FindSet(form.setName);
    uint16_t setRevision = set ? set->revision : 1;
    TakeNumber(form, "set_revision", 1, setRevision);

    Header header(zfdFormHeader::kFormatVersion + 1);
    TakeCopyRules(form, header);
    header[zfdFormHeader::kName] = form.name;
    header[zfdFormHeader::kFormSetName] = form.setName;
    header[zfdFormHeader::kRevision] = NumberText(form.revision);
    header[zfdFormHeader::kFormSetRevision] = NumberText(setRevision);
    header[zfdFormHeader::kFlags] = NumberText(form.flags);
    header[zfdFormHeader::kKind] = NumberText(form.kind);
    header[zfdFormHeader::kMaxCopies] = NumberText(form.maxCopies);
    header[zfdFormHeader::kParentForm] = form.parentName;
    header[zfdFormHeader::kFormatVersion] = kDefinitionFormatVersion;
    TakeText(form, "title", header[zfdFormHeader::kTitle]);
    TakeText(form, "long_title", header[zfdFormHeader::kLongTitle]);
    TakeText(form, "subtitle", header[zfdFormHeader::kSubtitle]);
    TakeText(form, "new_copy_text", header[zfdFormHeader::kNewCopyDescription]);
    if (auto arguments = form.TakeOne("number")) {
        header[zfdFormHeader::kMessageNumber] = std::to_string(arguments->Integer(0, INT16_MAX));
        arguments->End();
    }
    AddHeader(form, zfdBlockType::kFormHeader, std::move(header));
}

void CompileSetHeader(Definition& set) {
    Header header(zfdFormSetHeader::kFormatVersion + 1);
    header[zfdFormSetHeader::kName] = set.name;
    header[zfdFormSetHeader::kRevision] = NumberText(set.revision);
    header[zfdFormSetHeader::kFlags] = NumberText(set.flags);
    header[zfdFormSetHeader::kFormatVersion] = kDefinitionFormatVersion;
    TakeText(set, "second_name", header[zfdFormSetHeader::kSecondName]);
    TakeText(set, "display_name", header[zfdFormSetHeader::kDisplayName]);
    TakeText(set, "title", header[zfdFormSetHeader::kTitle]);
    AddHeader(set, zfdBlockType::kFormSetHeader, std::move(header));
}

} // namespace formc
