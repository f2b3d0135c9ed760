// The main road in the real program: the executable under Xvfb with the SDL2 backend, driven by xdotool as a user
// would drive it. A new 1996 return opens on its main form; a wrong date gives the field's message and stays in the
// field. Anlage N is made through the copy chooser, a wage typed into it reaches the calculation form and the income
// tax; a second copy of Anlage N is made, its wage itemized, the income tax overridden and given back, and the return
// saved twice. The saved files are read back to see that what the screen showed is what the return holds.

#include "tests/calc/support/scriptedreturn.h"
#include "tests/formview/editorform.h"
#include "tests/shell/support/installedprogram.h"

#include <filesystem>
#include <optional>
#include <unistd.h>

namespace {

// Where things stand on the 1024 by 768 screen, with the main window where the program puts it.
constexpr RECT kMiddle{440, 320, 750, 430};
constexpr POINT kFormsListAnlageN{400, 306};
constexpr POINT kFormsListBerechnung{392, 397};
// The form windows cascade: the main form's title at 106, Anlage N at 130, the calculation at 154, the second
// Anlage N at 178.
constexpr RECT kTitleSecond{220, 124, 770, 136};
constexpr RECT kTitleThird{220, 148, 770, 160};
constexpr RECT kTitleFourth{220, 172, 770, 184};
constexpr POINT kWageOfFirstN{725, 335};
constexpr RECT kWageFieldOfFirstN{681, 330, 771, 340};
constexpr POINT kWageOfSecondN{725, 383};
constexpr RECT kWageFieldOfSecondN{681, 378, 771, 388};
// The calculation form, in the third place: the wage of line 1 and the income tax of line 28, below the tariff
// table of line 27.
constexpr RECT kCalculatedWage{582, 261, 672, 271};
constexpr POINT kIncomeTax{725, 674};
constexpr RECT kIncomeTaxField{681, 669, 771, 679};
// Lines 27 to 31 of the assessment, wherever the window scrolled them.
constexpr RECT kTaxLines{669, 619, 771, 719};

class MainRoad : public RealProgram {
protected:
    void Click(POINT point) {
        m_server.Run({"xdotool", "mousemove", std::to_string(point.x), std::to_string(point.y), "click", "1"});
    }
    // The screen once the area differs from the picture by more than `pixels`.
    Surface WaitForCalm(const Surface& like, RECT area) {
        return WaitForScreen([&](const Surface& now) { return Differing(like, now, area) < 200; });
    }
    // The forms list, a line of it, and Öffnen.
    Surface OpenFromFormsList(const Surface& before, POINT line) {
        Keys({"ctrl+a"});
        const Surface list = WaitForChange(before, kMiddle, 2000);
        Click(line);
        Keys({"Return"});
        return list;
    }
    // The first save asks for the file, offers a password, which is declined, and says the return is not protected.
    void SaveAs(const std::string& path) {
        const Surface before = m_server.Screenshot();
        Keys({"ctrl+s"});
        WaitForChange(before, RECT{250, 70, 810, 340}, 5000);
        Type(path);
        Keys({"Return"});
        const Surface password = WaitForChange(before, RECT{340, 300, 690, 470}, 3000);
        KeepShot(m_server, "mainroad-save-password");
        Keys({"Escape"});
        WaitForChange(password, RECT{300, 330, 750, 440}, 1000);
        KeepShot(m_server, "mainroad-save-unprotected");
        Keys({"Return"});
    }
    std::string Listing() const {
        std::string names;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(m_files.path, error))
            names += " " + entry.path().filename().string();
        return names;
    }
    // Saving once the file has a name; gives the time of the new file.
    std::filesystem::file_time_type Save(const std::string& path, std::filesystem::file_time_type before) {
        Keys({"ctrl+s"});
        EXPECT_TRUE(WaitForFile(path, before)) << "the return was saved again";
        return std::filesystem::last_write_time(path);
    }
    // A file that is there, or, with a time, one written after it.
    bool WaitForFile(const std::string& path, std::optional<std::filesystem::file_time_type> after = {}) {
        for (int look = 0; look < 150; ++look) {
            std::error_code error;
            if (std::filesystem::exists(path, error) && std::filesystem::file_size(path, error) > 0 &&
                (!after || std::filesystem::last_write_time(path, error) > *after))
                return true;
            m_server.Run({"xdotool", "sleep", "0.2"});
        }
        return false;
    }

    // The file dialog takes names of at most eight letters, so the test's directory has a short one.
    struct ShortDirectory {
        ShortDirectory() { std::filesystem::create_directories(path); }
        ~ShortDirectory() {
            std::error_code error;
            std::filesystem::remove_all(path, error);
        }
        std::string File(const std::string& name) const { return (path / name).string(); }
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("mr" + std::to_string(::getpid() % 1000000));
    } m_files;
};

TEST_F(MainRoad, ANewReturnIsFilledInCalculatedItemizedOverriddenAndSaved) {
    const std::optional<Surface> started = StartOnTheStartForm();
    ASSERT_TRUE(started) << "the program starts";
    const Surface& painted = *started;
    KeepShot(m_server, "mainroad-01-new-return");

    // Steuernummer, Finanzamt, Name, Vorname, then Geburtsdatum.
    Type("12/345/67890");
    Keys({"Tab", "Tab"});
    Type("Mustermann");
    Keys({"Tab"});
    Type("Erika");
    Keys({"Tab"});
    Type("310296");
    // The date field shows what was typed before the test looks on.
    const RECT dateField{234, 346, 310, 356};
    const Surface typed = WaitForChange(painted, dateField, 20);
    KeepShot(m_server, "mainroad-02-typed-date");
    Keys({"Tab"});
    // The message box stands over the middle of the screen.
    const Surface message = WaitForChange(typed, kMiddle, 2000);
    KeepShot(m_server, "mainroad-03-wrong-date");
    EXPECT_GT(Differing(typed, message, kMiddle), 2000) << "the field's message shows";
    Keys({"Return"});
    const Surface answered = WaitForCalm(typed, kMiddle);
    EXPECT_LT(Differing(typed, answered, kMiddle), 200) << "the message was answered and the form is as it was";

    // The editor stayed on the date with the typed text selected: a right date replaces it, and Tab takes the
    // cursor on to Religion's list. Had the cursor moved on after the message, the digits would have gone to the
    // list and Tab on to the profession, whose box would hold the cursor now.
    const RECT religion{322, 346, 408, 356};
    const RECT profession{440, 346, 770, 356};
    Type("150460");
    Keys({"Tab"});
    const Surface taken = WaitForScreen([&](const Surface& now) {
        return Differing(typed, now, dateField) > 20 && Differing(typed, now, religion) > 20 &&
               Differing(typed, now, kMiddle) < 200;
    });
    KeepShot(m_server, "mainroad-04-date-taken");
    EXPECT_GT(Differing(typed, taken, religion), 20) << "Religion holds the cursor";
    EXPECT_LT(Differing(typed, taken, profession), 20) << "the profession is left alone";
    EXPECT_GT(Differing(typed, taken, dateField), 20) << "the date field shows the new date";

    // Anlage N from the forms list: the return has none, so the copy chooser offers a new one, named in its box.
    OpenFromFormsList(taken, kFormsListAnlageN);
    WaitForChange(taken, kMiddle, 2000);
    KeepShot(m_server, "mainroad-05-copy-chooser");
    Type("Erika");
    Keys({"Return"});
    const Surface anlageN = WaitForChange(taken, kTitleSecond, 1000);
    KeepShot(m_server, "mainroad-06-anlage-n");
    ASSERT_GT(Differing(taken, anlageN, kTitleSecond), 1000) << "Anlage N opens in a window of its own";

    // The calculation form before the wage: then back to Anlage N for the wage.
    OpenFromFormsList(anlageN, kFormsListBerechnung);
    const Surface calculation = WaitForChange(anlageN, kTitleThird, 1000);
    KeepShot(m_server, "mainroad-07-calculation-before");
    OpenFromFormsList(calculation, kFormsListAnlageN);
    // The chooser again, now with Erika's copy in its list: Alt+B and the list's first line take it.
    const Surface again = WaitForChange(calculation, kMiddle, 2000);
    Keys({"alt+b", "Down", "Return"});
    const Surface raised = WaitForChange(again, kTitleSecond, 500);
    Click(kWageOfFirstN);
    Type("20000");
    Keys({"Tab"});
    const Surface wage = WaitForChange(raised, kWageFieldOfFirstN, 30);
    KeepShot(m_server, "mainroad-08-wage");
    EXPECT_GT(Differing(raised, wage, kWageFieldOfFirstN), 30) << "the wage stands in its field";

    OpenFromFormsList(wage, kFormsListBerechnung);
    WaitForChange(wage, kTitleThird, 1000);
    // The screen settles once the idle recalculation has repainted the dependent fields.
    const Surface settled = WaitForScreen([&](const Surface& now) {
        return Differing(calculation, now, kCalculatedWage) > 30 && Differing(calculation, now, kIncomeTaxField) > 20;
    });
    KeepShot(m_server, "mainroad-09-calculation-after");
    EXPECT_GT(Differing(calculation, settled, kCalculatedWage), 30) << "the wage reached the calculation";
    EXPECT_GT(Differing(calculation, settled, kIncomeTaxField), 20) << "the income tax changed";

    const std::string path = m_files.File("ERIKA.STE");
    SaveAs(path);
    ASSERT_TRUE(WaitForFile(path)) << "the return was saved as " << path << Listing();
    KeepShot(m_server, "mainroad-10-saved");
    {
        ScriptedReturn saved(m_installed.Program());
        saved.Reopen(path);
        EXPECT_EQ(saved.Read("N[1].BRUTTO"), "20000");
        // The figures of the engine's own case of a wage of 20000 DM in the zero zone.
        EXPECT_EQ(saved.Read("BERECH.ZVE"), "13896");
        EXPECT_EQ(saved.Read("BERECH.EST"), "478");
    }
    const std::filesystem::file_time_type firstSave = std::filesystem::last_write_time(path);

    // A second copy of Anlage N through the chooser: Alt+N and a name.
    const Surface beforeCopy = m_server.Screenshot();
    OpenFromFormsList(beforeCopy, kFormsListAnlageN);
    WaitForChange(beforeCopy, kMiddle, 2000);
    Keys({"alt+n"});
    Type("Max");
    KeepShot(m_server, "mainroad-11-second-copy-chooser");
    Keys({"Return"});
    const Surface secondN = WaitForChange(beforeCopy, kTitleFourth, 1000);
    KeepShot(m_server, "mainroad-12-second-copy");
    ASSERT_GT(Differing(beforeCopy, secondN, kTitleFourth), 1000) << "the second copy opens";

    // Its wage from an itemization of two lines: the total stands in the field after the dialog closes.
    Click(kWageOfSecondN);
    Keys({"ctrl+i"});
    const Surface itemization = WaitForChange(secondN, kMiddle, 2000);
    Keys({"Tab"});
    Type("Firma A");
    Keys({"Tab"});
    Type("12000");
    Keys({"Tab"});
    Type("Firma B");
    Keys({"Tab"});
    Type("3000");
    Keys({"Tab"});
    m_server.Run({"xdotool", "sleep", "0.5"});
    KeepShot(m_server, "mainroad-13-itemization");
    Keys({"alt+c"});
    const Surface itemized = WaitForScreen([&](const Surface& now) {
        return Differing(itemization, now, kMiddle) > 2000 && Differing(secondN, now, kWageFieldOfSecondN) > 30;
    });
    KeepShot(m_server, "mainroad-14-itemized");
    EXPECT_GT(Differing(secondN, itemized, kWageFieldOfSecondN), 30) << "the total stands in the field";

    // The income tax overridden with 500, then given back to the calculation.
    OpenFromFormsList(itemized, kFormsListBerechnung);
    const Surface calculationAgain = WaitForChange(itemized, kTitleThird, 1000);
    Click(kIncomeTax);
    const Surface clicked = WaitForChange(calculationAgain, kTaxLines, 200);
    Keys({"ctrl+udiaeresis"});
    Type("500");
    Keys({"Tab"});
    const Surface overridden = WaitForChange(clicked, kTaxLines, 20);
    KeepShot(m_server, "mainroad-15-overridden");
    const auto secondSave = Save(path, firstSave);
    {
        ScriptedReturn saved(m_installed.Program());
        saved.Reopen(path);
        EXPECT_EQ(saved.Read("BERECH.EST"), "500") << "the override";
        EXPECT_EQ(saved.Read("N[2].NAME"), "Max");
        EXPECT_EQ(saved.Read("N[2].BRUTTO"), "15000") << "the itemization's total";
    }
    Keys({"shift+Tab", "ctrl+udiaeresis", "Tab"});
    WaitForChange(overridden, kTaxLines, 20);
    KeepShot(m_server, "mainroad-16-withdrawn");
    Save(path, secondSave);
    ScriptedReturn saved(m_installed.Program());
    saved.Reopen(path);
    EXPECT_EQ(saved.Read("BERECH.EST"), "478") << "the override was withdrawn";
}

// A form of the test's own, with a link and a drawn button beside the fields of the shipped set, in the real program.
class EditorRoad : public RealProgram {
protected:
    EditorRoad() : RealProgram(kEditorDefinitions) {}
};

TEST_F(EditorRoad, EveryKindOfFieldIsEnteredWithItsEditor) {
    const std::optional<Surface> started = StartOnTheStartForm();
    ASSERT_TRUE(started);
    const Surface& painted = *started;
    KeepShot(m_server, "editorroad-1-form");

    // The name and the wage are typed; the sum follows the wage and stands on the face of the amount editor, with
    // the override button beside it.
    Type("Erika");
    Keys({"Tab"});
    Type("2500");
    Keys({"Tab"});
    const RECT sum{697, 215, 815, 232};
    const Surface amount = WaitForScreen([&](const Surface& now) { return Differing(painted, now, sum) > 60; });
    KeepShot(m_server, "editorroad-2-amount");
    EXPECT_GT(Differing(painted, amount, sum), 60) << "the calculated sum and its button";

    // The kind of work is chosen from its list.
    Keys({"Tab"});
    const RECT list{234, 258, 480, 320};
    Type("b");
    const Surface open = WaitForScreen([&](const Surface& now) { return Differing(amount, now, list) > 1000; });
    KeepShot(m_server, "editorroad-3-choice-list");
    EXPECT_GT(Differing(amount, open, list), 1000) << "the open list";
    Keys({"Return"});
    const Surface chosen = WaitForScreen([&](const Surface& now) { return Differing(amount, now, list) < 600; });
    EXPECT_LT(Differing(amount, chosen, list), 600) << "the list closed";

    // Return took the cursor past the head of the group, which has no place on the page, to "ledig", which Space
    // ticks; "geschieden" shows the button to its source.
    Keys({"space"});
    const RECT single{232, 268, 252, 287};
    // The editor stands on the box already, so only the cross differs.
    const Surface ticked = WaitForScreen([&](const Surface& now) { return Differing(chosen, now, single) > 8; });
    KeepShot(m_server, "editorroad-4-checkbox");
    EXPECT_GT(Differing(chosen, ticked, single), 8) << "ledig shows its cross";
    Keys({"Tab"});
    const RECT beside{300, 266, 330, 288};
    const Surface source = WaitForScreen([&](const Surface& now) { return Differing(ticked, now, beside) > 40; });
    KeepShot(m_server, "editorroad-5-checkbox-source");
    EXPECT_GT(Differing(ticked, source, beside), 40) << "the source button beside geschieden";

    // The drawn button is held down with Space; the link shows its empty title and its context menu.
    Keys({"Tab"});
    const RECT button{232, 294, 252, 314};
    const Surface onButton = WaitForScreen([&](const Surface& now) { return Differing(source, now, button) > 10; });
    m_server.Run({"xdotool", "keydown", "space"});
    const Surface pressed = WaitForScreen([&](const Surface& now) { return Differing(onButton, now, button) > 4; });
    KeepShot(m_server, "editorroad-6-button-pressed");
    m_server.Run({"xdotool", "keyup", "space"});
    EXPECT_GT(Differing(onButton, pressed, button), 4) << "pressed while Space is down";
    const Surface released = WaitForScreen([&](const Surface& now) { return Differing(onButton, now, button) <= 4; });
    EXPECT_LE(Differing(onButton, released, button), 4) << "raised again";

    Keys({"Tab"});
    const RECT menu{500, 300, 640, 480};
    m_server.Run({"xdotool", "mousemove", "500", "304", "click", "3"});
    const Surface context = WaitForScreen([&](const Surface& now) { return Differing(released, now, menu) > 2000; });
    KeepShot(m_server, "editorroad-7-link-menu");
    EXPECT_GT(Differing(released, context, menu), 2000) << "the field context menu at the click";
    Keys({"Escape"});
}

// The editors that are not typed into, in the real program: Religion is chosen from its list by typing, a check box
// is ticked with the mouse and Space, and the calculated refund at the end of the form offers its override.
TEST_F(MainRoad, ChoicesCheckBoxesAndCalculatedAmountsHaveTheirEditors) {
    const std::optional<Surface> started = StartOnTheStartForm();
    ASSERT_TRUE(started);
    const Surface& painted = *started;

    // Steuernummer, Finanzamt, Name, Vorname, Geburtsdatum, then Religion.
    Keys({"Tab", "Tab", "Tab", "Tab", "Tab"});
    const RECT religion{322, 346, 408, 356};
    // Below the box and clear of the editor that Enter opens on the next field, which stands a little out of its box.
    const RECT below{318, 364, 460, 420};
    Type("r");
    const Surface open = WaitForScreen([&](const Surface& now) { return Differing(painted, now, below) > 1500; });
    KeepShot(m_server, "editors-1-religion-list");
    EXPECT_GT(Differing(painted, open, below), 1500) << "the list opened below the box";
    Keys({"Return"});
    const Surface chosen = WaitForScreen([&](const Surface& now) {
        return Differing(painted, now, below) < 200 && Differing(painted, now, religion) > 10;
    });
    KeepShot(m_server, "editors-2-religion-chosen");
    EXPECT_LT(Differing(painted, chosen, below), 200) << "the list closed";
    EXPECT_GT(Differing(painted, chosen, religion), 10) << "Religion shows the choice";

    // Zusammenveranlagung, line 17.
    const RECT together{233, 606, 247, 619};
    m_server.Run({"xdotool", "mousemove", "240", "612", "click", "1"});
    Keys({"space"});
    const Surface ticked = WaitForScreen([&](const Surface& now) { return Differing(chosen, now, together) > 20; });
    KeepShot(m_server, "editors-3-checkbox");
    EXPECT_GT(Differing(chosen, ticked, together), 20) << "the box shows its cross";

    // Ctrl+End goes to the last field and shows the end of the form, where line 75 holds the deductible maintenance
    // of a person in need, which the form calculates: a key on it asks before it is overridden. Clicked near the
    // window's top, the field scrolls down into the band where the cursor is kept.
    Keys({"ctrl+End"});
    const RECT middle{440, 320, 750, 430};
    const Surface end = WaitForScreen([&](const Surface& now) { return Differing(ticked, now, middle) > 5000; });
    const RECT sum{678, 222, 800, 238};
    m_server.Run({"xdotool", "mousemove", "729", "192", "click", "1"});
    const Surface face = WaitForScreen([&](const Surface& now) { return Differing(end, now, sum) > 20; });
    KeepShot(m_server, "editors-4-calculated-amount");
    EXPECT_GT(Differing(end, face, sum), 20) << "the amount's face and its button";
    // Where the face stood before the field scrolled into the band, the form shows again: the section's heading
    // there is as plain as beside it.
    int stale = 0;
    for (int y = 158; y < 166; ++y)
        for (int x = 682; x < 768; ++x)
            stale += face.Pixel(x, y) != face.Pixel(x - 100, y);
    EXPECT_LT(stale, 20) << "no picture of the face stays where it stood";
    Type("5");
    const Surface question = WaitForScreen([&](const Surface& now) { return Differing(face, now, middle) > 2000; });
    KeepShot(m_server, "editors-5-override-question");
    EXPECT_GT(Differing(face, question, middle), 2000) << "the override question";
    Keys({"n"});
    const Surface answered = WaitForScreen([&](const Surface& now) { return Differing(face, now, middle) < 200; });
    EXPECT_LT(Differing(face, answered, middle), 200) << "No leaves the amount as it was";

    // The button at the left end of the sum's box overrides the sum: the edit field takes the place of the face and
    // its button, and is typed into from then on.
    // On a loaded machine a click that comes while the program is still closing the question can go unseen: the
    // test clicks again until the button has gone, as a user would.
    const RECT button{676, 219, 698, 238};
    Surface editable = answered;
    for (int click = 0; click < 3 && Differing(answered, editable, button) <= 20; ++click) {
        m_server.Run({"xdotool", "sleep", "1", "mousemove", "686", "228", "click", "1"});
        for (int look = 0; look < 20 && Differing(answered, editable, button) <= 20; ++look) {
            m_server.Run({"xdotool", "sleep", "0.2"});
            editable = m_server.Screenshot();
        }
    }
    EXPECT_GT(Differing(answered, editable, button), 20) << "the button went with the face";
    Type("1200");
    Keys({"Tab"});
    const Surface overridden = WaitForScreen([&](const Surface& now) { return Differing(answered, now, sum) > 40; });
    KeepShot(m_server, "editors-6-overridden");
    EXPECT_GT(Differing(answered, overridden, sum), 40) << "the amount shows what was typed";

    // Back on the sum the status bar calls it overridden; given back with Ctrl+Ü, it no longer does.
    Keys({"shift+Tab"});
    m_server.Run({"xdotool", "sleep", "1"});
    const Surface back = m_server.Screenshot();
    Keys({"ctrl+udiaeresis"});
    const RECT fieldKind{705, 741, 826, 755};
    const Surface withdrawn = WaitForScreen([&](const Surface& now) { return Differing(back, now, fieldKind) > 20; });
    KeepShot(m_server, "editors-7-withdrawn");
    EXPECT_GT(Differing(back, withdrawn, fieldKind), 20) << "the status bar follows the field's new origin";
}

} // namespace
