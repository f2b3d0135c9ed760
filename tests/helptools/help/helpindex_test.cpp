/*
 * Writes index files into a temporary directory and checks which one zhpHelpIndex chooses for a
 * form set, which items its records become and how its keywords join those of the help file it
 * names. IndexFile lays out the bytes from defaults that form a valid empty index, so a test
 * states only what matters to it. The files have to be written before Open, which searches the
 * directory. One status runs through opening and reading.
 */
#include "helptools/help/zhpHelpIndex.h"
#include "helptools/help/zhpKeywordList.h"
#include "tests/helptools/help/handmade.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

struct IndexFile {
    std::string title;
    uint16_t number = 1;
    std::string helpFile = "T.HLP";
    uint8_t marker = 1;
    // Two zero bytes are a count of zero, here and for the keywords.
    Bytes records = {0, 0};
    Bytes keywords = {0, 0};

    std::string Bytes_() const {
        ByteWriter writer;
        // This is the order in the file, with the marker ahead of the number, and not that of the
        // members.
        writer.ZeroTerminated(title).U8(marker).U16(number).ZeroTerminated(helpFile).Append(records).Append(keywords);
        return std::string(AsText(writer.Data()));
    }
};

class HelpIndex : public testing::Test {
protected:
    // The help file that every index names by default. It brings the keyword "Zinsen" with one
    // sub-entry, for LoadKeywords to merge.
    HelpIndex() {
        ByteWriter keywords;
        keywords.U16(1).U8(6).Text("Zinsen").U16(10).U16(1).U8(13).Text("Kapitalertrag").U16(11);
        WriteWholeFile(directory.File("T.HLP"), AsText(HandMadeFile({{7, {}, {{3, "11 11 00"}}}}, keywords.Data())));
    }
    void Write(const std::string& name, const IndexFile& file) { WriteWholeFile(directory.File(name), file.Bytes_()); }
    void Open(const char* formSet) {
        index.SetDirectory(status, directory.Path().string());
        index.OpenIndexFor(status, formSet);
    }

    TempDirectory directory;
    zhpHelpIndex index;
    zccStatus status = kStatusOk;
};

TEST_F(HelpIndex, TheFirstIndexWithTheTitleAndMarkerWins) {
    // A has the title but marker 2, and B has another title. C and D both fit, and C comes first,
    // hence the number 6.
    Write("A.INX", {.title = "EST96", .number = 4, .marker = 2});
    Write("B.inx", {.title = "EST95", .number = 5});
    Write("C.INX", {.title = "EST96", .number = 6});
    Write("D.INX", {.title = "EST96", .number = 7});
    Open("EST96");
    ASSERT_EQ(status, kStatusOk);
    EXPECT_EQ(index.GetIndexNumber(), 6);
    EXPECT_TRUE(index.IsOpen());
}

TEST_F(HelpIndex, NoIndexWithTheTitleIsNoFile) {
    Write("A.INX", {.title = "EST95"});
    Open("EST96");
    EXPECT_EQ(status, kStatusFileNotFound);
}

TEST_F(HelpIndex, AnIndexTitleWithoutItsEndIsABadFile) {
    // There is no zero within 300 characters, so the title never ends. That is reported as a bad
    // file, not passed over as a title that does not match.
    WriteWholeFile(directory.File("A.INX"), std::string(300, 'E'));
    Open("EST96");
    EXPECT_EQ(status, kStatusBadFileFormat);
}

TEST_F(HelpIndex, RecordsBecomeItemsAndUnknownTypesNothing) {
    ByteWriter records;
    // Five records are announced and four items come out, as "Leer" yields none.
    records.U16(5);
    records.ZeroTerminated("&Programmhilfe").U8(0).U8(1).U16(8600);
    records.ZeroTerminated("Leer").U8(0).U8(5); // carries nothing: the next record follows its type
    records.ZeroTerminated("Steuerliche Hilfe")
        .U8(0)
        .U8(3)
        .U16(2)
        .ZeroTerminated("EST1A")
        .U16(1000)
        .ZeroTerminated("N")
        .U16(1010);
    // The list's two strings have to be read past, or "Anleitung" would not be found where it
    // starts.
    records.ZeroTerminated("Liste").U8(0).U8(6).U16(2).ZeroTerminated("a").ZeroTerminated("b");
    // A table without entries still becomes an item.
    records.ZeroTerminated("Anleitung").U8(0).U8(2).U16(0);
    Write("A.INX", {.title = "EST96", .records = records.Data()});
    Open("EST96");
    zhpIndexList items;
    index.ReadIndexRecords(status, items);
    ASSERT_EQ(status, kStatusOk);
    std::vector<std::pair<std::string, uint16_t>> read;
    for (const auto& item : items)
        read.emplace_back(item->GetName(), item->GetTypeCode());
    EXPECT_THAT(read, ElementsAre(std::pair<std::string, uint16_t>("&Programmhilfe", kTypeMenuEntry),
                                  std::pair<std::string, uint16_t>("Steuerliche Hilfe", kTypeFieldTopicTable),
                                  std::pair<std::string, uint16_t>("Liste", kTypeIgnoredList),
                                  std::pair<std::string, uint16_t>("Anleitung", kTypeFormTopicTable)));
    uint16_t topic = 0;
    // Casting to a reference throws if the item has another type, so the cast checks the class as
    // well. The table is at 1 because "Leer" left no gap.
    const auto& table = dynamic_cast<const zhpTopicTable&>(*items[1]);
    EXPECT_TRUE(table.FindTopic("N", topic));
    EXPECT_EQ(topic, 1010);
    EXPECT_FALSE(table.FindTopic("V", topic));
    EXPECT_EQ(dynamic_cast<const zhpMenuEntry&>(*items[0]).GetTopic(), 8600);
}

TEST_F(HelpIndex, ATopicTableOutOfOrderIsABadFile) {
    ByteWriter records;
    // "N" stands before "EST1A" here; the table in the test above has them the other way round and
    // is accepted. The refused record leaves no item behind.
    records.U16(1).ZeroTerminated("T").U8(0).U8(3).U16(2).ZeroTerminated("N").U16(1).ZeroTerminated("EST1A").U16(2);
    Write("A.INX", {.title = "EST96", .records = records.Data()});
    Open("EST96");
    zhpIndexList items;
    index.ReadIndexRecords(status, items);
    EXPECT_EQ(status, kStatusBadFileFormat);
    EXPECT_TRUE(items.empty());
}

TEST_F(HelpIndex, AKeywordOfBothListsIsListedOnceWithTheEntriesOfBoth) {
    ByteWriter keywords;
    keywords.U16(2).U8(5).Text("Miete").U16(20).U16(0);
    // The help file has this keyword as "Zinsen" with value 10. The index's spelling and its value
    // 21 remain, and the sub-entries of both end up in order of name, Kapitalertrag before
    // Sparbuch.
    keywords.U8(6).Text("ZINSEN").U16(21).U16(1).U8(8).Text("Sparbuch").U16(22);
    Write("A.INX", {.title = "EST96", .keywords = keywords.Data()});
    Open("EST96");
    zhpKeywordList list;
    index.LoadKeywords(status, list);
    ASSERT_EQ(status, kStatusOk);
    ASSERT_EQ(list.Count(), 2u);
    EXPECT_EQ(list.At(1).text, "ZINSEN");
    EXPECT_EQ(list.At(1).value, 21);
    ASSERT_EQ(list.At(1).subEntries.Count(), 2u);
    EXPECT_EQ(list.At(1).subEntries.At(0).text, "Kapitalertrag");
    EXPECT_EQ(list.At(1).subEntries.At(1).text, "Sparbuch");
}

} // namespace
