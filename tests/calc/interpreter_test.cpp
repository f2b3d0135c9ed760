#include "calc/zCalcInterpreter.h"
#include "tests/calc/support/valuetext.h"
#include "tests/formdefs/support/testproduct.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct Program {
    std::string code;
    // Bottom first, separated by blanks; "-" is the empty value.
    std::string stack;
    zccStatus status = kStatusOk;
};

std::string DescribeStack(const zCalcStack& stack) {
    std::string text;
    for (const zCalcStackEntry& entry : stack.Entries()) {
        text += text.empty() ? "" : " ";
        if (entry.kind == zCalcStackEntry::Kind::Truth)
            text += entry.IsTrue() ? "true" : "false";
        else
            text += (entry.kind == zCalcStackEntry::Kind::MarkedValue ? "#" : "") +
                    (entry.Value() ? Describe(entry.Value()) : "-");
    }
    return text;
}

void ExpectRuns(const std::vector<Program>& programs) {
    constexpr uint16_t kFirstBlock = 13000;
    std::string source = "set S\nform MAIN main {\n";
    for (size_t i = 0; i < programs.size(); ++i)
        source += "asm block " + std::to_string(kFirstBlock + i) +
                  " {\nvar n integer; var m money; var t text; var a integer[3]\n" + programs[i].code + "\n}\n";
    const TestProduct product(source + "}");
    for (size_t i = 0; i < programs.size(); ++i) {
        SCOPED_TRACE(programs[i].code);
        zfdCodeBlock block(&product.Form("MAIN"), static_cast<uint16_t>(kFirstBlock + i));
        zCalcInterpreter interpreter;
        interpreter.SetStepLimit(10'000);
        interpreter.SetReader(&block);
        EXPECT_EQ(interpreter.Run(), programs[i].status);
        EXPECT_EQ(DescribeStack(interpreter.GetStack()), programs[i].stack);
        EXPECT_FALSE(block.IsLoaded());
    }
}

// A local that was never stored gives the empty value.
const std::string kEmpty = "load_local m; ";

TEST(Interpreter, PushesConstantsAndHandsOperandsOverInOrder) {
    ExpectRuns({{"push_integer -7; push_decimal 1.250; push_marked_byte 200; push_truth false",
                 "10:-7 15:1,250 #10:200 false"},
                {"u8 73; u32 123456789; u16 9", "20:0,12345679"},
                {"push_integer 7; push_integer 2; subtract; push_truth true; add", "10:6"},
                {"push_integer 7; push_integer 2; less; not", "true"},
                {"push_text \"abcdef\"; push_integer 2; push_integer 3; substring", "7:bcd"},
                {"push_text \"a\"; " + kEmpty + "push_integer 2; concat 3", "7:a2"},
                {"push_text \"31.1.96\"; to_date; push_integer 1; add_months", "4:29.02.1996"},
                {"push_text \"never\"; to_date; is_present; push_integer 0; is_present", "false true"},
                {"push_integer 1; end; push_integer 2", "10:1"}});
}

TEST(Interpreter, PassesOverUnknownOpcodesAndOperatorStatuses) {
    ExpectRuns(
        {{"u8 100 55 0\npush_integer 1", "10:1"},
         {"push_text \"x\"; push_integer 1; multiply; push_integer 1; push_integer 0; divide", "- 10:2147483647/80"}});
}

// Numbers are computed, compared and stored in their stack entries: an entry that holds a number becomes the result,
// which is never marked, and what must saturate takes the long way, where it is reported.
TEST(Interpreter, NumbersComputeAndCompareInPlaceAsTheOperatorsDo) {
    ExpectRuns({{"push_marked_byte 3; push_integer 1; add", "10:4"},
                {"push_integer 2147483000; push_integer 1000; add", "10:2147483647/80"},
                {"push_decimal 0.5; push_integer 3; multiply; push_decimal 86.63; push_decimal 1.7958; multiply",
                 "13:1,5 18:155,570154"},
                {"push_integer 1795800; push_integer 10000; divide; push_integer -7; push_integer 3; remainder",
                 "14:179,58 10:-1"},
                {"push_decimal -2.5; floor; push_decimal 1.50; push_decimal 1.5; equal; push_integer 2; "
                 "push_decimal 1.99; less_or_equal",
                 "10:-3 true false"},
                {"push_marked_byte 3; push_integer 3; equal; push_text \"3\"; push_integer 3; equal", "true true"}});
}

TEST(Interpreter, StoresRoundToTheTypeOfTheLocal) {
    ExpectRuns({{"local_reference m; push_decimal 2.345; store_local; load_local m", "11:2,35/01"},
                {"local_reference m; push_decimal -0.004; store_local; load_local m", "11:0,00/01"},
                {"local_reference m; push_decimal -2.346; store_local; load_local m", "11:-2,35/01"},
                {"local_reference m; push_decimal 2.3449; store_local; load_local m", "11:2,34/02"},
                {"local_reference n; push_integer 2000000000; store_local; load_local n", "10:2147483647"},
                // A number of the local's own scale brings its rounding, or none, in place of the one stored before.
                {"local_reference m; push_decimal 2.345; store_local; local_reference m; load_local m; store_local; "
                 "load_local m; local_reference m; push_decimal 1.00; store_local; load_local m",
                 "11:2,35/01 11:1,00"},
                {"local_reference n; push_decimal 2.5; store_local; local_reference n; push_integer 4; store_local; "
                 "load_local n",
                 "10:4"}});
}

TEST(Interpreter, Jumps) {
    ExpectRuns(
        {{kEmpty + "jump_if_false out; push_integer 1\nout: push_integer 2", "10:2"},
         {"push_integer 5; or_else out; push_integer 1\nout: push_integer 0; or_else done; push_integer 2\ndone: end",
          "10:5 10:2"},
         {"push_integer 0; and_then out; push_integer 1\nout: end", "10:0"},
         {"again: increment n; load_local n; push_integer 4; less; jump_if_true again; load_local n", "10:4"}});
}

TEST(Interpreter, MembershipConsumesEveryCandidate) {
    const std::string candidates = "push_integer 1; push_integer 10; push_integer 20; push_text \"30\"; ";
    ExpectRuns({{candidates + "push_integer 30; in 0 1 0", "true"},
                {candidates + "push_decimal 20.0; in 0 1 0", "true"},
                {candidates + "push_decimal 1.0; in 0 1 0", "true"},
                {candidates + "push_integer 21; in 0 1 0", "false"},
                {candidates + kEmpty + "in 0 1 0", "false"},
                {"push_integer 0; push_text \"x\"; in 0", "false"}});
}

TEST(Interpreter, CaseJumpsToTheNearestMatchingCandidate) {
    const auto select = [](const std::string& selector, const std::string& instruction) {
        return "push_integer 0; push_integer 2; push_decimal 2.0; " + selector + instruction +
               "\npush_text \"on\"; end\nfirst: push_text \"1st\"; end\nsecond: push_text \"2nd\"; end\nthird: "
               "push_text \"3rd\"";
    };
    ExpectRuns({{select("push_integer 2; ", "case first second third"), "7:1st"},
                {select(kEmpty, "case first second third"), "7:3rd"},
                {select("push_integer 9; ", "case first second third"), "7:on"},
                {select("push_integer 9; ", "case_with_default second first first third"), "7:2nd"}});
}

TEST(Interpreter, LocalsConvertToTheirTypeAndMayBeUnset) {
    ExpectRuns({{"local_reference n; push_decimal 2.5; store_local; load_local n", "10:3/01"},
                {"local_reference t; push_truth true; store_local; load_local t", "7:1"},
                {"local_reference t; push_text \"a\"; store_local; load_local t; local_reference t; " + kEmpty +
                     "store_local; load_local t",
                 "7:a -"},
                // A store over a text, or over a number that a text became, takes the way of the new value.
                {"local_reference t; push_text \"a\"; store_local; local_reference t; push_integer 3; store_local; "
                 "load_local t",
                 "7:3"},
                {"local_reference n; push_text \"12\"; store_local; load_local n; local_reference n; push_integer 4; "
                 "store_local; load_local n",
                 "10:12 10:4"},
                {"decrement n; load_local n; local_reference n; unset_local; load_local n", "10:-1 -"},
                {"local_reference n; push_marked_byte 3; store_local; increment n; load_local n", "#10:4"},
                {"push_integer 1; element_reference a; push_integer 5; store_local\n"
                 "push_integer 3; element_reference a; push_integer 7; store_local\n"
                 "push_integer 1; push_integer 3; sum_array a; push_integer 3; push_integer 2; sum_array a\n"
                 "push_integer 2; load_element a",
                 "10:12 - -"}});
}

TEST(Interpreter, ABadProgramStopsAndLeavesTheStackEmpty) {
    std::vector<Program> programs;
    for (const char* code :
         {"add", "again: push_text \"x\"; jump again", "again: jump again", "jump 2", "jump 60000", "load_local 4",
          "push_integer 0; load_element a", "push_integer 4; load_element a", "push_integer 65537; element_reference a",
          "push_integer 1; load_element n", "push_integer 1; push_integer -1; sum_array a",
          "push_integer 1; store_local", "local_reference n; negate", "increment t", "concat 2", "u8 73 1 0 0 0 10 0"})
        programs.push_back({std::string("push_text \"left\"\n") + code, "", kStatusBadProgram});
    ExpectRuns(programs);
}

// A run counts its instructions, without the End, its locals and the elements that a sum goes through; it may take
// as many steps as the limit allows, and one more stops it.
TEST(Interpreter, CountsItsStepsAndStopsOneBeyondTheLimit) {
    const TestProduct product(
        "set S\nform MAIN main {\nasm block 13000 {\nvar a integer[3]\n"
        "push_integer 1; push_integer 3; sum_array a; push_integer 2; add\n}\n}");
    zfdCodeBlock block(&product.Form("MAIN"), 13000);
    // Four locals and one array entry, five instructions and three elements.
    constexpr uint64_t kSteps = 4 + 1 + 5 + 3;
    // An instruction that the limit leaves no room for stops the run at the limit; the sum counts the element that
    // goes beyond it.
    for (const auto& [limit, status, counted] : {std::tuple{kSteps + 1, kStatusOk, kSteps},
                                                 {kSteps, kStatusOk, kSteps},
                                                 {kSteps - 1, kStatusBadProgram, kSteps - 1},
                                                 {kSteps - 4, kStatusBadProgram, kSteps - 3}}) {
        SCOPED_TRACE(limit);
        zCalcInterpreter interpreter;
        interpreter.SetReader(&block);
        interpreter.SetStepLimit(limit);
        EXPECT_EQ(interpreter.Run(), status);
        EXPECT_EQ(DescribeStack(interpreter.GetStack()), status == kStatusOk ? "10:2" : "");
        EXPECT_EQ(interpreter.GetStepCount(), counted);
        // The run after takes the locals that this one left, and counts them as if it made them.
        EXPECT_EQ(interpreter.Run(), status) << "again";
        if (status == kStatusOk) {
            EXPECT_EQ(interpreter.GetStepCount(), kSteps) << "again";
        }
    }
}

// A constant or a local that an operator follows, and a constant that a comparison and a conditional jump follow, run
// as one step of the loop where they can; the same code with a jump between them runs them one by one. Both must
// give the same results, statuses and counts of steps, whatever the operands are.
TEST(Interpreter, RunsOfInstructionsDoWhatTheirInstructionsDoOneByOne) {
    const std::string textInT = "local_reference t; push_text \"ab\"; store_local; ";
    const std::string bigInN = "local_reference n; push_integer 2147483000; store_local; ";
    // "|" marks where the jump goes.
    const std::vector<std::string> codes = {
        "push_integer 7; push_integer 2|; subtract; push_decimal 1.25|; multiply",
        "push_decimal 86.63; push_decimal 1.7958|; multiply; push_integer 1000|; divide",
        "push_integer 1795800; push_integer 10000|; divide; push_integer -7|; remainder",
        // A whole power of ten moves the point, but not for a dividend of ten digits or beyond the largest scale.
        "push_decimal 12.50; push_integer 1000|; divide; push_integer 2147483000; push_integer 10|; divide",
        "push_decimal 0.12345678; push_integer 100|; divide; push_integer 0; push_integer 10|; divide",
        "push_integer 2; push_integer 5|; maximum; push_decimal 2.5|; minimum",
        "push_integer 2147483000; push_integer 1000|; add",
        "push_integer 1; push_integer 0|; divide; push_integer 3; push_integer 0|; remainder",
        "push_text \"4\"; push_integer 2|; multiply; push_truth true; push_integer 2|; add",
        kEmpty + "push_integer 2|; add; push_marked_byte 3; push_integer 1|; add",
        "increment n; push_integer 5; load_local n|; subtract; push_decimal 0.5; load_local n|; multiply",
        bigInN + "push_integer 1000; load_local n|; add",
        "push_integer 2; load_local n|; add; push_integer 2; load_local m|; multiply",
        textInT + "push_integer 2; load_local t|; add; push_text \"x\"; load_local t|; add",
        "push_integer 3; push_integer 4|; less; jump_if_false out; push_integer 1\nout: push_integer 2",
        "push_integer 5; push_decimal 4.99|; less_or_equal; jump_if_false out; push_integer 1\nout: push_integer 2",
        "push_decimal 1.50; push_decimal 1.5|; equal; jump_if_false out; push_integer 1\nout: push_integer 2",
        "push_text \"3\"; push_integer 3|; not_equal; jump_if_false out; push_integer 1\nout: push_integer 2",
        kEmpty + "push_integer 0|; greater_or_equal; jump_if_false out; push_integer 1\nout: push_integer 2",
        "push_marked_byte 3; push_integer 2|; greater; jump_if_false out; push_integer 1\nout: push_integer 2",
        "push_integer 2; push_integer 1|; less; jump_if_false 60000",
        "increment n; load_local n|; push_integer 1|; equal; jump_if_false out; push_integer 1\nout: push_integer 2",
        "load_local n|; push_integer 1|; greater; jump_if_false out; push_integer 1\nout: push_integer 2",
        textInT + "load_local t|; push_integer 1|; less; jump_if_false out; push_integer 1\nout: push_integer 2",
        bigInN + "load_local n|; push_decimal 2147483.5|; less; jump_if_false 60000",
        "push_integer 1; push_integer 2|; add; load_local 9|; add",
        // A whole constant against a number of another scale, which widens it.
        "local_reference m; push_decimal 2.35; store_local; load_local m|; push_integer 3|; less_or_equal; "
        "jump_if_false out; push_integer 1\nout: push_integer 2",
        "local_reference m; push_decimal 2.00; store_local; load_local m|; push_integer 2|; not_equal; "
        "jump_if_false out; push_integer 1\nout: push_integer 2",
        "push_decimal 4.99; push_integer 5|; greater_or_equal; jump_if_false out; push_integer 1\nout: push_integer 2",
        "push_decimal -0.5; push_integer -1|; greater; jump_if_false out; push_integer 1\nout: push_integer 2",
        // A jump into a run runs its operator alone.
        "push_integer 10; push_integer 1; jump mid; push_integer 100\nmid: subtract",
    };
    std::string source = "set S\nform MAIN main {\n";
    for (size_t i = 0; i < codes.size(); ++i) {
        std::string split = codes[i];
        for (size_t at = 0, n = 0; (at = split.find('|', at)) != std::string::npos; ++n)
            split.replace(at, 1, "; jump split" + std::to_string(n) + "\nsplit" + std::to_string(n) + ": ");
        std::string joined = codes[i];
        std::erase(joined, '|');
        for (const auto& [offset, code] : {std::pair{0, joined}, {1000, split}})
            source += "asm block " + std::to_string(13000 + offset + i) +
                      " {\nvar n integer; var m money; var t text; var a integer[3]\n" + code + "\n}\n";
    }
    const TestProduct product(source + "}");
    const auto run = [&](uint16_t type) {
        zfdCodeBlock block(&product.Form("MAIN"), type);
        zCalcInterpreter interpreter;
        interpreter.SetReader(&block);
        const zccStatus status = interpreter.Run();
        return std::tuple(status, DescribeStack(interpreter.GetStack()), interpreter.GetStepCount());
    };
    for (size_t i = 0; i < codes.size(); ++i) {
        SCOPED_TRACE(codes[i]);
        const auto [status, stack, steps] = run(static_cast<uint16_t>(13000 + i));
        const auto [splitStatus, splitStack, splitSteps] = run(static_cast<uint16_t>(14000 + i));
        EXPECT_EQ(status, splitStatus);
        EXPECT_EQ(stack, splitStack);
        if (status == kStatusOk) {
            EXPECT_EQ(steps + std::ranges::count(codes[i], '|'), splitSteps);
        }
    }
    // What the runs give, against the operators' own results.
    EXPECT_EQ(std::get<1>(run(13000)), "14:6,25");
    EXPECT_EQ(std::get<1>(run(13003)), "16:0,0125 10:214748300");
    EXPECT_EQ(std::get<1>(run(13006)), "10:2147483647/80");
    EXPECT_EQ(std::get<1>(run(13014)), "10:1 10:2");
    EXPECT_EQ(std::get<0>(run(13020)), kStatusBadProgram);
    EXPECT_EQ(std::get<1>(run(13021)), "10:1 10:2");
    EXPECT_EQ(std::get<1>(run(13022)), "10:2");
    EXPECT_EQ(std::get<0>(run(13024)), kStatusBadProgram);
    EXPECT_EQ(std::get<0>(run(13025)), kStatusBadProgram);
    EXPECT_EQ(std::get<1>(run(13026)), "10:1 10:2");
    EXPECT_EQ(std::get<1>(run(13027)), "10:2");
    EXPECT_EQ(std::get<1>(run(13028)), "10:2");
    EXPECT_EQ(std::get<1>(run(13029)), "10:1 10:2");
    EXPECT_EQ(std::get<1>(run(13030)), "10:9");
}

// A run never takes more steps than the limit leaves, nor pushes onto a full stack.
TEST(Interpreter, RunsOfInstructionsKeepTheStepLimitAndTheStack) {
    // Entries below the run, which may leave the stack with room for two more, for one or for none.
    const auto filled = [](size_t count) {
        std::string code;
        for (size_t i = 0; i < count; ++i)
            code += "push_integer 0; ";
        return code;
    };
    const size_t full = zCalcStack::kCapacity;
    const std::string compareLocal = "load_local n; push_integer 1; less; jump_if_false out\nout: end";
    const std::vector<std::string> codes = {
        "push_integer 1; push_integer 2; add",
        "push_integer 1; push_integer 2; less; jump_if_false out; push_integer 3\nout: end",
        "increment n; load_local n; push_integer 2; less; jump_if_false out; push_integer 3\nout: end",
        filled(full - 1) + "push_integer 1; add",
        filled(full) + "push_integer 1; add",
        filled(full - 2) + compareLocal,
        filled(full - 1) + compareLocal,
    };
    std::string source = "set S\nform MAIN main {\n";
    for (size_t i = 0; i < codes.size(); ++i)
        source += "asm block " + std::to_string(13000 + i) + " {\nvar n integer\n" + codes[i] + "\n}\n";
    const TestProduct product(source + "}");
    const auto run = [&](size_t code, uint64_t limit) {
        zfdCodeBlock block(&product.Form("MAIN"), static_cast<uint16_t>(13000 + code));
        zCalcInterpreter interpreter;
        interpreter.SetReader(&block);
        interpreter.SetStepLimit(limit);
        const zccStatus status = interpreter.Run();
        return std::pair(status, interpreter.GetStack().Size());
    };
    // One step for the local, and one for each instruction but the End.
    for (const auto& [code, steps] : {std::pair<size_t, uint64_t>{0, 4}, {1, 6}, {2, 7}}) {
        SCOPED_TRACE(codes[code]);
        EXPECT_EQ(run(code, steps), std::pair(kStatusOk, size_t{1}));
        EXPECT_EQ(run(code, steps - 1).first, kStatusBadProgram);
        EXPECT_EQ(run(code, steps - 2).first, kStatusBadProgram);
    }
    EXPECT_EQ(run(3, 1000), std::pair(kStatusOk, full - 1));
    EXPECT_EQ(run(4, 1000).first, kStatusBadProgram);
    EXPECT_EQ(run(5, 1000), std::pair(kStatusOk, full - 2));
    EXPECT_EQ(run(6, 1000).first, kStatusBadProgram);
}

TEST(Interpreter, RefusesBlocksThatAreMissingCutShortOrGreedy) {
    const TestProduct product(R"(set S
        form MAIN main {
            block 13001 { u16 8 3 0 0; u8 72 1 0 }
            block 13002 { u16 8 3 0 0; u8 71 65 65 }
            block 13003 { u16 17 0 1 2; u8 10; u16 0 65535 0 1 }
        })");
    for (const auto& [type, status] : {std::pair<uint16_t, zccStatus>{13000, kStatusNoSuchResource},
                                       {13001, kStatusBadProgram},
                                       {13002, kStatusBadProgram},
                                       {13003, kStatusOutOfMemory}}) {
        zfdCodeBlock block(&product.Form("MAIN"), type);
        zCalcInterpreter interpreter;
        interpreter.SetReader(&block);
        EXPECT_EQ(interpreter.Run(), status) << type;
    }
}

} // namespace

// What the code does when a jump or the end falls inside an instruction: the bytes from there are decoded as they
// are. Each block jumps to position 12, the second byte of the operand of a push_integer.
TEST(Interpreter, AJumpIntoAnInstructionRunsTheBytesFromThere) {
    const TestProduct product(R"(set S
        form MAIN main {
            block 13001 { u16 8 10 0 0; u8 1 12 0 72 72 5 0 0 0 57 }
            block 13002 { u16 8 8 0 0; u8 1 12 0 72 72 5 0 0 }
            block 13003 { u16 8 8 0 0; u8 1 11 0 72 72 5 0 0 }
            block 13004 { u16 11 10 0 0; u8 1 12 0 72 72 5 0 0 0 57 }
        })");
    for (const auto& [type, stack, status] : {std::tuple<uint16_t, std::string, zccStatus>{13001, "10:5", kStatusOk},
                                              {13002, "", kStatusBadProgram},
                                              {13003, "10:1352", kStatusOk},
                                              {13004, "10:1352", kStatusOk}}) {
        zfdCodeBlock block(&product.Form("MAIN"), type);
        zCalcInterpreter interpreter;
        interpreter.SetReader(&block);
        EXPECT_EQ(interpreter.Run(), status) << type;
        EXPECT_EQ(DescribeStack(interpreter.GetStack()), stack) << type;
    }
}

// A patch reaches the instructions decoded before it, and goes with the block when the definition drops it.
TEST(Interpreter, RunsAPatchedBlockAsPatchedUntilTheBlockIsDropped) {
    const TestProduct product(R"(set S
        form MAIN main {
            asm block 13000 { push_integer 1; jump two; one: push_integer 10; end; two: push_text "ab"; jump one }
        })");
    const zfdFormDef& form = product.Form("MAIN");
    const auto run = [&] {
        zfdCodeBlock block(&form, 13000);
        zCalcInterpreter interpreter;
        interpreter.SetReader(&block);
        EXPECT_EQ(interpreter.Run(), kStatusOk);
        return DescribeStack(interpreter.GetStack());
    };
    // The n-th instruction of the block, counted from 0 in the order of the code.
    const auto patch = [&](size_t n, std::vector<uint8_t> bytes) {
        zfdCodeBlock block(&form, 13000);
        ASSERT_EQ(block.Load(), kStatusOk);
        block.Begin();
        uint8_t opcode = 0;
        ByteSpan operand;
        for (size_t i = 0; i <= n; ++i)
            operand = block.NextOpcode(opcode);
        block.PatchOperand(operand, bytes);
        block.Unload();
    };
    EXPECT_EQ(run(), "10:1 7:ab 10:10");
    patch(0, {2, 0, 0, 0});
    EXPECT_EQ(run(), "10:2 7:ab 10:10");
    // The second jump now lands on the first: the step limit ends the run.
    patch(1, {8, 0});
    zfdCodeBlock block(&form, 13000);
    zCalcInterpreter interpreter;
    interpreter.SetStepLimit(1000);
    interpreter.SetReader(&block);
    EXPECT_EQ(interpreter.Run(), kStatusBadProgram);
    patch(1, {22, 0});
    // A shorter text: its terminator now comes first, and the byte after it is decoded as an opcode (none).
    patch(4, {'a', 0, 0});
    EXPECT_EQ(run(), "10:2 7:a 10:10");
    form.ReleaseUnused();
    EXPECT_EQ(run(), "10:1 7:ab 10:10");

    // Bytes replaced in place, of the same size and perhaps at the same address, are decoded anew.
    const zfdResourcePtr resource = form.AcquireResource(13000);
    Bytes replaced(resource->GetData().begin(), resource->GetData().end());
    form.ReleaseResource(resource);
    replaced[8 + 1] = 3;
    replaced[13] = static_cast<uint8_t>(zfdCoreOp::End);
    resource->GetBlock().SetData(replaced);
    EXPECT_EQ(run(), "10:3");
}

TEST(Interpreter, KeptLocalsTakeTheTypesOfABlockReadAnew) {
    const TestProduct product(R"(set S
        form MAIN main {
            asm block 13000 { var n integer; local_reference n; push_decimal 2.5; store_local; load_local n }
        })");
    const zfdFormDef& form = product.Form("MAIN");
    zfdCodeBlock block(&form, 13000);
    zCalcInterpreter interpreter;
    interpreter.SetReader(&block);
    // Each run leaves its result on the stack, above those of the runs before.
    const auto run = [&] {
        EXPECT_EQ(interpreter.Run(), kStatusOk);
        return DescribeStack(interpreter.GetStack());
    };
    EXPECT_EQ(run(), "10:3/01");
    EXPECT_EQ(run(), "10:3/01 10:3/01");
    // The type of the local, the first byte after the fixed header, becomes that of an amount in cents.
    const zfdResourcePtr resource = form.AcquireResource(13000);
    Bytes replaced(resource->GetData().begin(), resource->GetData().end());
    form.ReleaseResource(resource);
    ASSERT_EQ(replaced[8], kTypeInteger);
    replaced[8] = kTypeAmount;
    resource->GetBlock().SetData(replaced);
    EXPECT_EQ(run(), "10:3/01 10:3/01 11:2,50");
    EXPECT_EQ(run(), "10:3/01 10:3/01 11:2,50 11:2,50");
}
