// The main road in the real program: the executable under Xvfb with the SDL2 backend, driven by xdotool as a user
// would drive it. A new 1996 return opens on its main form; the keys move from field to field; a wrong date gives the
// field's message and stays in the field; a right one is taken.

#include "tests/app/support/installedprogram.h"
#include "tests/formview/editorform.h"

namespace {

using MainRoad = RealProgram;

TEST_F(MainRoad, ANewReturnOpensOnItsMainFormAndAWrongDateStaysInItsField) {
    const std::optional<Surface> started = StartOnTheStartForm();
    ASSERT_TRUE(started);
    const Surface& painted = *started;
    KeepShot(m_server, "mainroad-1-new-return");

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
    const Surface typed = WaitForScreen([&](const Surface& now) { return Differing(painted, now, dateField) > 20; });
    KeepShot(m_server, "mainroad-2-typed-date");
    Keys({"Tab"});
    // The message box stands over the middle of the screen.
    const RECT middle{440, 320, 750, 430};
    const Surface message = WaitForScreen([&](const Surface& now) { return Differing(typed, now, middle) > 2000; });
    KeepShot(m_server, "mainroad-3-wrong-date");
    EXPECT_GT(Differing(typed, message, middle), 2000) << "the field's message shows";
    Keys({"Return"});
    const Surface answered = WaitForScreen([&](const Surface& now) { return Differing(typed, now, middle) < 200; });
    EXPECT_LT(Differing(typed, answered, middle), 200) << "the message was answered and the form is as it was";

    // The editor stayed on the date with the typed text selected: a right date replaces it, and Tab goes on to
    // Religion, whose drop-down then stands over it with the focus. Had the cursor moved on after the message, the
    // digits would have gone to Religion and Tab on to the profession.
    const RECT religion{322, 346, 408, 356};
    Type("150460");
    Keys({"Tab"});
    const auto focusedDropDown = [&](const Surface& now) {
        int blue = 0;
        for (int y = religion.top; y < religion.bottom; ++y)
            for (int x = religion.left; x < religion.right; ++x)
                blue += (now.Pixel(x, y) & 0xFFFFFF) == 0x0000FF;
        return blue > 300;
    };
    const Surface taken = WaitForScreen([&](const Surface& now) {
        return Differing(typed, now, dateField) > 20 && Differing(typed, now, middle) < 200 && focusedDropDown(now);
    });
    KeepShot(m_server, "mainroad-4-date-taken");
    EXPECT_TRUE(focusedDropDown(taken)) << "the cursor is on Religion, the field after the date";
    EXPECT_GT(Differing(typed, taken, dateField), 20) << "the date field shows the new date";
    EXPECT_LT(Differing(typed, taken, middle), 200) << "a right date gives no message";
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

    // Past the head of the group to "ledig", which Space ticks; "geschieden" shows the button to its source.
    Keys({"Tab", "space"});
    const RECT single{232, 268, 252, 287};
    const Surface ticked = WaitForScreen([&](const Surface& now) { return Differing(chosen, now, single) > 15; });
    KeepShot(m_server, "editorroad-4-checkbox");
    EXPECT_GT(Differing(chosen, ticked, single), 15) << "ledig shows its cross";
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

} // namespace

// The editors that are not typed into, in the real program: Religion is chosen from its list by typing, a check box
// is ticked with the mouse and Space, and the calculated refund at the end of the form offers its override.
TEST_F(MainRoad, ChoicesCheckBoxesAndCalculatedAmountsHaveTheirEditors) {
    const std::optional<Surface> started = StartOnTheStartForm();
    ASSERT_TRUE(started);
    const Surface& painted = *started;

    // Steuernummer, Finanzamt, Name, Vorname, Geburtsdatum, then Religion.
    Keys({"Tab", "Tab", "Tab", "Tab", "Tab"});
    const RECT religion{322, 346, 408, 356};
    const RECT below{318, 358, 460, 420};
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

    // Ctrl+End goes to the last field and shows the end of the form, where line 66 holds the sum of the insurance
    // contributions, which the form calculates: a key on it asks before it is overridden. Clicked near the window's
    // top, the field scrolls down into the band where the cursor is kept.
    Keys({"ctrl+End"});
    const RECT middle{440, 320, 750, 430};
    const Surface end = WaitForScreen([&](const Surface& now) { return Differing(ticked, now, middle) > 5000; });
    const RECT sum{678, 222, 800, 238};
    m_server.Run({"xdotool", "mousemove", "725", "165", "click", "1"});
    const Surface face = WaitForScreen([&](const Surface& now) { return Differing(end, now, sum) > 20; });
    KeepShot(m_server, "editors-4-calculated-amount");
    EXPECT_GT(Differing(end, face, sum), 20) << "the amount's face and its button";
    Type("5");
    const Surface question = WaitForScreen([&](const Surface& now) { return Differing(face, now, middle) > 2000; });
    KeepShot(m_server, "editors-5-override-question");
    EXPECT_GT(Differing(face, question, middle), 2000) << "the override question";
    Keys({"n"});
    const Surface answered = WaitForScreen([&](const Surface& now) { return Differing(face, now, middle) < 200; });
    EXPECT_LT(Differing(face, answered, middle), 200) << "No leaves the amount as it was";

    // The button beside the face overrides the sum: it is typed into from then on.
    m_server.Run({"xdotool", "mousemove", "779", "229", "click", "1"});
    Type("1200");
    Keys({"Tab"});
    const Surface overridden = WaitForScreen([&](const Surface& now) { return Differing(answered, now, sum) > 40; });
    KeepShot(m_server, "editors-6-overridden");
    EXPECT_GT(Differing(answered, overridden, sum), 40) << "the sum shows what was typed";
}
