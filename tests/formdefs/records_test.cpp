#include "formdefs/zccLayoutRecords.h"
#include "formdefs/zccTextRecords.h"

#include <gmock/gmock.h>

using namespace std::string_view_literals;

namespace {

TEST(Records, CountedTextsHaveAShortAndALongForm) {
    zccCountedText text;
    EXPECT_EQ(text.Size(), 1u);
    ASSERT_TRUE(text.Attach(AsBytes("\3ABCD")));
    EXPECT_EQ(text.View(), "ABC");
    EXPECT_EQ(text.Size(), 4u);

    const std::string longForm = "\xFF\x2C\x01" + std::string(300, 'x');
    ASSERT_TRUE(text.Attach(AsBytes(longForm)));
    EXPECT_EQ(text.Size(), 303u);
    EXPECT_FALSE(text.Attach(AsBytes(longForm).first(302)));
    EXPECT_EQ(text.Length(), 0u);
}

TEST(Records, NamesAreAtMostEightCharacters) {
    zccPascalNameRecord counted;
    ASSERT_TRUE(counted.Attach(AsBytes("\3abc")));
    EXPECT_EQ(counted.GetName(), "ABC");
    EXPECT_EQ(counted.Size(), 4u);
    EXPECT_FALSE(counted.Attach(AsBytes("\11ABCDEFGHI")));
    EXPECT_TRUE(counted.GetName().IsBlank());

    zccNameRecord fixed;
    ASSERT_TRUE(fixed.Attach(AsBytes("AB\0junk!"sv)));
    EXPECT_EQ(fixed.GetName(), "AB");
    EXPECT_FALSE(fixed.Attach(AsBytes("SEVEN..")));
}

TEST(Records, EveryIndexKindFindsTheSameRecords) {
    const struct {
        zfdIndexKind kind;
        bool bigEndian;
        std::string_view head;
    } cases[] = {
        {zfdIndexKind::None, false, "\2\0"sv},
        {zfdIndexKind::Words, false, "\2\0\6\0\10\0"sv},
        {zfdIndexKind::Words, true, "\0\2\0\6\0\10"sv},
        {zfdIndexKind::Longs, false, "\2\0\12\0xx\14\0xx"sv},
        {zfdIndexKind::Longs, true, "\0\2xx\0\12xx\0\14"sv},
        {zfdIndexKind::AlignedPairs, true, "\0\2xx\0\14xx\0\16xx"sv},
    };
    for (const auto& [kind, bigEndian, head] : cases) {
        SCOPED_TRACE(static_cast<int>(kind));
        const std::string data = std::string(head) + "\1A\2BC";
        zfdVarRecordArray list(kind, true, bigEndian);
        zccPascalNameRecord record;
        uint16_t position = 0;

        list.Attach(AsBytes(data));
        EXPECT_EQ(list.GetByteSize(record), data.size());
        EXPECT_TRUE(list.Next(record) && record.GetName() == "A");
        EXPECT_TRUE(list.Find(zccPascalNameRecord("BC"), record, &position) && position == 1);
        EXPECT_FALSE(list.Find(zccPascalNameRecord("B"), record));
        EXPECT_TRUE(list.Next(record) && record.GetName() == "BC") << "a search leaves the walk alone";
        EXPECT_FALSE(list.Next(record));
        EXPECT_FALSE(list.Locate(2, record));

        for (size_t size = 2; size < data.size(); ++size) {
            list.Attach(AsBytes(data).first(size));
            EXPECT_FALSE(list.Locate(1, record)) << size;
            EXPECT_EQ(list.GetByteSize(record), 0u);
        }
    }
}

TEST(Records, FixedArraysSearchWithinTheirBytes) {
    const std::string_view data = "\3\0A       B       C       "sv;
    for (const bool sorted : {false, true}) {
        zfdFixedRecordArray array(sorted);
        zccNameRecord record;
        uint16_t index = 0;
        array.Attach(AsBytes(data));
        EXPECT_TRUE(array.Find(zccNameRecord("C"), record, &index) && index == 2);
        EXPECT_FALSE(array.Find(zccNameRecord("AA"), record));

        array.Attach(AsBytes(data).first(data.size() - 1));
        EXPECT_FALSE(array.Find(zccNameRecord("C"), record));
        array.Attach(AsBytes("\0\0"sv));
        EXPECT_FALSE(array.Next(record) || array.Find(zccNameRecord("A"), record));
    }
}

TEST(Records, LayoutNumbersFollowTheWidth) {
    zccBoxRecord narrow(1);
    ASSERT_TRUE(narrow.Attach(AsBytes("\xC8\2\3\4\5\2\7")));
    EXPECT_EQ(std::tuple(narrow.GetX(), narrow.GetBoxHeight(), narrow.GetFont().GetNumber()), std::tuple(200, 4, 5));
    EXPECT_EQ(std::tuple(narrow.Flag0(), narrow.Flag1(), narrow.GetSection()), std::tuple(false, true, 7));
    zccPairByteRecord wide(2);
    ASSERT_TRUE(wide.Attach(AsBytes("\xFE\xFF\1\1\11")));
    EXPECT_EQ(std::tuple(wide.GetFirst(), wide.GetSecond(), wide.GetByte()), std::tuple(-2, 257, 9));

    zccByteRecord font;
    font.SetValue(5, false);
    EXPECT_EQ(std::pair(font.GetValue(), font.GetNumber()), (std::pair<uint16_t, uint16_t>(260, 5)));
}

TEST(Records, BlockVersionsMustSuitTheProgram) {
    const struct {
        uint32_t block, oldestProgram;
        zccStatus expected;
    } cases[] = {
        {100, 999, kStatusOk}, {89, 0, kStatusBlockTooOld},      {90, 999, kStatusOk},
        {101, 100, kStatusOk}, {101, 101, kStatusProgramTooOld}, {0x80000000, 0x80000000, kStatusProgramTooOld}};
    for (const auto& [block, oldestProgram, expected] : cases)
        EXPECT_EQ(CheckBlockVersions(100, 90, block, oldestProgram), expected) << block;
}

} // namespace
