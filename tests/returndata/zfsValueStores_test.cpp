#include "returndata/zfsFieldCellTable.h"
#include "returndata/zfsTextPredicates.h"
#include "tests/returndata/support/storedbytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

namespace {

int16_t Put(zfsValueHeap& heap, std::string_view text) {
    zccStatus status = kStatusOk;
    const int16_t handle = heap.Store(status, text);
    EXPECT_EQ(status, kStatusOk);
    return handle;
}

template <typename Store>
std::string RecordOf(const Store& store) {
    zfsImageStream stream;
    EXPECT_EQ(store.Write(stream), kStatusOk);
    return std::string(AsText(stream.Image()));
}

template <typename Store>
zccStatus ReadInto(Store& store, std::string_view record, uint16_t version = 10, bool swapped = false) {
    BytesArchive archive(record, swapped);
    return store.Read(archive, version);
}

TEST(ValueHeap, HandsOutHandlesInOrderAndReusesTheLastFreed) {
    zfsValueHeap heap;
    for (int16_t handle = 0; handle < 65; ++handle)
        EXPECT_EQ(Put(heap, "abc"), handle);
    EXPECT_EQ(heap.GetHandleCount(), 128);

    const zfsDataHeap& data = heap.GetDataHeaps().front();
    heap.Free(64);
    EXPECT_EQ(std::pair(data.Used(), data.garbage), std::pair(64u * 6, 0u));
    heap.Free(3);
    heap.Free(3);
    EXPECT_EQ(std::pair(data.Used(), data.garbage), std::pair(64u * 6, 6u));
    EXPECT_EQ(Put(heap, "x"), 3);
    EXPECT_EQ(Put(heap, "y"), 64);
}

TEST(ValueHeap, KeepsItsTextsThroughChurnAndThroughAFile) {
    zfsValueHeap heap;
    std::map<int16_t, std::string> expected;
    std::mt19937 random(1);
    for (int step = 0; step < 40000; ++step) {
        const auto victim = expected.lower_bound(static_cast<int16_t>(random() % 20000));
        if (random() % 4 == 0 && victim != expected.end()) {
            heap.Free(victim->first);
            expected.erase(victim);
        } else {
            const std::string text = std::to_string(step) + std::string(random() % 9, '.');
            ASSERT_TRUE(expected.emplace(Put(heap, text), text).second);
        }
    }
    ASSERT_GT(heap.GetDataHeaps().size(), 1u);
    ASSERT_GT(heap.GetHandleCount(), 16250);

    zfsValueHeap copy;
    ASSERT_EQ(ReadInto(copy, RecordOf(heap)), kStatusOk);
    EXPECT_EQ(copy.GetItemCount(), expected.size());
    EXPECT_TRUE(RecordOf(copy) == RecordOf(heap));
    copy.CompactAll();
    for (const auto& [handle, text] : expected)
        ASSERT_EQ(copy.GetData(handle), text);
}

// Reading finds the end of each text among all the zero bytes of the items, handles with a zero byte included: texts of
// every length from none on, so that their ends fall on every place of a word.
TEST(ValueHeap, ReadsTextsOfEveryLengthBack) {
    zfsValueHeap heap;
    std::vector<std::pair<int16_t, std::string>> expected;
    for (size_t length = 0; length < 300; ++length) {
        const std::string text(length % 70, static_cast<char>('a' + length % 26));
        expected.emplace_back(Put(heap, text), text);
    }
    zfsValueHeap copy;
    ASSERT_EQ(ReadInto(copy, RecordOf(heap)), kStatusOk);
    EXPECT_EQ(copy.GetItemCount(), expected.size());
    for (const auto& [handle, text] : expected)
        ASSERT_EQ(copy.GetData(handle), text);
}

// A text taken from the heap itself must be copied before making room moves it: compacting shifts it, growing
// moves the whole run.
TEST(ValueHeap, StoresItsOwnTextWhileMakingRoomMovesIt) {
    zfsValueHeap heap(16, 16, 4, 4);
    int16_t text = Put(heap, "abcdefghij");
    for (int step = 0; step < 40; ++step) {
        SCOPED_TRACE(step);
        const int16_t spacer = Put(heap, "12345");
        const int16_t copy = Put(heap, heap.GetData(text));
        heap.Free(text);
        heap.Free(spacer);
        ASSERT_EQ(std::string_view(heap.GetData(copy)), "abcdefghij");
        text = copy;
    }
    EXPECT_EQ(heap.GetItemCount(), 1);
}

// Short items are put together before they go in, longer ones are written in place.
TEST(ValueHeap, KeepsTextsOfEveryLengthAroundTheShortItem) {
    zfsValueHeap heap(64, 64, 4, 4);
    std::map<int16_t, std::string> expected;
    for (const size_t length : {0, 1, 124, 125, 126, 127, 400, 125, 3}) {
        const std::string text(length, static_cast<char>('a' + length % 26));
        expected.emplace(Put(heap, text), text);
    }
    for (const auto& [handle, text] : expected)
        EXPECT_EQ(heap.GetData(handle), text);
    EXPECT_EQ(heap.GetItemCount(), 9);
}

// A text ends at its first zero byte, whether it goes behind the items at once or the heap has to make room first:
// texts of every length up to three words, cut at every place, leave the items they would without the zero.
TEST(ValueHeap, CutsATextAtItsZeroByteWhereverItGoes) {
    for (const uint32_t size : {512u, 24u}) {
        SCOPED_TRACE(size);
        zfsValueHeap heap(size, size, 4, 4);
        Bytes expected;
        int16_t next = 0;
        for (size_t length = 1; length <= 24; ++length) {
            for (size_t zero = 0; zero <= length; ++zero) {
                std::string text(length, static_cast<char>('a' + length));
                if (zero < length)
                    text[zero] = '\0';
                const std::string_view kept = std::string_view(text).substr(0, zero);
                ASSERT_EQ(Put(heap, text), next);
                ASSERT_EQ(heap.GetData(next), kept);
                expected.insert(expected.end(), {static_cast<uint8_t>(next), static_cast<uint8_t>(next >> 8)});
                expected.insert(expected.end(), kept.begin(), kept.end());
                expected.push_back(0);
                ++next;
            }
        }
        Bytes items;
        for (const zfsDataHeap& data : heap.GetDataHeaps())
            items.insert(items.end(), data.items.begin(), data.items.end());
        EXPECT_TRUE(items == expected);
        EXPECT_EQ(heap.GetItemCount(), next);
    }
}

// Items are made in place behind the others, their text copied a word at a step: texts across several word lengths,
// whole and cut at their first and last byte, leave the run of items that storing them one by one gives, and each
// handle finds its text.
TEST(ValueHeap, LaysOutItemsAlikeOnBothSidesOfTheInlineLength) {
    zfsValueHeap heap(4096, 4096, 4, 4);
    Bytes expected;
    std::vector<std::pair<int16_t, std::string>> texts;
    for (size_t length = 38; length <= 56; ++length) {
        for (const size_t zero : {length, size_t{0}, length - 1}) {
            SCOPED_TRACE(testing::Message() << length << " cut at " << zero);
            std::string text(length, static_cast<char>('A' + length % 26));
            if (zero < length)
                text[zero] = '\0';
            const std::string kept = text.substr(0, zero);
            const int16_t handle = Put(heap, text);
            ASSERT_EQ(handle, static_cast<int16_t>(texts.size()));
            texts.emplace_back(handle, kept);
            expected.insert(expected.end(), {static_cast<uint8_t>(handle), static_cast<uint8_t>(handle >> 8)});
            expected.insert(expected.end(), kept.begin(), kept.end());
            expected.push_back(0);
        }
    }
    ASSERT_EQ(heap.GetDataHeaps().size(), 1u);
    EXPECT_TRUE(std::ranges::equal(heap.GetDataHeaps().front().items, expected));
    for (const auto& [handle, text] : texts)
        EXPECT_EQ(heap.GetData(handle), text);
    EXPECT_EQ(heap.GetItemCount(), texts.size());
}

// A heap's memory grows without being filled and may come from heaps dropped before, whose items and handle tables
// were full: a heap made after them has every handle it has not handed out free, holds only its own items, and reads
// back from its record as it was. Heaps of several sizes give up blocks of every size their memory comes in.
TEST(ValueHeap, StartsCleanInTheMemoryOfDroppedHeaps) {
    for (const size_t count : {3, 64, 200, 1000}) {
        SCOPED_TRACE(count);
        {
            std::vector<zfsValueHeap> dropped(8);
            for (zfsValueHeap& heap : dropped) {
                for (size_t i = 0; i < count; ++i)
                    Put(heap, std::string(1 + i % 40, static_cast<char>('a' + i % 26)));
            }
        }
        zfsValueHeap heap;
        for (size_t i = 0; i < count; ++i)
            ASSERT_EQ(Put(heap, std::to_string(i)), static_cast<int16_t>(i));
        ASSERT_EQ(heap.GetItemCount(), count);
        for (uint16_t handle = 0; handle < heap.GetHandleCount(); ++handle)
            ASSERT_EQ(heap.IsLive(static_cast<int16_t>(handle)), handle < count) << handle;
        size_t used = 0;
        for (const zfsDataHeap& data : heap.GetDataHeaps())
            used += data.Used();
        size_t expected = 0;
        for (size_t i = 0; i < count; ++i)
            expected += std::to_string(i).size() + 3;
        EXPECT_EQ(used, expected);

        zfsValueHeap read;
        ASSERT_EQ(ReadInto(read, RecordOf(heap)), kStatusOk);
        EXPECT_EQ(RecordOf(read), RecordOf(heap));
        EXPECT_EQ(read.GetItemCount(), count);
        EXPECT_STREQ(read.GetData(static_cast<int16_t>(count - 1)), std::to_string(count - 1).c_str());
    }
}

TEST(ValueHeap, RefusesWhatItCannotHold) {
    zfsValueHeap heap;
    zccStatus status = kStatusOk;
    EXPECT_EQ(heap.Store(status, std::string(64998, 'x')), kNoHandle);
    EXPECT_EQ(status, kStatusOutOfMemory);
    Put(heap, std::string(64997, 'x'));
    while (heap.GetItemCount() < 65535)
        Put(heap, "x");
    heap.Store(status = kStatusOk, "x");
    EXPECT_EQ(status, kStatusFull);
}

// Two handles: 0 holds "ab", 1 is free.
const std::string kHeapRecord = FromHex(
    "0002 00000200 00000200 00000002 00000040 0001 0002 0001"
    "00000005 00000200 00000000 0F00000005 0000616200"
    "0F00000008 01000200 0000FFFF");

TEST(ValueHeap, RecordLayouts) {
    zfsValueHeap written(512, 512, 2, 64);
    Put(written, "ab");
    EXPECT_EQ(RecordOf(written), kHeapRecord);

    zfsValueHeap heap;
    EXPECT_EQ(ReadInto(heap,
                       FromHex("0001 00000200 00000200 00000002 00000040 0001 0002 0001"
                               "00000005 00000200 00000000 0000616200 0100 02000000 0000 FFFF0000"),
                       9),
              kStatusOk);
    EXPECT_EQ(RecordOf(heap), kHeapRecord);

    BytesArchive old(FromHex("0200 0005 0200 0200 0000616200 0002 0001 0002 0040 0200 FFFF"));
    EXPECT_EQ(heap.ReadOld(old), kStatusOk);
    EXPECT_EQ(RecordOf(heap), kHeapRecord);
}

TEST(ValueHeap, RefusesDamagedRecordsAndEndsUpEmpty) {
    const struct {
        const char* what;
        size_t offset;
        const char* bytes;
        zccStatus status = kStatusBadRecord;
    } cases[] = {
        {"unknown version", 0, "0003", kStatusUnsupportedRecord},
        {"used beyond size", 28, "00000004"},
        {"size beyond the limit", 28, "0000FDE9"},
        {"free list starts outside", 18, "0002"},
        {"free list starts at a live handle", 18, "0000"},
        {"free list is a circle", 57, "0100"},
        {"item of an unknown handle", 41, "0700"},
        {"text without an end", 45, "63"},
        {"handle of an unknown heap", 51, "0200"},
        {"handle into the middle of an item", 53, "0300"},
        {"live handle without an item", 55, "01000400"},
    };
    for (const auto& [what, offset, bytes, status] : cases) {
        SCOPED_TRACE(what);
        zfsValueHeap heap;
        EXPECT_EQ(ReadInto(heap, Patched(kHeapRecord, offset, bytes)), status);
        EXPECT_EQ(heap.GetHandleCount(), 0);
        EXPECT_EQ(Put(heap, "usable"), 0);
    }
}

TEST(ValueHeapRegistry, GivesOutIdsAboveTheHighest) {
    zfsValueHeapRegistry registry;
    zfsValueHeap heap;
    zccStatus status = kStatusOk;
    EXPECT_EQ(registry.Register(status, &heap), 1);
    EXPECT_EQ(registry.Register(status, &heap, 40), 40);
    EXPECT_EQ(registry.Register(status, &heap), 41);
    EXPECT_EQ(registry.Register(status, &heap, INT16_MAX), INT16_MAX);
    EXPECT_EQ(registry.Register(status, &heap), 2);
    EXPECT_EQ(registry.Register(status, &heap, 40), kNoHeapId);
    EXPECT_EQ(status, kStatusBadIndex);
    EXPECT_EQ(registry.Unregister(40), &heap);
    EXPECT_EQ(registry.Find(40), nullptr);
}

// Taking a heap out or putting another under its id must not leave the old one found.
TEST(ValueHeapRegistry, ForgetsTheLastHeapFoundWhenItsIdChanges) {
    zfsValueHeapRegistry registry;
    zfsValueHeap first;
    zfsValueHeap second;
    zccStatus status = kStatusOk;
    const int16_t id = registry.Register(status, &first);
    EXPECT_EQ(registry.Find(id), &first);
    EXPECT_EQ(registry.Find(id), &first);
    EXPECT_EQ(registry.Unregister(id), &first);
    EXPECT_EQ(registry.Find(id), nullptr);
    EXPECT_EQ(registry.Register(status, &second, id), id);
    EXPECT_EQ(registry.Find(id), &second);
    EXPECT_EQ(registry.Find(kNoHeapId), nullptr);
    EXPECT_EQ(status, kStatusOk);
}

// Giving up the highest id lowers the next one given out; ids below 0 are kept as well, apart from the others.
TEST(ValueHeapRegistry, GivesIdsUpAndKeepsNegativeOnes) {
    zfsValueHeapRegistry registry;
    zfsValueHeap first;
    zfsValueHeap second;
    zccStatus status = kStatusOk;
    EXPECT_EQ(registry.Register(status, &first, 5), 5);
    EXPECT_EQ(registry.Register(status, &second, -7), -7);
    EXPECT_EQ(registry.Find(-7), &second);
    EXPECT_EQ(registry.Find(-2), nullptr);
    EXPECT_EQ(registry.Find(4), nullptr);
    EXPECT_EQ(registry.Find(6), nullptr);
    EXPECT_EQ(registry.Register(status, &first, -7), kNoHeapId);
    EXPECT_EQ(status, kStatusBadIndex);
    status = kStatusOk;
    EXPECT_EQ(registry.GetCount(), 2u);

    EXPECT_EQ(registry.Unregister(5), &first);
    EXPECT_EQ(registry.Unregister(5), nullptr);
    EXPECT_EQ(registry.Register(status, &first), 1);
    EXPECT_EQ(registry.Unregister(-7), &second);
    EXPECT_EQ(registry.Find(-7), nullptr);
    EXPECT_EQ(registry.GetCount(), 1u);
    EXPECT_EQ(status, kStatusOk);
}

TEST(ValueCell, OwnsOneTextAtATime) {
    zccStatus status = kStatusOk;
    zfsValuePtr first = MakeValueFromText(status, kTypeText, "eins");
    zfsValuePtr second = CopyValue(status, *first);
    first->SetText(status, kTypeText, first->TextView().substr(1));
    second->Assign(status, *second);
    EXPECT_EQ(first->TextView(), "ins");
    EXPECT_EQ(second->TextView(), "eins");
    EXPECT_EQ(GetSharedValueHeap().GetItemCount(), 2);

    second->Assign(status, *MakeValue(kTypeInteger, 4));
    first->SetText(status, kTypeText, "");
    EXPECT_EQ(std::pair(first->GetHeapId(), first->GetHandle()), std::pair(kNoHeapId, kNoHandle));
    EXPECT_EQ(GetSharedValueHeap().GetItemCount(), 0);
    EXPECT_EQ(status, kStatusOk);

    first->StoreText(status, "x", 999);
    EXPECT_EQ(std::exchange(status, kStatusOk), kStatusNotSupported);
    first->Assign(status, *MakeValueFromText(status, kTypeText, "x"), 999);
    EXPECT_EQ(status, kStatusUnknownHeap);
}

TEST(TextPredicates, SayHowTheSecondTextStandsToTheFirst) {
    EXPECT_TRUE(TextEqual(nullptr, ""));
    EXPECT_TRUE(TextGreater(nullptr, "a"));
    EXPECT_TRUE(TextLess("\xE4", "z"));
    EXPECT_TRUE(TextNotLess("ab", "abc"));
}

zfsFieldCell* Put(zfsFieldCellTable& table, uint16_t field, uint16_t row, uint8_t type, int32_t payload) {
    zccStatus status = kStatusOk;
    return table.Store(status, field, row, nullptr, 0, MakeValue(type, payload).get(), kNoHeapId);
}

TEST(FieldCellTable, TellsApartCellsOfOneBucketAndKnowsWhatCountsAsAValue) {
    zfsFieldCellTable table;
    zfsFieldCell* amount = Put(table, 5, 0, kTypeAmount, 0);
    zfsFieldCell* mark = Put(table, 0, 3, kTypeCheckMark, 0);
    EXPECT_EQ(table.Find(5, 0), amount);
    EXPECT_EQ(table.Find(0, 3), mark);
    EXPECT_EQ(table.Find(0, 67), nullptr);
    EXPECT_TRUE(amount->HasValue());
    EXPECT_FALSE(mark->HasValue());
    EXPECT_EQ(table.GetHighestRow(0, 9), 0);

    mark->AddFlags(kCellCalculated);
    EXPECT_EQ(Put(table, 0, 3, kTypeCheckMark, 1), mark);
    EXPECT_EQ(mark->GetFlags(), kCellHasValue);
    EXPECT_EQ(table.GetHighestRow(0, 9), 3);
    EXPECT_EQ(table.GetHighestRow(1, 9), 0);
}

// The highest row counts only cells that hold a value and lie in the fields asked for, both ends included, also at
// the ends of the field numbers; a range that ends before it starts holds none.
TEST(FieldCellTable, FindsTheHighestRowWithAValueInAFieldRange) {
    zfsFieldCellTable table;
    Put(table, 9, 7, kTypeAmount, 1);         // below the range
    Put(table, 10, 2, kTypeAmount, 1);        // its first field
    Put(table, 12, 9, kTypeCheckMark, 0);     // no value
    Put(table, 15, 4, kTypeAmount, 1);        // its last field
    Put(table, 16, 8, kTypeAmount, 1);        // above it
    Put(table, 0, 5, kTypeAmount, 1);         // the lowest field number
    Put(table, 65535, 6, kTypeAmount, 1);     // the highest
    Put(table, 11, 65535, kTypeCheckMark, 0); // the highest row, no value
    const struct {
        uint16_t first;
        uint16_t last;
        uint16_t highest;
    } cases[] = {{10, 15, 4}, {10, 10, 2},       {11, 14, 0},    {12, 12, 0},   {9, 15, 7},  {10, 16, 8},  {0, 0, 5},
                 {1, 8, 0},   {65535, 65535, 6}, {16, 65535, 8}, {0, 65535, 8}, {15, 10, 0}, {65535, 0, 0}};
    for (const auto& [first, last, highest] : cases) {
        SCOPED_TRACE(testing::Message() << first << ".." << last);
        EXPECT_EQ(table.GetHighestRow(first, last), highest);
    }
}

// Over tables of every length, each cell of which may be the one that counts: in each block of cells, first, last and
// between, with rows above those that fit a signed number, and among cells without a value in higher rows.
TEST(FieldCellTable, FindsTheHighestRowWhereverTheCellThatCountsLies) {
    const struct {
        uint16_t field;
        uint16_t row;
    } above[] = {{3, 40000}, {4, 65535}, {2, 32768}, {5, 1}};
    for (size_t count = 1; count <= 200; count += 7) {
        for (size_t at = 0; at < count; at += count / 5 + 1) {
            for (const auto& [field, row] : above) {
                SCOPED_TRACE(testing::Message()
                             << count << " cells, row " << row << " of field " << field << " at " << at);
                zfsFieldCellTable table;
                for (size_t number = 0; number < count; ++number) {
                    const auto filler = static_cast<uint16_t>(number + 1);
                    if (number == at)
                        Put(table, field, row, kTypeAmount, 1);
                    else
                        Put(table, static_cast<uint16_t>(filler % 7), static_cast<uint16_t>(filler * 3 % 500),
                            number % 3 ? kTypeAmount : kTypeCheckMark, number % 3 ? 1 : 0);
                }
                Put(table, field, 65534, kTypeCheckMark, 0); // higher, without a value
                for (const auto& [first, last] :
                     {std::pair<uint16_t, uint16_t>{0, 6}, {field, field}, {2, 4}, {5, 6}}) {
                    uint16_t expected = 0;
                    for (size_t number = 0; number < table.GetCount(); ++number) {
                        const zfsFieldCell& cell = *table.CellAt(number);
                        if (cell.HasValue() && cell.GetFieldIndex() >= first && cell.GetFieldIndex() <= last)
                            expected = std::max(expected, cell.GetRow());
                    }
                    EXPECT_EQ(table.GetHighestRow(first, last), expected) << first << ".." << last;
                }
            }
        }
    }
}

// A look-up that may make a cell says whether it made one, for cells above all the table holds and among them, and
// makes none in a full table.
TEST(FieldCellTable, FindsOrMakesACellAndSaysWhichItDid) {
    zfsFieldCellTable table;
    zccStatus status = kStatusOk;
    bool made = false;
    const auto findOrMake = [&](uint16_t field, uint16_t row) { return table.FindOrMake(status, field, row, 7, made); };
    const struct {
        uint16_t field;
        uint16_t row;
        bool isNew;
    } steps[] = {{3, 1, true}, {3, 2, true}, {1, 5, true},  {3, 1, false}, {1, 5, false},
                 {4, 0, true}, {2, 9, true}, {2, 9, false}, {4, 0, false}};
    std::map<std::pair<uint16_t, uint16_t>, zfsFieldCell*> cells;
    for (const auto& [field, row, isNew] : steps) {
        SCOPED_TRACE(testing::Message() << field << "/" << row);
        zfsFieldCell* cell = findOrMake(field, row);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(made, isNew);
        EXPECT_EQ(std::pair(cell->GetFieldIndex(), cell->GetRow()), std::pair(field, row));
        EXPECT_EQ(cell->GetKind(), 7);
        if (!isNew) {
            EXPECT_EQ(cell, cells.at({field, row}));
        }
        cells[{field, row}] = cell;
        EXPECT_EQ(table.Find(field, row), cell);
    }
    EXPECT_EQ(table.GetCount(), 5);

    while (table.GetCount() < zfsFieldCellTable::kMaxCells)
        findOrMake(100 + table.GetCount() / 1000, table.GetCount() % 1000);
    ASSERT_EQ(status, kStatusOk);
    EXPECT_EQ(findOrMake(2, 9), cells.at({2, 9}));
    EXPECT_FALSE(made);
    EXPECT_EQ(findOrMake(2, 10), nullptr);
    EXPECT_EQ(status, kStatusFull);
    EXPECT_EQ(table.GetCount(), zfsFieldCellTable::kMaxCells);
}

TEST(FieldCellTable, FillsSixteenBlocksAndReadsThemBack) {
    zfsFieldCellTable table;
    for (int i = 0; i < zfsFieldCellTable::kMaxCells; ++i)
        ASSERT_TRUE(Put(table, static_cast<uint16_t>(i % 256), static_cast<uint16_t>(i / 256), kTypeInteger, i));
    EXPECT_EQ(Put(table, 999, 0, kTypeInteger, 1), nullptr);

    zfsFieldCellTable copy;
    ASSERT_EQ(ReadInto(copy, RecordOf(table)), kStatusOk);
    EXPECT_EQ(copy.GetCount(), zfsFieldCellTable::kMaxCells);
    EXPECT_EQ(copy.Find(4062 % 256, 4062 / 256), copy.CellAt(4062));
    EXPECT_EQ(copy.CellAt(4062)->GetValue().GetPayload(), 4062);
}

// Cells made in an order that makes the look-up index grow many times are found, and only they, in the table, in its
// copy and in what is read back from its record.
TEST(FieldCellTable, FindsEveryCellAfterItsIndexHasGrown) {
    zfsFieldCellTable table;
    const auto payloadOf = [](uint16_t field, uint16_t row) { return field * 1000 + row; };
    for (uint16_t row = 0; row < 12; ++row) {
        for (uint16_t field = 1; field <= 150; ++field)
            ASSERT_TRUE(Put(table, field, row, kTypeInteger, payloadOf(field, row)));
    }
    zfsFieldCellTable copy;
    copy.CopyFrom(table);
    zfsFieldCellTable readBack;
    ASSERT_EQ(ReadInto(readBack, RecordOf(table)), kStatusOk);
    for (const zfsFieldCellTable* found : {&table, &copy, &readBack}) {
        ASSERT_EQ(found->GetCount(), 150 * 12);
        for (uint16_t row = 0; row <= 12; ++row) {
            for (uint16_t field = 0; field <= 151; ++field) {
                const zfsFieldCell* cell = found->Find(field, row);
                if (field == 0 || field == 151 || row == 12) {
                    EXPECT_EQ(cell, nullptr) << field << "/" << row;
                    continue;
                }
                ASSERT_NE(cell, nullptr) << field << "/" << row;
                EXPECT_EQ(cell->GetFieldIndex(), field);
                EXPECT_EQ(cell->GetRow(), row);
                EXPECT_EQ(cell->GetValue().GetPayload(), payloadOf(field, row));
            }
        }
    }
    // A cell made after the copy belongs to the table alone, and joins the chain of its bucket as before.
    zfsFieldCell* added = Put(table, 151, 0, kTypeInteger, 7);
    EXPECT_EQ(table.Find(151, 0), added);
    EXPECT_EQ(copy.Find(151, 0), nullptr);
    ASSERT_EQ(ReadInto(readBack, RecordOf(table)), kStatusOk);
    EXPECT_EQ(readBack.Find(151, 0)->GetValue().GetPayload(), 7);
    EXPECT_EQ(RecordOf(readBack), RecordOf(table));
}

// Whatever the order the cells come in, a (field, row) made again is the cell made before, also while the cells made
// last wait to join the index, and a copy taken then finds what the table finds. The chains, which a record made on
// the way or at the end takes, are those of a twin made alike without one, and read back they find every cell.
TEST(FieldCellTable, FindsACellMadeAgainInEveryOrderOfMaking) {
    struct Order {
        const char* name;
        std::pair<uint16_t, uint16_t> (*at)(int i); // field and row of the i-th of 120 cells
    };
    const Order orders[] = {
        {"row by row", [](int i) { return std::pair<uint16_t, uint16_t>(1 + i % 4, 1 + i / 4); }},
        {"field by field", [](int i) { return std::pair<uint16_t, uint16_t>(1 + i / 30, 1 + i % 30); }},
        {"backwards", [](int i) { return std::pair<uint16_t, uint16_t>(4 - i / 30, 30 - i % 30); }},
        {"scattered", [](int i) { return std::pair<uint16_t, uint16_t>(1 + i * 7 % 120 % 4, 1 + i * 7 % 120 / 4); }},
    };
    for (const Order& order : orders) {
        SCOPED_TRACE(order.name);
        zfsFieldCellTable table;
        zfsFieldCellTable twin;
        std::vector<zfsFieldCell*> made;
        zfsFieldCellTable copy;
        std::string early;
        for (int i = 0; i < 120; ++i) {
            const auto [field, row] = order.at(i);
            made.push_back(Put(table, field, row, kTypeInteger, i));
            Put(twin, field, row, kTypeInteger, i);
            ASSERT_NE(made.back(), nullptr);
            if (i == 60)
                copy.CopyFrom(table);
            if (i == 90)
                early = RecordOf(table);
            // An earlier cell, made again now and then.
            if (i % 9 == 8) {
                const auto [againField, againRow] = order.at(i / 2);
                EXPECT_EQ(Put(table, againField, againRow, kTypeInteger, i / 2), made[i / 2]);
            }
            EXPECT_EQ(table.GetCount(), i + 1);
        }
        EXPECT_EQ(RecordOf(table), RecordOf(twin));
        zfsFieldCellTable readBack;
        ASSERT_EQ(ReadInto(readBack, early), kStatusOk);
        EXPECT_EQ(readBack.GetCount(), 91);
        ASSERT_EQ(ReadInto(readBack, RecordOf(table)), kStatusOk);
        for (int i = 0; i < 120; ++i) {
            const auto [field, row] = order.at(i);
            ASSERT_EQ(readBack.Find(field, row), readBack.CellAt(i)) << i;
        }
        EXPECT_EQ(copy.Find(order.at(60).first, order.at(60).second), copy.CellAt(60));
        EXPECT_EQ(copy.Find(order.at(61).first, order.at(61).second), nullptr);
        for (int i = 0; i < 120; ++i) {
            const auto [field, row] = order.at(i);
            ASSERT_EQ(table.Find(field, row), made[i]) << i;
            EXPECT_EQ(made[i]->GetValue().GetPayload(), i);
        }
        for (const auto& [field, row] : {std::pair<uint16_t, uint16_t>(0, 1), {5, 1}, {1, 0}, {1, 31}, {4, 31}})
            EXPECT_EQ(table.Find(field, row), nullptr) << field << "/" << row;
    }
}

// A table read from a file grows on as one made cell by cell: its cells stay where they are, the new ones join the
// chains, and both make the same record. Room reserved ahead changes nothing but where the cells lie.
TEST(FieldCellTable, KeepsEachCellWhereItWasMadeAsItGrows) {
    const auto fieldOf = [](int i) { return static_cast<uint16_t>(i % 200 + 1); };
    const auto rowOf = [](int i) { return static_cast<uint16_t>(i / 200); };
    constexpr int kFirst = 100;
    constexpr int kAll = 9000;
    zfsFieldCellTable made;
    for (int i = 0; i < kFirst; ++i)
        ASSERT_TRUE(Put(made, fieldOf(i), rowOf(i), kTypeInteger, i));
    zfsFieldCellTable read;
    ASSERT_EQ(ReadInto(read, RecordOf(made)), kStatusOk);
    made.Reserve(5000);
    EXPECT_EQ(made.GetCount(), kFirst);
    EXPECT_EQ(made.Find(fieldOf(kFirst), rowOf(kFirst)), nullptr);

    for (zfsFieldCellTable* table : {&made, &read}) {
        std::vector<const zfsFieldCell*> first;
        for (int i = 0; i < kFirst; ++i)
            first.push_back(table->CellAt(i));
        for (int i = kFirst; i < kAll; ++i) {
            const zfsFieldCell* cell = Put(*table, fieldOf(i), rowOf(i), kTypeInteger, i);
            ASSERT_EQ(cell, table->CellAt(i));
        }
        for (int i = 0; i < kAll; ++i) {
            const zfsFieldCell* cell = table->Find(fieldOf(i), rowOf(i));
            ASSERT_EQ(cell, table->CellAt(i)) << i;
            EXPECT_EQ(cell->GetValue().GetPayload(), i);
            EXPECT_TRUE(i >= kFirst || cell == first[i]) << i;
        }
    }
    EXPECT_EQ(RecordOf(read), RecordOf(made));
}

// A file may hold a (field, row) twice on its chain, which is found at the first cell of the chain, and a slot off the
// chains that is not in use, which is found by no search; both come back as they were.
TEST(FieldCellTable, ReadsWhatOnlyAFileHolds) {
    const struct {
        const char* what;
        const char* head;
        const char* first;
        const char* second;
        size_t found;
    } cases[] = {
        {"twice on the chain", "0100", "FFFF 00 0B 01000000 0000 1500 00 00 0100",
         "0000 00 0B 02000000 0000 1500 00 00 0100", 1},
        {"off the chains", "0000", "FFFF 00 0B 01000000 0000 1500 00 00 0100",
         "FFFF 00 0B 02000000 0000 1600 00 00 0000", 0},
    };
    for (const auto& [what, head, first, second, found] : cases) {
        SCOPED_TRACE(what);
        const std::string record = FromHex("0F00000080") + std::string(126, '\xFF') + FromHex(head) +
                                   FromHex("D8 01 0002 0F00000020") + FromHex(first) + FromHex(second) + "^";
        zfsFieldCellTable table;
        ASSERT_EQ(ReadInto(table, record), kStatusOk);
        EXPECT_EQ(table.GetCount(), 2);
        EXPECT_EQ(table.Find(21, 0), table.CellAt(found));
        EXPECT_EQ(table.Find(22, 0), nullptr);
        EXPECT_EQ(RecordOf(table), record);
    }
}

TEST(FieldCellTable, RecordLayoutAndItsDamage) {
    zfsFieldCellTable table;
    Put(table, 21, 0, kTypeAmount, 0x01020304)->SetKind(7);
    const std::string heads = std::string(126, '\xFF') + FromHex("0000");
    const std::string slot = FromHex("FFFF 00 0B 04030201 0000 1500 07 00 0100");
    const std::string record = FromHex("0F00000080") + heads + FromHex("D8 01 0001 0F00000010") + slot + "^";
    ASSERT_EQ(RecordOf(table), record);

    const std::string oldRecord = FromHex("0002 0001") + heads + slot + std::string(16, '\0') + "^";
    for (const auto& [version, bytes] : {std::pair(9, heads + FromHex("D8 01 0001") + slot + "^"), {4, oldRecord}}) {
        EXPECT_EQ(ReadInto(table, bytes, static_cast<uint16_t>(version)), kStatusOk);
        EXPECT_EQ(RecordOf(table), record);
    }
    EXPECT_EQ(ReadInto(table, record, 1), kStatusUnsupportedRecord);
    EXPECT_EQ(ReadInto(table, FromHex("0002 0002") + heads + slot + slot + "^", 4), kStatusBadRecord);

    const struct {
        const char* what;
        size_t offset;
        const char* bytes;
    } cases[] = {
        {"wrong tag", 133, "D7"},          {"17 blocks", 134, "11"},      {"4063 slots", 135, "0FDF"},
        {"no end mark", 158, "00"},        {"head outside", 131, "0100"}, {"chain is a circle", 142, "0000"},
        {"cell on no chain", 131, "FFFF"}, {"wrong bucket", 152, "1600"},
    };
    for (const auto& [what, offset, bytes] : cases) {
        SCOPED_TRACE(what);
        EXPECT_EQ(ReadInto(table, Patched(record, offset, bytes)), kStatusBadRecord);
        EXPECT_EQ(table.GetCount(), 0);
    }
}

} // namespace
