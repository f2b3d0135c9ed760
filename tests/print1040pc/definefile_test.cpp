// The define-file language: what lines give on the page, and the internal errors that end a run.

#include "tests/print1040pc/returnexport.h"
#include "tests/support/files.h"
#include "usreturn/print1040pc/zusDefineFile.h"
#include "usreturn/print1040pc/zusFieldFormatter.h"
#include "usreturn/print1040pc/zusPageImage.h"
#include "usreturn/print1040pc/zusReturnData.h"
#include "usreturn/print1040pc/zusRunContext.h"

#include <gtest/gtest.h>

namespace {

// Keeps the lines written in the first entry column, in order; form titles are left out.
class EntryColumn : public zusPageOutput {
public:
    void PutCellText(int column, int row, std::string_view text) override {
        const bool title = text.substr(0, 4) == "    " && text.size() > 4 && text[4] != '-';
        if (column == 6 && row >= 18 && !title)
            lines.emplace_back(text);
    }
    void NextDevicePage() override {}
    bool IsCounting() const override { return false; }

    std::vector<std::string> lines;
};

const std::vector<ExportForm> kForms = {
    {"FINFOWKS", {{"EF2", "1"}}},
    {"SCHX-1",
     {{"L5-1", "100"},
      {"L5-2", "200"},
      {"L5-3", "300"},
      {"L7", "12345"},
      {"L11Y-1", "X"},
      {"L12N-1", "X"},
      {"NAME", "Acme Tools"},
      {"NEG", "-40"},
      {"ZERO", "0"},
      {"CODE", "b"},
      {"CITY", "Saint-Louis"},
      {"A-b", "7"},
      {"SSN", "123456789"},
      {"D", "7/4/1995"},
      {"ID1", "AB"},
      {"ID2", "CD"}}},
    {"SCHY:SCHX-1", {{"L1", "55"}}},
    {"EXP:SCHX-1:L9", {{"DET-a", "OFFICE RENT"}, {"DET-b", "AND"}, {"DET-c", "PHONE"}}},
    {"FSCHE2", {}},
};

struct Interpreter {
    TempDirectory directory;
    zusReturnData data;
    zusFieldFormatter formatter;
    EntryColumn output;
    zusPageImage page{output, formatter};
    std::vector<std::string> reports;
    zusRunContext context{data, formatter, page,  [](std::string_view name) { return name == "NY"; },
                          {},   reports,   false, {}};

    Interpreter() {
        EXPECT_EQ(data.Read(ExportReturn(kForms)), 0);
        page.StartEntryPages(1);
    }

    // Runs the lines as a define file of the form SCHX.
    void Run(const std::string& lines) {
        WriteWholeFile(directory.File("SCHX.def"), lines);
        zusDefineFile file(context);
        int position = 0;
        ASSERT_TRUE(file.OpenDefineFile(directory.File("SCHX.def"), "SCHEDULE X", 0, 0, 1, 1, "SCHX", position));
        file.RunDefineFile({});
        file.CloseDefineFile();
    }
};

TEST(DefineFile, LinesAndWhatTheyPrint) {
    const struct {
        const char* lines;
        std::vector<std::string> printed;
    } cases[] = {
        {"42A\tNM6\tL5-1\n", {"42A----------------100"}},
        {"7\tTL\tWAGES\tNM\tL7\n", {"7----WAGES-------12345"}},
        {"7\n", {"7----------------12345"}},
        {"43\tYN\tL11Y-1\tL11N-1\n44\tYN\tL12Y-1\tL12N-1\n45\tYN\tL13Y\tL13N\n",
         {"43-------------------Y", "44-------------------N"}},
        {"1\tXX\tL7\n2\tXX\tMISSING\n", {"1--------------------X"}},
        {"N\tAN20\tNAME\n", {"N----ACME TOOLS-------"}},
        {"N\tAA\tNAME\tRJ\n", {"N-----------ACME TOOLS"}},
        {"C\tAN\tCITY\tEA\t-\n", {"C----SAINT-LOUIS------"}},
        {"C\tAN\tCITY\n", {"C----SAINTLOUIS-------"}},
        {"S\tSS\tSSN\n", {"S----------123-45-6789"}},
        {"D\tD3\tD\n", {"D---------------070495"}},
        // A negative amount: in parentheses, as 0, reversed.
        {"9\tNM\tNEG\n9\tN0\tNEG\n9\tJM\tNEG\n",
         {"9-----------------(40)", "9--------------------0", "9-------------------40"}},
        // A zero amount is left out unless the line wants it.
        {"Z\tNM\tZERO\nZ\tNM\tZERO\tZR\nM\tNM\tNONE\tZR\nM\tNM\tNONE\n",
         {"Z--------------------0", "M--------------------0"}},
        // A value with letters goes left unless it is a single X, Y or N.
        {"T\tTB\tCODE\tET\tA\tB\t#\n", {"T----B----------------"}},
        {"T\tTB\tCODE\tET\tA\t#\n", {}},
        {"T\tAN\tCODE\tET\tNOERR\tA\t#\n", {"T----B----------------"}},
        {"T\tAN\tZERO\tET\tBLANK_OK\tA\t#\n", {"T--------------------0"}},
        {"H\tNM\tL7\tHV\tNONE\nH\tNM\tL7\tHV\tNAME\nP\tNM\tL7\tHP\tNEG\nP\tNM\tL7\tHP\tL7\n",
         {"H----------------12345", "P----------------12345"}},
        {"if\thaveitem\tL7\n1\tNM\tL7\nelse\n2\tNM\tL7\nendif\n", {"1----------------12345"}},
        {"if\thaveitem\tNONE\n1\tNM\tL7\nelse\nif\tpositem\tNEG\n2\tNM\tL7\nelse\n3\tNM\tL7\nendif\nendif\n",
         {"3----------------12345"}},
        {"if\tdefined\tNY\n1\tNM\tL7\nendif\nif\tdefined\tNJ\n2\tNM\tL7\nendif\n", {"1----------------12345"}},
        {"if\te2count\n1\tNM\tL7\nendif\nif\te2count\n2\tNM\tL7\nendif\n", {"1----------------12345"}},
        {"if\thaveform\tSCHY\ngotoform\n1\tNM\tL1\ngohome\n2\tNM\tL7\nendif\n",
         {"1-------------------55", "2----------------12345"}},
        {"if\thaveformitem\tSCHY\tL1\n1\tNM\tL7\nendif\nif\tposformitem\tSCHY\tL2\n2\tNM\tL7\nendif\n",
         {"1----------------12345"}},
        {".\tLP\t[1 3]\n5\tNM\tL5\n..\n",
         {"5------------------100", "5------------------200", "5------------------300"}},
        {"5\tNM\tL5\tLL\t[1 3]\n", {"5------------------100", "5------------------200", "5------------------300"}},
        {"A\tNM\tA\tLL\t[b c]\n", {"A--------------------7"}},
        {"J\tCT\tID1\tID2\t#\nJ\tCS\tID1;ID2\t#\n", {"J----AB CD------------", "J----ABCD-------------"}},
        // Detail lines: spread over lines of their own, or cut to the width of the text.
        {"9\tEX40\tL9\n", {"9----OFFICE RENT AND--", "    -PHONE------------"}},
        {"9\tTX\tL9\tNM\tL7\n", {"9----OFFICE RENT-12345"}},
        {"9\tTX30\tL9\tNM\tL7\n", {"9----OFFICE RENT AND--", "    -PHONE-------12345"}},
        {"I\tIF20\tL7\tSEE STATEMENT\n", {"I----SEE STATEMENT----"}},
        {"# a comment\n\nbeep\ndebug\n.\tNM\tL7\tSP5\n", {}},
    };
    for (const auto& test : cases) {
        Interpreter interpreter;
        interpreter.Run(test.lines);
        EXPECT_EQ(interpreter.context.internalError, "") << test.lines;
        std::vector<std::string> printed;
        for (const std::string& line : interpreter.output.lines)
            printed.push_back(line);
        EXPECT_EQ(printed, test.printed) << test.lines;
    }
}

TEST(DefineFile, InternalErrorsEndTheRunWithTheirTexts) {
    const struct {
        const char* lines;
        const char* error;
    } cases[] = {
        {"1\tNM\tL7\nelse\n", "else with no if @2 SCHX.def"},
        {"endif\n", "endif with no if @1 SCHX.def"},
        {"if\thaveitem\tNONE\n1\tNM\tL7\n", "End of file before else/endif @2 SCHX.def"},
        {"1\tNM\tL7\tNM\tL5-1\n", "Too Many Entry Opcodes @1"},
        {"12345\tNM\tL7\n", "Bad Ref. Code @1"},
        {"1\tNM\n", "item ID is missing @1"},
        {"1\tXX\n", "item ID is missing for XX"},
        {"1\tYN\tA\n", "second item ID is missing for YN"},
        {"1\tIF\tL7\n", "Message is missgin"},
        {"1\tNM\tL7\tTA\n", "Special Chars are missgin"},
        {"1\tNM\tL7\tEA\t-\n", "EA Used With Bad OPCode"},
        {"1\tTL\n", "TEXT Literal is missing"},
        {"1\tTI\n", "item ID for TEXT is missing"},
        {"1\tNM\tL7\tHV\n", "item ID for HV (Have) is missing"},
        {"1\tNM\tL7\tHP\n", "item ID for HP (Have Positive) is missing"},
        {"1\tNM\tL7\tRQ\n", "Message is missing for RQ"},
        {"1\tNM\tL7\tBD\n", "Message is missing for BD"},
        {"1\tCT\tID1\n", "CT/CS Has Bad Item"},
        {"1\tTB\tCODE\tET\tA\n", "Bad Table/Menu Entry"},
        {"1\tTB\tCODE\tTT\tA\t#\tET\tB\t#\n", "Can only have one of: TT, ET or SC"},
        {"1\tNM\tL5\tLL\t[3 1]\n", "Bad Element Listing [a e] [1 50]"},
        {"1\tNM\tL5\tLL\t1-3\n", "[se ee] stuff is missing"},
        {".\tLP\t[1 2]\n.\tLP\t[1 2]\n", "LP In a LP"},
        {".\tLP\t[1 2]\n1\tNM\tL5\tLL\t[1 2]\n", "LL In a LP"},
        {"1\tQQ\tL7\n", "'QQ' is an unknown opcode"},
        {"if\thaveitem\n", "missing 1st ID after haveitem"},
        {"if\thaveformitem\tSCHY\n", "Missing 2nd ID after haveformitem"},
        {"if\thaveitem\tL7\tL8\n", "'L8' is unwanted stuff on this line"},
        {"if\thavething\tL7\n",
         "Found 'havething', expecting one of:haveitem, positem, haveform, haveformitem, posformitem, e2count, "
         "defined, "},
        {"1\tNM\tL7", "PROCESS_BUF_SIZE Overflow @1"},
    };
    for (const auto& test : cases) {
        Interpreter interpreter;
        interpreter.Run(test.lines);
        EXPECT_NE(interpreter.context.internalError.find(test.error), std::string::npos)
            << test.lines << " gave " << interpreter.context.internalError;
        EXPECT_EQ(interpreter.context.internalError.rfind("(**Internal Error** ", 0), 0u) << test.lines;
    }
    Interpreter interpreter;
    interpreter.Run(std::string(600, 'x') + "\n");
    EXPECT_EQ(interpreter.context.internalError, "(**Internal Error** PROCESS_BUF_SIZE Overflow @1 SCHX.def)");
}

TEST(DefineFile, RequiredAndBadEntriesAreReported) {
    Interpreter interpreter;
    interpreter.Run("1\tNM\tNONE\tRQ\tNeeds line one\n2\tSS\tNAME\tBD\tGEN\n3\tKE\tL7\tBD\tToo many\n");
    EXPECT_EQ(interpreter.reports, (std::vector<std::string>{"RQ 1: Needs line one", "BD 3: 12345 Too many"}));
}

} // namespace
