// Import link records: which form line receives the amounts of a finance program's category code.

#include "tools/formc/passes.h"
#include "tools/formc/records.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace formc {
namespace {

struct ImportLink {
    uint16_t code = 0;
    uint8_t part = 1;
    uint16_t word7 = 0;
    uint8_t byte5 = 0;
    uint8_t byte6 = 0;
    uint8_t kind = 0;
    uint8_t byte11 = 0;
    uint8_t byte12 = 0;
    uint8_t byte13 = 0;
    std::string firstName;
    Bytes namesAndTexts;
};

constexpr Spelling<uint8_t ImportLink::*> kByteOptions[] = {
    {"part", &ImportLink::part},     {"byte5", &ImportLink::byte5},   {"byte6", &ImportLink::byte6},
    {"kind", &ImportLink::kind},     {"byte11", &ImportLink::byte11}, {"byte12", &ImportLink::byte12},
    {"byte13", &ImportLink::byte13},
};

uint8_t ReadByteOrLetter(Arguments& arguments) {
    if (!arguments.At(Token::Kind::Text))
        return arguments.U8();
    const std::string letter = arguments.Text();
    if (letter.size() != 1)
        arguments.Fail("expected one letter");
    return static_cast<uint8_t>(letter.front());
}

ImportLink ReadLink(const Statement& statement) {
    Arguments arguments(statement);
    ImportLink link;
    link.code = arguments.U16();
    std::array<std::string, 3> names;
    for (std::string& name : names)
        name = arguments.Name();
    std::array<std::string, 4> texts;
    while (!arguments.AtEnd()) {
        if (const auto member = AcceptOneOf(arguments, kByteOptions)) {
            link.** member = ReadByteOrLetter(arguments);
        } else if (arguments.Accept("word7")) {
            link.word7 = arguments.U16();
        } else {
            arguments.Expect("texts");
            for (size_t i = 0; i < texts.size() && arguments.At(Token::Kind::Text); ++i)
                texts[i] = arguments.Text();
        }
    }
    arguments.End();

    ByteWriter tail;
    for (const std::string& name : names)
        tail.Append(CountedText(name));
    for (const std::string& text : texts)
        tail.Append(CountedText(text));
    if (tail.Size() > UINT8_MAX)
        statement.Fail("the names and texts of an import link take more than 255 bytes");
    link.firstName = PaddedName(names[0]);
    link.namesAndTexts = tail.Data();
    return link;
}

} // namespace

// The records lie in the order of their first names. The word at +1 of record k is the position of the record that
// is k-th by code and part.
void CompileImportLinks(Definition& set) {
    std::vector<ImportLink> links;
    for (const Statement* statement : set.Take({"import_link"}))
        links.push_back(ReadLink(*statement));
    if (links.empty())
        return;
    std::stable_sort(links.begin(), links.end(),
                     [](const auto& a, const auto& b) { return a.firstName < b.firstName; });
    std::vector<uint16_t> byCode(links.size());
    std::iota(byCode.begin(), byCode.end(), uint16_t{0});
    std::stable_sort(byCode.begin(), byCode.end(), [&](uint16_t a, uint16_t b) {
        return std::pair(links[a].code, links[a].part) < std::pair(links[b].code, links[b].part);
    });

    std::vector<Bytes> records;
    for (const ImportLink& link : links) {
        ByteWriter record;
        record.U8(static_cast<uint32_t>(link.namesAndTexts.size())).U16(byCode[records.size()]).U16(link.code);
        record.U8(link.byte5).U8(link.byte6).U16(link.word7).U8(link.kind).U8(link.part);
        record.U8(link.byte11).U8(link.byte12).U8(link.byte13);
        records.push_back(record.Append(link.namesAndTexts).Data());
    }
    set.AddBlock(zfdBlockType::kImportLinks, IndexedRecordList(records));
}

} // namespace formc
