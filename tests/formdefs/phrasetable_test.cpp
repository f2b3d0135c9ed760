#include "formdefs/zfdPhraseTable.h"
#include "foundation/zccFile.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

namespace {

zccStatus ReadTable(zfdPhraseTable& table, ByteSpan stored, uint32_t* end = nullptr) {
    const TempDirectory directory;
    WriteWholeFile(directory.Path() / "help", AsText(stored));
    zccStatus status = kStatusOk;
    zccFile file(status, (directory.Path() / "help").string());
    file.Open(zccOpenMode::Read, true);
    status = table.Read(file);
    if (end)
        *end = file.Tell();
    return status;
}

// "Steuer" and "x", and a length that leads outside the text.
Bytes Stored(uint16_t textCapacity, uint16_t count, std::initializer_list<uint16_t> offsets) {
    ByteWriter stored;
    stored.U16(textCapacity).U16(13).U16(7).U16(8);
    if (textCapacity != 0)
        stored.U16(6).Text("Steuer").U16(1).Text("x").U16(1);
    stored.U16(offsets.size()).U16(count).U16(9).U16(10);
    for (const uint16_t offset : offsets)
        stored.U16(offset);
    return stored.U16(0xFFFF).Data();
}

TEST(PhraseTable, GivesItsPhrasesWhileLocked) {
    Bytes stored = Stored(100, 2, {2, 10, 2});
    const size_t size = stored.size();
    stored.resize(size + 5);
    zfdPhraseTable table;
    uint32_t end = 0;
    ASSERT_EQ(ReadTable(table, stored, &end), kStatusOk);
    EXPECT_EQ(end, size) << "the help file goes on behind the table";
    EXPECT_EQ(table.GetOffsetParameters(), zfdPhraseTable::Parameters(9, 10));
    table.UnlockAfterLoad();
    EXPECT_EQ(table.GetPhrase(0), "");
    table.LockForRead();
    EXPECT_EQ(table.GetPhrase(0), "Steuer");
    EXPECT_EQ(table.GetPhrase(1), "x");
    EXPECT_EQ(table.GetPhrase(2), "") << "within the capacity, but beyond the count";
    table.Reset();
    EXPECT_EQ(table.GetPhrase(0), "");
}

TEST(PhraseTable, TrustsNoSizeOrOffset) {
    zfdPhraseTable table;
    ASSERT_EQ(ReadTable(table, Stored(4, 6, {2, 1, 13, 500})), kStatusOk);
    ASSERT_EQ(table.EnsureCapacity(), kStatusOk);
    EXPECT_EQ(table.GetPhrase(0), "Steuer");
    for (size_t i = 1; i < 7; ++i)
        EXPECT_EQ(table.GetPhrase(i), "") << i;

    ASSERT_EQ(ReadTable(table, Stored(0, 1, {2})), kStatusOk);
    EXPECT_EQ(table.GetPhrase(0), "");
    const Bytes whole = Stored(20, 1, {2});
    for (size_t size = 0; size < whole.size(); ++size)
        EXPECT_EQ(ReadTable(table, ByteSpan(whole).first(size)), kStatusEndOfData) << size;
    EXPECT_EQ(table.GetPhrase(0), "Steuer") << "only the last word was missing";
}

} // namespace
