// Blocks given byte by byte, and blocks left out. Nothing is checked here: tests use this to make damaged files.

#include "tools/formc/passes.h"
#include "tools/formc/records.h"

namespace formc {
namespace {

enum class Datum { U8, U16, U32, BigU16, BigU32, Characters, Counted, ZeroTerminated, Name, Zeros };

constexpr Spelling<Datum> kDatumWords[] = {
    {"u8", Datum::U8},       {"u16", Datum::U16},          {"u32", Datum::U32},      {"be16", Datum::BigU16},
    {"be32", Datum::BigU32}, {"chars", Datum::Characters}, {"text", Datum::Counted}, {"ztext", Datum::ZeroTerminated},
    {"name", Datum::Name},   {"zeros", Datum::Zeros},
};

Bytes ReadDatum(Arguments& arguments, Datum datum) {
    const auto number = [&](int64_t lowest, int64_t highest) {
        return static_cast<uint32_t>(arguments.Integer(lowest, highest));
    };
    ByteWriter bytes(datum == Datum::BigU16 || datum == Datum::BigU32 ? ByteOrder::Big : ByteOrder::Little);
    switch (datum) {
    case Datum::U8:
        return bytes.U8(number(INT8_MIN, UINT8_MAX)).Data();
    case Datum::U16:
    case Datum::BigU16:
        return bytes.U16(number(INT16_MIN, UINT16_MAX)).Data();
    case Datum::U32:
    case Datum::BigU32:
        return bytes.U32(number(INT32_MIN, UINT32_MAX)).Data();
    case Datum::Characters:
        return bytes.Text(arguments.Text()).Data();
    case Datum::Counted:
        return CountedText(arguments.Text());
    case Datum::ZeroTerminated:
        return bytes.ZeroTerminated(arguments.Text()).Data();
    case Datum::Name:
        return bytes.Text(PaddedName(arguments.Name())).Data();
    case Datum::Zeros:
        break;
    }
    return bytes.Zeros(arguments.U16()).Data();
}

Bytes ReadBlock(const Statement& statement) {
    ByteWriter block;
    for (const Statement& line : statement.Body()) {
        Arguments arguments(line, 0);
        const std::optional<Bytes> data = ReadRawData(arguments);
        if (!data)
            arguments.Expected("a kind of data, such as u16");
        block.Append(*data);
        arguments.End();
    }
    return block.Data();
}

} // namespace

std::optional<Bytes> ReadRawData(Arguments& arguments) {
    std::optional<Datum> datum = AcceptOneOf(arguments, kDatumWords);
    if (!datum)
        return std::nullopt;
    ByteWriter data;
    do {
        datum = AcceptOneOf(arguments, kDatumWords).value_or(*datum);
        data.Append(ReadDatum(arguments, *datum));
    } while (!arguments.AtEnd());
    return data.Data();
}

void CompileRawBlocks(Definition& definition) {
    for (const Statement* statement : definition.Take({"block", "omit"})) {
        Arguments arguments(*statement);
        if (statement->Keyword() == "block") {
            const auto type = static_cast<uint16_t>(arguments.Integer(1, UINT16_MAX));
            arguments.EndOfTokens();
            definition.blocks[type] = ReadBlock(*statement);
        } else {
            while (!arguments.AtEnd())
                definition.blocks.erase(arguments.U16());
            arguments.End();
        }
    }
}

} // namespace formc
