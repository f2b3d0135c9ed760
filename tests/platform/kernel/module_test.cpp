#include "platform/kernel/module.h"

#include "platform/kernel/memory.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

namespace {

std::string SampleLibrary() {
    ResourceLibrary library;
    library.Add(RT_STRING, MAKEINTRESOURCE(7), AsBytes("sieben"));
    library.Add("Wave", "Start", AsBytes("sound"));
    return std::string(AsText(library.Encode()));
}

} // namespace

TEST(Modules, ResourcesAreFoundByNumberOrName) {
    const TempDirectory directory;
    SetProgramDirectory(directory.Path());
    WriteWholeFile(directory.File("Wendar97.dll"), SampleLibrary());
    const HINSTANCE module = LoadLibrary("WENDAR97.DLL");
    ASSERT_GE(HandleNumber(module), 32u);
    char text[5];
    EXPECT_EQ(LoadString(module, 7, text, sizeof text), 4);
    EXPECT_STREQ(text, "sieb");
    EXPECT_EQ(LoadString(module, 8), "");
    const HRSRC found = FindResource(module, "START", "wave");
    EXPECT_EQ(SizeofResource(module, found), 5u);
    const HGLOBAL loaded = LoadResource(module, found);
    FreeLibrary(module);
    EXPECT_EQ(std::string_view(static_cast<char*>(LockResource(loaded)), 5), "sound");
    EXPECT_FALSE(FreeResource(loaded));
    EXPECT_FALSE(FindResource(module, "START", "wave"));
}

TEST(Modules, ALibraryCutAnywhereIsRefused) {
    const std::string whole = SampleLibrary();
    for (size_t size = 0; size < whole.size(); ++size)
        EXPECT_FALSE(ResourceLibrary::Parse(AsBytes(whole).first(size))) << size;
}

TEST(Modules, CodeRunsOnlyFromTheProgramDirectoryAndNeverAsResources) {
    const TempDirectory root;
    for (const char* place : {"program/plugin.so", "elsewhere/plugin.so", "elsewhere/other.so"})
        WriteWholeFile(root.File(place), ReadWholeFile(TEST_PLUGIN));
    SetProgramDirectory(root.File("program"));
    unsetenv("TEST_PLUGIN_RAN");

    EXPECT_FALSE(LoadResourceLibrary(root.File("program/plugin.so")));
    for (const std::string& name : {root.File("elsewhere/plugin.so"), root.File("program/../elsewhere/plugin.so"),
                                    std::string("../elsewhere/other.so"), std::string("libm.so.6")})
        EXPECT_FALSE(LoadLibrary(name.c_str())) << name;
    EXPECT_FALSE(std::getenv("TEST_PLUGIN_RAN"));

    const HINSTANCE module = LoadLibrary("PLUGIN.SO");
    const auto answer = reinterpret_cast<int (*)()>(GetProcAddress(module, "Answer"));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer(), 42);
    EXPECT_TRUE(std::getenv("TEST_PLUGIN_RAN"));
    EXPECT_FALSE(GetProcAddress(module, "Question"));
    FreeLibrary(module);
}
