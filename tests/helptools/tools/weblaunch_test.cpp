#include "helptools/tools/NetscapeTarget.h"
#include "platform/kernel/module.h"
#include "platform/kernel/profile.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A PATH that holds only a directory of the test's own, with or without the desktop's handler in it.
class WebLaunch : public testing::Test {
protected:
    WebLaunch() {
        m_path = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", m_bin.Path().c_str(), 1);
    }
    ~WebLaunch() override { setenv("PATH", m_path.c_str(), 1); }

    void ProvideDesktopHandler() {
        WriteWholeFile(m_bin.Path() / "xdg-open", "#!/bin/sh\n");
        fs::permissions(m_bin.Path() / "xdg-open", fs::perms::owner_all);
    }
    static void SetBrowser(const char* value) {
        WritePrivateProfileString("Preferences", "NetScape", value, "ZELDOR97.INI");
    }

    TempDirectory m_bin;
    std::string m_path;
};

TEST_F(WebLaunch, TheProfileCommandGetsTheAddressAsPlainTextInOneArgument) {
    ProvideDesktopHandler();
    const std::string page = "file:///opt/taldor97/online/index.html";
    const struct {
        const char* profile;
        ArgumentList command;
    } cases[] = {
        {"", {"xdg-open", page}},
        {"firefox %1", {"firefox", page}},
        {"firefox", {"firefox", page}},
        {"browser --url=%s", {"browser", "--url=" + page}},
        {"\"mein browser\" %1 %n %% %d", {"mein browser", page, "%n", "%%", "%d"}},
        {"browser %1,%s", {"browser", page + "," + page}},
    };
    for (const auto& test : cases) {
        SetBrowser(test.profile);
        NetscapeTarget target{zccString(page)};
        EXPECT_TRUE(target.ResolveCommand()) << test.profile;
        EXPECT_EQ(target.BrowserCommand(), test.command) << test.profile;
    }
    // An address that itself holds what would be a placeholder is not read again.
    SetBrowser("browser %1");
    NetscapeTarget odd{zccString("file:///a%1b%s")};
    EXPECT_EQ(odd.BrowserCommand(), (ArgumentList{"browser", "file:///a%1b%s"}));
}

TEST_F(WebLaunch, WithoutABrowserTheCommandIsDisabledAndTheProfileIsReadOnce) {
    SetBrowser("");
    NetscapeTarget target{zccString("file:///x")};
    EXPECT_FALSE(target.ResolveCommand());
    EXPECT_TRUE(target.BrowserCommand().empty());
    SetBrowser("firefox");
    ProvideDesktopHandler();
    EXPECT_FALSE(target.ResolveCommand()) << "the answer stays until the next start";

    NetscapeTarget next{zccString("file:///x")};
    EXPECT_TRUE(next.ResolveCommand());
}

TEST(StartPage, AFileOfTheProgramDirectoryBecomesAFileUrl) {
    TempDirectory program;
    fs::create_directory(program.Path() / "mit Blank");
    SetProgramDirectory((program.Path() / "mit Blank").string());
    EXPECT_EQ(StartPageAddress("online/index.html").View(),
              "file://" + program.Path().string() + "/mit%20Blank/online/index.html");
    EXPECT_EQ(StartPageAddress("https://example.org/").View(), "https://example.org/");
}

} // namespace
