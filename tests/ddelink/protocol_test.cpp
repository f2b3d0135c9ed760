#include "import/zimPennlowProtocol.h"
#include "platform/kernel/codepage.h"
#include "standins/pennlow/PennlowCommand.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

namespace {

using namespace zimPennlow;

// Whole numbers let versions be compared in order: "2.05" gives 205 and lies below "2.1" with 210.
// Further digits are cut, not rounded, so "2.999" gives 299. Text without a number gives 0, and a
// huge number stops at 100000000.
TEST(PennlowReplies, VersionsCountInWholeHundredths) {
    const std::pair<std::string_view, int> cases[] = {
        {"1.9\r\n", 190},     {"2.0\r\n", 200},    {"2.05", 205},  {"2.1", 210},
        {"2.9", 290},         {"2.90", 290},       {"2.999", 299}, {"3.0", 300},
        {"Version 5.0", 500}, {"1,234.5", 123450}, {".5", 50},     {"", 0},
        {"keine", 0},         {"4.0M", 400},       {"2.1.3", 210}, {"99999999999", 100000000},
    };
    for (const auto& [reply, hundredths] : cases)
        EXPECT_EQ(VersionHundredths(reply), hundredths) << reply;
}

// Blanks, tabs and line ends go at the end only; inside the name they stay. A reply that ends in a
// separator names a directory and gives no file.
TEST(PennlowReplies, OnlyTheEndOfAFileReplyIsCut) {
    const std::pair<std::string_view, std::optional<std::string>> cases[] = {
        {"C:\\DATEN\\FINANZ.PLD\r\n", "C:\\DATEN\\FINANZ.PLD"},
        {"/home/anna/Meine Finanzen {1996} ~.pld \t\r\n", "/home/anna/Meine Finanzen {1996} ~.pld"},
        {"/home/anna/Öl.pld\r\n"_ansi, "/home/anna/Öl.pld"_ansi},
        {"C:\\DATEN\\\r\n", std::nullopt},
        {"/home/anna/\r\n", std::nullopt},
        {" \r\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [reply, file] : cases)
        EXPECT_EQ(DataFileName(reply), file) << reply;
    // Both kinds of separator count, and capitals include the umlauts of the ANSI code page.
    EXPECT_EQ(BaseName("C:\\PENNLOW\\daten"), "DATEN");
    EXPECT_EQ(BaseName("/home/anna/finanzen 1996.pld"), "FINANZEN 1996.PLD");
    EXPECT_EQ(BaseName("/home/anna/öl.pld"_ansi), "ÖL.PLD"_ansi);
    EXPECT_EQ(BaseName("finanzen-des-haushalts-1996.pld"), "FINANZEN-DES-HAUSHALTS-1996.PLD") << "no DOS limit";
}

TEST(PennlowReplies, OpenAndCreateRepliesCountOnlyInTheirOwnForm) {
    const std::pair<std::string_view, OpenResult> opens[] = {
        {"OPENED\r\n", OpenResult::Opened},
        {"OPENED", OpenResult::Opened},
        {"INVALID PASSWORD\r\n", OpenResult::InvalidPassword},
        {"CANNOT OPEN\r\n", OpenResult::Failed},
        {"OPENED NOT\r\n", OpenResult::Failed},
        {"opened\r\n", OpenResult::Failed},
        {"", OpenResult::Failed},
    };
    for (const auto& [reply, result] : opens)
        EXPECT_EQ(ReadOpenReply(reply), result) << reply;

    const TempDirectory directory;
    const std::string txf = directory.File("Steuer 1996.TXF");
    WriteWholeFile(txf, "V042\n");
    // A marker that has to survive each failed reply below; only CreateResult::Created may write
    // the name.
    std::string file = "unverändert";
    EXPECT_EQ(ReadCreateReply("Rejected\r\n", file), CreateResult::Rejected);
    EXPECT_EQ(ReadCreateReply("Fehler: Platte voll\r\n", file), CreateResult::Failed) << "an error text is no file";
    // A path alone is not enough: the file has to exist, and the next line shows that a directory
    // does not count.
    EXPECT_EQ(ReadCreateReply(directory.File("fehlt.TXF") + "\r\n", file), CreateResult::Failed);
    EXPECT_EQ(ReadCreateReply(directory.Path().string() + "\r\n", file), CreateResult::Failed) << "a directory";
    EXPECT_EQ(ReadCreateReply("\r\n", file), CreateResult::Failed);
    EXPECT_EQ(file, "unverändert");
    EXPECT_EQ(ReadCreateReply(txf + "\r\n", file), CreateResult::Created);
    EXPECT_EQ(file, txf);
}

TEST(PennlowCommands, AnArgumentThatCouldEndOneIsQuotedAndTheStandInReadsItBack) {
    const std::vector<std::string> arguments[] = {
        {},
        {"1/1/96", "12/31/96", "/home/anna/Finanzen.pld.TXF"},
        {"/home/anna/Meine Finanzen, Öl (1996).pld"_ansi, "ge\"heim]"},
        {"a)b", "\"", ""},
        {" geheim", "Dateiname\t"},
    };
    for (const std::vector<std::string>& sent : arguments) {
        const std::string command = Command("OpenFile", sent);
        const std::optional<PennlowCommand> read = ParsePennlowCommand(command);
        // Stops here, since the lines below dereference the result.
        ASSERT_TRUE(read) << command;
        EXPECT_EQ(read->name, "OpenFile");
        EXPECT_EQ(read->arguments, sent) << command;
    }
    // Fixes the exact text as well, because the round trip above would also pass if both sides
    // shared a mistake. A quote inside a quoted argument is doubled.
    EXPECT_EQ(Command("OpenFile", {"a,b", "x\"y"}), "[OpenFile](\"a,b\", \"x\"\"y\")");
    EXPECT_EQ(Command("CreateTXFFile", {"1/1/96", "12/31/96", "F.PLD.TXF"}),
              "[CreateTXFFile](1/1/96, 12/31/96, F.PLD.TXF)");
}

TEST(PennlowCommands, TheStandInReadsTheBareFormAndRefusesBrokenOnes) {
    const auto read = ParsePennlowCommand("[SumValue](1/1/96, 12/31/96, .., .., _RlzdGain, ..)");
    ASSERT_TRUE(read);
    EXPECT_THAT(read->arguments, testing::ElementsAre("1/1/96", "12/31/96", "..", "..", "_RlzdGain", ".."));
    EXPECT_THAT(ParsePennlowCommand("[X](  a b  ,\"  c  \" )")->arguments, testing::ElementsAre("a b", "  c  "))
        << "a bare argument loses its outer blanks, a quoted one keeps them";
    ASSERT_TRUE(ParsePennlowCommand("[GetPennlowVersion]()"));
    EXPECT_TRUE(ParsePennlowCommand("[GetPennlowVersion]()")->arguments.empty());
    // Among them a missing bracket, an empty name, an argument list or quote left open, a quote
    // inside a bare argument, and text after the closing parenthesis.
    for (std::string_view broken : {"", "GetPennlowVersion()", "[]()", "[X]", "[X](a", "[X](\"a)", "[X](\"a\"b)",
                                    "[X](a\"b)", "[X](a)b", "[X](a))"})
        EXPECT_FALSE(ParsePennlowCommand(broken)) << broken;
}

} // namespace
