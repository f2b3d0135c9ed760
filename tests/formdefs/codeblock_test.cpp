/*
 * Tests the readers of compiled calculation blocks: a form's item list and item links, the operand
 * sizes of opcodes, and code blocks with their header, instructions and decoded form. Apart from
 * the operand sizes, the blocks are written as bytes or assembler text into a TestProduct and
 * opened through its form or form set. A code block is used in a fixed order: Load, then Begin and
 * NextOpcode or GetDecoded, then Unload. Patched bytes belong to the resource beneath the block,
 * so they outlast an Unload and end with a discard.
 */
#include "formdefs/zfdCalcBlocks.h"
#include "formdefs/zfdConversionProgramBlock.h"
#include "formdefs/zfdFormulaBlock.h"
#include "platform/kernel/memory.h"
#include "tests/formdefs/support/testproduct.h"

#include <gtest/gtest.h>

namespace {

// In block 2600 the count 3 is followed by pairs of a code and an offset from the start of the
// block. The seven words fill 14 bytes, so "ONE" with its terminator takes bytes 14 to 17 and
// "TWO" begins at 18. The offset 99 of code 9 points past the 22 bytes there are.
TEST(ItemList, NamesTheItemsAndInsistsOnTheFormatNumber) {
    const TestProduct product(R"(set S
        form GOOD main { block 2401 { u32 11 }; block 2600 { u16 3 7 14 8 18 9 99; ztext "ONE" "TWO" } }
        form NONE main { block 2401 { u32 11 } }
        form OLD main { block 2401 { u32 10 }; block 2600 { u16 0 } }
        form BARE main { omit 2401 })");
    zccStatus status = kStatusOk;
    zfdBlock2600 list(status, &product.Form("GOOD"));
    // GetCount returns the stored count, while Next stops at the name it cannot read, so the count
    // is no promise of how many names a walk yields.
    EXPECT_EQ(list.GetCount(), 3);
    std::string seen;
    uint16_t code = 0;
    for (zccString name; list.Next(code, name);)
        seen += std::to_string(code) + name.CStr();
    EXPECT_EQ(seen, "7ONE8TWO") << "the third name lies outside the block";

    // A missing block 2600 is no error as long as block 2401 holds 11: the list just counts 0. A
    // 2401 that holds 10, or none at all, is reported as kStatusCalcFormat.
    for (const auto& [form, expected] :
         {std::pair{"NONE", kStatusOk}, {"OLD", kStatusCalcFormat}, {"BARE", kStatusCalcFormat}}) {
        status = kStatusOk;
        EXPECT_EQ(zfdBlock2600(status, &product.Form(form)).GetCount(), 0);
        EXPECT_EQ(status, expected) << form;
    }
}

TEST(ItemLinks, FindsExactlyThePairsThatAreThere) {
    // The stored count is 900, but the eight words after it make just the pairs 1-2, 1-5, 1-9 and
    // 4-1, in ascending order. Walking and searching both have to stop at the end of the block.
    const TestProduct product("set S\nform MAIN main { block 3000 { u16 900 1 2 1 5 1 9 4 1 } }");
    zccStatus status = kStatusOk;
    zfdBlock3000 links(status, &product.Form("MAIN"));
    int count = 0;
    for (zfdItemLink link; links.NextPair(link); ++count)
        EXPECT_TRUE(links.Find(link));
    EXPECT_EQ(count, 4) << "the stored count is larger than the block";
    // The misses cover a gap between stored pairs (1-6), a first number that has no pairs (2-2), a
    // place before the first pair (0-0) and one after the last (4-2).
    for (const zfdItemLink link : {zfdItemLink{1, 6}, {2, 2}, {0, 0}, {4, 2}})
        EXPECT_FALSE(links.Find(link));
}

TEST(OperandSize, DependsOnTheKindOfBlockAndOnCountedOperands) {
    using enum zfdCodeKind;
    // Read as a count, these bytes give 10, and opcode 34 comes to 22 bytes, which is 2 + 10 * 2.
    // Read as text, they end at the zero in the second byte, so opcode 71 takes 2. The size may
    // exceed the bytes handed in.
    const Bytes following = {10, 0, 'C', 0};
    // One opcode can differ by kind: 88 has no operand in Core but one byte in Item, and 125 has
    // none in Conversion but two bytes in ConversionSubroutine. With the wrong kind, a walk would
    // take operand bytes for opcodes.
    const std::tuple<zfdCodeKind, uint8_t, size_t> cases[] = {{Core, 6, 12},
                                                              {Core, 34, 22},
                                                              {Core, 35, 24},
                                                              {Core, 71, 2},
                                                              {Core, 88, 0},
                                                              {Item, 88, 1},
                                                              {Item, 98, 0},
                                                              {Item, 119, 9},
                                                              {Item, 129, 0},
                                                              {Subroutine, 129, 2},
                                                              {Conversion, 88, 0},
                                                              {Conversion, 98, 2},
                                                              {Conversion, 119, 3},
                                                              {Conversion, 125, 0},
                                                              {ConversionSubroutine, 125, 2},
                                                              {ConversionSubroutine, 73, 6}};
    for (const auto& [kind, opcode, size] : cases)
        EXPECT_EQ(OperandSize(kind, opcode, following), size) << int{opcode};
}

TEST(CodeBlock, ReadsParametersLocalsAndInstructionsInEitherByteOrder) {
    // After the parameter types 7 and 11 come four words: the position of the first instruction
    // (15), the code size (6), the number of locals (3) and the number of array entries (1).
    // Positions count from the first of these words. The words take 8 bytes, the local types 3 and
    // the entry for local 1 with 40 elements 4, so the code begins at 15.
    const TestProduct product(R"(set S
        form MAIN main {
            block 13300 { u8 1; u16 2; u8 7 11; u16 15 6 3 1; u8 10 11 7; u16 1 40; u8 71; ztext "ABC"; u8 9 200 }
            block 13301 { u8 1; be16 2; u8 7 11; be16 15 6 3 1; u8 10 11 7; be16 1 40; u8 71; ztext "ABC"; u8 9 200 }
        })");
    for (const bool bigEndian : {false, true}) {
        // Number 1 opens block 13300 and number 2 block 13301, which has the same content with its
        // words in big-endian order.
        zfdCalcFormulaBlock block(zfdFormulaBlock(&product.Form("MAIN")), bigEndian ? 2 : 1, bigEndian);
        uint8_t opcode = 1;
        // Before Load there is no code to walk, and the opcode comes back as 0 instead of keeping
        // its old value.
        block.NextOpcode(opcode);
        EXPECT_EQ(opcode, 0);
        ASSERT_EQ(block.Load(), kStatusOk);
        uint16_t local = 0;
        uint16_t elements = 0;
        block.GetEntry(0, local, elements);
        EXPECT_EQ(std::tuple(block.GetCount(), block.GetByteAt(1), block.GetEntryCount(), block.GetHeaderByte(2), local,
                             elements),
                  std::tuple(2, 11, 3, 7, 1, 40));
        EXPECT_EQ(block.Begin(), 15);
        // Opcode 71 carries "ABC" and its terminator, which makes 4 operand bytes.
        EXPECT_EQ(block.NextOpcode(opcode).size(), 4u);
        // Six bytes of code from 15 end at 21: opcode 71 with its text takes 15 to 19 and opcode 9
        // sits at 20. The byte 200 lies beyond the code size, so it is not read as an opcode; from
        // the end on, NextOpcode keeps answering 57.
        for (const int expected : {9, 57, 57}) {
            EXPECT_TRUE(block.NextOpcode(opcode).empty());
            EXPECT_EQ(opcode, expected);
        }
        // Position 14 still belongs to the header, and 22 is past the end of the code at 21.
        EXPECT_FALSE(block.SetPosition(14));
        EXPECT_FALSE(block.SetPosition(22));
        // Unloaded, the block shows no header; loaded again, it has the one it read.
        block.Unload();
        const auto header = [&block] {
            return std::tuple(block.GetEntryCount(), block.GetHeaderWord(), block.GetHeaderByte(2),
                              block.GetLocalTypes().size(), block.SetPosition(15));
        };
        EXPECT_EQ(header(), std::tuple(0, 0, 0, 0u, false));
        ASSERT_EQ(block.Load(), kStatusOk);
        EXPECT_EQ(header(), std::tuple(3, 1, 7, 3u, true));
    }
}

TEST(CodeBlock, RefusesAHeaderThatPromisesMoreThanThereIs) {
    // Block 16000 promises nine parameter types and has one. 16001 claims two bytes of code with
    // one present, and 16002 an array entry that is not there. In the others the four words take 8
    // bytes and one byte of code follows by their size, so a first instruction may stand at 8 or
    // 9: 7, 4 and 10 are refused, and 9 is accepted.
    const TestProduct product(R"(set S {
            block 16000 { u8 0; u16 9; u8 7 }
            block 16001 { u8 0; u16 0 8 2 0 0; u8 57 }
            block 16002 { u8 0; u16 0 8 0 0 1 }
            block 16003 { u8 0; u16 0 7 1 0 0; u8 57 }
            block 16004 { u8 0; u16 0 10 1 0 0; u8 57 57 57 }
            block 16005 { u8 0; u16 0 4 1 0 0; u8 57 }
            block 16006 { u8 0; u16 0 10 1 0 0; u8 57 }
            block 16007 { u8 0; u16 0 9 1 0 0; u8 57 }
        }
        form MAIN main { })");
    // The first instruction must lie within the code, whose very end counts as inside.
    for (uint16_t program = 0; program < 8; ++program) {
        zfdConversionCodeBlock block(&product.FormSet(), program);
        const bool fits = program == 7;
        EXPECT_EQ(block.Load(), fits ? kStatusOk : kStatusNoDataToAttach) << program;
        EXPECT_EQ(block.IsLoaded(), fits) << program;
    }
}

// The runs begin at a constant or a local that a binary operator follows, and at a constant, or a local and a
// constant, that a comparison and a conditional jump follow; a patch that changes what an instruction is ends or
// begins the runs that take it in.
TEST(CodeBlock, FindsTheRunsOfInstructionsThatTheInterpreterTakesAsOne) {
    const TestProduct product(R"(set S
        form MAIN main {
            asm block 13000 {
                var n integer
                push_integer 1; push_integer 2; add; load_local n; multiply; push_decimal 1.5; less; jump_if_false out
                push_decimal 2.5; less; jump_if_true out; load_local n; push_integer 3; push_integer 4; maximum
                load_local n; push_integer 7; equal; jump_if_false out
                out: push_decimal 7.25; divide; end
            }
        })");
    // Numbered from 0, the constants that begin runs are instructions 1, 5, 13, 16 and 19, and the
    // locals are 3 and 15. Instruction 8 stays single because jump_if_true follows its comparison,
    // and 11 because two constants come after the local.
    zfdCodeBlock block(&product.Form("MAIN"), 13000);
    // The fusion of each instruction in the order of the code, with the End that the assembler writes and the one at
    // the end of the code; the operands.
    const auto runs = [&] {
        EXPECT_EQ(block.Load(), kStatusOk);
        const zfdDecodedCode& code = *block.GetDecoded();
        std::vector<zfdFusion> seen;
        std::vector<ByteSpan> operands;
        for (uint32_t at = code.GetStart(); at != zfdInstruction::kNone; at = code.At(at).next) {
            const zfdInstruction& instruction = code.At(at);
            // The interpreter's dispatch number is the plain opcode unless a run begins here; then
            // it is the fusion's number above kFusedBase.
            EXPECT_EQ(instruction.dispatch,
                      instruction.fused == zfdFusion::None
                          ? instruction.opcode
                          : zfdInstruction::kFusedBase + static_cast<uint16_t>(instruction.fused));
            seen.push_back(instruction.fused);
            // These spans point into the block's bytes and are used after the Unload below. That
            // works because the resource keeps its bytes between uses and nothing discards them
            // before the patch.
            operands.push_back(code.OperandOf(instruction));
        }
        block.Unload();
        return std::pair{seen, operands};
    };
    using enum zfdFusion;
    std::vector<zfdFusion> expected(23, None);
    expected[1] = ConstantThenAdd;
    expected[3] = LocalThenMultiply;
    expected[5] = ConstantLessJump;
    expected[13] = ConstantThenMaximum;
    // Runs may overlap: the local at 15 and the constant at 16 both begin one, so a jump to the
    // constant would find its own run.
    expected[15] = LocalEqualJump;
    expected[16] = ConstantEqualJump;
    expected[19] = ConstantThenDivide;
    const auto [seen, operands] = runs();
    EXPECT_EQ(seen, expected);
    // The scale of the two decimals becomes 9, which no type has: their runs go.
    ASSERT_EQ(operands[5].size(), 6u);
    // A patch replaces the operand byte for byte, so both must have the six bytes written below:
    // four for the value, lowest first, and two for the scale.
    ASSERT_EQ(operands[19].size(), 6u);
    ASSERT_EQ(block.Load(), kStatusOk);
    block.PatchOperand(operands[5], std::vector<uint8_t>{150, 0, 0, 0, 9, 0});
    block.PatchOperand(operands[19], std::vector<uint8_t>{0x52, 0x1C, 0, 0, 9, 0});
    block.Unload();
    expected[5] = expected[19] = None;
    EXPECT_EQ(runs().first, expected);
}

// A block taken again reads nothing while its resource keeps the bytes it read, patched or not; once the system has
// discarded them, the block reads them again from the file.
TEST(CodeBlock, TakenAgainAfterADiscardReadsItsFileAgain) {
    const TestProduct product(R"(set S
        form MAIN main { asm block 13000 { push_integer 1; end } })");
    zfdCodeBlock block(&product.Form("MAIN"), 13000);
    // The operand of the first instruction, as the bytes and the decoded code give it.
    const auto first = [&] {
        // Begin is needed before NextOpcode to stand at the first instruction. The operand byte
        // and the decoded number are read together, so that a patch that reached just one of them
        // would show.
        EXPECT_EQ(block.Load(), kStatusOk);
        block.Begin();
        uint8_t opcode = 0;
        const ByteSpan operand = block.NextOpcode(opcode);
        const zfdDecodedCode& code = *block.GetDecoded();
        const auto seen = std::pair(int{operand[0]}, code.At(code.GetStart()).number);
        block.Unload();
        return seen;
    };
    EXPECT_EQ(first(), std::pair(1, 1));
    ASSERT_EQ(block.Load(), kStatusOk);
    block.Begin();
    uint8_t opcode = 0;
    block.PatchOperand(block.NextOpcode(opcode), std::vector<uint8_t>{7, 0, 0, 0});
    block.Unload();
    EXPECT_EQ(first(), std::pair(7, 7)) << "the patched bytes, taken again";
    // The serial tells one decoding from another. The block is unloaded again before the discard,
    // which passes over locked blocks.
    const uint64_t serial = [&] {
        EXPECT_EQ(block.Load(), kStatusOk);
        const uint64_t kept = block.GetDecoded()->GetSerial();
        block.Unload();
        return kept;
    }();
    EXPECT_GE(DiscardGlobalBlocks(), 1);
    EXPECT_EQ(first(), std::pair(1, 1)) << "read again from the file";
    ASSERT_EQ(block.Load(), kStatusOk);
    EXPECT_NE(block.GetDecoded()->GetSerial(), serial) << "decoded anew";
    block.Unload();
}

} // namespace
