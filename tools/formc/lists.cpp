// Text lists and name lists.

#include "formdefs/zfdOutline.h"
#include "tools/formc/passes.h"
#include "tools/formc/records.h"

namespace formc {
namespace {

constexpr uint16_t kLeadFormText = 0;

void SetListText(Definition& definition, uint16_t type, uint16_t index, Arguments& arguments) {
    if (!definition.textLists[type].emplace(index, arguments.Text()).second)
        arguments.Fail("text " + std::to_string(index) + " of list " + std::to_string(type) + " is given twice");
}

void AddTextLists(Definition& definition) {
    for (const Statement* statement : definition.Take({"text", "texts"})) {
        Arguments arguments(*statement);
        const uint16_t type = arguments.U16();
        uint16_t index = statement->Keyword() == "text" ? arguments.U8() : 0;
        definition.textLists[type];
        while (!arguments.AtEnd())
            SetListText(definition, type, index++, arguments);
        arguments.End();
    }
    for (const auto& [type, texts] : definition.textLists) {
        std::vector<std::string> list;
        for (const auto& [index, text] : texts) {
            list.resize(index);
            list.push_back(text);
        }
        definition.AddBlock(type, ListOf(list, CountedText));
    }
}

void AddNameLists(Definition& definition) {
    for (const Statement* statement : definition.Take({"names"})) {
        Arguments arguments(*statement);
        const uint16_t type = arguments.U16();
        std::vector<std::string> names;
        while (!arguments.AtEnd())
            names.push_back(PaddedName(arguments.Name()));
        arguments.End();
        definition.AddBlock(type, NameList(names));
    }
}

// form name (8), field name (8)
Bytes ReadFieldNames(const Definition& set, Arguments& arguments) {
    const Target target = ReadTarget(arguments);
    set.GetForm(target.form, target.where).GetField(target.member, target.where);
    return ByteWriter().Text(PaddedNames(target.form, target.member)).Data();
}

// Each record: the code and its description, both ended by a zero byte, then the field it inserts.
void AddInsertCodes(Definition& set) {
    std::vector<Bytes> records;
    for (const Statement* statement : set.Take({"insert_code"})) {
        Arguments arguments(*statement);
        ByteWriter record;
        record.ZeroTerminated(arguments.Text());
        record.ZeroTerminated(arguments.Text());
        records.push_back(record.Append(ReadFieldNames(set, arguments)).Data());
        arguments.End();
    }
    if (!records.empty())
        set.AddBlock(zfdBlockType::kInsertCodes, RecordList(records));
}

} // namespace

void CompileOutline(Definition& form) {
    using namespace zfdOutlineText;
    std::optional<Arguments> arguments = form.TakeOne("outline");
    if (!arguments)
        return;
    auto& texts = form.textLists[zfdBlockType::kOutlineTexts];
    texts[kOrder] = std::to_string(arguments->Integer(0, INT16_MAX));
    texts[kWithoutSection] = "0";
    while (!arguments->AtEnd()) {
        if (arguments->Accept("group")) {
            texts[kGroup] = arguments->Text();
        } else if (arguments->Accept("note")) {
            texts[kThirdText] = arguments->Text();
        } else if (arguments->Accept("under")) {
            texts[kGroupParent] = arguments->Name();
        } else if (arguments->Accept("unlisted")) {
            texts[kWithoutSection] = "1";
        } else if (arguments->Accept("alternative")) {
            texts[kAlternativeOrder] = std::to_string(arguments->Integer(0, INT16_MAX));
            if (arguments->AtName())
                texts[kAlternativeParent] = arguments->Name();
        } else {
            arguments->Expected("an option of 'outline'");
        }
    }
    arguments->End();
}

void CompileSetLists(Definition& set) {
    if (auto arguments = set.TakeOne("lead_form")) {
        set.textLists[zfdBlockType::kStartForm][kLeadFormText] = set.ReadForm(*arguments).name;
        arguments->End();
    }
    if (auto arguments = set.TakeOne("plan_mode")) {
        set.AddBlock(zfdBlockType::kNamePair, ReadFieldNames(set, *arguments));
        arguments->End();
    }
    AddInsertCodes(set);
}

void CompileLists(Definition& definition) {
    AddTextLists(definition);
    AddNameLists(definition);
}

} // namespace formc
