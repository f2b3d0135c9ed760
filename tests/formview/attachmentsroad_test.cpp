// The attachments for letting and for business in the real program: the executable under Xvfb with the SDL2 backend,
// driven by xdotool as a user would drive it. Anlage V and Anlage GSE are made from the forms list through the copy
// chooser, and each opens in a window of its own.

#include "tests/shell/support/installedprogram.h"

namespace {

using AttachmentsRoad = RealProgram;

// Where things stand on the 1024 by 768 screen, with the main window where the program puts it: the forms list
// holds the Mantelbogen, Anlage N and its trip worksheet, KSO, GSE and V, the adviser and the computation, a line every
// 16 pixels.
constexpr RECT kMiddle{440, 320, 750, 430};
constexpr POINT kFormsListGse{400, 354};
constexpr POINT kFormsListV{400, 370};
// The form windows cascade: the new attachment's title at 130.
constexpr RECT kTitleSecond{220, 124, 770, 136};
constexpr RECT kTitleThird{220, 148, 770, 160};

TEST_F(AttachmentsRoad, AnlageVAndAnlageGseAreMadeFromTheFormsList) {
    const std::optional<Surface> started = StartOnTheStartForm();
    ASSERT_TRUE(started) << "the program starts";

    Keys({"ctrl+a"});
    const Surface list = WaitForScreen([&](const Surface& now) { return Differing(*started, now, kMiddle) > 2000; });
    KeepShot(m_server, "attachments-0-forms-list");
    m_server.Run({"xdotool", "mousemove", std::to_string(kFormsListV.x), std::to_string(kFormsListV.y), "click", "1"});
    Keys({"Return"});
    // The chooser offers a new copy, named by the property's place.
    WaitForScreen([&](const Surface& now) { return Differing(list, now, kMiddle) > 500; });
    KeepShot(m_server, "attachments-1-copy-chooser");
    Type("Ulm");
    Keys({"Return"});
    const Surface letting =
        WaitForScreen([&](const Surface& now) { return Differing(*started, now, kTitleSecond) > 1000; });
    KeepShot(m_server, "attachments-2-anlage-v");
    ASSERT_GT(Differing(*started, letting, kTitleSecond), 1000) << "Anlage V opens in a window of its own";

    // The chooser's name is the copy's title, which the place holds.
    const RECT place{230, 250, 700, 262};
    EXPECT_GT(Differing(*started, letting, place), 20) << "the place stands in its field";

    Keys({"ctrl+a"});
    const Surface again = WaitForScreen([&](const Surface& now) { return Differing(letting, now, kMiddle) > 2000; });
    m_server.Run(
        {"xdotool", "mousemove", std::to_string(kFormsListGse.x), std::to_string(kFormsListGse.y), "click", "1"});
    Keys({"Return"});
    WaitForScreen([&](const Surface& now) { return Differing(again, now, kMiddle) > 500; });
    Type("Erika");
    Keys({"Return"});
    const Surface business =
        WaitForScreen([&](const Surface& now) { return Differing(letting, now, kTitleThird) > 1000; });
    KeepShot(m_server, "attachments-3-anlage-gse");
    EXPECT_GT(Differing(letting, business, kTitleThird), 1000) << "Anlage GSE opens in a window of its own";
}

} // namespace
