// Damaged returns given on the command line of the real program, under Xvfb with the SDL2 backend: each is reported
// in a message box before the user works on it, Esc answers the box, and nothing that the damage put in a wrong place
// reaches the return. A return that lost a value opens with the rest, and what the program saves of it is read back
// here; a return that cannot be read is left as it is on disk. A whole file opens without a word. Every open removes
// what a killed save left beside the return.

#include "returndata/zfsFormSet.h"
#include "returndata/zfsReturnFile.h"
#include "tests/calc/support/scriptedreturn.h"
#include "tests/returndata/support/fixturewriter.h"
#include "tests/returndata/support/returnfiles.h"
#include "tests/shell/support/installedprogram.h"
#include "tests/support/files.h"

#include <filesystem>
#include <functional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A message box stands over the middle of the 1024 by 768 screen.
constexpr RECT kMiddle{420, 300, 620, 420};

struct DamageCase {
    const char* name;    // of the case, the file and its pictures
    bool opens;          // the return opens with what is left
    std::string vorname; // what the return holds of VORNAME once it is saved again
    std::string surname; // and of NAME
};

class DamagedReturns : public RealProgram {
protected:
    DamagedReturns() { fs::create_directories(m_directory); }
    ~DamagedReturns() override {
        std::error_code error;
        fs::remove_all(m_directory, error);
    }

    std::string File(const std::string& name) const { return (m_directory / name).string(); }

    // A return of the shipped set with a name and a first name, in the text layout.
    std::string WholeText() {
        ScriptedReturn made(m_installed.Program());
        made.Enter("EST1A.NAME=Mustermann EST1A.VORNAME=Erika");
        const std::string path = File("whole.txt");
        EXPECT_EQ(SaveReturn(*made.FormSet().GetReturnFile(), path, zccStreamMode::Text), kStatusOk);
        return ReadWholeFile(path);
    }
    // The same in the binary layout of the definitions of now, with NAME's cell at a number the form does not have.
    std::string BinaryWithACellBeyondTheFields() {
        ScriptedReturn made(m_installed.Program());
        zfsForm& main = made.Form("EST1A");
        const zfdFormDef& definition = *main.GetDefinition();
        const auto number = [&](const char* field) {
            zccStatus status = kStatusOk;
            const uint16_t found = main.FindFieldByName(status, zccNameKey(field));
            EXPECT_EQ(status, kStatusOk) << field;
            return found;
        };
        const FixtureForm form{
            "EST1A",
            1,
            0,
            {{"NAME", static_cast<uint16_t>(definition.GetFieldCount() + 7), kTypeText, "Mustermann"},
             {"VORNAME", number("VORNAME"), kTypeText, "Erika"}}};
        return FixtureFile{{{"EST96", {form}}}, made.Environment().GetProductContext()->GetCatalogue()->GetChecksum()}
            .Write();
    }

    // Until two looks in a row see the same screen.
    Surface WaitForStill() {
        Surface last = m_server.Screenshot();
        return WaitForScreen([&](const Surface& now) {
            const bool still = Differing(last, now, RECT{0, 0, 1024, 768}) == 0;
            last = now;
            return still;
        });
    }
    // Starts the program on the file, waits until it has settled, answers what stands in the middle with Esc and
    // tells whether that was a message box that went.
    bool StartAndAnswer(const std::string& path, const std::string& shot) {
        m_program = m_installed.Start({path});
        const std::string window = WaitForWindow(".");
        if (window.empty())
            return false;
        m_server.Run({"xdotool", "windowfocus", "--sync", window});
        // The start form or a message: the screen is still once either is painted.
        m_server.Run({"xdotool", "sleep", "1"});
        const Surface asked = WaitForStill();
        KeepShot(m_server, "damaged-" + shot + "-1-started");
        Keys({"Escape"});
        m_server.Run({"xdotool", "sleep", "0.5"});
        const Surface answered = WaitForStill();
        KeepShot(m_server, "damaged-" + shot + "-2-answered");
        return Differing(asked, answered, kMiddle) > 2000;
    }
    // Types a tax number into the first field, where the cursor stands, and saves the return under its name; waits
    // for the new file.
    bool SaveAgain(const std::string& path, const std::string& shot) {
        const auto before = fs::last_write_time(path);
        Type("12/345/67890");
        Keys({"Tab"});
        // The first save offers a password, which is declined, and says that the return is not protected.
        const Surface typed = WaitForStill();
        Keys({"ctrl+s"});
        const Surface offered =
            WaitForScreen([&](const Surface& now) { return Differing(typed, now, kMiddle) > 2000; });
        KeepShot(m_server, "damaged-" + shot + "-3-password");
        Keys({"Escape"});
        WaitForScreen([&](const Surface& now) { return Differing(offered, now, kMiddle) > 1000; });
        KeepShot(m_server, "damaged-" + shot + "-4-unprotected");
        Keys({"Return"});
        for (int look = 0; look < 150; ++look) {
            std::error_code error;
            if (fs::last_write_time(path, error) != before && !error)
                return true;
            m_server.Run({"xdotool", "sleep", "0.2"});
        }
        return false;
    }

    // The id of a process that has ended.
    pid_t m_gone = [] {
        ChildProcess ended([] { return 0; });
        ended.Wait();
        return ended.Id();
    }();
    // The file dialog and the program take short names, so the directory has one.
    fs::path m_directory = fs::temp_directory_path() / ("dr" + std::to_string(::getpid() % 1000000));
};

TEST_F(DamagedReturns, AreReportedAndLeaveNothingInAWrongPlace) {
    ASSERT_TRUE(m_installed.BuildCaches());
    const std::string whole = WholeText();
    ASSERT_NE(whole.find("NAME/"), std::string::npos);
    const size_t records = whole.find("[FORMSET OBJECT COUNT]");
    ASSERT_NE(records, std::string::npos);
    // The first name's line with a row on it, "VORNAME/2-c/3:7=Erika~": VORNAME lies in no table.
    const size_t line = whole.find("VORNAME/");
    ASSERT_NE(line, std::string::npos);
    std::string rowOnPlain = whole;
    rowOnPlain.insert(whole.find(':', line), "-c/3");

    const struct {
        DamageCase expected;
        std::string bytes;
    } cases[] = {
        {{"whole", true, "Erika", "Mustermann"}, whole},
        {{"beyond", true, "Erika", ""}, BinaryWithACellBeyondTheFields()},
        {{"row", true, "", "Mustermann"}, rowOnPlain},
        {{"cut", false, "", ""}, whole.substr(0, records + 10)},
        {{"foreign", false, "", ""}, "kein Steuerfall"},
    };
    for (const auto& [expected, bytes] : cases) {
        SCOPED_TRACE(expected.name);
        const std::string path = File(std::string(expected.name) + ".ste");
        WriteWholeFile(path, bytes);
        // What a save that was killed left beside the return goes with the open, whatever the open finds.
        const fs::path leftover = m_directory / ("~tvx" + std::to_string(m_gone) + "-0.tmp");
        WriteWholeFile(leftover, "cut short");
        const bool reported = StartAndAnswer(path, expected.name);
        EXPECT_FALSE(fs::exists(leftover)) << "the leftover of a killed save is removed";
        EXPECT_EQ(reported, std::string_view(expected.name) != "whole") << "a message box was answered";
        if (expected.opens) {
            ASSERT_TRUE(SaveAgain(path, expected.name)) << "the return was saved again";
            ScriptedReturn saved(m_installed.Program());
            saved.Reopen(path);
            EXPECT_EQ(saved.Read("EST1A.VORNAME"), expected.vorname);
            EXPECT_EQ(saved.Read("EST1A.NAME"), expected.surname);
            EXPECT_EQ(saved.Read("EST1A.STEUERNR"), "12/345/67890");
        } else {
            EXPECT_EQ(ReadWholeFile(path), bytes) << "a file that cannot be read is left alone";
            // xdotool fails when it finds no window.
            const std::string named =
                m_server.Run({"sh", "-c", "xdotool search --name '" + std::string(expected.name) + ".ste' || true"});
            EXPECT_EQ(named, "") << "no return of it is open";
        }
        m_program.reset();
    }
}

} // namespace
