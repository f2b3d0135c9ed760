#include "formdefs/zfdOpcodes.h"

#include <array>
#include <initializer_list>

namespace {

using SizeTable = std::array<uint8_t, 256>;

template <typename Op>
constexpr void SetSize(SizeTable& table, uint8_t size, std::initializer_list<Op> opcodes) {
    for (Op opcode : opcodes)
        table[static_cast<uint8_t>(opcode)] = size;
}

constexpr SizeTable CoreSizes() {
    using enum zfdCoreOp;
    SizeTable table{};
    SetSize(table, kCountedOperand, {In, Case, CaseWithDefault, PushText});
    SetSize(table, 1, {PushTruth, PushMarkedByte});
    SetSize(table, 2, {Jump, JumpIfTrue, JumpIfFalse, OrElse, AndThen, Concat, Increment, Decrement, SumArray});
    SetSize(table, 2, {LocalReference, ElementReference, LoadLocal, LoadElement});
    SetSize(table, 4, {PushInteger});
    SetSize(table, 6, {PushDecimal});
    return table;
}

constexpr SizeTable FieldSizes(bool subroutine) {
    using enum zfdFieldOp;
    SizeTable table = CoreSizes();
    SetSize(table, 1, {Lookup});
    SetSize(table, 2, {Check, CheckAndTest, SumField, Call, HasData, Name, Path});
    SetSize(table, 3, {LoadField, DefaultReference, FieldReference});
    SetSize(table, 8, {SumFieldAt});
    SetSize(table, 9, {HasRows, UsedRows, FilledRows, LoadFieldAt, LoadParentField});
    SetSize(table, subroutine ? 2 : 0, {LoadParameter, ParameterReference});
    return table;
}

constexpr SizeTable ConversionSizes(bool subroutine) {
    using enum zfdConversionOp;
    SizeTable table = CoreSizes();
    SetSize(table, 2, {SumField, SumFieldAt, Call, Name});
    SetSize(table, 3, {LoadField, LoadFieldAt, FieldReference, FieldReferenceAt, Path});
    SetSize(table, 8, {RowInfo1, RowInfo2, RowInfo3});
    SetSize(table, subroutine ? 2 : 0, {LoadParameter, ParameterReference});
    return table;
}

// In the order of zfdCodeKind.
constexpr SizeTable kFixedSizes[] = {CoreSizes(), FieldSizes(false), FieldSizes(true), ConversionSizes(false),
                                     ConversionSizes(true)};

} // namespace

const std::array<uint8_t, 256>& FixedOperandSizes(zfdCodeKind kind) {
    return kFixedSizes[static_cast<size_t>(kind)];
}

size_t OperandSize(zfdCodeKind kind, uint8_t opcode, ByteSpan following, ByteOrder order) {
    const auto count = [&] { return size_t{ByteReader(following, order).U16()}; };
    switch (static_cast<zfdCoreOp>(opcode)) {
    case zfdCoreOp::In:
        return 2 + count();
    case zfdCoreOp::Case:
        return 2 + 2 * count();
    case zfdCoreOp::CaseWithDefault:
        return 4 + 2 * count();
    case zfdCoreOp::PushText:
        return std::min(AsText(following).find('\0'), following.size()) + 1;
    default:
        return kFixedSizes[static_cast<size_t>(kind)][opcode];
    }
}
