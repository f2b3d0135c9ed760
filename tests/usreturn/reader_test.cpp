/*
 * Checks how zusPriorYearTransfer reads a file of the prior year and what it then answers about
 * it. A PriorYearData describes the content, WritePriorYearFile turns it into bytes, and the
 * transfer reads them back, either whole or after a test has cut or patched them. Other tests skip
 * the file and fill the transfer's tables by hand, which needs AllocateWorkTables first. The last
 * ones cover conversions of texts that need no transfer at all.
 */
#include "tests/usreturn/usfixture.h"

namespace {

using PriorYearReaderTest = PriorYearFixture;
using usreturn::kStatusBadVersion;

TEST_F(PriorYearReaderTest, OnlyVersionsOfTheYearAreRead) {
    // The accepted range is 9400 to 9499 with both ends included; the other two cases are its
    // nearest neighbours.
    const struct {
        uint16_t version;
        zccStatus status;
    } cases[] = {{9399, kStatusBadVersion}, {9400, kStatusOk}, {9499, kStatusOk}, {9500, kStatusBadVersion}};
    for (const auto& c : cases) {
        PriorYearData data;
        data.version = c.version;
        zusPriorYearTransfer transfer;
        EXPECT_EQ(Load(transfer, data), c.status) << c.version;
    }
}

TEST_F(PriorYearReaderTest, AFileCutInsideAnySectionEndsWithEndOfData) {
    PriorYearData data;
    data.texts = {{1, "Heap one"}};
    data.copyTexts = {{{2, 1}, "Heap two"}};
    data.amounts = {{5, 7}};
    const PriorYearBytes whole = WritePriorYearFile(data);
    // Inside the version, the header, the line index, both heaps, the slots, the packed amounts, the copy store,
    // the presence of forms, the flag blocks, the descriptions and the list starts.
    const size_t heap1 = 12980;
    // The offsets go up through the file and depend on the data written above, so a change to that
    // data can move a cut into another section. The last one shows that a single missing byte is
    // enough.
    const size_t cuts[] = {
        42,           300,   5000,  heap1 + 3, heap1 + 12,           heap1 + 30,           heap1 + 571,
        heap1 + 6000, 40000, 42000, 45500,     whole.size() - 30000, whole.size() - 20000, whole.size() - 1};
    for (const size_t cut : cuts) {
        // A cut at or beyond the end wouldn't shorten the file, and beyond it the iterator below
        // would leave the buffer.
        ASSERT_LT(cut, whole.size());
        WriteBytes(work.Path() / "CUT.94F", PriorYearBytes(whole.begin(), whole.begin() + static_cast<long>(cut)));
        zusPriorYearTransfer transfer;
        ASSERT_EQ(transfer.AllocateWorkTables(), kStatusOk);
        EXPECT_EQ(transfer.ReadPriorYearFile(work.File("CUT.94F")), kStatusEndOfData) << cut;
    }
    // Shows that the same data loads when it is complete, so the failures above come from the cuts
    // alone.
    zusPriorYearTransfer transfer;
    EXPECT_EQ(Load(transfer, data), kStatusOk);
}

TEST_F(PriorYearReaderTest, AmountsRealsTextsAndListsComeBackAsWritten) {
    PriorYearData data;
    data.amounts = {{1, 500}, {3, -20}, {7500, 9}};
    data.reals = {{1, 1.0}, {2, 2.0}, {1000, -12.375}};
    data.texts = {{1, "Main___"}, {2, "___"}, {3300, "Last line"}};
    data.copyTexts = {{{10, 1}, "First copy"}, {{10, 3}, "Third copy"}};
    data.lists = {{{"Rent", 1200.5}, {"Lease", -3}}, {{"Gift", 25}}};
    data.present = {{12, 1}, {12, 9}, {108, 9}};
    zusPriorYearTransfer transfer;
    ASSERT_EQ(Load(transfer, data), kStatusOk);
    EXPECT_EQ(transfer.lineAmounts[1], 500);
    EXPECT_EQ(transfer.lineAmounts[2], 0);
    EXPECT_EQ(transfer.lineAmounts[3], -20);
    EXPECT_EQ(transfer.lineAmounts[7500], 9);
    EXPECT_EQ(transfer.lineReals[1], 1.0);
    EXPECT_EQ(transfer.lineReals[2], 2.0);
    EXPECT_EQ(transfer.lineReals[1000], -12.375);
    EXPECT_EQ(transfer.LineText(1, 1), "Main") << "trailing underscores are padding";
    EXPECT_EQ(transfer.LineText(1, 2), "___") << "a text of underscores alone stays";
    EXPECT_EQ(transfer.LineText(1, 3300), "Last line");
    EXPECT_EQ(transfer.LineText(1, 3301), "");
    EXPECT_EQ(transfer.LineText(1, 10), "First copy");
    EXPECT_EQ(transfer.LineText(2, 10), "");
    EXPECT_EQ(transfer.LineText(3, 10), "Third copy");
    EXPECT_EQ(transfer.CountPresentCopies(12), 2);
    EXPECT_TRUE(transfer.IsPresent(108, 9));
    EXPECT_FALSE(transfer.IsPresent(108, 8));
    // The search starts behind the copy passed in and writes its result back: from 1 it goes to 9,
    // and with no further copy present it ends at 10.
    uint8_t copy = 1;
    transfer.NextPresentCopy(copy, 12);
    EXPECT_EQ(copy, 9);
    transfer.NextPresentCopy(copy, 12);
    EXPECT_EQ(copy, 10);
    // List n runs from its start + 2 to the next start - 1, counted from 1.
    EXPECT_EQ(transfer.listStarts[0], 0);
    EXPECT_EQ(transfer.listStarts[1], 4);
    EXPECT_EQ(std::string(transfer.listTexts[1].View()), "Rent");
    EXPECT_EQ(transfer.listReals[1], 1200.5);
    EXPECT_EQ(transfer.listReals[2], -3.0);
    EXPECT_EQ(std::string(transfer.listTexts[5].View()), "Gift");
}

TEST_F(PriorYearReaderTest, SixByteRealsAndThePresenceBitmap) {
    // The first byte is the exponent, with 129 for a factor of 1, and the top bit of the last byte
    // is the sign. In minusThree 130 gives a factor of 2, and 0xC0 is the sign plus a half, so the
    // value is -(1 + 0.5) * 2 = -3.
    const uint8_t one[6] = {129, 0, 0, 0, 0, 0};
    const uint8_t two[6] = {130, 0, 0, 0, 0, 0};
    const uint8_t minusThree[6] = {130, 0, 0, 0, 0, 0xC0};
    EXPECT_EQ(ConvertReal48(one), 1.0);
    EXPECT_EQ(ConvertReal48(two), 2.0);
    EXPECT_EQ(ConvertReal48(minusThree), -3.0);
    const uint8_t zero[6] = {};
    EXPECT_LT(std::abs(ConvertReal48(zero)), 1e-30) << "an exponent of 0 is below every amount";
    // The format keeps about 39 bits of fraction, so a value comes back only nearly equal, and the
    // allowed error grows with its size.
    for (const double value : {0.5, 1234.56, -0.01, 99999999.0})
        EXPECT_NEAR(ConvertReal48(EncodeReal48(value).data()), value, std::abs(value) * 1e-11);
    // Bits are counted from 0, lowest first, through the bytes: 0x0A has bits 1 and 3 set, and the
    // 0x01 in the second byte is bit 8.
    const uint8_t bitmap[2] = {0x0A, 0x01};
    EXPECT_EQ(TestPresenceBit(bitmap, 1), 1);
    EXPECT_EQ(TestPresenceBit(bitmap, 2), 0);
    EXPECT_EQ(TestPresenceBit(bitmap, 3), 1);
    EXPECT_EQ(TestPresenceBit(bitmap, 8), 1);
}

TEST_F(PriorYearReaderTest, TheKeyCombinesPosition256WithItsLastByte) {
    PriorYearData data;
    data.texts = {{1, "AB"}};
    const PriorYearBytes bytes = WritePriorYearFile(data);
    // The heap's first stored byte lies at position 256 of the heap, the file's 12980.
    EXPECT_EQ(bytes[12980], ('A' | 0x80) ^ usreturn::kHeapKey[7]);
    EXPECT_EQ(bytes[12981], 'B' ^ usreturn::kHeapKey[0]);
}

TEST_F(PriorYearReaderTest, LengthsAndPositionsFromTheFileAreCheckedAgainstTheirTables) {
    PriorYearData data;
    data.texts = {{1, "Text"}};
    const PriorYearBytes good = WritePriorYearFile(data);
    // Takes the bytes by value, so each case patches its own copy and the good file stays as it
    // is. The word is stored low byte first.
    const auto word = [](PriorYearBytes bytes, size_t at, uint16_t value) {
        bytes[at] = static_cast<uint8_t>(value);
        bytes[at + 1] = static_cast<uint8_t>(value >> 8);
        return bytes;
    };
    const size_t header = 252;
    PriorYearData withAmount = data;
    // This file has an amount that its flags announce; setting the count of amounts to 0 then
    // leaves a flag without a value.
    withAmount.amounts = {{4, 1}};
    const PriorYearBytes amounted = WritePriorYearFile(withAmount);
    const struct {
        const char* what;
        PriorYearBytes bytes;
    } cases[] = {
        {"heap 1 end", word(good, header + 2, 18401)},
        {"heap 2 end", word(good, header + 18, 13001)},
        {"heap end below the heap", word(good, header + 2, 100)},
        {"flags length", word(good, header + 4, 7501)},
        {"real-flags length", word(good, header + 30, 1001)},
        {"copy-flags length", word(good, header + 34, 7501)},
        {"list-amount count", word(good, header + 8, 513)},
        {"more bits than amounts", word(amounted, header + 0, 0)},
        {"a line index beyond heap 1", word(good, 380 + 2, 300)},
        {"a line index of exactly 60000", word(good, 380 + 2, 60000)},
        {"a copy offset index beyond its table", word(good, 380 + 2, 63001)},
    };
    for (const auto& c : cases) {
        WriteBytes(work.Path() / "BAD.94F", c.bytes);
        zusPriorYearTransfer transfer;
        ASSERT_EQ(transfer.AllocateWorkTables(), kStatusOk);
        EXPECT_EQ(transfer.ReadPriorYearFile(work.File("BAD.94F")), kStatusBadRecord) << c.what;
    }
}

TEST_F(PriorYearReaderTest, SlotsAndListStartsBeyondTheirTablesRefuseTheFile) {
    PriorYearData data;
    // A slot holds a count, a start in the copy store and a start in the line amounts. Ten entries
    // from 5395 would end at 5404 and ten from 7495 at 7504, while 5391 and 7491 end exactly on
    // the last indexes, 5400 and 7500.
    data.slots = {{10, 5395, 1}};
    zusPriorYearTransfer transfer;
    EXPECT_EQ(Load(transfer, data), kStatusBadRecord);
    data.slots = {{10, 1, 7495}};
    EXPECT_EQ(Load(transfer, data), kStatusBadRecord);
    data.slots = {{10, 5391, 7491}};
    EXPECT_EQ(Load(transfer, data), kStatusOk) << "the last ten entries of both tables";
}

TEST_F(PriorYearReaderTest, ATextReadsUpToTheNextValueAndItsPadding) {
    zusPriorYearTransfer transfer;
    ASSERT_EQ(transfer.AllocateWorkTables(), kStatusOk);
    // Rebuilds the first heap for one case. Filling it with underscores first removes the bytes of
    // the case before, and heap1End is the position of the last byte in use, not one past it.
    const auto heap = [&](std::initializer_list<uint8_t> bytes) {
        std::fill(transfer.textHeap1.begin(), transfer.textHeap1.end(), '_');
        std::copy(bytes.begin(), bytes.end(), transfer.textHeap1.begin() + 256);
        transfer.heap1End = static_cast<uint16_t>(256 + bytes.size() - 1);
        transfer.lineIndex[0] = 256;
    };
    const uint8_t a = 'A' | 0x80;
    // Begins the following value and so ends the text before it. In the last case it is the value
    // itself, and the heap's end stops the reading.
    const uint8_t next = 'Z' | 0x80;
    const struct {
        std::initializer_list<uint8_t> bytes;
        std::string text;
    } cases[] = {
        {{a, 'b', 'c', next}, "Abc"},
        {{a, 'b', 0x80, 5, next}, "Ab"},        // a long run of padding is not stored
        {{a, 'b', 0x80, 0, next}, "Ab"},        // an empty run
        {{a, 'b', 'c', '_', '_', next}, "Abc"}, // trailing underscores go
        {{a, '_', '_', next}, "A"},
        {{next}, "Z"}, // a value of one character at the end
    };
    for (const auto& c : cases) {
        heap(c.bytes);
        EXPECT_EQ(transfer.LineText(1, 1), c.text);
    }
    transfer.lineIndex[0] = 100;
    EXPECT_EQ(transfer.LineText(1, 1), "") << "below 256 a line has no text";
}

TEST_F(PriorYearReaderTest, SelectingACopyMovesItsAmountsAndReals) {
    zusPriorYearTransfer transfer;
    ASSERT_EQ(transfer.AllocateWorkTables(), kStatusOk);
    transfer.locationTable = {};
    // A form number is followed by the slots of its copies, so index 3 holds the slot of copy 3.
    // Slots count from 1, which is why slot 7 is entry 6 of the slot table.
    transfer.locationTable[0] = 54;
    transfer.locationTable[3] = 7; // copy 3 of form 54 is in slot 7
    transfer.locationTable[11] = 0xFF;
    // Three amounts from copyStore[100] on go to lineAmounts[20] on, so 100 lands on 20 and 102 on
    // 22; their flags move along in the same way.
    transfer.slotTable[6] = {3, 100, 20};
    transfer.copyStore[100] = 11;
    transfer.copyStore[102] = 33;
    transfer.copyStoreFlags[101] = 4;
    // These four reals belong to copy 3 and are expected at 80 to 83, with flags 8 to 11. Index 84
    // must stay 0, which shows that no fifth one is moved.
    for (uint16_t line = 708; line <= 711; ++line) {
        transfer.lineReals[line] = line / 10.0;
        transfer.realFlags[line] = static_cast<uint8_t>(line - 700);
    }
    EXPECT_EQ(transfer.SelectFormCopy(54, 3), kStatusOk);
    EXPECT_EQ(transfer.lineAmounts[20], 11);
    EXPECT_EQ(transfer.lineAmounts[22], 33);
    EXPECT_EQ(transfer.lineFlags[21], 4);
    for (uint16_t k = 0; k < 4; ++k) {
        EXPECT_EQ(transfer.lineReals[80 + k], (708 + k) / 10.0);
        EXPECT_EQ(transfer.realFlags[80 + k], 8 + k);
    }
    EXPECT_EQ(transfer.lineReals[84], 0.0);
}

TEST(PriorYearTexts, AmountsAndDatesFromTexts) {
    // The point is the decimal sign and commas are skipped, so "1.234" is a little over one.
    // Brackets make an amount negative, a text without digits gives 0, and the long number shows
    // that the result isn't limited to 32 bits.
    const struct {
        const char* text;
        double amount;
    } amounts[] = {{"12.5", 12.5},    {"1.234", 1.234}, {"$1,234.56", 1234.56},        {"no digits", 0},
                   {"-625.00", -625}, {"(40)", -40},    {"12345678901", 12345678901.0}};
    for (const auto& c : amounts)
        EXPECT_DOUBLE_EQ(zusPriorYearTransfer::ParseAmountText(c.text), c.amount) << c.text;

    // Works on the text in place and uses the first day of the month. An unknown month empties the
    // text.
    const struct {
        const char* text;
        const char* date;
    } months[] = {{"Jan95", "01/01/95"}, {"Dec94", "12/01/94"}, {"Xyz94", ""}, {"", ""}};
    for (const auto& c : months) {
        zccString text(c.text);
        zusPriorYearTransfer::MonthYearToDate(text);
        EXPECT_EQ(std::string(text.View()), c.date) << c.text;
    }
    // Only a month, a slash and a year are expanded. Unlike the conversion above, this one leaves
    // a text it can't use unchanged.
    const struct {
        const char* text;
        const char* expanded;
    } expansions[] = {{"03/95", "03/01/95"}, {"0395", "0395"}, {"/95", "/95"}};
    for (const auto& c : expansions) {
        zccString text(c.text);
        zusPriorYearTransfer::ExpandMonthYear(text);
        EXPECT_EQ(std::string(text.View()), c.expanded);
    }
}

} // namespace
