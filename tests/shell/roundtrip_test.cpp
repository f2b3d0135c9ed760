// A return's round trip as a user makes it in the real program: the executable under Xvfb with the SDL2 backend,
// driven by xdotool. Values typed into two forms, Save As a name with blanks and umlauts through the save dialog, a
// new return in its place, and the first one again from the recent-file list of the Datei menu; then the same return
// in the text layout, opened through the Open dialog. What the file holds is read back here with the return-file
// code; what the program shows again is compared with what it showed before.

#include "platform/kernel/codepage.h"
#include "tests/returndata/support/returnfiles.h"
#include "tests/shell/support/installedprogram.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

namespace fs = std::filesystem;

namespace {

// Where the fields typed into lie on the screen, in the first and the second form window.
constexpr RECT kMainFields{232, 196, 772, 332};
constexpr RECT kSecondFormName{232, 206, 758, 222};
// The same field once the return was opened again: its window is made in another size then.
constexpr RECT kReopenedName{232, 208, 772, 224};
constexpr RECT kMiddle{420, 300, 620, 420};
constexpr RECT kBirthDate{234, 346, 310, 356};

class RoundTrip : public RealProgram {
protected:
    void Focus() {
        const std::string main = WaitForWindow("^Fiscalon");
        ASSERT_FALSE(main.empty());
        m_server.Run({"xdotool", "windowfocus", "--sync", main});
    }
    // The start form is there once its page is painted white over the grey client area.
    Surface WaitForStartForm() { return WaitForTheStartForm(); }
    // Until the area differs from the picture by more than the count, or no longer does.
    Surface WaitForChange(const Surface& before, RECT area, int count = 20) {
        return WaitForScreen([&](const Surface& now) { return Differing(before, now, area) > count; });
    }
    // A dialog stands over the middle of the screen.
    Surface WaitForDialog(const Surface& before) { return WaitForChange(before, kMiddle, 2000); }
    // Until two looks in a row see the same in the area.
    Surface WaitForStill(RECT area) {
        Surface last = m_server.Screenshot();
        return WaitForScreen([&](const Surface& now) {
            const bool still = Differing(last, now, area) == 0;
            last = now;
            return still;
        });
    }
    Surface WaitForSame(const Surface& wanted, RECT area) {
        return WaitForScreen([&](const Surface& now) { return Differing(wanted, now, area) == 0; });
    }
    // The second form of the forms list (Strg+A), Anlage N, made by the keyboard: the copy chooser asks for the new
    // copy's name, which is the form's name field, and Erstellen opens it.
    void OpenSecondForm(const Surface& before, const std::string& name) {
        Keys({"ctrl+a"});
        const Surface list = WaitForChange(before, RECT{290, 280, 730, 440}, 2000);
        Keys({"Down", "Return"});
        WaitForChange(list, RECT{290, 200, 750, 570}, 2000);
        if (!name.empty())
            Type(name);
        KeepShot(m_server, "roundtrip-3a-copy-chooser");
        Keys({"Return"});
        WaitForChange(before, RECT{196, 122, 800, 138}, 200);
    }
    // A new return in place of the open one, then the first entry of the recent-file list.
    void NewThenRecent(const std::string& shotName) {
        Keys({"ctrl+n"});
        const Surface fresh =
            WaitForScreen([&](const Surface& now) { return Differing(m_mainShown, now, kMainFields) > 200; });
        KeepShot(m_server, shotName + "-new-return");
        Keys({"alt+d"});
        WaitForChange(fresh, RECT{196, 40, 500, 400}, 2000);
        KeepShot(m_server, shotName + "-recent-list");
        Keys({"1"});
    }
    // The field editor of a form opened again starts on its first field: the keys take it where it was left, past
    // the fields typed into.
    Surface ReopenedMainForm() {
        // Below the first field and its editor, which opens with its text selected and stands a little out of the
        // field's box: the names stand there as they were typed.
        const RECT belowFirst{kMainFields.left, 222, kMainFields.right, kMainFields.bottom};
        WaitForScreen([&](const Surface& now) { return Differing(m_mainShown, now, belowFirst) < 20; });
        Keys({"Tab", "Tab", "Tab", "Tab"});
        return WaitForSame(m_mainShown, kMainFields);
    }
    // Anlage N again: from the return's forms (Strg+M), or from all forms (Strg+A), where the copy chooser offers
    // the copy there is: chosen in its list, Return opens it.
    Surface ReopenedSecondForm(const Surface& before, const std::string& shotName = {}) {
        Keys({shotName.empty() ? "ctrl+m" : "ctrl+a"});
        const Surface list = WaitForChange(before, RECT{290, 280, 730, 440}, 2000);
        Keys({"Down", "Return"});
        if (!shotName.empty()) {
            const Surface chooser = WaitForChange(list, RECT{290, 200, 750, 570}, 2000);
            Keys({"Down"});
            WaitForChange(chooser, RECT{326, 308, 718, 324}, 200);
            KeepShot(m_server, shotName);
            Keys({"Return"});
        }
        WaitForChange(before, RECT{196, 122, 800, 138}, 200);
        Keys({"Tab"});
        return WaitForStill(kReopenedName);
    }
    // Beenden on a return with unsaved work asks whether to save it; Nein ends the program.
    void EndWithoutSaving(const Surface& before, const std::string& shotName) {
        Keys({"alt+d", "b"});
        const Surface asked = WaitForDialog(before);
        KeepShot(m_server, shotName);
        EXPECT_GT(Differing(before, asked, kMiddle), 2000) << "Beenden asks whether to save";
        Keys({"n"});
        EXPECT_EQ(WaitForExit(*m_program), 0);
    }
    // What the file holds, read as the program reads it.
    std::string Stored(const fs::path& file) {
        OpenedReturn opened(product, FileNameToAnsi(file.string()));
        EXPECT_EQ(opened.status, kStatusOk);
        return opened.formSet ? Describe(*opened.formSet) : std::string();
    }

    TempDirectory returns;
    TestEnvironment product{ShippedDefinitions{}};
    Surface m_mainShown; // the first form with its values typed
    Surface m_secondShown;
};

TEST_F(RoundTrip, ValuesOfTwoFormsComeBackFromTheRecentListAndFromTheTextLayout) {
    ASSERT_TRUE(StartProgram());
    Focus();
    const Surface empty = WaitForStartForm();
    KeepShot(m_server, "roundtrip-1-new-return");

    // Steuernummer, then Name and Vorname of the main form; then Name und Vorname of Anlage N.
    Type("12/345/67890");
    Keys({"Tab", "Tab"});
    Type("Müller");
    Keys({"Tab"});
    Type("Jörg");
    Keys({"Tab"});
    WaitForChange(empty, kMainFields, 300);
    m_mainShown = WaitForStill(kMainFields);
    KeepShot(m_server, "roundtrip-2-main-form");
    OpenSecondForm(m_mainShown, "Jörg Müller");
    m_secondShown = WaitForStill(kSecondFormName);
    KeepShot(m_server, "roundtrip-3b-second-form");

    // Strg+S on the untitled return: the save dialog proposes KEINNAME.STE; a full path with blanks and umlauts
    // replaces it. Then the password set-up, left empty, and its notice that the return is not protected.
    const fs::path saved = returns.Path() / "Steuer 1996 Jörg Müller.ste";
    Keys({"ctrl+s"});
    const Surface dialog = WaitForChange(m_secondShown, RECT{240, 70, 815, 340}, 5000);
    Keys({"ctrl+a"});
    Type((returns.Path() / "Steuer 1996 Jörg Müller").string());
    WaitForChange(dialog, RECT{246, 112, 438, 130}, 50);
    KeepShot(m_server, "roundtrip-4-save-dialog");
    Keys({"Return"});
    const Surface setup = WaitForDialog(m_secondShown);
    KeepShot(m_server, "roundtrip-5-password-setup");
    Keys({"Return"});
    WaitForChange(setup, kMiddle, 500);
    KeepShot(m_server, "roundtrip-6-not-protected");
    Keys({"Return"});
    ASSERT_FALSE(WaitForWindow("^Steuer 1996 J.*rg M.*ller\\.ste - Fiscalon$").empty())
        << "the caption names the saved return";
    ASSERT_TRUE(fs::exists(saved));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(returns.Path()))
        names.push_back(entry.path().filename().string());
    EXPECT_THAT(names, testing::ElementsAre("Steuer 1996 Jörg Müller.ste")) << "no temporary file is left";
    const std::string values = Stored(saved);
    EXPECT_THAT(values, testing::HasSubstr("EST1A.STEUERNR = 12/345/67890\n"));
    EXPECT_THAT(values, testing::HasSubstr("EST1A.NAME = Müller\n"));
    EXPECT_THAT(values, testing::HasSubstr("EST1A.VORNAME = Jörg\n"));
    EXPECT_THAT(values, testing::HasSubstr("N[1].NAME = Jörg Müller\n"));

    // A new return, then the saved one from the recent list: the start form shows its values as before, and so
    // does Anlage N once it is opened again.
    NewThenRecent("roundtrip-7");
    Surface reopened = ReopenedMainForm();
    KeepShot(m_server, "roundtrip-8-reopened");
    EXPECT_EQ(Differing(m_mainShown, reopened, kMainFields), 0) << "the main form shows what was typed";
    // Its name field is no longer the empty one it was before the name was typed.
    const Surface secondReopened = ReopenedSecondForm(reopened);
    KeepShot(m_server, "roundtrip-9-second-form-again");
    EXPECT_GT(Differing(m_mainShown, secondReopened, kReopenedName), 300) << "Anlage N opened";

    // The same return in the text layout, opened through the Open dialog from the toolbar.
    const fs::path text = returns.Path() / "Steuer 1996 Jörg Müller (Text).ste";
    {
        OpenedReturn binary(product, FileNameToAnsi(saved.string()));
        ASSERT_EQ(binary.status, kStatusOk);
        ASSERT_EQ(SaveReturn(*binary.file, FileNameToAnsi(text.string()), zccStreamMode::Text), kStatusOk);
    }
    const std::string textValues = Stored(text);
    EXPECT_THAT(textValues, testing::HasSubstr("N[1].NAME = Jörg Müller\n"));
    ASSERT_EQ(ReadWholeFile(text).find("\x1A"), std::string::npos);
    const Surface before = m_server.Screenshot();
    m_server.Run({"xdotool", "mousemove", "253", "66", "click", "1", "mousemove", "100", "600"});
    WaitForDialog(before);
    Keys({"ctrl+a"});
    Type(text.string());
    KeepShot(m_server, "roundtrip-10-open-dialog");
    Keys({"Return"});
    ASSERT_FALSE(WaitForWindow("\\(Text\\)").empty()) << "the caption names the text return";
    reopened = ReopenedMainForm();
    KeepShot(m_server, "roundtrip-11-text-layout");
    EXPECT_EQ(Differing(m_mainShown, reopened, kMainFields), 0) << "the text layout gives the same values";
    NewThenRecent("roundtrip-12");
    reopened = ReopenedMainForm();
    EXPECT_EQ(Differing(m_mainShown, reopened, kMainFields), 0) << "the text return opens from the recent list";
    reopened = ReopenedSecondForm(reopened, "roundtrip-13-copy-chooser");
    KeepShot(m_server, "roundtrip-13-text-second-form");
    EXPECT_EQ(Differing(secondReopened, reopened, kReopenedName), 0) << "Anlage N shows the same as before";

    // Nothing was changed since the open, and no copy was added: Beenden ends the program without asking whether to
    // save.
    Keys({"alt+d", "b"});
    EXPECT_EQ(WaitForExit(*m_program), 0) << "the program asked about unsaved changes, or did not end";
    EXPECT_EQ(Stored(text), textValues) << "the text return was not written again";

    // Started again, the program opens the return it saved last. A date typed into it makes Beenden ask whether to
    // save; No leaves the file as it was.
    m_program = m_installed.Start();
    const std::string again = WaitForWindow("^Steuer 1996 J.*rg M.*ller\\.ste - Fiscalon$");
    ASSERT_FALSE(again.empty()) << "the return saved last opens at the start";
    m_server.Run({"xdotool", "windowfocus", "--sync", again});
    // Its start form shows, in a window of another size than before: the keys go to Geburtsdatum as before.
    const Surface started = WaitForStartForm();
    KeepShot(m_server, "roundtrip-14-started-again");
    EXPECT_EQ(started.Pixel(600, 150) & 0xFFFFFF, 0xFFFFFFu) << "the start form shows";
    Keys({"Tab", "Tab", "Tab", "Tab"});
    Type("150460");
    Keys({"Tab"});
    const Surface changed = WaitForChange(started, kBirthDate);
    EndWithoutSaving(changed, "roundtrip-15-save-question");
    EXPECT_EQ(Stored(saved), values) << "No keeps the file as it was";
}

// A form added from the forms list, Anlage KSO, and nothing typed into it is work of the user's all the same: Beenden
// asks whether to save it.
TEST_F(RoundTrip, AnAddedFormMakesBeendenAsk) {
    ASSERT_TRUE(StartProgram());
    Focus();
    const Surface start = WaitForStartForm();
    Keys({"ctrl+a"});
    WaitForChange(start, RECT{290, 280, 730, 440}, 2000);
    Keys({"Down", "Down", "Down", "Return"});
    WaitForChange(start, RECT{196, 122, 800, 138}, 200);
    const Surface added = WaitForStill(RECT{196, 122, 800, 138});
    KeepShot(m_server, "addedform-1-anlage-kso");
    EndWithoutSaving(added, "addedform-2-save-question");
}

} // namespace
