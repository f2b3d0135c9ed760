// The calculator in the real program: the executable under Xvfb with the SDL2 backend, driven by xdotool. The user
// is in an amount, opens Werkzeuge > Rechner, reckons, and "Einfügen" puts the result into the amount, which is
// saved with the return.

#include "platform/kernel/codepage.h"
#include "tests/shell/support/installedprogram.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

namespace {

constexpr std::string_view kDefinitions = R"(
    set DEMO { title "Rechnen"; display_name "Federal"; lead_form MAIN }
    form MAIN main {
        title "Rechnen"
        field NAME text length 12 "Name"
        field BETRAG money "Betrag"
        layout { masthead "Rechnen"; section "Angaben" { row "Name" NAME; row "Betrag" BETRAG } }
    }
)";

class ToolsRoad : public RealProgram {
protected:
    ToolsRoad() : RealProgram(kDefinitions) {}
};

TEST_F(ToolsRoad, TheCalculatorsResultGoesIntoTheAmountBeingEdited) {
    const std::optional<Surface> started = StartOnTheStartForm();
    ASSERT_TRUE(started);
    const Surface& painted = *started;
    Type("Erika");
    Keys({"Tab"});

    // The calculator stands at the top right of the main window's client area.
    Keys({"alt+k", "r"});
    const RECT calculator{560, 40, 830, 330};
    const Surface opened =
        WaitForScreen([&](const Surface& now) { return Differing(painted, now, calculator) > 20000; });
    KeepShot(m_server, "tools-road-1-calculator");
    ASSERT_GT(Differing(painted, opened, calculator), 20000) << "the calculator opened";
    Type("12,5*2=");
    m_server.Run({"xdotool", "sleep", "0.5"});
    KeepShot(m_server, "tools-road-2-reckoned");
    Keys({"alt+f"});
    m_server.Run({"xdotool", "sleep", "0.5"});
    KeepShot(m_server, "tools-road-3-inserted");

    // Closing the calculator shows the amount it covered: the editor of Betrag holds the result.
    Keys({"Escape"});
    const RECT amount{580, 203, 790, 217};
    const Surface closed = WaitForScreen([&](const Surface& now) { return Differing(opened, now, amount) > 30; });
    KeepShot(m_server, "tools-road-4-closed");
    EXPECT_GT(Differing(painted, closed, amount), 30) << "a number stands in the amount";
    int dark = 0;
    for (int y = amount.top; y < amount.bottom; ++y)
        for (int x = amount.left; x < amount.right; ++x)
            dark += (closed.Pixel(x, y) & 0xFF) < 0x80;
    EXPECT_GT(dark, 20) << "the digits of the result";
}

} // namespace
