// A library of data is opened from the program directory only, whatever the case of its name, and never run.

#include "foundation/zccLibrary.h"
#include "platform/kernel/resourcelibrary.h"
#include "platform/win/constants.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

std::string LibraryWith(const std::string& text) {
    ResourceLibrary resources;
    resources.Add(RT_STRING, MAKEINTRESOURCE(1), AsBytes(text));
    return std::string(AsText(resources.Encode()));
}

TEST(DataOnlyLibrary, OpensOnlyResourcesOfTheProgramDirectory) {
    const TempDirectory root;
    WriteWholeFile(root.File("program/wendar97.dll"), LibraryWith("found"));
    WriteWholeFile(root.File("elsewhere/OTHER.DLL"), LibraryWith("planted"));
    WriteWholeFile(root.File("program/CODE.DLL"), ReadWholeFile(TEST_PLUGIN));
    SetProgramDirectory(root.File("program"));
    unsetenv("TEST_PLUGIN_RAN");

    const zccLibrary shipped("WENDAR97.DLL", zccLibrary::LoadKind::kDataOnly);
    ASSERT_TRUE(shipped.Handle());
    EXPECT_EQ(LoadString(shipped.Handle(), 1), "found");

    // A file of code under the library's name does not load, and nothing of it runs.
    const zccLibrary code("CODE.DLL", zccLibrary::LoadKind::kDataOnly);
    EXPECT_FALSE(code.Handle());
    EXPECT_FALSE(std::getenv("TEST_PLUGIN_RAN"));
    EXPECT_TRUE(zccLibrary("CODE.DLL").Handle()) << "the same file does load as code when code is asked for";

    for (const std::string& name :
         {root.File("elsewhere/OTHER.DLL"), std::string("../elsewhere/OTHER.DLL"),
          std::string("..\\elsewhere\\OTHER.DLL"), std::string("MISSING.DLL"), std::string("")})
        EXPECT_FALSE(zccLibrary(name, zccLibrary::LoadKind::kDataOnly).Handle()) << name;
}

} // namespace
