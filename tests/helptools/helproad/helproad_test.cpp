// Help in the real program: the executable under Xvfb with the SDL2 backend, driven by xdotool, on a new 1996 return.
// F1 in a field opens the help centre, "S&teuerhilfe" the help window at the field's tax help; the page prints to a
// PDF; the search finds "Vorsorgepauschale"; "Steuer sp&aren" hands the book's page to a recording xdg-open; the letter
// dialog's help button shows its page.

#include "tests/formview/print/printedpdf.h"
#include "tests/shell/support/installedprogram.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace fs = std::filesystem;

namespace {

// The help window's "&Print": the window stands at (100, 100), 600 by 450 on the 1024 by 768 screen, and its buttons
// in a row along its bottom.
constexpr POINT kPrintButton{345, 525};

class HelpRoad : public RealProgram {
protected:
    HelpRoad() {
        const fs::path opener = m_bin.Path() / "xdg-open";
        WriteWholeFile(opener, "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$TALDOR_TEST_OPENED\"\n");
        fs::permissions(opener, fs::perms::owner_all);
        m_path = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (m_bin.Path().string() + ":" + m_path).c_str(), 1);
        setenv("TALDOR_TEST_OPENED", Opened().c_str(), 1);
        setenv("TALDOR_PDF_FILE", Pdf().c_str(), 1);
    }
    ~HelpRoad() override {
        setenv("PATH", m_path.c_str(), 1);
        unsetenv("TALDOR_TEST_OPENED");
        unsetenv("TALDOR_PDF_FILE");
    }

    std::string Opened() const { return (m_bin.Path() / "opened").string(); }
    std::string Pdf() const { return (m_bin.Path() / "hilfe.pdf").string(); }
    std::string WaitForFile(const std::string& path) {
        for (int look = 0; look < 150 && !fs::exists(path); ++look)
            m_server.Run({"xdotool", "sleep", "0.2"});
        m_server.Run({"xdotool", "sleep", "0.5"});
        return fs::exists(path) ? ReadWholeFile(path) : "";
    }
    // The words of the printed page, without the blanks that pdftotext may put between letters set wide.
    std::string Printed() {
        WaitForFile(Pdf());
        std::string text = m_server.Run({"pdftotext", Pdf(), "-"});
        std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
        fs::remove(Pdf());
        return text;
    }
    void Shot(const std::string& name) { KeepShot(m_server, name); }

    TempDirectory m_bin;
    std::string m_path;
};

TEST_F(HelpRoad, FieldHelpPrintSearchAndTheBook) {
    ASSERT_TRUE(StartOnTheStartForm());
    const Surface form = m_server.Screenshot();
    Keys({"F1"});
    // The centre's picture: navy, over the middle of the form.
    const Surface centre = WaitForScreen([](const Surface& now) {
        return (now.Pixel(512, 300) & 0xFFFFFF) == 0x000080 ||
               ((now.Pixel(512, 300) & 0xFF) > 0x60 && (now.Pixel(512, 300) & 0xFFFF00) == 0);
    });
    Shot("help-road-1-centre");
    EXPECT_GT(Differing(form, centre, {300, 250, 700, 450}), 1000) << "F1 opens the help centre";
    Keys({"alt+t"});
    m_server.Run({"xdotool", "sleep", "1"});
    Shot("help-road-2-taxhelp");

    Keys({"alt+p"});
    m_server.Run({"xdotool", "sleep", "1"});
    Shot("help-road-2b-print");
    const std::string page = Printed();
    EXPECT_THAT(page, testing::HasSubstr("MantelbogenESt1A"));
    EXPECT_THAT(page, testing::HasSubstr("TragenSiedieSteuernummerein"));

    Keys({"alt+s"});
    m_server.Run({"xdotool", "sleep", "1"});
    Type("Vor");
    m_server.Run({"xdotool", "sleep", "0.5"});
    Shot("help-road-3-search");
    Keys({"alt+a"});
    m_server.Run({"xdotool", "sleep", "0.5"});
    Shot("help-road-4-shown");
    Keys({"alt+p"});
    EXPECT_THAT(Printed(), testing::HasSubstr("Arbeitnehmernstehtohne"));
    Keys({"alt+c"});

    // Back in the form: the help centre's first tax book.
    m_server.Run({"xdotool", "sleep", "0.5"});
    Keys({"F1"});
    m_server.Run({"xdotool", "sleep", "1"});
    Keys({"alt+a"});
    const std::string opened = WaitForFile(Opened());
    EXPECT_THAT(opened, testing::StartsWith("file://"));
    EXPECT_THAT(opened, testing::HasSubstr("/MEDIA/View/SPAREN/index.html#EST1A_"));

    // The letter dialog's help button: its page, which prints.
    Keys({"alt+k", "m"});
    m_server.Run({"xdotool", "sleep", "1"});
    Keys({"alt+h"});
    m_server.Run({"xdotool", "sleep", "1"});
    Shot("help-road-5-letters");
    // The letter dialog's loop runs: the help window's "&Print" takes the mouse.
    m_server.Run(
        {"xdotool", "mousemove", std::to_string(kPrintButton.x), std::to_string(kPrintButton.y), "click", "1"});
    EXPECT_THAT(Printed(), testing::HasSubstr("W\xC3\xA4hlenSieeineBriefvorlage"));
}

} // namespace
