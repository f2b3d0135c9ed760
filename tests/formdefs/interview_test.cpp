/*
 * Tests the blocks that describe the interview and the cache files that save reading them again. A
 * block object is pointed at an entry, loaded and then searched or walked; blocks of an unsuitable
 * version or with missing data stay unloaded. The three caches are written by Update from the
 * product's catalog together with a checksum of the definitions. Lookup answers from a cache file
 * that is current and intact, and otherwise from the definitions, so a bad file costs time but not
 * correctness.
 */
#include "formdefs/zfdInterviewBlocks.h"
#include "formdefs/zfdListCache.h"
#include "tests/formdefs/support/interviewblocks.h"
#include "tests/formdefs/support/testproduct.h"

#include <gmock/gmock.h>

using namespace std::string_literals;
using testing::ElementsAre;

namespace {

TEST(InterviewBlocks, GroupsAreSearchedByTextNumberAndNames) {
    const TestProduct product(kInterviewDefinitions);
    zfdBlock3305 group;
    // The 9 is no expected result, so a search that reports success without setting the number is
    // noticed.
    uint16_t number = 9;
    zccString text;
    ASSERT_EQ(group.LoadAll(&product.FormSet()), 2);
    group.SelectEntry(&product.FormSet(), 0);
    ASSERT_EQ(group.Load(), kStatusOk);
    EXPECT_TRUE(group.FindTextA("ask", number) && number == 1);
    EXPECT_TRUE(group.FindTextB("sub", number) && number == 0);
    // The two lists of texts are searched apart from each other, and case matters.
    EXPECT_FALSE(group.FindTextA("sub", number) || group.FindTextA("ASK", number));
    EXPECT_TRUE(group.FindEntry(0, text) == kStatusOk && text == "end");
    EXPECT_TRUE(group.FindInList("A", "Y", number) && number == 1);
    EXPECT_FALSE(group.FindInList("B", "Y", number));

    group.SelectEntry(&product.FormSet(), 1);
    // Selecting another entry drops the loaded block, so a search before the next Load finds
    // nothing.
    EXPECT_FALSE(group.FindTextA("ask", number)) << "nothing of the old block is left";
    ASSERT_EQ(group.Load(), kStatusOk);
    EXPECT_EQ(group.FindEntry(0, text), kStatusNotSupported);
}

TEST(InterviewBlocks, ANamedProgramIsFoundThroughItsDirectory) {
    const TestProduct product(kInterviewDefinitions);
    zfdBlock3405 directory;
    zfdBlock3410 programs;
    directory.SelectEntry(&product.FormSet(), 0);
    programs.SelectEntry(&product.FormSet(), 0);
    ASSERT_EQ(directory.Load(), kStatusOk);
    ASSERT_EQ(programs.Load(), kStatusOk);

    uint16_t number = 9;
    zfdOffsetListRecB program;
    // The directory turns a name into the number by which the program block is then asked. The
    // name counts in its own list only: FindNameB does not find it.
    EXPECT_FALSE(directory.FindNameB("run", number));
    ASSERT_TRUE(directory.FindName("run", number));
    EXPECT_TRUE(programs.LocateEntry(number, program));
    EXPECT_FALSE(programs.LocateEntry(1, program) || programs.Locate(0, program));
}

TEST(InterviewBlocks, TopicsAndScreensAreWalkedInOrder) {
    // The first two numbers are the version of the block and the oldest program version that may
    // read it. In block 3400 the count 2 is followed by offsets from the count itself: 6 leads to
    // the first screen, right after the three words, and 99 leads outside the block.
    const TestProduct product(R"(set S {
        block 3300 { be32 0x01008001 0x01008000; u16 2; text "Empty" u16 0; text "Wages" u16 1 text "item" "group" "node" }
        block 3400 { be32 0x01008000 0; u16 2 6 99; u16 3 text "name" "shown" u16 4 5 6 }
        block 15003 { be32 0x01008000 0; u16 11 12; u16 6 8 8 0 2 0 } })");
    zfdBlock3300 topics(&product.FormSet());
    zccString name, item, group, node;
    ASSERT_EQ(topics.Load(), kStatusOk);
    // Next moves to a topic and NextInner walks the items of that topic, so the inner walk of
    // "Empty" ends at once and does not run on into "Wages".
    EXPECT_TRUE(topics.Next(name) && name == "Empty" && !topics.NextInner(item, group, node));
    EXPECT_TRUE(topics.Next(name) && topics.NextInner(item, group, node) && !topics.NextInner(item, group, node));
    EXPECT_THAT((std::vector{name, item, group, node}), ElementsAre("Wages", "item", "group", "node"));
    EXPECT_FALSE(topics.Next(name));

    zfdBlock3400 screens(&product.FormSet());
    zfdScreenEntry screen;
    zccStatus status = screens.Load();
    ASSERT_TRUE(screens.Next(status, screen));
    EXPECT_TRUE(screen.displayText == "shown" && screen.words[2] == 6);
    // The screen's number selects its program block: number 3 opens block 15003.
    const auto program = screens.CreateReader(status, screen.number);
    ASSERT_EQ(program->Load(), kStatusOk);
    EXPECT_EQ(program->GetValueB().GetSecond(), 12);
    // The value is the rest of the block, six words of two bytes.
    EXPECT_EQ(program->GetValueA().Size(), 12u);
    // A broken offset ends the walk as the last screen would, so the status has to be checked
    // after the loop.
    EXPECT_FALSE(screens.Next(status, screen));
    EXPECT_EQ(status, kStatusNoDataToAttach);
}

TEST(InterviewBlocks, AnUnsuitableBlockStaysUnloaded) {
    // Block versions below 0x01008000 are too old, and a block that asks for a program newer than
    // 0x01008000 is refused. The last two cases break off early: one lacks its second version
    // number, the other has one of the three texts of its item.
    const std::pair<std::string, zccStatus> cases[] = {
        {"be32 0x01007FFF 0 u16 0", kStatusBlockTooOld},
        {"be32 0x01008001 0x01008001 u16 0", kStatusProgramTooOld},
        {"be32 0x01008000", kStatusNoDataToAttach},
        {"be32 0x01008000 0 u16 1 text \"Topic\" u16 1 text \"only one\"", kStatusNoDataToAttach},
    };
    for (const auto& [data, expected] : cases) {
        const TestProduct product("set S { block 3300 { " + data + " } }");
        zfdBlock3300 topics(&product.FormSet());
        EXPECT_EQ(topics.Load(), expected) << data;
        EXPECT_FALSE(topics.IsLoaded());
    }
}

// This is above 2147483647, so a cache that handled the checksum as a signed 32-bit number would
// fail.
constexpr uint32_t kChecksum = 4000000000;

class ListCaches : public testing::Test {
protected:
    struct Services : TestServices {
        // Lookup is not given a checksum. This answer matches the one UpdateAll writes by default,
        // so that freshly written files count as current.
        uint32_t GetDefinitionChecksum() const override { return kChecksum; }
    };

    zccStatus UpdateAll(uint32_t checksum = kChecksum) {
        zccStatus status = kStatusOk;
        zfdDgCache::Update(status, checksum, *m_product.catalog);
        zfdFcCache::Update(status, checksum, *m_product.catalog);
        zfdGrpCache::Update(status, checksum, *m_product.catalog);
        return status;
    }
    std::filesystem::path File(const char* name) const { return m_product.program.Path() / name; }
    std::vector<zccString> GroupNames() {
        zccStatus status = kStatusOk;
        return zfdGrpCache::Lookup(status, m_product.FormSet()).value().GetNames();
    }
    void Edit(const char* name, const std::string& from, const std::string& to) {
        std::string contents = ReadWholeFile(File(name));
        // The first occurrence is replaced. If the text is not in the file, replace throws and the
        // test fails instead of running on an unchanged file.
        WriteWholeFile(File(name), contents.replace(contents.find(from), from.size(), to));
    }

    TestProduct m_product{kInterviewDefinitions};
    Services m_services;
};

TEST_F(ListCaches, HaveTheirLayouts) {
    ASSERT_EQ(UpdateAll(), kStatusOk);
    // The number at the front is the length of what follows its line, with a line break counted as
    // one character. For dgcache the head gives 22 + 18 + 2 + 12 = 54, and "1" and "Tools" with
    // their breaks add 8, which makes 62.
    const std::string textHead = "\r\n4000000000 [CheckSum]\r\n1 [FormSet Count]\r\nS\r\n1 [Version]\r\n";
    EXPECT_EQ(ReadWholeFile(File("dgcache")), "62" + textHead + "1\r\nTools\r\n");
    EXPECT_EQ(ReadWholeFile(File("grpcache")), "68" + textHead + "2\r\nStart\r\nLater\r\n");
    // Here the length comes as four bytes, highest first: 0x4A is 74, and lines end in a plain
    // line feed. Three forms follow, each with its number of groups and their numbers: A has 0 and
    // 1, B has 0, C has none. The s suffix keeps the zero bytes in the string.
    EXPECT_EQ(ReadWholeFile(File("fccache")),
              "\0\0\0\x4A\n4000000000 [CheckSum]\n1 [FormSet Count]\nS\n1 [Version]\n3\nA\n2\n0\n1\nB\n1\n0\nC\n0\n"s);
}

TEST_F(ListCaches, AreTrustedOnlyWhileCurrentAndIntact) {
    EXPECT_THAT(GroupNames(), ElementsAre("Start", "Later")) << "without a file";
    UpdateAll();
    // "Stale" is as long as "Later", so the length at the front still holds and the edit goes
    // unnoticed. The name then shows that Lookup reads the file and that Update leaves a current
    // file alone.
    Edit("grpcache", "Later", "Stale");
    UpdateAll();
    EXPECT_THAT(GroupNames(), ElementsAre("Start", "Stale"));

    const std::string stale = ReadWholeFile(File("grpcache"));
    // One change at a time: another checksum, another form set name, a group count larger than the
    // list. Each keeps the file's length, so it is the content that gives it away.
    for (const auto& [from, to] : {std::pair{"4000000000", "4000000001"}, {"\nS\r", "\nT\r"}, {"\n2\r", "\n3\r"}}) {
        WriteWholeFile(File("grpcache"), stale);
        Edit("grpcache", from, to);
        EXPECT_THAT(GroupNames(), ElementsAre("Start", "Later")) << to;
    }

    // Three bytes less leave "Stal" without a line break. Update has to notice the damage too and
    // write the file anew from the definitions.
    WriteWholeFile(File("grpcache"), stale.substr(0, stale.size() - 3));
    EXPECT_EQ(UpdateAll(), kStatusOk);
    EXPECT_THAT(ReadWholeFile(File("grpcache")), testing::EndsWith("Later\r\n"));
}

TEST_F(ListCaches, ListTheGroupsOfAForm) {
    UpdateAll();
    zccStatus status = kStatusOk;
    const zfdFcCacheEntry entry = zfdFcCache::Lookup(status, m_product.FormSet()).value();
    uint16_t numbers[2] = {};
    const auto lookUp = [&](const char* form, size_t room) {
        zccStatus result = kStatusOk;
        size_t count = 9;
        const bool found = entry.LookupFormNumbers(result, form, std::span(numbers, room), count);
        return std::tuple<bool, int, int>(found, result, count);
    };
    // Too little room is reported as status 2 together with the count needed. A form without
    // groups is not found but leaves the status at 0, unlike the unknown form D with 1107.
    EXPECT_EQ(lookUp("A", 2), std::tuple(true, 0, 2));
    EXPECT_THAT(numbers, ElementsAre(0, 1));
    EXPECT_EQ(lookUp("A", 1), std::tuple(false, 2, 2));
    EXPECT_EQ(lookUp("C", 2), std::tuple(false, 0, 0));
    EXPECT_EQ(lookUp("D", 2), std::tuple(false, 1107, 0));
}

TEST(ListCache, AGroupThatNamesAnUnknownFormFailsAndOneWithALineBreakIsNotStored) {
    // The four offsets count from the first of them: the text starts at 8, right after the four
    // words, and takes 4 bytes with its terminator, so the next part is at 12.
    const TestProduct product(R"(set S {
        block 3305 { be32 0x01008000 0; u16 8 12 12 14; text "a\nb"; u16 0; u16 1 0 name "NONE" "X" } })");
    zccStatus status = kStatusOk;
    zfdGrpCache::Update(status, 1, *product.catalog);
    // The cache has one name per line, so a name with a line break would be read back as two. The
    // form set is left out, and its names still come from the definitions.
    EXPECT_THAT(ReadWholeFile(product.program.Path() / "grpcache"), testing::EndsWith("\n0 [FormSet Count]\r\n"));
    EXPECT_THAT(GetGroupEntry(status, product.FormSet())->GetNames(), ElementsAre("a\nb"));
    zfdFcCache::Update(status, 1, *product.catalog);
    EXPECT_EQ(status, kStatusNoCacheEntry);
    EXPECT_FALSE(std::filesystem::exists(product.program.Path() / "fccache"));
}

} // namespace
