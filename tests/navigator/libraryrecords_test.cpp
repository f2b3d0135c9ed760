// What the navigator reads of its library besides templates: the links of a screen and the button pictures, from
// libraries of the test's own, whole, short and damaged; and the text formats of the screens' statics.

#include "navigator/zgdButtonPictureList.h"
#include "navigator/zgdNavigatorChildFrame.h"
#include "navigator/zgdScreenLinks.h"
#include "navigator/zgdSteps.h"
#include "navigator/zgdTemplateComponent.h"
#include "platform/kernel/module.h"
#include "platform/kernel/resourcelibrary.h"
#include "platform/win/constants.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Raw records are put together byte by byte, packed into a resource library in a directory of the
// test's own and read back through the navigator's loaders. Words writes each 16-bit value low
// byte first, and Entry adds a zero-terminated text to two such words. TestLibrary must stay alive
// while its module is read. The tests check whole records as well as missing, short and damaged
// ones, which must give an error and a usable fallback. The last two tests need no library and
// check pure calculations.
std::string Words(std::initializer_list<uint16_t> words) {
    std::string bytes;
    for (const uint16_t word : words) {
        bytes += static_cast<char>(word & 0xFF);
        bytes += static_cast<char>(word >> 8);
    }
    return bytes;
}

// Entry(200, 201, "0, 0, 30, 20") gives 4 bytes of words, 12 of text and the closing zero, 17 in
// all. The zero is added as a counted string because appending the literal "\0" would add nothing.
std::string Entry(uint16_t low, uint16_t high, const std::string& rect) {
    return Words({low, high}) + rect + std::string(1, '\0');
}

// A library of raw records in a program directory of its own, opened as the navigator opens it.
class TestLibrary {
public:
    explicit TestLibrary(const std::map<uint16_t, std::string>& records) {
        // The program directory is set before loading, since the library is then loaded by its
        // bare name.
        SetProgramDirectory(m_directory.Path());
        ResourceLibrary library;
        for (const auto& [id, bytes] : records)
            library.Add(RT_RCDATA, MAKEINTRESOURCE(id),
                        ByteSpan(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        const Bytes encoded = library.Encode();
        WriteWholeFile(m_directory.File("WENDAR97.DLL"),
                       std::string_view(reinterpret_cast<const char*>(encoded.data()), encoded.size()));
        m_module = LoadLibrary("WENDAR97.DLL");
    }
    // The module is freed here, before the members are destroyed, so the library is let go before
    // its directory. A failed load leaves a null handle and nothing to free.
    ~TestLibrary() {
        if (m_module)
            FreeLibrary(m_module);
    }
    HMODULE Module() const { return m_module; }

private:
    TempDirectory m_directory;
    HMODULE m_module = nullptr;
};

TEST(NavigatorLibrary, ScreenLinksReadThreeWordsAndAMissingOrShortRecordLeadsToTheFirstScreen) {
    // Record 104 has only two of the three words.
    const TestLibrary library({{102, Words({103, 101, 7})}, {104, Words({105, 103}).substr(0, 5)}});
    zgdScreenLinks links;
    EXPECT_EQ(links.Read(library.Module(), 102), kStatusOk);
    EXPECT_EQ(links.next, 103);
    EXPECT_EQ(links.previous, 101);
    EXPECT_EQ(links.spare, 7);
    // Screen 104 is short and 999 does not exist. Both give the same error and send both links to
    // screen 100; the words that 104 does have are not used.
    for (const uint16_t screen : {104, 999}) {
        zgdScreenLinks missing;
        EXPECT_EQ(missing.Read(library.Module(), screen), 10250) << screen;
        EXPECT_EQ(missing.next, 100) << screen;
        EXPECT_EQ(missing.previous, 100) << screen;
    }
}

TEST(NavigatorLibrary, AButtonTakesTheFirstPictureWideEnoughElseTheLast) {
    // The numbers of a place may be separated by commas, blanks or semicolons. The widths are 30,
    // 50 and 45, deliberately out of order.
    const TestLibrary library({{80, Words({3}) + Entry(200, 201, "0, 0, 30, 20") + Entry(202, 203, "0 0 50 20") +
                                        Entry(204, 205, "0;0;45;20")},
                               {81, Words({2}) + Entry(210, 211, "0, 0, 10, 5") + Entry(212, 213, "0, 0, 20, 5")}});
    zgdButtonPictureList wide;
    ASSERT_EQ(wide.Load(library.Module(), 80), kStatusOk);
    ASSERT_EQ(wide.Count(), 3u);
    EXPECT_EQ(wide.FindFirstWideEnough(40)->lowColor, 202) << "50 is the first that holds 40, not 45";
    // A picture exactly as wide as needed counts as wide enough.
    EXPECT_EQ(wide.FindFirstWideEnough(30)->lowColor, 200);
    EXPECT_EQ(wide.FindFirstWideEnough(51), nullptr);
    zgdButtonPictureList narrow;
    ASSERT_EQ(narrow.Load(library.Module(), 81), kStatusOk);
    // The search itself gives null when nothing fits. Falling back to the last entry is a separate
    // call.
    EXPECT_EQ(narrow.FindFirstWideEnough(40), nullptr);
    EXPECT_EQ(narrow.GetLast()->highColor, 213) << "a button wider than every entry takes the last";
}

TEST(NavigatorLibrary, ReadingButtonPicturesStopsAtTheFirstBadEntryAndKeepsThoseBefore) {
    // Each record but the last starts with a good entry, so kept shows that an error does not
    // discard what was read before it. "1,2,3" is shorter than any four separated numbers, while
    // "10, 20, 30" is long enough but lacks the fourth.
    const struct {
        const char* what;
        std::string record;
        size_t kept;
    } cases[] = {
        {"a place too short to hold four numbers", Words({2}) + Entry(200, 201, "0,0,30,20") + Entry(1, 2, "1,2,3"), 1},
        {"a place of three numbers", Words({2}) + Entry(200, 201, "0,0,30,20") + Entry(1, 2, "10, 20, 30"), 1},
        {"a text without its end", Words({2}) + Entry(200, 201, "0,0,30,20") + Words({1, 2}) + "0, 0, 9, 9", 1},
        {"more entries counted than there are", Words({5}) + Entry(200, 201, "0,0,30,20"), 1},
        {"no count", std::string(1, '\x01'), 0},
    };
    std::map<uint16_t, std::string> records;
    uint16_t id = 80;
    for (const auto& entry : cases)
        records[id++] = entry.record;
    const TestLibrary library(records);
    // Starts again at 80 so that the ids match those given out above in the same order.
    id = 80;
    for (const auto& entry : cases) {
        zgdButtonPictureList list;
        EXPECT_EQ(list.Load(library.Module(), id++), 10250) << entry.what;
        EXPECT_EQ(list.Count(), entry.kept) << entry.what;
    }
    zgdButtonPictureList none;
    EXPECT_EQ(none.Load(library.Module(), 999), 10250);
    // Callers must expect null here, because an empty list has no last entry to fall back on.
    EXPECT_EQ(none.GetLast(), nullptr);
}

TEST(NavigatorScreens, StaticStylesGiveTheirFormats) {
    // Only the low part of the style chooses the format, so 0x50000001 gives the same as 1. Styles
    // 3 and 11 have neither word break nor single line.
    const struct {
        DWORD style;
        UINT format;
    } cases[] = {
        {0, DT_LEFT | DT_WORDBREAK},
        {1, DT_CENTER | DT_WORDBREAK},
        {2, DT_RIGHT | DT_WORDBREAK},
        {12, DT_LEFT | DT_SINGLELINE | DT_VCENTER},
        {3, DT_LEFT},
        {11, DT_LEFT},
        {0x50000001, DT_CENTER | DT_WORDBREAK},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(zgdTemplateComponent::StaticFormat(entry.style), entry.format | DT_EXPANDTABS | DT_EXTERNALLEADING)
            << entry.style;
}

TEST(NavigatorScreens, TheNavigatorIsCentredAtItsWidthAndNeverLeftOfTheChildFrame) {
    // The space left over is halved: (1000 - 640) / 2 = 180, and 180 + 640 = 820. With 641 the
    // single spare pixel halves to 0.
    EXPECT_EQ(zgdNavigatorChildFrame::PlaceNavigator(640, 1000, 700), CRect(180, 0, 820, 700));
    EXPECT_EQ(zgdNavigatorChildFrame::PlaceNavigator(640, 641, 480), CRect(0, 0, 640, 480));
    // Centring would give a left edge of -70, which is raised to 0. The width stays 640, so the
    // right edge lies beyond the frame's 500.
    EXPECT_EQ(zgdNavigatorChildFrame::PlaceNavigator(640, 500, 300), CRect(0, 0, 640, 300)) << "cut on the right";
}

} // namespace
