// The form commands in the real program: the executable under Xvfb with the SDL2 backend, driven by xdotool as a user
// would drive it, through the menus, their keys and the forms list.

#include "tests/shell/support/installedprogram.h"

namespace {

class FormCommandsRoad : public RealProgram {
protected:
    // The program is up with its start form painted.
    Surface Started() {
        EXPECT_TRUE(StartProgram());
        const std::string main = WaitForWindow("^Fiscalon");
        EXPECT_FALSE(main.empty());
        m_server.Run({"xdotool", "windowfocus", "--sync", main});
        return WaitForTheStartForm();
    }
    // The screen once it differs from `before` inside `area` by more than `pixels`.
    Surface Changed(const Surface& before, RECT area, int pixels) {
        return WaitForScreen([&](const Surface& now) { return Differing(before, now, area) > pixels; });
    }
    void Shot(const std::string& name) { KeepShot(m_server, name); }
    // The screen once `area` has changed from `before`, kept as `shot` when named; `what` says what the change is.
    Surface Seen(const Surface& before, RECT area, int pixels, const std::string& shot, const char* what) {
        const Surface now = Changed(before, area, pixels);
        if (!shot.empty())
            Shot(shot);
        EXPECT_GT(Differing(before, now, area), pixels) << what;
        return now;
    }
    void Pause() { m_server.Run({"xdotool", "sleep", "1.5"}); }
    // The copy chooser, once its counts line stands where neither `before` nor `other` had it; Return creates the
    // new copy it offers.
    Surface Chooser(const Surface& before, const Surface& other, const std::string& shot) {
        constexpr RECT kCounts{296, 505, 620, 520};
        const Surface chooser = WaitForScreen([&](const Surface& now) {
            return Differing(before, now, kCounts) > 500 && Differing(other, now, kCounts) > 500;
        });
        if (!shot.empty())
            Shot(shot);
        EXPECT_GT(Differing(before, chooser, kCounts), 500) << "the copy chooser";
        return chooser;
    }
};

// Where things stand on the screen: the date of birth on the main form, the captions of the second, third and fourth
// form window as they cascade, all the captions, and the middle where the questions stand.
constexpr RECT kBirthDate{234, 346, 310, 356};
constexpr RECT kCaption2{216, 124, 780, 136};
constexpr RECT kCaption3{216, 148, 780, 160};
constexpr RECT kCaption4{216, 172, 780, 184};
constexpr RECT kCaptions{216, 96, 780, 190};
constexpr RECT kMiddle{300, 330, 740, 430};

TEST_F(FormCommandsRoad, LinesWorksheetsCopiesAndRemovals) {
    const Surface start = Started();

    // "Zeile suchen": the fifth line is the date of birth, which takes what is typed next.
    Keys({"ctrl+l"});
    Seen(start, kMiddle, 2000, "formroad-1-lines", "the lines of the form");
    Keys({"Down", "Down", "Down", "Down", "Return"});
    Type("150460");
    Keys({"Tab"});
    const Surface dated = Seen(start, kBirthDate, 20, "", "the chosen line took the date");

    // The forms list opens the computation, a worksheet of the return, in a window of its own.
    Keys({"ctrl+m"});
    Changed(dated, kMiddle, 2000);
    Shot("formroad-2-formslist");
    Keys({"Down", "Return"});
    const Surface worksheet = Seen(dated, kCaption2, 500, "formroad-3-worksheet", "the worksheet's window");

    // All forms: the business-trip worksheet. The return has none, so the copy chooser offers a new one, and on its
    // next page a new Anlage N for it.
    Keys({"ctrl+a"});
    const Surface all = Changed(worksheet, kMiddle, 2000);
    Keys({"Down", "Down", "Return"});
    const Surface tripPage = Chooser(worksheet, all, "formroad-4-trip-chooser");
    Keys({"Return"});
    Seen(tripPage, RECT{296, 203, 745, 217}, 300, "", "the chooser's page for the Anlage N");
    Keys({"Return"});
    const Surface trip = Seen(worksheet, kCaption3, 500, "", "the trip's window");

    // Formulare > Neue Kopie asks the chooser too, now with the first trip in its list: Alt+N and Return make the
    // second. Then Nächste Kopie, which wraps round to the first copy.
    Keys({"alt+o", "k"});
    Chooser(trip, trip, "formroad-5-copy-chooser");
    Keys({"alt+n", "Return"});
    const Surface second = Seen(trip, kCaption4, 500, "formroad-6-new-copy", "the second copy's window");
    Keys({"alt+o", "c"});
    const Surface first = Seen(second, kCaption3, 500, "formroad-7-next-copy", "the first copy comes to the front");

    // Formulare > Entfernen asks; "Nein" leaves everything, "Ja" takes the copy and its window.
    Keys({"alt+o", "r"});
    Seen(first, kMiddle, 2000, "formroad-8-question", "the question");
    Keys({"n"});
    const Surface kept = WaitForScreen([&](const Surface& now) { return Differing(first, now, kMiddle) < 200; });
    EXPECT_LT(Differing(first, kept, kCaptions), 50) << "nothing removed on Nein";
    Keys({"alt+o", "r"});
    Changed(kept, kMiddle, 2000);
    Keys({"j"});
    const Surface removed = Seen(kept, kCaption3, 500, "formroad-9-removed", "the copy's window went");

    // The forms list removes the other trip after its question; its line and its window go with it.
    Keys({"ctrl+m"});
    const Surface listed = Changed(removed, kMiddle, 2000);
    Shot("formroad-10-list");
    const auto click = [&](POINT point) {
        m_server.Run({"xdotool", "mousemove", std::to_string(point.x), std::to_string(point.y), "click", "1"});
    };
    constexpr POINT kTripLine{420, 323};
    constexpr POINT kRemoveButton{686, 483};
    constexpr POINT kYes{470, 409};
    constexpr RECT kLines{294, 284, 730, 440};
    click(kTripLine); // the current form's line, chosen already
    Pause();
    const Surface chosen = m_server.Screenshot();
    click(kRemoveButton);
    const Surface asked = Changed(chosen, RECT{300, 335, 750, 420}, 2000);
    Shot("formroad-11-list-question");
    click(kYes);
    const Surface gone = WaitForScreen([&](const Surface& now) {
        return Differing(asked, now, RECT{300, 335, 750, 420}) > 2000 && Differing(chosen, now, kLines) > 500;
    });
    Shot("formroad-12-list-removed");
    EXPECT_GT(Differing(chosen, gone, kLines), 500) << "the trip's line went";
    Keys({"alt+f"});
    const Surface done = Changed(gone, kMiddle, 2000);
    Shot("formroad-13-done");
    EXPECT_GT(Differing(removed, done, RECT{216, 172, 780, 184}), 500) << "and so did its window";
}

TEST_F(FormCommandsRoad, ItemizeJumpToTheSourceAndBackAndTheNextError) {
    const Surface start = Started();

    // The costs of the other extraordinary burdens, seventh line from the end, get 300 DM, then an itemization
    // of one receipt of 120 DM, which the field shows when the dialog is closed. The list of lines scrolls the
    // field into the band above the window's lower edge, where it stands in the first row of the table.
    Keys({"ctrl+l"});
    Changed(start, kMiddle, 2000);
    Keys({"End", "Up", "Up", "Up", "Up", "Up", "Up", "Up", "Return"});
    Pause();
    const Surface scrolled = m_server.Screenshot();
    Type("300");
    constexpr RECT kCosts{490, 615, 580, 627};
    const Surface typed = Seen(scrolled, kCosts, 20, "", "the field shows what was typed");
    Shot("itemroad-0-typed");
    Keys({"ctrl+i"});
    const Surface itemization =
        Seen(typed, RECT{208, 214, 826, 230}, 2000, "itemroad-1-itemization", "the itemization's window");
    Keys({"Tab"});
    Type("Quittung");
    Keys({"Tab"});
    Type("120");
    Keys({"Tab"});
    Pause();
    Shot("itemroad-2-itemized");
    Keys({"Escape"});
    const Surface back = Changed(itemization, RECT{208, 214, 826, 230}, 2000);
    Shot("itemroad-3-back");
    EXPECT_GT(Differing(typed, back, kCosts), 20) << "the field shows the itemization's total";
    EXPECT_LT(Differing(typed, back, kCaptions), 50) << "back on the main form";

    // Tracera from the expected back payment opens the computation at its line.
    Keys({"ctrl+l"});
    Changed(back, kMiddle, 2000);
    Keys({"End", "Return"});
    Pause();
    const Surface beforeJump = m_server.Screenshot();
    Keys({"ctrl+u"});
    const Surface computation = Seen(beforeJump, kCaption2, 500, "itemroad-4-source", "the source form's window");

    // F7: the computation holds nothing missing or provisional.
    Keys({"F7"});
    Seen(computation, kMiddle, 2000, "itemroad-5-no-more-errors", "the message that there is nothing to find");
    Keys({"Return"});
    const Surface answered =
        WaitForScreen([&](const Surface& now) { return Differing(computation, now, kMiddle) < 200; });

    // On along the links: the provident expenses open their worksheet, whose insurance line leads back to the
    // main form.
    Keys({"ctrl+l"});
    Changed(answered, kMiddle, 2000);
    Keys({"v", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down",
          "Return"});
    Pause();
    const Surface provident = m_server.Screenshot();
    Keys({"ctrl+u"});
    const Surface worksheet = Seen(provident, kCaption3, 500, "itemroad-6-worksheet", "the worksheet's window");
    Keys({"ctrl+l"});
    Changed(worksheet, kMiddle, 2000);
    Keys({"Home", "Return"}); // the list starts on the current line
    Pause();
    const Surface insurance = m_server.Screenshot();
    Keys({"ctrl+u"});
    Seen(insurance, RECT{216, 98, 780, 112}, 500, "itemroad-7-home", "the main form comes to the front");
}

} // namespace
