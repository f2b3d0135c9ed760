// The multimedia viewer that ships as MVIEWER2.EXE: what it hands the desktop's opener for a title and a key.

#include "platform/kernel/process.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fs = std::filesystem;

namespace {

class Viewer : public testing::Test {
protected:
    Viewer() {
        m_path = std::getenv("PATH") ? std::getenv("PATH") : "";
        // The opener of the test, first on PATH, writes what it was given.
        WriteWholeFile(m_bin.Path() / "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" > " + Recorded().string() + "\n");
        fs::permissions(m_bin.Path() / "xdg-open", fs::perms::owner_all);
        setenv("PATH", (m_bin.Path().string() + ":" + m_path).c_str(), 1);
        WriteWholeFile(m_media.Path() / "Meine Medien/View/SPAREN/index.html", "<html></html>");
    }
    ~Viewer() override { setenv("PATH", m_path.c_str(), 1); }

    fs::path Recorded() const { return m_bin.Path() / "opened"; }
    // The exit code, and what the opener got.
    std::pair<int, std::string> Run(std::vector<std::string> arguments) {
        fs::remove(Recorded());
        arguments.insert(arguments.begin(), (ShippedDirectory() / "MVIEWER2.EXE").string());
        arguments.insert(arguments.begin(), "sh");
        arguments.insert(arguments.begin() + 1, "-c");
        arguments.insert(arguments.begin() + 2, "\"$0\" \"$@\"; echo $?");
        CommandOutcome outcome;
        const auto output = RunCommand(arguments, "", std::chrono::seconds(10), &outcome);
        return {output ? std::atoi(output->c_str()) : -1, fs::exists(Recorded()) ? ReadWholeFile(Recorded()) : ""};
    }
    std::string Title() const { return (m_media.Path() / "Meine Medien/View/SPAREN.MVB").string(); }
    std::string Page() const {
        std::string path = (m_media.Path() / "Meine%20Medien/View/SPAREN/index.html").string();
        return "file://" + path;
    }

    TempDirectory m_bin;
    TempDirectory m_media;
    std::string m_path;
};

TEST_F(Viewer, OpensTheBooksPageAtTheKey) {
    EXPECT_EQ(Run({"-i", "EST1A_HEIRAT", Title()}), std::make_pair(0, Page() + "#EST1A_HEIRAT\n"));
    EXPECT_EQ(Run({Title()}), std::make_pair(0, Page() + "\n"));
    // A key that is no name of a form and a field is no anchor.
    EXPECT_EQ(Run({"-i", "a#b c", Title()}), std::make_pair(0, Page() + "\n"));
}

TEST_F(Viewer, AMissingTitleOpensNothing) {
    const auto [code, opened] = Run({"-i", "N_BRUTTO", (m_media.Path() / "View/FEHLT.MVB").string()});
    EXPECT_NE(code, 0);
    EXPECT_EQ(opened, "");
    EXPECT_NE(Run({}).first, 0);
}

} // namespace
