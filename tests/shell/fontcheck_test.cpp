// The start-up font check against the fonts that fontconfig finds. Fontconfig reads its configuration once per
// process, so each case runs in a fresh copy of the test program with a configuration of its own.

#include "formview/zweFontCheck.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace {

const std::filesystem::path kInstalledFonts = "/usr/share/fonts/truetype";
// What stands in for Arial and MS Sans Serif, Times New Roman, Courier New, and Symbol and Wingdings.
const char* const kSubstitutes[] = {"liberation/LiberationSans-Regular.ttf",
                                    "liberation/LiberationSans-Bold.ttf",
                                    "liberation/LiberationSans-Italic.ttf",
                                    "liberation/LiberationSans-BoldItalic.ttf",
                                    "liberation/LiberationSerif-Regular.ttf",
                                    "liberation/LiberationMono-Regular.ttf",
                                    "dejavu/DejaVuSans.ttf"};

// A configuration that knows only the named font files, linked into a directory of their own.
template <typename Files>
void UseOnlyFonts(const TempDirectory& directory, const Files& files) {
    const std::filesystem::path fonts = directory.Path() / "fonts";
    std::filesystem::create_directory(fonts);
    for (const char* file : files)
        std::filesystem::create_symlink(kInstalledFonts / file, fonts / std::filesystem::path(file).filename());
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
    ASSERT_TRUE(std::filesystem::exists(kInstalledFonts / "liberation/LiberationSerif-Regular.ttf"));
    EXPECT_EXIT(std::exit(AreFormFontsInstalled() ? 0 : 1), testing::ExitedWithCode(0), "");
}

TEST_F(FontCheck, PassesWhenTheSubstitutesOfThePrintedFacesAreThere) {
    EXPECT_EXIT(
        {
            UseOnlyFonts(directory, kSubstitutes);
            std::exit(AreFormFontsInstalled() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(FontCheck, FailsWhenASubstituteIsMissing) {
    // A face counts by its family: a missing style of a family that is there takes another style of it. Missing
    // are the whole of Times New Roman, then what stands in for Courier New, then for Symbol and Wingdings, then
    // every font.
    const auto without = [](std::string_view missing) {
        std::vector<const char*> files;
        for (const char* file : kSubstitutes) {
            if (std::string_view(file).find(missing) == std::string_view::npos)
                files.push_back(file);
        }
        return files;
    };
    for (const std::vector<const char*>& files :
         {without("Serif"), without("Mono"), without("DejaVu"), std::vector<const char*>{}}) {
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
