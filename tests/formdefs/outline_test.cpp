#include "formdefs/zfdFormIndexFile.h"
#include "formdefs/zfdProductFiles.h"
#include "tests/formdefs/support/testproduct.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

// One line for each section: a dot for each level, the title, the forms.
std::vector<std::string> Lines(const zfdOutline& outline) {
    std::vector<std::string> lines;
    for (const zfdFormIndexEntry& section : outline.GetSections()) {
        std::string line = std::string(section.depth, '.') + section.title.ToStdString();
        for (const zccNameKey& name : section.CollectFormNames())
            line += " " + name.ToText();
        lines.push_back(line);
    }
    return lines;
}

constexpr std::string_view kForms = R"(
    set S
    form C main { title "Thirty"; outline 30 }
    form D main { title "short"; long_title "Ten"; subtitle "more"; outline 10 }
    form E attachment { title "Twenty"; outline 20 group "g" }
    form F attachment { title "Twenty"; outline 20 group "g" }
    form UNDERE associated of E { title "Sheet"; outline 2002 }
    form UNDERF associated of F { title "Sheet"; outline 2001 }
    form GROUPED main { title "Grouped"; outline 1 under C }
    form TOP associated of C { title "Lifted"; outline 1500 alternative 15 }
    form MOVED associated of C { title "Moved"; outline 1 alternative 5 UNDERE }
    form ORPHAN associated of C { outline 1; header 11 "NONE" }
    form LOOP main { outline 1; text 5000 5 "LOOP" }
    form ITEM itemization { outline 1 }
    form UNLISTED main { outline 1 unlisted }
    form HIDDEN main { outline 1; flags hidden }
    form NOTEXTS main { omit 5000 })";

TEST(Outline, NestsOrdersAndMergesTheForms) {
    const TestProduct product(kForms);
    zfdOutline outline;
    ASSERT_EQ(outline.Build(product.FormSet()), kStatusOk);
    EXPECT_THAT(Lines(outline), ElementsAre("Ten: more D", "Lifted TOP", "Twenty E F", ".Sheet UNDERF", ".Sheet UNDERE",
                                            "..Moved MOVED", "Thirty C", ".Grouped GROUPED"));
    EXPECT_EQ(outline.GetForms().size(), 13u) << "all but the hidden form and that without texts";
    EXPECT_EQ(outline.GetSections()[1].GetCategory(), 5);
    for (const auto& [form, category] : {std::pair{"ITEM", 1}, {"C", 2}, {"UNDERE", 3}, {"NOTEXTS", 0}})
        EXPECT_EQ(GetDefinitionCategory(&product.Form(form)), category) << form;
    for (const auto& [order, category] : {std::pair{999, 2}, {1000, 4}, {1500, 5}, {2000, 3}, {2999, 3}, {3000, 0}})
        EXPECT_EQ(FormCategoryOfOrder(order), category) << order;
}

TEST(Outline, RefusesAChainThatIsTooDeep) {
    for (const auto& [length, expected] : {std::pair{25, kStatusOk}, {27, kStatusOutlineTooDeep}}) {
        std::string text = "set S\nform F0 main { outline 1 }\n";
        for (int i = 1; i < length; ++i)
            text += "form F" + std::to_string(i) + " main { outline 1 under F" + std::to_string(i - 1) + " }\n";
        const TestProduct product(text);
        zfdOutline outline;
        EXPECT_EQ(outline.Build(product.FormSet()), expected);
        EXPECT_EQ(outline.GetForms().empty(), expected != kStatusOk);
    }
}

class IndexFile : public testing::Test {
protected:
    std::string Write(const TestProduct& product) {
        m_built.Build(product.FormSet());
        m_file.Reset();
        m_file.AppendEntry(product.FormSet().GetNameString(), m_built);
        EXPECT_EQ(m_file.Commit(77), kStatusOk);
        return ReadWholeFile(m_directory.File("ficache"));
    }

    TempDirectory m_directory;
    zfdFormIndexFile m_file{FileInDirectory(DirectoryPath(m_directory.Path()), "ficache")};
    zfdOutline m_built;
    zfdOutline m_loaded;
};

TEST_F(IndexFile, GivesBackWhatWasBuilt) {
    Write(
        TestProduct(std::string(kForms) + "\nform LONG main { outline 99; title \"" + std::string(300, 'x') + "\" }"));
    ASSERT_EQ(m_file.Load(), kStatusOk);
    EXPECT_EQ(m_file.GetChecksum(), 77u);
    ASSERT_EQ(m_file.LoadEntry("S", m_loaded), kStatusOk);
    EXPECT_EQ(Lines(m_loaded), Lines(m_built));
    EXPECT_EQ(m_file.LoadEntry("s", m_loaded), kStatusNameNotFound);
}

TEST_F(IndexFile, HasItsLayoutAndRefusesDamage) {
    const std::string intact =
        Write(TestProduct("set LongerName\nform A main { title \"T\"; outline 7 group \"G\" note \"N\" }"));
    ByteWriter expected;
    expected.U32(77).U16(13).U16(6).U16(1).U16(1).U32(49);
    expected.U16(1).U16(1).U16(2).ZeroTerminated("A").U16(1).U16(0).U16(7);
    expected.U16(2).ZeroTerminated("T").U16(2).ZeroTerminated("G").U8(0).U16(0).U16(2).ZeroTerminated("N").U16(1).U16(
        0);
    expected.U16(11).ZeroTerminated("LongerName").U32(16).U32(49);
    EXPECT_EQ(intact, AsText(expected.Data()));

    const struct {
        size_t offset;
        char byte;
        zccStatus load, entry;
    } cases[] = {{4, 12, 511, 213}, {8, 2, 507, 213}, {10, 2, 119, 213}, {13, 1, 119, 213},
                 {16, 9, 0, 119},   {47, 1, 0, 119},  {69, 1, 0, 119}};
    for (const auto& [offset, byte, load, entry] : cases) {
        WriteWholeFile(m_directory.File("ficache"), std::string(intact).replace(offset, 1, 1, byte));
        EXPECT_EQ(m_file.Load(), load) << offset;
        EXPECT_EQ(m_file.GetChecksum().has_value(), load == kStatusOk);
        EXPECT_EQ(m_file.LoadEntry("LongerName", m_loaded), entry) << offset;
    }
}

} // namespace
