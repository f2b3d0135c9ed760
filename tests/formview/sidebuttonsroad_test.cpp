// The small buttons beside a typed field in the real program: the executable under Xvfb with the SDL2 backend,
// driven by xdotool as a user would drive it. The itemization button opens the field's itemization, the Tracera
// button jumps to the form the value comes from, and a right click in the edit control opens the field's menu.

#include "platform/win/input.h"
#include "tests/shell/support/installedprogram.h"

#include <chrono>
#include <thread>

namespace {

using SideButtonRoad = RealProgram;

// The pixels of the navy blue in which the side buttons draw their pictures.
int NavyPixels(const Surface& screen, RECT area) {
    int navy = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            navy += (screen.Pixel(x, y) & 0xFFFFFF) == 0x000080;
    return navy;
}

// On line 91 of the Mantelbogen's last page, the costs of the first other extraordinary burden: the editor with the
// itemization button at the left end of its box.
// A right click in the control opens the field's context menu; a click on the button opens the field's itemization.
TEST_F(SideButtonRoad, TheItemizationButtonOpensTheItemizationAndARightClickTheFieldMenu) {
    const std::optional<Surface> started = StartOnTheStartForm();
    ASSERT_TRUE(started);
    Keys({"ctrl+End"});
    const RECT middle{440, 320, 750, 430};
    const Surface end = WaitForScreen([&](const Surface& now) { return Differing(*started, now, middle) > 5000; });
    m_server.Run({"xdotool", "mousemove", "--sync", "535", "467", "click", "1"});
    // The field stays where it is, and the button stands at the left end of its box, the typed amount at its right.
    const RECT button{489, 460, 506, 476};
    const auto itemizePicture = [&](const Surface& now) { return NavyPixels(now, button) >= 4; };
    const Surface editing = WaitForScreen(itemizePicture);
    KeepShot(m_server, "sidebuttons-1-itemization-button");
    ASSERT_TRUE(itemizePicture(editing)) << "the itemization button with its picture";

    // After a click the form window takes the mouse for the double-click time; a user clicks again after it.
    std::this_thread::sleep_for(std::chrono::milliseconds(GetDoubleClickTime() + 200));
    const RECT menu{528, 476, 728, 656};
    m_server.Run({"xdotool", "mousemove", "--sync", "528", "467", "click", "3"});
    const Surface menuShown = WaitForScreen([&](const Surface& now) { return Differing(editing, now, menu) > 1500; });
    KeepShot(m_server, "sidebuttons-2-field-menu");
    EXPECT_GT(Differing(editing, menuShown, menu), 1500) << "the field's context menu";
    Keys({"Escape"});
    const Surface closed = WaitForScreen([&](const Surface& now) { return Differing(editing, now, menu) < 100; });
    EXPECT_LT(Differing(editing, closed, menu), 100) << "the menu closed";

    const RECT caption{220, 98, 790, 112};
    m_server.Run({"xdotool", "mousemove", "--sync", "497", "467", "click", "1"});
    const Surface itemization = WaitForScreen([&](const Surface& now) { return Differing(closed, now, caption) > 30; });
    KeepShot(m_server, "sidebuttons-3-itemization");
    EXPECT_GT(Differing(closed, itemization, caption), 30) << "the itemization's window is in front";
    EXPECT_GT(Differing(closed, itemization, middle), 5000) << "showing the itemization form";
}

} // namespace

namespace {

// A typed amount that comes over from an attachment: the Tracera button beside it jumps to the attachment.
constexpr std::string_view kSourceDefinitions = R"(
    set DEMO { title "Quellen"; display_name "Federal"; lead_form MAIN }
    form MAIN main {
        title "Quellen"
        field NAME text length 12 "Name"
        field QUELLE money "Aus der Anlage" opens N.X
        layout { masthead "Quellen"; section "Angaben" { row "Name" NAME; row "Aus der Anlage" QUELLE } }
    }
    form N attachment {
        title "Anlage Q"
        field X money "Betrag"
        layout { masthead "Anlage Q"; section "Beträge" { row "Betrag" X } }
    }
)";

class SourceRoad : public RealProgram {
protected:
    SourceRoad() : RealProgram(kSourceDefinitions) {}
};

TEST_F(SourceRoad, TheTraceraButtonJumpsToTheFormTheValueComesFrom) {
    const std::optional<Surface> started = StartOnTheStartForm();
    ASSERT_TRUE(started);
    const Surface& painted = *started;

    // From the name on to the amount: its editor with the Tracera button at the left end of the amount's box.
    Keys({"Tab"});
    const RECT button{696, 202, 715, 218};
    const auto traceraPicture = [&](const Surface& now) { return NavyPixels(now, button) >= 10; };
    const Surface editing = WaitForScreen(traceraPicture);
    KeepShot(m_server, "sidebuttons-4-tracera-button");
    ASSERT_TRUE(traceraPicture(editing)) << "the Tracera button with its arrow";

    // A click on it: there is no Anlage Q yet, so the copy chooser offers to make one; Enter takes its default.
    const RECT chooser{300, 240, 720, 540};
    m_server.Run({"xdotool", "mousemove", "--sync", "705", "209", "click", "1"});
    const Surface asked = WaitForScreen([&](const Surface& now) { return Differing(editing, now, chooser) > 20000; });
    KeepShot(m_server, "sidebuttons-5-tracera-chooser");
    ASSERT_GT(Differing(editing, asked, chooser), 20000) << "the copy chooser asks which Anlage Q";
    Keys({"Return"});

    // The attachment is made and comes to the front with its own title and masthead.
    const RECT caption{220, 99, 790, 112};
    const RECT masthead{200, 130, 400, 150};
    const Surface jumped = WaitForScreen([&](const Surface& now) {
        return Differing(editing, now, caption) > 30 && Differing(painted, now, masthead) > 30;
    });
    KeepShot(m_server, "sidebuttons-6-tracera-jumped");
    EXPECT_GT(Differing(editing, jumped, caption), 30) << "another form window is in front";
    EXPECT_GT(Differing(painted, jumped, masthead), 30) << "showing the attachment";
}

} // namespace
