// Any bytes as a program of the expression language, run against a small return, and as each of the other records.

#include "calc/zCalcExpression.h"
#include "calc/zCalcStoredGraph.h"
#include "tests/calc/support/scriptedreturn.h"
#include "tests/foundation/support/streams.h"

namespace {

constexpr int kPatience = 100;

// Stops a loop long before the evaluator's own limit would.
class ImpatientExpression : public zCalcExpression {
    zCalcStatementResult EvaluateStatement(zccStatus& status, zfdKindRec& statement) override {
        return ++m_count > kPatience ? zCalcStatementResult::Wait
                                     : zCalcExpression::EvaluateStatement(status, statement);
    }

    int m_count = 0;
};

void RunProgram(ByteSpan statements) {
    static const TestProgram program(R"(
        set FUZZ
        form M main { field T text; field D date; field L link opens K; line R rows 5 { field C money } }
        form K attachment { copies 3; field N integer }
        form S associated of K { copies 3; field N integer = parent.N }
    )");
    static ScriptedReturn& taxReturn = *new ScriptedReturn(program);
    while (taxReturn.FormSet().FormCount() > 0)
        delete taxReturn.FormSet().FormAt(0);
    taxReturn.Enter("M.T=Text M.C[2]=1,50 K[1].N=4");

    const Bytes bytes = ByteWriter().U16(static_cast<uint32_t>(statements.size() + 2)).U16(0).Append(statements).Data();
    auto list = std::make_unique<zfdWordListArray>();
    list->Attach(bytes);
    zCalcKeyedValueList variables;
    variables.AddEntry(1);
    ImpatientExpression expression;
    expression.SetContext(&taxReturn.FormSet());
    expression.SetTokens(std::move(list), &variables);
    zccStatus status = kStatusOk;
    uint8_t kind = 0;
    expression.Evaluate(status, kind);
    taxReturn.Calculate();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ByteSpan input(data, size);
    RunProgram(input);
    zfdKind52Rec().Attach(input);
    zfdOffsetListRecB().Attach(input);

    StreamSource binary(input, zccStreamMode::Binary);
    zccSwapArchive archive = binary.Archive();
    zCalcStoredGraph().Read(archive);
    zCalcStoredGraph().ReadText(*StreamSource(AsText(input)));
    return 0;
}
