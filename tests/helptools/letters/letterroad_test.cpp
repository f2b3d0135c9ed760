// A letter in the real program: the executable under Xvfb with the SDL2 backend, driven by xdotool. The user fills in
// his name and address, picks the covering letter under Werkzeuge > Musterbriefe, and the letter is written beside
// the template and handed to the program for letters, here a recording stand-in for xdg-open first on PATH.

#include "platform/kernel/codepage.h"
#include "tests/shell/support/installedprogram.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

class LetterRoad : public RealProgram {
protected:
    LetterRoad() {
        fs::create_directories(m_bin.Path());
        const fs::path opener = m_bin.Path() / "xdg-open";
        WriteWholeFile(opener, "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$TALDOR_TEST_OPENED\"\n");
        fs::permissions(opener, fs::perms::owner_all);
        m_path = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (m_bin.Path().string() + ":" + m_path).c_str(), 1);
        setenv("TALDOR_TEST_OPENED", Opened().c_str(), 1);
    }
    ~LetterRoad() override {
        setenv("PATH", m_path.c_str(), 1);
        unsetenv("TALDOR_TEST_OPENED");
    }

    std::string Opened() const { return (m_bin.Path() / "opened").string(); }
    // What the stand-in was given, once it was given something.
    std::string WaitForOpened(size_t lines) {
        std::string opened;
        for (int look = 0; look < 150; ++look) {
            opened = fs::exists(Opened()) ? ReadWholeFile(Opened()) : "";
            if (static_cast<size_t>(std::count(opened.begin(), opened.end(), '\n')) >= lines)
                break;
            m_server.Run({"xdotool", "sleep", "0.2"});
        }
        return opened;
    }
    // Werkzeuge > Musterbriefe, a template typed into the file name.
    void ChooseTemplate(const std::string& name) {
        Keys({"alt+k", "m"});
        m_server.Run({"xdotool", "sleep", "1"});
        Type(name);
        Keys({"Return"});
    }
    fs::path LetterDirectory() const { return fs::path(std::getenv("XDG_CONFIG_HOME")) / "taldor97" / "BRIEFE"; }

    TempDirectory m_bin;
    std::string m_path;
};

TEST_F(LetterRoad, TheCoveringLetterIsFilledWrittenBesideItsTemplateAndOpened) {
    ASSERT_TRUE(StartOnTheStartForm());
    Type("21/815/08150");
    Keys({"Tab"});
    Type("Bonn");
    Keys({"Tab"});
    Type("Mustermann");
    Keys({"Tab"});
    Type("Erika");
    Keys({"Tab", "Tab", "Tab", "Tab"});
    Type("Hauptstr. 1");
    Keys({"Tab"});
    Type("53111");
    Keys({"Tab"});
    Type("Bonn");
    Keys({"Tab"});
    KeepShot(m_server, "letters-road-1-typed");

    ChooseTemplate("Anschreiben.brf");
    const fs::path letter = LetterDirectory() / "Anschreiben.txt";
    EXPECT_EQ(WaitForOpened(1), letter.string() + "\n") << "the stand-in gets exactly the letter's path";
    KeepShot(m_server, "letters-road-2-written");
    ASSERT_TRUE(fs::exists(letter));
    const std::string text = AnsiToUtf8(ReadWholeFile(letter));
    EXPECT_THAT(text, testing::HasSubstr("Erika Mustermann\r\nHauptstr. 1\r\n53111 Bonn\r\n"));
    EXPECT_THAT(text, testing::HasSubstr("An das Finanzamt Bonn\r\n"));
    EXPECT_THAT(text, testing::HasSubstr("Steuernummer 21/815/08150\r\n"));
    EXPECT_THAT(text, testing::HasSubstr("\f"));
    EXPECT_EQ(text.find("\n\n"), std::string::npos) << "every line ends in CR LF";
    // No refund, no payment and no wife: their paragraphs are gone.
    EXPECT_THAT(text, testing::Not(testing::HasSubstr("Erstattung")));
    EXPECT_THAT(text, testing::Not(testing::HasSubstr("Nachzahlung")));
    EXPECT_THAT(text, testing::Not(testing::HasSubstr("Ehefrau")));
    EXPECT_THAT(text, testing::Not(testing::HasSubstr("[@")));

    // The letter exists now: the user is asked for a name; "doc" is refused and what he types replaces it.
    ChooseTemplate("Anschreiben.brf");
    m_server.Run({"xdotool", "sleep", "1"});
    KeepShot(m_server, "letters-road-3-save-as");
    Type("brief.doc");
    Keys({"Return"});
    m_server.Run({"xdotool", "sleep", "1"});
    KeepShot(m_server, "letters-road-4-refused");
    Keys({"Return"});
    Type("txt");
    Keys({"Return"});
    EXPECT_EQ(WaitForOpened(2), letter.string() + "\n" + (LetterDirectory() / "brief.txt").string() + "\n");
    EXPECT_TRUE(fs::exists(LetterDirectory() / "brief.txt"));
}

} // namespace
