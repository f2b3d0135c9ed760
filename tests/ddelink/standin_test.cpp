// The stand-in finance program apart from its conversation: its data file and the TXF file it writes, read back by
// the import's own reader.

#include "import/zimTxfReader.h"
#include "standins/pennlow/PennlowServer.h"

#include <gmock/gmock.h>

namespace {

// Covers the cases the tests need: two wages under 460, one with class copy 2, an Essen entry
// inside 1996 whose category has number 0, a wage dated one day after the year, and a sale that
// also carries its purchase date and cost. The first transaction ends in \r\n and the others in
// \n, so both line ends must be read.
constexpr std::string_view kData =
    "PLD|1\n"
    "# a comment\n"
    "account|Giro|Girokonto\n"
    "category|Lohn|460|Arbeitslohn\n"
    "category|Aktien|673|Aktienverkauf\n"
    "category|Essen|0|Lebensmittel\n"
    "class|Zweit|2|Zweiter Arbeitgeber\n"
    "txn|Giro|12/31/1996|100.00|Lohn||Erster\r\n"
    "txn|Giro|6/30/1996|20.50|Lohn|Zweit|Zweiter\n"
    "txn|Giro|7/1/1996|-5.00|Essen||Markt\n"
    "txn|Giro|1/1/1997|7.00|Lohn||Nächstes Jahr\n"
    "txn|Giro|9/9/1996|1500.00|Aktien||Bank|3/3/1995|1000.00\n";

struct Record {
    uint16_t code;
    bool summary;
    std::vector<std::string> values;
    std::string copyLine;
};

// Collects the records in file order. A text the constructor refuses fails the first expectation
// and then gives an empty list, since the loop is entered only while the status is good.
std::vector<Record> ReadTxf(const std::string& text, std::string* header = nullptr) {
    zccStatus status = kStatusOk;
    zimTxfReader reader(status, zimTxfReader::Bytes{text});
    EXPECT_EQ(status, kStatusOk);
    if (header)
        *header = reader.GetHeaderText();
    std::vector<Record> records;
    while (status == kStatusOk && !reader.AtEnd()) {
        zimImportItem item;
        Record record{};
        EXPECT_EQ(reader.ReadRecord(item, record.code, record.summary), kStatusOk);
        for (size_t i = 0; i < item.ValueCount(); ++i)
            record.values.push_back(item.ValueAt(i));
        record.copyLine = item.GetCopyLine();
        records.push_back(record);
    }
    return records;
}

TEST(PennlowData, ReadsItsLayoutAndNamesTheFirstBadLine) {
    const std::optional<PennlowData> data = ReadPennlowData(kData);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->categories.size(), 3u);
    EXPECT_EQ(data->transactions.size(), 5u);
    EXPECT_FALSE(data->passwordHash);
    ASSERT_TRUE(data->transactions[4].boughtOn);
    EXPECT_EQ(ReadPennlowData(WritePennlowData(*data))->transactions.size(), 5u) << "written as it is read";

    // Pairs a broken text with the number of the line to be reported, counted from 1. An empty
    // text or another version in the header gives 0, because no layout has been recognised yet.
    // The category B case has correct syntax and fails because no line before it declares B.
    const std::pair<std::string, size_t> bad[] = {
        {"", 0},
        {"PLD|2\n", 0},
        {"PLD|1\ncategory|A|x|Name\n", 2},
        {"PLD|1\ncategory|A|1|N\ntxn|G|2/30/96x|1.00|A||P\n", 3},
        {"PLD|1\ncategory|A|1|N\ntxn|G|1/1/1996|1,00|A||P\n", 3},
        {"PLD|1\ncategory|A|1|N\ntxn|G|1/1/1996|1.00|B||P\n", 3},
        {"PLD|1\nclass|K|0|Null\n", 2},
        {"PLD|1\npassword|xyz\n", 2},
        {"PLD|1\nunknown|x\n", 2},
    };
    for (const auto& [text, line] : bad) {
        // 99 is not among the expected numbers, so a reader that leaves the argument untouched
        // fails even where 0 is expected.
        size_t badLine = 99;
        EXPECT_FALSE(ReadPennlowData(text, &badLine)) << text;
        EXPECT_EQ(badLine, line) << text;
    }
}

TEST(PennlowData, ThePasswordIsKeptOnlyAsItsHash) {
    PennlowData data;
    data.passwordHash = PasswordHash("geheim");
    const std::string text = WritePennlowData(data);
    EXPECT_THAT(text, testing::Not(testing::HasSubstr("geheim")));
    EXPECT_EQ(ReadPennlowData(text)->passwordHash, PasswordHash("geheim"));
    // Upper and lower case count in a password.
    EXPECT_NE(PasswordHash("geheim"), PasswordHash("Geheim"));
}

// The order is by number and then copy: 460, 460 with copy 2, 673. By date the 20.50 of June would
// come before the 100.00 of December. The entry of 12/31/1996 also shows that the last day belongs
// to the period.
TEST(PennlowTxf, ThePeriodsRecordsByNumberAndCopyAsTheImportReadsThem) {
    const PennlowServer server({.version = "3.0"}, "x.pld", ReadPennlowData(kData));
    std::string header;
    const std::vector<Record> records = ReadTxf(server.TxfText({1996, 1, 1}, {1996, 12, 31}), &header);
    EXPECT_EQ(header, "Pennlow 3.0");
    ASSERT_EQ(records.size(), 3u) << "nothing of a category without a number, nothing outside the period";
    EXPECT_EQ(records[0].code, 460);
    EXPECT_THAT(records[0].values, testing::ElementsAre("100.00"));
    EXPECT_EQ(records[1].code, 460);
    EXPECT_EQ(records[1].copyLine, "2") << "the class's copy";
    EXPECT_EQ(records[2].code, 673);
    // A sale has four values: bought, sold, cost, proceeds. The dates come back with two digits,
    // 3/3/1995 as 03/03/1995.
    EXPECT_THAT(records[2].values, testing::ElementsAre("03/03/1995", "09/09/1996", "1000.00", "1500.00"));
    // A period without transactions gives no text at all, not even a header.
    EXPECT_TRUE(server.TxfText({1990, 1, 1}, {1990, 12, 31}).empty());
}

TEST(PennlowTxf, TheAmountsOfASaleComeOutInTheirOrderWhicheverOrderTheVersionWrites) {
    for (const char* version : {"2.1", "3.0", "4.0M", "5.0"}) {
        const PennlowServer server({.version = version}, "x.pld", ReadPennlowData(kData));
        const std::string text = server.TxfText({1996, 1, 1}, {1996, 12, 31});
        zccStatus status = kStatusOk;
        // The reader is asked before it has read a record, so it must know the order of the
        // amounts once it is constructed.
        EXPECT_EQ(zimTxfReader(status, zimTxfReader::Bytes{text}).SwapsAmounts(), server.SwapsAmounts()) << version;
        // Looks at the raw text: the cost stands before the proceeds exactly when the version does
        // not swap them. The reader must then hide this difference, as the next check shows.
        EXPECT_EQ(text.find("$1000.00") < text.find("$1500.00"), !server.SwapsAmounts()) << version;
        EXPECT_THAT(ReadTxf(text).back().values, testing::ElementsAre("03/03/1995", "09/09/1996", "1000.00", "1500.00"))
            << version;
    }
}

// The two wages share number 460 but differ in copy, so they stay two sums, 100.00 and 20.50, and
// are not added up to 120.50.
TEST(PennlowTxf, SummariesCarryTheSumOfTheirNumberAndCopy) {
    const PennlowServer server({.version = "5.0", .summaries = true}, "x.pld", ReadPennlowData(kData));
    const std::vector<Record> records = ReadTxf(server.TxfText({1996, 1, 1}, {1996, 12, 31}));
    ASSERT_EQ(records.size(), 3u);
    EXPECT_TRUE(records[0].summary);
    EXPECT_THAT(records[0].values, testing::ElementsAre("100.00"));
    EXPECT_THAT(records[1].values, testing::ElementsAre("20.50"));
}

TEST(PennlowStandIn, LogsEveryCommandButNeverThePassword) {
    // The shared data has no password line, so the hash is put into a copy for this test.
    PennlowData data = *ReadPennlowData(kData);
    data.passwordHash = PasswordHash("geheim");
    PennlowServer server({.version = "5.0"}, "/daten/x.pld", data);
    // The steps run in order on one server, up to the OpenFile that succeeds. The wrong password
    // comes with the right path and the right password with a wrong path, so the two refusals can
    // be told apart. No reply means the command was not accepted. The last command lacks its
    // closing bracket, so its arguments cannot be told apart and the log gives just its length, 17
    // bytes.
    const struct {
        std::string_view command;
        std::optional<std::string> reply;
        std::string logged;
    } steps[] = {
        {"[GetPennlowVersion]()", "5.0\r\n", "[GetPennlowVersion]()"},
        {"[GetPennlowFile]()", "\r\n", "[GetPennlowFile]()"},
        {"[GetLastOpenedFile]()", "/daten/x.pld\r\n", "[GetLastOpenedFile]()"},
        {"[CreateTXFFile](1/1/96, 12/31/96, /tmp/x.TXF)", "Rejected\r\n",
         "[CreateTXFFile](1/1/96, 12/31/96, /tmp/x.TXF)"},
        {"[OpenFile](/daten/x.pld, falsch)", "INVALID PASSWORD\r\n", "[OpenFile](/daten/x.pld, ***)"},
        {"[OpenFile](/daten/y.pld, geheim)", "CANNOT OPEN\r\n", "[OpenFile](/daten/y.pld, ***)"},
        {"[OpenFile](\"/daten/x.pld\", \"geheim\")", "OPENED\r\n", "[OpenFile](/daten/x.pld, ***)"},
        {"[Unbekannt]()", std::nullopt, "[Unbekannt]()"},
        {"[OpenFile](geheim", std::nullopt, "unreadable command of 17 bytes"},
    };
    for (const auto& step : steps) {
        const PennlowServer::Outcome outcome = server.Execute(step.command);
        EXPECT_EQ(outcome.reply, step.reply) << step.command;
        EXPECT_EQ(outcome.logged, step.logged) << step.command;
    }
}

} // namespace
