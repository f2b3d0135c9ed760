#include "foundation/textgeometry.h"
#include "foundation/zccResString.h"
#include "foundation/zccResWordList.h"
#include "platform/kernel/clipboard.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/module.h"

#include <gtest/gtest.h>

namespace {

TEST(CharTable, ClassifiesAndMapsCodePage1252) {
    const std::tuple<int, int, int, int> cases[] = {
        // code, classes, lower, upper
        {'A', 0x81, 'a', 'A'},    {'g', 0x02, 'g', 'G'},    {'7', 0x84, '7', '7'},    {' ', 0x48, ' ', ' '},
        {'\t', 0x28, '\t', '\t'}, {0xA0, 0x08, 0xA0, 0xA0}, {0xE4, 0x02, 0xE4, 0xC4}, {0xD6, 0x01, 0xF6, 0xD6},
        {0xDF, 0x02, 0xDF, 0xDF}, {0xFF, 0x02, 0xFF, 0x9F}, {0xD7, 0x10, 0xD7, 0xD7}, {0xF7, 0x10, 0xF7, 0xF7},
        {0x8A, 0x01, 0x9A, 0x8A}, {0x80, 0x20, 0x80, 0x80}, {0x8E, 0x20, 0x8E, 0x8E}, {0x8B, 0x10, 0x8B, 0x8B}};
    for (const auto& [code, classes, lower, upper] : cases)
        EXPECT_EQ(std::tuple(int{kCharTable.classes[code]}, CharToLower(code), CharToUpper(code)),
                  std::tuple(classes, lower, upper));
    EXPECT_EQ(CharToUpper(-1), -1);
}

TEST(NameKey, IsEightUpperCaseCharactersComparedAsUnsignedBytes) {
    EXPECT_EQ(zccNameKey("größe"_ansi).Padded(), "GRÖßE   "_ansi);
    EXPECT_EQ(zccNameKey("einkommensteuer").ToText(), "EINKOMME");
    EXPECT_EQ(zccNameKey("ab cd").ToText(), "AB");
    EXPECT_EQ(zccNameKey("ab"), zccNameKey("AB  "));
    EXPECT_LT(zccNameKey("ab"), zccNameKey("aba"));
    EXPECT_LT(zccNameKey("z"), zccNameKey("ä"_ansi));
}

// Every byte at every place of names of every length, read from the middle of a longer text, maps as the table says.
TEST(NameKey, EveryByteOfEveryLengthMapsThroughTheCaseTable) {
    const std::string around = "zZ{`@[~ aqyB";
    for (size_t length = 0; length <= 10; ++length) {
        for (size_t at = 0; at < std::max<size_t>(length, 1); ++at) {
            for (int code = 0; code < 256; ++code) {
                std::string text = around + std::string("mixedCase9").substr(0, length) + around;
                if (length > 0)
                    text[around.size() + at] = static_cast<char>(code);
                const std::string_view name = std::string_view(text).substr(around.size(), length);
                std::string expected(zccNameKey::kSize, ' ');
                for (size_t i = 0; i < std::min(length, zccNameKey::kSize); ++i)
                    expected[i] = CharToUpper(name[i]);
                ASSERT_EQ(zccNameKey(zccTextView(name)).Padded(), expected) << length << " " << at << " " << code;
            }
        }
    }
}

TEST(String, CapacityGrowsInStepsOf16AndNeverShrinks) {
    zccString text;
    EXPECT_STREQ(text.CStr(), "");
    EXPECT_EQ(text, zccString(""));
    for (const auto& [length, capacity] : {std::pair{0u, 16u}, {15u, 16u}, {16u, 32u}, {3u, 32u}, {70000u, 70016u}}) {
        text.AssignText(std::string(length, 'x'));
        EXPECT_EQ(text.Capacity(), capacity);
    }
}

TEST(String, EveryEditLeavesASharingCopyAlone) {
    const std::pair<void (*)(zccString&), const char*> edits[] = {
        {[](zccString& s) { s.TrimLeft(); }, "Bär 12!\t"_ansi},
        {[](zccString& s) { s.TrimRight(); }, " Bär 12!"_ansi},
        {[](zccString& s) { s.KeepLetters(false); }, "Bär"_ansi},
        {[](zccString& s) { s.KeepAlphanumerics(true); }, " Bär 12\t"_ansi},
        {[](zccString& s) { s.KeepDigits(); }, "12"},
        {[](zccString& s) { s.MakeUpper(); }, " BÄR 12!\t"_ansi},
        {[](zccString& s) { s.Delete(1, 3); }, "  12!\t"},
        {[](zccString& s) { s.Delete(2, 100); }, " B"},
        {[](zccString& s) { s.Delete(9, 9); }, " Bär 12!\t"_ansi},
        {[](zccString& s) { s.PadLeft(11, '0'); }, "00 Bär 12!\t"_ansi},
        {[](zccString& s) { s.PadRight(17, '.'); }, " Bär 12!\t........"_ansi},
        {[](zccString& s) { s.InsertChar('x', 9); }, " Bär 12!\tx"_ansi},
        {[](zccString& s) { s.InsertChar('x', 10); }, " Bär 12!\t"_ansi},
        {[](zccString& s) { s.InsertText("Eisberg", 1, 3); }, " EisBär 12!\t"_ansi},
        {[](zccString& s) { s.SetAt(2, 'a'); }, " Bar 12!\t"},
        {[](zccString& s) { s.AppendSigned(-5); }, " Bär 12!\t-5"_ansi},
        {[](zccString& s) { s.SetUnsigned(UINT32_MAX); }, "4294967295"}};
    const zccString original = " Bär 12!\t"_ansi;
    for (const auto& [edit, expected] : edits) {
        zccString copy = original;
        EXPECT_EQ(copy.CStr(), original.CStr());
        edit(copy);
        EXPECT_EQ(copy, expected);
        EXPECT_STREQ(copy.CStr(), expected);
        EXPECT_STREQ(original.CStr(), " Bär 12!\t"_ansi);
    }
    EXPECT_EQ(zccString(original).Delete(2, 1), kStatusBadIndex);
    EXPECT_EQ(zccString(original).SetAt(9, 'x'), kStatusBadIndex);
}

TEST(String, MayBeItsOwnSource) {
    zccString text = "a&b&0123456789";
    text.AppendString(text);
    text.InsertString(text, 28);
    EXPECT_EQ(text.CountChar('&'), 8u);
    text.AssignText(text.View().substr(14, 4));
    text.DoubleAmpersands();
    EXPECT_EQ(text, "a&&b&&");
    text.AssignReplaced(text, "", "x");
    EXPECT_EQ(text, "a&&b&&");
}

TEST(String, ABufferThatCannotGrowCutsOrRefuses) {
    class Fixed : public zccStringBase {
        void MakeWritable(size_t) override { std::tie(m_text, m_capacity) = std::pair(m_buffer, sizeof m_buffer); }
        void ReserveForAssign(size_t) override { MakeWritable(0); }
        char m_buffer[4] = "";
    } text;
    EXPECT_EQ(text.AssignText("abcd"), kStatusDoesNotFit);
    EXPECT_EQ(text.PadLeft(4, ' '), kStatusDoesNotFit);
    EXPECT_STREQ(text.CStr(), "abc");
}

TEST(String, ComparesUnsignedAndWithoutCase) {
    const zccString umlaut = "Äb"_ansi;
    EXPECT_GT(umlaut.CompareText("zz"), 0);
    EXPECT_TRUE(umlaut.EqualsTextNoCase("äB"_ansi));
    EXPECT_LT(umlaut.CompareTextNoCase("äbc"_ansi), 0);
    EXPECT_TRUE(zccString().EqualsTextNoCase(nullptr));
    const zccString same = "Äb"_ansi;
    EXPECT_EQ(static_cast<const zccObject&>(umlaut).Compare(&same), 0);
}

TEST(String, ConvertsToNumbersAndCountedTexts) {
    for (const auto& [text, number] :
         {std::pair{" \t-123abc", -123}, {"abc", 0}, {"+7", 7}, {"- 7", 0}, {"4294967297", 1}})
        EXPECT_EQ(zccString(text).ToLong(), number) << text;
    EXPECT_EQ(zccString("65537").ToInt(), 1);

    uint8_t counted[4];
    zccString text = "Steuer";
    text.ToCounted(counted, 0x103);
    text.AssignCounted(counted);
    EXPECT_EQ(text, "Ste");
}

TEST(String, TakesTheClipboardText) {
    zccString text = "old";
    EXPECT_EQ(text.AssignClipboardText(), kStatusNoClipboardText);
    SetClipboardText("new");
    EXPECT_EQ(text.AssignClipboardText(), kStatusOk);
    EXPECT_EQ(text, "new");
}

TEST(ProgramResources, GiveStringsRectanglesColoursAndWordLists) {
    ResourceLibrary resources;
    resources.Add(RT_STRING, MAKEINTRESOURCE(1), AsBytes("0, 5-640;:480"));
    resources.Add(RT_STRING, MAKEINTRESOURCE(2), AsBytes("10, 20, 286"));
    resources.Add(RT_RCDATA, MAKEINTRESOURCE(1), ByteWriter().U16(0x102).U16(0).U16(0xFFFF).U16(9).Data());
    resources.Add(RT_RCDATA, MAKEINTRESOURCE(2), ByteWriter().U16(1).Data());
    SetProgramResources(resources);

    EXPECT_EQ(zccResString(3), "");
    RECT rect;
    EXPECT_EQ(ParseRectResource(1, rect), kStatusOk);
    EXPECT_EQ(ParseRectResource(2, rect), kStatusBadProgramResource);
    EXPECT_EQ(rect, (RECT{0, 5, 640, 480}));
    COLORREF color = 0;
    EXPECT_EQ(ParseColorResource(2, color), kStatusOk);
    EXPECT_EQ(color, 0x021E140Au);

    zccStatus status = kStatusOk;
    EXPECT_EQ(zccResWordList(status, 1, nullptr).Words(), (std::vector<uint16_t>{0x102, 0}));
    EXPECT_EQ(zccResWordList(status, 2, nullptr).Count(), 0u);
    EXPECT_EQ(status, kStatusBadProgramResource);
}

} // namespace
