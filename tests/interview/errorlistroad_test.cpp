// The error alert and the error list in the real program: the executable under Xvfb with the SDL2 backend, driven
// by xdotool. A birth date after 1996 breaks a check rule of the main form; the alert shows once, the error list
// lists it, a double click goes back to the field, and a right date takes the error away.

#include "tests/shell/support/installedprogram.h"

namespace {

// Where the first line of the error list stands, docked along the top of the main window.
constexpr RECT kListLine{210, 144, 720, 158};
// The birth date once the list has pushed the form down.
constexpr RECT kDateBelowList{234, 560, 312, 575};

POINT CenterOf(const RECT& rect) {
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// A screenshot kept under TALDOR_SHOTS.
class ErrorListRoad : public RealProgram {
protected:
    void Shot(const std::string& name) { KeepShot(m_server, name); }
};

TEST_F(ErrorListRoad, ABrokenRuleAlertsIsListedJumpedToAndGoesWhenCorrected) {
    const std::optional<Surface> started = StartOnTheStartForm();
    ASSERT_TRUE(started);
    const Surface& painted = *started;

    // Steuernummer, Finanzamt, Name, Vorname, then a birth date in 1997.
    Type("12/345/67890");
    Keys({"Tab", "Tab"});
    Type("Mustermann");
    Keys({"Tab"});
    Type("Erika");
    Keys({"Tab"});
    Type("150497");
    const RECT dateField{234, 346, 310, 356};
    const Surface typed = WaitForScreen([&](const Surface& now) { return Differing(painted, now, dateField) > 20; });
    Keys({"Tab"});
    // The alert stands over the middle of the screen.
    const RECT middle{330, 330, 690, 450};
    const Surface alert = WaitForScreen([&](const Surface& now) { return Differing(typed, now, middle) > 2000; });
    Shot("errorlist-road-1-alert");
    EXPECT_GT(Differing(typed, alert, middle), 2000) << "the broken rule alerts";
    Keys({"Return"});
    // Below the row of the date, where Religion's drop-down now has the focus.
    const RECT underAlert{330, 360, 690, 450};
    const Surface closed = WaitForScreen([&](const Surface& now) { return Differing(typed, now, underAlert) < 200; });
    EXPECT_LT(Differing(typed, closed, underAlert), 200) << "the alert shows once";

    Keys({"ctrl+e"});
    const Surface listed = WaitForScreen([&](const Surface& now) { return Differing(typed, now, kListLine) > 500; });
    Shot("errorlist-road-2-listed");
    EXPECT_GT(Differing(typed, listed, kListLine), 500) << "the error list shows a line";

    // A double click on the first line goes back to the date: its field editor opens on it.
    const POINT line = CenterOf(kListLine);
    m_server.Run({"xdotool", "mousemove", std::to_string(line.x), std::to_string(line.y), "click", "--repeat", "2",
                  "--delay", "20", "1"});
    const Surface jumped =
        WaitForScreen([&](const Surface& now) { return Differing(listed, now, kDateBelowList) > 100; });
    Shot("errorlist-road-3-jumped");
    ASSERT_GT(Differing(listed, jumped, kDateBelowList), 100) << "the double click leaves the list for the field";
    Type("150460");
    Keys({"Tab"});
    const Surface corrected =
        WaitForScreen([&](const Surface& now) { return Differing(listed, now, kListLine) > 300; });
    Shot("errorlist-road-4-corrected");
    // An alert would stand over the empty part of the list.
    EXPECT_LT(Differing(listed, corrected, RECT{210, 165, 720, 280}), 50) << "a right date gives no alert";
    EXPECT_GT(Differing(listed, corrected, kListLine), 300) << "the line went";
}

// The alert comes back with each change of a value its rule reads while the error stands, until the user ticks
// "Weitere Fehlermeldungen verbergen"; then it stays quiet, also when he leaves the alert with Esc.
TEST_F(ErrorListRoad, TheTickedBoxKeepsFurtherAlertsAwayAlsoAfterEsc) {
    const std::optional<Surface> started = StartOnTheStartForm();
    ASSERT_TRUE(started);
    const RECT middle{330, 330, 690, 450};
    const auto alertAfter = [&](const std::string& text, POINT field) {
        const Surface before = m_server.Screenshot();
        m_server.Run({"xdotool", "mousemove", std::to_string(field.x), std::to_string(field.y), "click", "1"});
        Type(text);
        Keys({"Tab"});
        return WaitForScreen([&](const Surface& now) { return Differing(before, now, middle) > 2000; });
    };
    const POINT birthDate{270, 351};
    const POINT name{400, 297};
    const Surface first = alertAfter("150497", birthDate);
    ASSERT_GT(Differing(*started, first, middle), 2000) << "the broken rule alerts";
    Keys({"Return"});
    const Surface again = alertAfter("Muster", name);
    Shot("errorlist-road-5-again");
    ASSERT_GT(Differing(*started, again, middle), 2000) << "a change of the name alerts again";
    Keys({"alt+l"});
    Shot("errorlist-road-6-ticked");
    Keys({"Escape"});
    const Surface closed = WaitForScreen([&](const Surface& now) { return Differing(again, now, middle) > 2000; });
    // Two more changes the rule reads: no alert stands over the middle afterwards.
    for (const char* text : {"X", "Y"}) {
        m_server.Run({"xdotool", "mousemove", std::to_string(name.x), std::to_string(name.y), "click", "1"});
        Type(text);
        Keys({"Tab"});
        m_server.Run({"xdotool", "sleep", "1"});
        const Surface now = m_server.Screenshot();
        EXPECT_LT(Differing(closed, now, RECT{330, 400, 690, 450}), 200) << "no alert after " << text;
    }
    Shot("errorlist-road-7-quiet");
}

} // namespace
