/*
 * Builds small help files byte by byte, opens them with zhpHelpFile and compares the decoded text,
 * the anchor's position and the status. OpenedFile carries the bytes through a temporary file and
 * keeps the status of opening apart from that of reading a page, since some damage is noticed at
 * once and some only when the page is read. The damaged files all start from one good file that is
 * patched or replaced. The last tests turn to keyword lists and the name index, whose order
 * without regard to case is what merging and searching rely on.
 */
#include "helptools/help/helpconstants.h"
#include "helptools/help/zhpHelpFile.h"
#include "helptools/help/zhpKeywordList.h"
#include "helptools/zhpTextBuffer.h"
#include "tests/helptools/help/handmade.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

// The constructor opens the file and leaves the outcome in status; readStatus and anchor belong to
// the latest Read. The directory is declared before the file object and so is destroyed after it.
struct OpenedFile {
    explicit OpenedFile(const Bytes& bytes) {
        WriteWholeFile(directory.File("T.HLP"), AsText(bytes));
        file.OpenHelpFile(status, directory.File("T.HLP"));
    }
    // The page's text as it lands in a buffer that holds "xy" already.
    std::string Read(int16_t context, const char* field = nullptr, bool whole = false) {
        // The two letters put in first show that ReadPage appends and that the anchor counts from
        // the start of the buffer: 2 is the page's first character.
        buffer.Clear();
        zccStatus ignored = kStatusOk;
        buffer.AppendRaw(ignored, "xy");
        const zccNameKey key(field ? field : "");
        // Reset so that a failed read does not carry over into the next one on the same file.
        readStatus = kStatusOk;
        // Without a field the key is passed as null, not as an empty name, so a page asked for by
        // its context alone is a case of its own.
        file.ReadPage(readStatus, context, whole, nullptr, field ? &key : nullptr, buffer, anchor);
        return std::string(buffer.Text());
    }

    TempDirectory directory;
    zhpHelpFile file;
    zhpTextBuffer buffer;
    zccStatus status = kStatusOk;
    zccStatus readStatus = kStatusOk;
    uint32_t anchor = 0;
};

// The anchor's 1 counts chunks from zero and means the second. Code 11 gives "a", 00 gives "b" and
// 01 the phrase "Hallo", so "11 11 00" fills the first chunk's length of 3, and "01 00" makes 5 +
// 1 = 6 for the second.
const HandPage kTwoChunks{7, {{"NAME", 1}}, {{3, "11 11 00"}, {6, "01 00"}}}; // "aab", then "Halloh"

TEST(HelpFile, DecodesBytesPhrasesAndTheRunOfFiveBlanks) {
    // "~" counts five towards the decoded length: six is reached after "a" and "~", and the bits after are unread.
    OpenedFile opened(HandMadeFile({{3, {}, {{6, "11 10 01 00"}, {12, "11 10 01 00"}}}}));
    ASSERT_EQ(opened.status, kStatusOk);
    // The second chunk has the same bits but a length of 12, so all four codes are used: 1 + 5 + 5
    // + 1. No field was given, so the anchor is the page's start.
    EXPECT_EQ(opened.Read(3), "xya     a     Hallob");
    EXPECT_EQ(opened.readStatus, kStatusOk);
    EXPECT_EQ(opened.anchor, 2u);
}

TEST(HelpFile, ReadsTheAnchoredChunkOrTheWholePageFromIt) {
    OpenedFile opened(HandMadeFile({kTwoChunks}));
    ASSERT_EQ(opened.status, kStatusOk);
    // Only the second chunk is read, so its text follows "xy" directly and the anchor is 2.
    EXPECT_EQ(opened.Read(7, "NAME"), "xyHallob");
    EXPECT_EQ(opened.anchor, 2u);
    // With the whole page the first chunk comes before the anchored one, which moves the anchor to
    // 2 + 3 = 5.
    EXPECT_EQ(opened.Read(7, "NAME", true), "xyaabHallob");
    EXPECT_EQ(opened.anchor, 5u);
    // A field without an anchor gets the whole page, from its start.
    EXPECT_EQ(opened.Read(7, "OTHER"), "xyaabHallob");
    EXPECT_EQ(opened.anchor, 2u);
    std::vector<zccNameKey> anchors;
    zccStatus status = kStatusOk;
    opened.file.ReadPageAnchors(status, 7, anchors);
    EXPECT_THAT(anchors, ElementsAre(zccNameKey("NAME")));
}

TEST(HelpFile, AContextWithoutPageIsNoPageAndClearsTheBuffer) {
    OpenedFile opened(HandMadeFile({kTwoChunks}));
    // Not even the "xy" put in beforehand is left.
    EXPECT_EQ(opened.Read(8), "");
    EXPECT_EQ(opened.readStatus, kStatusNoHelpPage);
}

TEST(HelpFile, RefusesASignatureWithoutItsZero) {
    Bytes bytes = HandMadeFile({kTwoChunks});
    // Index 11 is where the signature's closing zero stands. The cut to 10 bytes further down
    // removes that place altogether and must give the same status.
    bytes[11] = '!';
    EXPECT_EQ(OpenedFile(bytes).status, kStatusBadFileFormat);
    bytes.resize(10);
    EXPECT_EQ(OpenedFile(bytes).status, kStatusBadFileFormat);
}

TEST(HelpFile, AShortPhrasePoolIsAReadError) {
    Bytes bytes = HandMadeFile({});
    // Here the file ends where the phrase offsets begin, past an intact signature, and the status
    // is a read error instead of a bad format.
    bytes.resize(HandLayout::kFirstOffset);
    EXPECT_EQ(OpenedFile(bytes).status, kStatusReadError);
}

// What a damaged file may hold; none of it reads a byte outside the file.
struct Damage {
    const char* what;
    // Gets the bytes by reference and may patch them in place or assign a whole new file.
    std::function<void(Bytes&)> damage;
    // True if opening must already refuse the file; false if it must open and only reading the
    // page fails.
    bool atOpen;
};

class DamagedHelpFile : public testing::TestWithParam<Damage> {};

TEST_P(DamagedHelpFile, IsABadFile) {
    Bytes bytes = HandMadeFile({kTwoChunks});
    GetParam().damage(bytes);
    OpenedFile opened(bytes);
    if (GetParam().atOpen) {
        EXPECT_EQ(opened.status, kStatusBadFileFormat);
        return;
    }
    // Damage within a page must not keep the file from opening. The read then has to leave nothing
    // in the buffer, neither a part of the text nor the "xy".
    ASSERT_EQ(opened.status, kStatusOk);
    EXPECT_EQ(opened.Read(7, "NAME"), "");
    EXPECT_EQ(opened.readStatus, kStatusBadFileFormat);
}

// File offset of the first page: skips the two bytes at the head of the first table entry and
// reads the four that follow.
size_t PageAt(const Bytes& bytes) {
    return ByteReader(bytes).Seek(HandLayout::kPageTable + 2).U32();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedHelpFile,
    testing::Values(
        Damage{"a child beyond the nodes", [](Bytes& b) { Patch16(b, HandLayout::kRootNode, 260); }, true},
        Damage{"a phrase beyond the offsets", [](Bytes& b) { Patch16(b, HandLayout::kPhraseCount, 2); }, true},
        Damage{"more text used than it has room", [](Bytes& b) { Patch16(b, HandLayout::kTextSize, 6); }, true},
        Damage{"a phrase beyond the text", [](Bytes& b) { Patch16(b, HandLayout::kFirstOffset, 3); }, true},
        Damage{"a page table out of order",
               [](Bytes& b) {
                   // Both pages have context 7, so equal contexts count as out of order too.
                   b = HandMadeFile({kTwoChunks, kTwoChunks});
               },
               true},
        Damage{"a page beyond the file", [](Bytes& b) { Patch16(b, HandLayout::kPageTable + 2, 0xFFF0); }, false},
        Damage{"an anchor inside a chunk", [](Bytes& b) { b[PageAt(b) + 6 + 5] += 1; }, false},
        Damage{"an anchor name of nine characters",
               [](Bytes& b) {
                   // A longer name moves everything behind it, so the file is built anew instead
                   // of patched.
                   b = HandMadeFile({{7, {{"NAMENAMEN", 1}}, {{3, "11 11 00"}}}});
               },
               false},
        Damage{"a chunk whose bits end before its text",
               [](Bytes& b) {
                   // The bits give three characters, "aab", where the chunk claims nine.
                   b = HandMadeFile({{7, {{"NAME", 0}}, {{9, "11 11 00"}}}});
               },
               false},
        Damage{"a chunk longer than the limit",
               [](Bytes& b) {
                   b = HandMadeFile({{7, {{"NAME", 0}}, {{32761, "11"}}}});
               },
               false},
        Damage{"a chunk that runs past the file", [](Bytes& b) { b.resize(b.size() - 1); }, false}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in these names and wants them
        // unique, so a new description must not contain a hyphen or repeat another.
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(HelpFile, KeywordsMergeWithTheirSubEntries) {
    ByteWriter list;
    // A list is a count, then for each keyword a length byte, the text, its value and the number
    // of sub-entries, which have a length, a text and a value each.
    list.U16(2).U8(5).Text("Alpha").U16(1).U16(0);
    list.U8(4).Text("beta").U16(2).U16(2).U8(1).Text("x").U16(4).U8(1).Text("y").U16(3);
    OpenedFile opened(HandMadeFile({}, list.Data()));
    zhpKeywordList keywords;
    zccStatus status = kStatusOk;
    opened.file.ReadKeywords(status, keywords);
    // Read a second time into the same list: "BETA" is found, keeps its value and gains its entries again.
    ByteWriter more;
    // The value 9 must not replace the 2 that "beta" already has. Sub-entries are not merged by
    // name: the new "x" goes in before the old one, giving x 5, x 4, y 3.
    more.U16(1).U8(4).Text("BETA").U16(9).U16(1).U8(1).Text("x").U16(5);
    ByteReader reader(more.Data());
    EXPECT_EQ(keywords.Read(reader), kStatusOk);
    ASSERT_EQ(status, kStatusOk);
    ASSERT_EQ(keywords.Count(), 2u);
    EXPECT_EQ(keywords.At(1).text, "beta");
    EXPECT_EQ(keywords.At(1).value, 2);
    std::vector<std::pair<std::string, uint16_t>> entries;
    for (size_t i = 0; i < keywords.At(1).subEntries.Count(); ++i)
        entries.emplace_back(keywords.At(1).subEntries.At(i).text, keywords.At(1).subEntries.At(i).value);
    EXPECT_THAT(entries, ElementsAre(std::pair<std::string, uint16_t>("x", 5), std::pair<std::string, uint16_t>("x", 4),
                                     std::pair<std::string, uint16_t>("y", 3)));
}

TEST(HelpFile, KeywordsLongerThanTheFormatOrCutShortAreRefused) {
    ByteWriter tooLong;
    // A length of 200 fits its byte and the text is all there, so it is the length itself that is
    // refused.
    tooLong.U16(1).U8(200).Text(std::string(200, 'k')).U16(1).U16(0);
    ByteReader longReader(tooLong.Data());
    zhpKeywordList keywords;
    EXPECT_EQ(keywords.Read(longReader), kStatusBadFileFormat);
    ByteWriter shortList;
    // Announces two keywords and holds one, so the reader runs out at the second.
    shortList.U16(2).U8(1).Text("k").U16(1).U16(0);
    ByteReader shortReader(shortList.Data());
    EXPECT_EQ(keywords.Read(shortReader), kStatusEndOfData);
}

TEST(HelpNames, CompareWithoutCaseAndFindByPrefix) {
    zhpNameIndex<zhpKeywordEntry> index;
    for (const char* text : {"Vorsorgepauschale", "Anlage N", "vermietung", "Zinsen"}) {
        bool found = false;
        // Find returns the place where the name belongs, and inserting there keeps the index
        // sorted: Anlage N, vermietung, Vorsorgepauschale, Zinsen.
        const size_t at = index.Find(text, found);
        index.InsertAt(at, std::make_unique<zhpKeywordEntry>(zhpKeywordEntry{text, 0}));
    }
    EXPECT_EQ(index.At(1).text, "vermietung");
    EXPECT_EQ(index.FindPrefix("VOR"), 2u);
    EXPECT_EQ(index.FindPrefix("ver"), 1u);
    // No match is reported as the count, one past the last entry, so a caller must compare before
    // using it with At.
    EXPECT_EQ(index.FindPrefix("Q"), index.Count());
    // "W" falls between Vorsorgepauschale and Zinsen and gets the one before it. "A" sorts before
    // every entry and gets the first.
    EXPECT_EQ(index.FindNearest("W"), 2u);
    EXPECT_EQ(index.FindNearest("A"), 0u);
    // The two bytes are the capital and the small A umlaut in the Windows code page, so folding
    // case goes beyond ASCII.
    EXPECT_EQ(CompareHelpNames("\xC4rger", "\xE4rger"), 0);
}

} // namespace
