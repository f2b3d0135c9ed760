#include "import/importconstants.h"
#include "import/zimTxfReader.h"

#include <gmock/gmock.h>

namespace {

struct Record {
    zccStatus status;
    uint16_t code;
    bool summary;
    std::string copyLine;
    std::string description;
    std::vector<std::string> values;
};

std::vector<Record> ReadAll(zccStatus& status, std::string bytes) {
    zimTxfReader reader(status, zimTxfReader::Bytes{std::move(bytes)});
    std::vector<Record> records;
    while (status == kStatusOk && !reader.AtEnd()) {
        zimImportItem item;
        Record record{};
        record.status = reader.ReadRecord(item, record.code, record.summary);
        record.copyLine = item.GetCopyLine();
        record.description = item.GetDescription();
        record.values = item.GetValues();
        records.push_back(record);
    }
    return records;
}

TEST(TxfHeader, NeedsAnALineAndARecordAfterIt) {
    const struct {
        const char* bytes;
        zccStatus status;
    } cases[] = {
        {"V042\nAPennlow\nD01/31/97\n", kStatusTxfNoRecords},
        {"V042\nD01/31/97\n^\nTD\nN1\n$1\n^\n", kStatusTxfNoHeader},
        {"V042\nAPennlow\n^\n", kStatusTxfNoRecords},
        {"", kStatusTxfNoRecords},
        {"V042\nA\n^\nN1\n$1\n", kStatusOk},
        {"V042\r\nAPennlow\r\n^\r\nN1\r\n$1", kStatusOk},
    };
    for (const auto& c : cases) {
        zccStatus status = kStatusOk;
        const zimTxfReader reader(status, zimTxfReader::Bytes{c.bytes});
        EXPECT_EQ(status, c.status) << c.bytes;
    }
}

TEST(TxfHeader, TheLastALineNamesTheProgramAndSetsItsFlags) {
    const struct {
        const char* header;
        bool swaps;
        bool renames;
    } cases[] = {
        {"APennlow 4.0M", true, true},         {"APennlow for Windows 3.0", true, false},
        {"APennlow Windows 2.0", true, false}, {"APennlow 2.0", false, false},
        {"APennlow 6.0", true, false},         {"AOther 4.0M", false, false},
    };
    for (const auto& c : cases) {
        zccStatus status = kStatusOk;
        const zimTxfReader reader(status,
                                  zimTxfReader::Bytes{std::string("V042\nAfirst\n") + c.header + "\n^\nN1\n$1\n^\n"});
        ASSERT_EQ(status, kStatusOk);
        EXPECT_EQ(reader.GetHeaderText(), std::string(c.header).substr(1));
        EXPECT_EQ(reader.SwapsAmounts(), c.swaps) << c.header;
        EXPECT_EQ(reader.RenamesSummaries(), c.renames) << c.header;
    }
}

TEST(TxfRecords, AnyLineEndAndTheEndOfTheFileEndALine) {
    for (const std::string& end : {std::string("\r\n"), std::string("\n"), std::string("\r"), std::string(1, '\0')}) {
        const std::string file = "V042" + end + "AMoney" + end + "^" + end + "TD" + end + "N287" + end + "C1" + end +
                                 "L1" + end + "PArbeitgeber" + end + "$-625.00" + end + "^" + end + "TD" + end +
                                 "N288" + end + "$  12.50  ";
        zccStatus status = kStatusOk;
        const std::vector<Record> records = ReadAll(status, file);
        ASSERT_EQ(status, kStatusOk);
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[0].code, 287);
        EXPECT_EQ(records[0].description, "Arbeitgeber");
        EXPECT_EQ(records[0].values, std::vector<std::string>{"-625.00"});
        // The last line has no end and is read all the same, without its blanks.
        EXPECT_EQ(records[1].values, std::vector<std::string>{"12.50"});
    }
}

TEST(TxfRecords, EachLineKindFillsItsPart) {
    const std::string longLine = "P" + std::string(300, 'x');
    zccStatus status = kStatusOk;
    const std::vector<Record> records = ReadAll(status,
                                                "V042\nAPennlow\n^\n"
                                                "TS\nN 2a8 7\nC00003xx9\nXName      mit  Luecken\n"
                                                "D 1 / 2 / 96\n$100.00\nQignored\n^\n" +
                                                    longLine +
                                                    "\nN5\nL2\n$1\n^\n"
                                                    "N6\nC1\nL7\n$1\n^\nN7\nC0\n$1\n^\n");
    ASSERT_EQ(records.size(), 4u);
    EXPECT_TRUE(records[0].summary);
    EXPECT_EQ(records[0].code, 287);
    EXPECT_EQ(records[0].copyLine, "3");
    EXPECT_EQ(records[0].description, "Name    mit  Luecken");
    EXPECT_EQ(records[0].values, (std::vector<std::string>{"1/2/96", "100.00"}));
    EXPECT_EQ(records[1].description, std::string(zimTxfReader::kMaxLineLength - 1, 'x'));
    EXPECT_EQ(records[1].copyLine, "2");
    EXPECT_FALSE(records[1].summary);
    EXPECT_EQ(records[2].copyLine, "7");
    EXPECT_EQ(records[3].copyLine, "");
}

TEST(TxfRecords, ABrokenRecordHasItsStatusAndTheNextIsReadNormally) {
    zccStatus status = kStatusOk;
    const std::vector<Record> records = ReadAll(status,
                                                "V042\nAPennlow 4.0M\n^\n"
                                                "N1\n^\n"
                                                "$5\n^\n"
                                                "N2\nAPennlow\n$1\n^\n"
                                                "N321\nD1/2/95\nD 3 / 4 / 95\n$100.00\n$-50.00\n^\n"
                                                "N99999\n$1\n^\n"
                                                "N3\n$1\n^\n");
    ASSERT_EQ(records.size(), 6u);
    EXPECT_EQ(records[0].status, kStatusTxfNoValue);
    EXPECT_EQ(records[1].status, kStatusTxfNoCode);
    EXPECT_EQ(records[2].status, kStatusTxfHeaderInRecord);
    EXPECT_EQ(records[3].status, kStatusTxfShortSale);
    EXPECT_EQ(records[3].values, (std::vector<std::string>{"1/2/95", "3/4/95", "-50.00", "100.00"}));
    EXPECT_EQ(records[4].status, kStatusTxfNoCode);
    EXPECT_EQ(records[5].status, kStatusOk);
    EXPECT_EQ(records[5].code, 3);
}

} // namespace
