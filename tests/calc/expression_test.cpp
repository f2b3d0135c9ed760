#include "calc/zCalcExpression.h"
#include "tests/calc/support/scriptedreturn.h"
#include "tests/calc/support/valuetext.h"
#include "tests/formdefs/support/programbytes.h"
#include "tests/foundation/support/streams.h"
#include "tests/returndata/support/testreturn.h"

#include <gtest/gtest.h>

using namespace programbytes;
using enum zCalcStatementResult;

namespace {

constexpr uint32_t kDate = 1 << 16, kArithmetic = 2 << 16, kSpecial = 3 << 16, kText = 4 << 16, kComparison = 5 << 16;

// Statement kind 100 waits.
class PausingExpression : public zCalcExpression {
    std::unique_ptr<zfdKindRec> CreateStatementView(uint8_t kind) override {
        return kind == 100 ? std::make_unique<zfdKind100Rec>() : zCalcExpression::CreateStatementView(kind);
    }
    zCalcStatementResult EvaluateStatement(zccStatus& status, zfdKindRec& statement) override {
        return statement.GetKind() == 100 ? Wait : zCalcExpression::EvaluateStatement(status, statement);
    }
};

class Expression : public testing::Test {
protected:
    Expression() {
        taxReturn.Enter("MAIN.NAME=[A]<b>|c MAIN.WAGE=12,50 MAIN.COST[3]=7 KID[2]:SHEET[3].AGE=9");
        variables.AddEntry(1).value.SetInteger(2);
        expression.SetContext(&taxReturn.FormSet());
        expression.SetTokens(nullptr, &variables);
    }

    std::string ValueOf(const Bytes& bytes) {
        zfdTaggedValue operand;
        EXPECT_TRUE(operand.Attach(bytes));
        zCalcValue value;
        zccStatus result = kStatusOk;
        expression.EvalOperand(operand, value, result);
        return result == kStatusOk ? Describe(value.GetCell()) : "status " + std::to_string(result);
    }

    std::unique_ptr<zfdWordListArray> Load(const std::vector<Bytes>& statements) {
        m_bytes = Program(statements);
        auto list = std::make_unique<zfdWordListArray>();
        EXPECT_TRUE(list->Attach(m_bytes));
        return list;
    }
    zCalcStatementResult Run(const std::vector<Bytes>& statements) {
        status = kStatusOk;
        expression.SetTokens(Load(statements), &variables);
        return expression.Evaluate(status, kind);
    }

    TestProgram program{R"(
        set TEST
        form MAIN main {
            field NAME text; field WAGE money; field WHO link opens KID
            line COSTS rows 5 { field COST amount }
            field TWICE money = 2 * WAGE
        }
        form KID attachment { field AGE integer }
        form SHEET associated of KID { copies 5; field AGE integer }
    )"};
    ScriptedReturn taxReturn{program};
    zCalcKeyedValueList variables;
    PausingExpression expression;
    zccStatus status = kStatusOk;
    uint8_t kind = 0;

private:
    Bytes m_bytes;
};

const Bytes kMain = List({Named("MAIN")});

} // namespace

TEST_F(Expression, OperandsReadConstantsVariablesAndTheReturn) {
    const auto table = [](uint8_t kind, const char* name, const Bytes& path) {
        return Join({{kind}, Counted(name), path});
    };
    const std::pair<Bytes, const char*> cases[] = {
        {Number("42"), "10:42"},
        {Number("-1.50"), "14:-1,50"},
        {Number("0.123456789"), "status 1"},
        {Number("99999999999"), "status 1"},
        {Constant(3, "31.12.1996"), "4:31.12.1996"},
        {Constant(0, "x"), ""},
        {Integer(40'000), "10:40000"},
        {Variable(1), "10:2"},
        {Variable(9), ""},
        {Field(Named("WAGE"), kMain), "11:12,50"},
        {Field(Named("NAME"), kMain), "7:Abc"},
        {Field(Named("COST", Integer(3)), kMain), "12:7"},
        {Field(Named("COST", Number("65539")), kMain), ""},
        {Field(Named("AGE"), List({Named("KID", Variable(1)), Named("SHEET", Integer(3))})), "10:9"},
        {Field(Named("AGE"), List({Named("KID", Integer(7))})), ""},
        {Field(Named("NOFIELD"), kMain), ""},
        {Field(Named("AGE"), List({Named("NOFORM")})), ""},
        {Field(Named("AGE"), List({})), ""},
        {Join({{5}, Named("WAGE"), kMain}), "10:1"},
        {Join({{5}, Named("WHO"), kMain}), "10:0"},
        {Join({{4}, List({Named("KID")})}), "10:2"},
        {Join({{4}, List({Named("KID", Integer(2)), Named("SHEET")})}), "10:3"},
        {Join({{4}, List({Named("KID", Integer(3)), Named("SHEET")})}), "10:0"},
        {table(6, "COSTS", kMain), "10:1"},
        {table(7, "costs", kMain), "10:3"},
        {table(8, "COSTS", kMain), "10:1"},
        {table(7, "COSTS", List({})), "10:0"},
        {{12}, "status 3"},
    };
    for (const auto& [operand, expected] : cases)
        EXPECT_EQ(ValueOf(operand), expected) << testing::PrintToString(operand);
    EXPECT_FALSE(taxReturn.Has("KID[3]"));
}

TEST_F(Expression, OperatorsGoByClassCodeAndOperandCount) {
    const Bytes seven = Integer(7), two = Integer(2), word = Constant(2, "Wort"), empty = Constant(0, "");
    const Bytes wage = Field(Named("WAGE"), kMain);
    const std::tuple<uint32_t, std::vector<Bytes>, const char*> cases[] = {
        {0, {seven, two}, "10:9"},
        {1, {seven, two}, "10:5"},
        {2, {seven, two}, "10:14"},
        {3, {seven, two}, "13:3,5"},
        {4, {seven, two}, "10:1"},
        {5, {seven}, "10:-7"},
        {10, {seven, two}, "10:0"},
        {11, {seven, two}, "10:1"},
        {12, {two, two}, "10:1"},
        {13, {two, two}, "10:0"},
        {14, {two, seven}, "10:0"},
        {15, {two, two}, "10:1"},
        {16, {word, empty}, "10:0"},
        {17, {word, empty}, "10:1"},
        {18, {empty}, "10:1"},
        {25, {word}, "10:4"},
        {29, {word}, "7:WORT"},
        {30, {word}, "7:wort"},
        {28, {word, Constant(2, "r")}, "10:3"},
        {99, {word, two, two}, "7:or"},
        {26, {word, empty, wage, two}, "7:Wort12,502"},
        {9, {seven, two}, ""},
        {0, {seven, Bytes{12}}, "status 3"},
        {kDate | 3, {Constant(3, "31.12.1996")}, "10:1996"},
        {kArithmetic | 12, {two, seven}, "10:7"},
        {kArithmetic | 0x101, {two, seven}, ""},
        {kText | 1, {word}, "10:4"},
        {kComparison | 7, {empty}, "10:0"},
        {kSpecial | 2, {wage, Integer(kCellHasValue)}, "10:1"},
        {kSpecial | 3, {wage, Integer(kCellCalculated)}, "10:1"},
        {kSpecial | 4, {}, "10:0"},
        {kSpecial | 5, {word, two}, "7:Wort2"},
        {kSpecial | 6, {Constant(2, "01.02.1996")}, "4:01.02.1996"},
        {kSpecial | 6, {word}, ""},
        {6 << 16, {seven}, ""},
    };
    for (const auto& [code, operands, expected] : cases)
        EXPECT_EQ(ValueOf(Operator(code, operands)), expected) << std::hex << code;
}

TEST_F(Expression, ALoopFillsFieldsAndTheReturnFollows) {
    const Bytes storeRow = Join({{1, 0}, Named("COST", Variable(1)), kMain, Operator(2, {Variable(1), Number("1.6")})});
    const Bytes countDown = Join({{1, 1, 1}, Operator(1, {Variable(1), Integer(1)})});
    EXPECT_EQ(Run({storeRow,
                   countDown,
                   Join({{2, 1, 0, 0}, Variable(1)}), //
                   Join({{2, 1, 0, 0}, Constant(0, "")}),
                   {0},
                   Join({{6}, Integer(1)}),
                   Join({{1, 0}, Named("WAGE"), kMain, Integer(4)}),
                   Join({{1, 0}, Named("NAME"), kMain, Variable(9)}),
                   Join({{1, 0}, Named("AGE"), List({Named("KID", Integer(3))}), Integer(5)}),
                   Join({{4}, Named("WHO"), kMain, List({Named("KID", Integer(2))})}),
                   Join({{4}, Named("WHO"), kMain, List({Named("KID", Integer(8))})})}),
              End);
    EXPECT_EQ(status, kStatusOk);
    EXPECT_EQ(kind, zfdStatementKind::kEnd);
    EXPECT_EQ(taxReturn.Read("MAIN.COST[2]") + taxReturn.Read("MAIN.COST[1]"), "32");
    EXPECT_EQ(taxReturn.Read("MAIN.TWICE"), "8,00");
    EXPECT_EQ(taxReturn.Read("MAIN.NAME"), "");
    EXPECT_EQ(taxReturn.Read("KID[3].AGE"), "5");
    const zfsForm& main = taxReturn.Form("MAIN");
    EXPECT_EQ(main.FindLinkedForm(status, FieldOf(main, "WHO"), 0), &taxReturn.Form("KID[2]"));
}

TEST_F(Expression, BadProgramsStopWithAStatus) {
    const std::tuple<std::vector<Bytes>, zCalcStatementResult, zccStatus> cases[] = {
        {{}, End, kStatusOk},
        {{Join({{2, 2, 0xFF, 0xFF}, Integer(0)}), {5}}, End, kStatusOk},
        {{{5}}, Continue, kStatusUnknownRecordKind},
        {{{1, 1}}, Continue, kStatusUnknownRecordKind},
        {{{2, 0, 0, 0}}, Failed, kStatusBadProgram},
        {{Join({{1, 0}, Named("NOFIELD"), kMain, Integer(1)})}, Failed, kStatusRefMismatch},
    };
    for (const auto& [statements, result, expected] : cases) {
        EXPECT_EQ(Run(statements), result);
        EXPECT_EQ(status, expected);
    }
    EXPECT_EQ(expression.Evaluate(status, kind), Failed);
}

TEST_F(Expression, AWaitingProgramGoesOnFromItsText) {
    const std::vector<Bytes> statements = {
        Join({{1, 1, 1}, Integer(5)}), {100, 0, 0}, Join({{1, 1, 1}, Operator(0, {Variable(1), Integer(1)})})};
    EXPECT_EQ(Run(statements), Wait);
    const std::string text = TextWritten([&](zccStream& out) { expression.WriteText(out); });
    EXPECT_EQ(text, "1\n100\n11\n");

    PausingExpression resumed;
    EXPECT_EQ(resumed.ReadText(*StreamSource(text), Load(statements), &variables), kStatusOk);
    EXPECT_EQ(resumed.GetLastKind(), 100);
    CalcSetKeyedValue(resumed, 1, MakeValue(kTypeInteger, 20));
    EXPECT_EQ(resumed.Evaluate(status, kind), End);
    EXPECT_EQ(Describe(CalcGetKeyedValue(resumed, 1)), "10:21");
}
