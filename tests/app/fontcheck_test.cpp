// The start-up font check against the fonts that fontconfig finds. Fontconfig reads its configuration once per
// process, so each case runs in a fresh copy of the test program with a configuration of its own.

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "formview/zweFontCheck.h"
#include "tests/support/files.h"

namespace {

const std::filesystem::path kInstalledFonts = "/usr/share/fonts/truetype/liberation";

// A configuration that knows only the named font files, linked into a directory of their own.
void UseOnlyFonts(const TempDirectory& directory, std::initializer_list<const char*> files) {
    const std::filesystem::path fonts = directory.Path() / "fonts";
    std::filesystem::create_directory(fonts);
    for (const char* file : files)
        std::filesystem::create_symlink(kInstalledFonts / file, fonts / file);
    const std::filesystem::path configuration = directory.Path() / "fonts.conf";
    WriteWholeFile(configuration, "<?xml version=\"1.0\"?>\n<fontconfig>\n<dir>" + fonts.string() +
                                      "</dir>\n<cachedir>" + (directory.Path() / "cache").string() +
                                      "</cachedir>\n</fontconfig>\n");
    setenv("FONTCONFIG_FILE", configuration.c_str(), 1);
}

class FontCheck : public testing::Test {
protected:
    FontCheck() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    TempDirectory directory;
};

TEST_F(FontCheck, PassesWithTheSystemsFonts) {
    ASSERT_TRUE(std::filesystem::exists(kInstalledFonts / "LiberationSerif-Regular.ttf"));
    EXPECT_EXIT(std::exit(AreFormFontsInstalled() ? 0 : 1), testing::ExitedWithCode(0), "");
}

TEST_F(FontCheck, PassesWhenTheSubstitutesOfThePrintedFacesAreThere) {
    EXPECT_EXIT(
        {
            UseOnlyFonts(directory,
                         {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "LiberationSans-Italic.ttf",
                          "LiberationSans-BoldItalic.ttf", "LiberationSerif-Regular.ttf"});
            std::exit(AreFormFontsInstalled() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(FontCheck, FailsWhenASubstituteIsMissing) {
    // A face counts by its family: a missing style of a family that is there takes another style of it. Missing
    // are the whole of Times New Roman, then every font.
    for (const auto& files :
         {std::initializer_list<const char*>{"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf",
                                             "LiberationSans-Italic.ttf", "LiberationSans-BoldItalic.ttf"},
          std::initializer_list<const char*>{}}) {
        const TempDirectory own;
        EXPECT_EXIT(
            {
                UseOnlyFonts(own, files);
                std::exit(AreFormFontsInstalled() ? 0 : 1);
            },
            testing::ExitedWithCode(1), "");
    }
}

} // namespace
