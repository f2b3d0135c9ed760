/*
 * Tests kit classes that read or change state shared by the whole program: profile values,
 * resource module switches, menus and palette selectors. The string and menu tests first replace
 * the program's resources with ones compiled from text here. Libraries are written as files into a
 * temporary directory that is made the program directory. For the classes that work by scope, a
 * test reads the state inside a block and again after it, to see that the destructor has put the
 * old state back.
 */
#include "platform/kernel/module.h"
#include "platform/kernel/profile.h"
#include "tests/support/files.h"
#include "tools/resc/compiler.h"
#include "uikit/zafAppPalette.h"
#include "uikit/zafMenu.h"
#include "uikit/zafPaletteSelector.h"
#include "uikit/zafProfileValue.h"
#include "uikit/zafResourceModuleSwitch.h"

#include <gmock/gmock.h>

namespace {

// Writes a resource library with one string into the program directory.
std::string WriteLibrary(const TempDirectory& directory, const std::string& name, const std::string& text) {
    // The text goes into the script as it is, so it must not contain quotes or backslashes.
    const ResourceLibrary library = resc::Compile("STRINGTABLE BEGIN 500 \"" + text + "\" END");
    const Bytes bytes = library.Encode();
    WriteWholeFile(directory.File(name), std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    // The bare name, not the path, because the tests hand it to zccLibrary, which is to find the
    // file in the program directory.
    return name;
}

// Reads through the current resource handle. The program and each library define string 500 with a
// different text, so the answer tells which module is current.
std::string CurrentText(UINT id) {
    return LoadString(AfxGetResourceHandle(), id);
}

class Profile : public testing::Test {
protected:
    Profile() {
        // A profile value is given string ids, not texts, for its file, section, key and default.
        // 9041 holds the file name behind kProgramProfile. The doubled backslashes of 10594 become
        // single ones when the script is compiled.
        SetProgramResources(resc::Compile(R"(STRINGTABLE BEGIN
            9041 "ZELDOR97.INI"
            10591 "Preferences"
            10592 "SaveDirectory"
            10593 "Other"
            10594 "c:\\taldor\\returns"
            10595 "Other.ini"
        END)"));
        // Profile functions look for a file name without a path in the Windows directory, so the
        // tests must write the file there.
        m_profile = GetWindowsDirectory() + "/ZELDOR97.INI";
    }

    std::string m_profile;
};

TEST_F(Profile, AValueOfTheProgramsProfileIsReadOnce) {
    WriteWholeFile(m_profile, "[Preferences]\nSaveDirectory=/home/anna/Steuer\n");
    const zafProfileValue value(zafProfileValue::kProgramProfile, 10591, 10592);
    EXPECT_STREQ(value.GetText().CStr(), "/home/anna/Steuer");
    EXPECT_STREQ(value.FileName().CStr(), "ZELDOR97.INI");

    // The file changes under the living object, which must keep the text it has already given.
    WriteWholeFile(m_profile, "[Preferences]\nSaveDirectory=changed\n");
    EXPECT_STREQ(value.GetText().CStr(), "/home/anna/Steuer");
}

TEST_F(Profile, AMissingKeyOrFileGivesTheDefault) {
    // The fourth id names the default. Without it, as in the next line, a missing value is the
    // empty string.
    EXPECT_STREQ(zafProfileValue(-1, 10591, 10592, 10594).CStr(), "c:\\taldor\\returns");
    EXPECT_STREQ(zafProfileValue(10595, 10591, 10592).CStr(), "");
}

TEST_F(Profile, ALongValueIsCutTo254Characters) {
    // A value of 300 characters is over the limit: it is shortened without an error, and the
    // default does not take its place.
    WriteWholeFile(m_profile, "[Preferences]\nSaveDirectory=" + std::string(300, 'x') + "\n");
    EXPECT_EQ(zafProfileValue(-1, 10591, 10592).Length(), 254u);
}

TEST_F(Profile, WritingGoesToTheSameFileUnderTheGivenOrTheOwnNames) {
    zafProfileValue value(10595, 10591, 10592);
    value = zccString("first");
    EXPECT_TRUE(value.Write());
    value = zccString("second");
    // Without arguments Write uses the section and key of the constructor; here 10593 gives
    // "Other" for both. The file stays Other.ini, so "first" remains under the old names and the
    // program's own profile receives nothing.
    EXPECT_TRUE(value.Write(10593, 10593));
    EXPECT_EQ(GetPrivateProfileString("Preferences", "SaveDirectory", "", "Other.ini"), "first");
    EXPECT_EQ(GetPrivateProfileString("Other", "Other", "", "Other.ini"), "second");
    EXPECT_EQ(GetPrivateProfileString("Preferences", "SaveDirectory", "", "ZELDOR97.INI"), "");
}

class ModuleSwitch : public testing::Test {
protected:
    ModuleSwitch() {
        SetProgramResources(resc::Compile("STRINGTABLE BEGIN 500 \"program\" END"));
        SetProgramDirectory(m_directory.Path());
    }

    TempDirectory m_directory;
};

TEST_F(ModuleSwitch, NestedSwitchesRestoreInReverseOrder) {
    const zccLibrary first(WriteLibrary(m_directory, "First.res", "first"));
    const zccLibrary second(WriteLibrary(m_directory, "Second.res", "second"));
    // Without a loaded library the switches below would have nothing to switch to.
    ASSERT_NE(first.Handle(), nullptr);
    {
        const zafResourceModuleSwitch outer(first);
        EXPECT_EQ(CurrentText(500), "first");
        {
            const zafResourceModuleSwitch inner(second);
            EXPECT_EQ(CurrentText(500), "second");
            {
                // A null module stands for the program's own resources, even inside two other
                // switches. The cast picks the constructor that takes a module handle.
                const zafResourceModuleSwitch own(static_cast<HINSTANCE>(nullptr));
                EXPECT_EQ(CurrentText(500), "program");
            }
            EXPECT_EQ(CurrentText(500), "second");
        }
        EXPECT_EQ(CurrentText(500), "first");
    }
    EXPECT_EQ(CurrentText(500), "program");
    // The holders still have their libraries: the switches only borrowed them.
    EXPECT_EQ(LoadString(first.Handle(), 500), "first");
}

TEST_F(ModuleSwitch, AHolderWithoutModuleIsLoadedForTheSwitchAlone) {
    // The file exists, but under a name the holder does not ask for, so the holder stays without a
    // module.
    WriteLibrary(m_directory, "Late.res", "late");
    zccLibrary unloaded("Missing.res");
    ASSERT_EQ(unloaded.Handle(), nullptr);
    {
        const zafResourceModuleSwitch nothing(unloaded);
        EXPECT_FALSE(nothing.Switched());
        EXPECT_EQ(CurrentText(500), "program");
    }
    // Now a file has the name that the holder remembers, and the next switch can load it.
    std::filesystem::rename(m_directory.File("Late.res"), m_directory.File("Missing.res"));
    {
        const zafResourceModuleSwitch loaded(unloaded);
        EXPECT_TRUE(loaded.Switched());
        EXPECT_EQ(CurrentText(500), "late");
    }
    EXPECT_EQ(CurrentText(500), "program");
    // The module was loaded for the switch and not stored in the holder, which is as empty as
    // before.
    EXPECT_EQ(unloaded.Handle(), nullptr);
}

TEST(Menu, LoadsFromTheCurrentModuleAndOwnsItsBar) {
    SetProgramResources(resc::Compile("30000 MENU BEGIN POPUP \"&Datei\" BEGIN MENUITEM \"&Neu\", 10000 END END"));
    CControlBar* bar = nullptr;
    {
        zafMenu menu(30000);
        ASSERT_NE(menu.GetSafeHandle(), nullptr);
        EXPECT_EQ(menu.GetSubMenu(0)->GetMenuItemID(0), 10000u);
        EXPECT_EQ(menu.GetBar(), nullptr);
        // No delete follows, because SetBar hands the bar over to the menu.
        bar = new CToolBar;
        menu.SetBar(bar);
        EXPECT_EQ(menu.GetBar(), bar);
    }
    zafMenu missing(30001);
    EXPECT_EQ(missing.GetSafeHandle(), nullptr);
}

// Runs for each kind of display, since only a 256 colour display has a hardware palette whose
// entries can change.
class PaletteSelection : public testing::TestWithParam<DisplayColors> {
protected:
    PaletteSelection() {
        SetDisplayColors(GetParam());
        LOGPALETTE description{0x300, 2, {}};
        description.palPalEntry[0] = {10, 20, 30, 0};
        description.palPalEntry[1] = {200, 100, 50, 0};
        m_palette.CreatePalette(&description);
        m_dc.CreateCompatibleDC(nullptr);
    }

    CPalette m_palette;
    CDC m_dc;
};

TEST_P(PaletteSelection, SelectsForItsLifeAndGivesThePreviousPaletteBack) {
    // Puts a known palette into the device context and keeps the one it replaces, so that the end
    // of the test can compare and restore.
    const HPALETTE before =
        ::SelectPalette(m_dc.GetSafeHdc(), static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
    {
        // The 99 shows that the selector writes the count even when it is 0. With a palette
        // display both entries of m_palette are new, which gives 2.
        UINT changed = 99;
        const zafPaletteSelector selector(&m_dc, &m_palette, &changed);
        EXPECT_EQ(changed, GetParam() == DisplayColors::Palette256 ? 2u : 0u);
        // SelectPalette returns the palette selected until then, so selecting the same one again
        // reads the state without changing it.
        const HPALETTE inside = ::SelectPalette(m_dc.GetSafeHdc(), m_palette.GetSafeHandle(), FALSE);
        EXPECT_EQ(inside, m_palette.GetSafeHandle());
    }
    const HPALETTE after = ::SelectPalette(m_dc.GetSafeHdc(), before, FALSE);
    EXPECT_EQ(after, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)));
}

TEST_P(PaletteSelection, WithoutAPaletteTheProgramPaletteOrNothing) {
    const HPALETTE stock = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
    {
        const zafPaletteSelector nothing(&m_dc, nullptr);
        EXPECT_EQ(::SelectPalette(m_dc.GetSafeHdc(), stock, FALSE), stock);
    }
    // From here a selector without a palette of its own falls back on this one; above, with none
    // set, it left the stock palette selected.
    zafSetAppPalette(&m_palette);
    {
        const zafPaletteSelector program(&m_dc, nullptr);
        EXPECT_EQ(::SelectPalette(m_dc.GetSafeHdc(), m_palette.GetSafeHandle(), FALSE), m_palette.GetSafeHandle());
    }
    EXPECT_EQ(::SelectPalette(m_dc.GetSafeHdc(), stock, FALSE), stock);
    // The setting outlives the test but m_palette does not, so it must be taken back here.
    zafSetAppPalette(nullptr);
}

INSTANTIATE_TEST_SUITE_P(EveryColourClass, PaletteSelection,
                         testing::Values(DisplayColors::Sixteen, DisplayColors::Palette256, DisplayColors::TrueColor));

} // namespace
