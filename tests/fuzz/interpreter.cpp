// Runs arbitrary code as a calculation item with a subroutine, and as a conversion program with one.
//
// The input is a mode byte, the number of bytes that make the subroutine, and then the two pieces of code. Unless the
// mode says "raw", each gets a sound header and the program starts with a few values on the stack, so that random
// instructions get past the first check.

#include "calc/zCalcConversionInterpreter.h"
#include "tests/calc/support/itemrunner.h"
#include "tests/calc/support/recordingjob.h"

#include <cstdlib>

namespace {

constexpr uint8_t kConversionMode = 0x01;
constexpr uint8_t kRawMode = 0x02;
constexpr uint64_t kStepLimit = 20'000;

constexpr const char* kDefinitions = R"(set S
    form MAIN main {
        field AMOUNT money round_down; field NAME text; field DAY date; field ID id_number; field PHONE phone
        field CHOICE one_of; field YES check; field NO check; field LINK link opens N; field RATE decimal8
        line L rows 3 label "4" { field COST amount; field WHAT text }
        table steps integer money { -5 1; 0 0; 2000000000 -9999999 }
        asm ITEM { name MAIN; name N; name SHEET; name LIST }
        asm function helper() { end }
        block 16000 { u8 0 }; block 16001 { u8 0 }
    }
    form N attachment { field A money; line L rows 2 { field B integer } }
    form SHEET associated of N { field A money }
    form LIST itemization { field A money })";

Bytes WithHeader(ByteSpan code, bool isSubroutine) {
    const Bytes locals = {kTypeInteger,  kTypeAmount,    kTypeText,     kTypeDate,
                          kTypeIdNumber, kTypeCheckMark, kTypeDecimal8, kTypePhoneNumber};
    ByteWriter prologue;
    for (uint32_t field = 1; field <= 5 && !isSubroutine; ++field)
        prologue.U8(static_cast<uint8_t>(zfdFieldOp::LoadField)).U16(field).U8(0);

    ByteWriter block;
    if (isSubroutine)
        block.U8(1).U16(2).U8(kTypeAmount).U8(kTypeText);
    block.U16(static_cast<uint32_t>(8 + locals.size() + 4)).U16(static_cast<uint32_t>(prologue.Size() + code.size()));
    block.U16(static_cast<uint32_t>(locals.size())).U16(1).Append(locals).U16(1).U16(4);
    return block.Append(prologue.Data()).Append(code).Data();
}

void Install(const zfdDefinition& definition, uint16_t type, ByteSpan code, uint8_t mode, bool isSubroutine) {
    const zfdResourcePtr resource = definition.AcquireResource(type);
    definition.ReleaseResource(resource);
    resource->GetBlock().SetData(mode & kRawMode ? Bytes(code.begin(), code.end()) : WithHeader(code, isSubroutine));
}

void RunAsItem(ItemRunner& runner) {
    runner.Restart();
    runner.Enter(runner.Main(), "AMOUNT", "11:-1234,56");
    runner.Enter(runner.Main(), "NAME", "7:1.2.96");
    runner.Enter(runner.Main(), "DAY", "4:31.12.1996");
    runner.Enter(runner.Main(), "ID", "8:123-45-6789");
    runner.Enter(runner.Main(), "COST", "12:7", 2);
    runner.Enter(runner.Add("N"), "A", "11:5");
    runner.interpreter.SetStepLimit(kStepLimit);
    runner.Run(runner.Main());
}

void RunAsConversion(const zfdDefinition& definition) {
    RecordingJob job;
    zfdConversionProgramBlock block(&definition, 0);
    zCalcConversionInterpreter interpreter(job);
    interpreter.SetStepLimit(kStepLimit);
    interpreter.Prepare(&block, nullptr, {});
    interpreter.Run();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ItemRunner runner(kDefinitions);
    ByteReader input({data, size});
    const uint8_t mode = input.U8();
    const ByteSpan subroutine = input.Take(input.U8());
    const ByteSpan program = RemainingBytes(input);
    if (subroutine.empty() || program.empty())
        return 0;

    const zfdDefinition& definition = *runner.Main().GetDefinition();
    if (mode & kConversionMode) {
        Install(definition, zfdBlockType::kConversionProgramBase, program, mode, false);
        Install(definition, zfdBlockType::kConversionProgramBase + 1, subroutine, mode, true);
        RunAsConversion(definition);
    } else {
        Install(definition, zfdBlockType::kItemCodeBase + 1, program, mode, false);
        Install(definition, zfdBlockType::kItemCodeBase + zfdCalcFormulaBlock::kFirstItem + 1, subroutine, mode, true);
        RunAsItem(runner);
    }
    if (TrapDepth() != 0)
        std::abort();
    return 0;
}
