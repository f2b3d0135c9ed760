// The tax auditor in the real program: the executable under Xvfb with the SDL2 backend, driven by xdotool, on the
// shipped 1996 forms without the navigator's flag (with it, the auditor's button leads to the navigator's auditor
// step instead of this window). The return has a refund and no bank account, an overridden amount and a calculation
// message.

#include "foundation/zccFileStream.h"
#include "returndata/zfsFieldCell.h"
#include "returndata/zfsFormSet.h"
#include "tests/formview/print/printedpdf.h"
#include "tests/interview/messagereturn.h"
#include "tests/returndata/support/returnfiles.h"
#include "tests/shell/support/installedprogram.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>

namespace {

// The toolbar's button of the auditor; the middle of the screen, where a dialog comes.
constexpr POINT kAuditorButton{638, 66};
constexpr RECT kMiddle{330, 300, 690, 450};
// The docked window: its banner's disc, help text, buttons, and the link in the third line of the text.
constexpr POINT kBanner{215, 112};
// The colour of the sign in the banners of a finding to correct and of information.
constexpr uint32_t kMustFixSign = 0x800000;
constexpr uint32_t kInformationSign = 0x000080;
constexpr RECT kHelpText{200, 136, 672, 256};
constexpr POINT kNext{757, 105};
constexpr POINT kPrevious{757, 131};
constexpr POINT kPrint{757, 183};
constexpr POINT kDock{722, 235};
constexpr POINT kGoTo{757, 209};
constexpr POINT kClose{792, 235};
constexpr POINT kSecondLink{260, 182};
// The title bar of the form window below the docked one.
constexpr RECT kFormTitle{220, 286, 790, 302};
// The floating window's banner, lower down, and its own "Doc&ken".
constexpr RECT kFloatingBanner{200, 305, 240, 345};
constexpr POINT kFloatingDock{717, 448};
// The copy chooser's first copy and its button "Auswählen >".
constexpr POINT kChooserFirstCopy{352, 315};
constexpr POINT kChooserChoose{600, 547};

// The shipped definitions as they are compiled, with the set offering the auditor but not the navigator, and without
// the conversion of last year's return.
std::string ShippedWithoutNavigator() {
    std::vector<std::filesystem::path> sources;
    for (const auto& entry : std::filesystem::directory_iterator(SourcePath("data/src")))
        if (entry.path().extension() == ".form")
            sources.push_back(entry.path());
    std::sort(sources.begin(), sources.end());
    std::string definitions;
    for (const std::filesystem::path& source : sources)
        definitions += ReadWholeFile(source) + "\n";
    const std::string flags = "flags auditor navigator";
    if (const size_t at = definitions.find(flags); at != std::string::npos)
        definitions.replace(at, flags.size(), "flags auditor");
    // Nor last year's conversion, whose forms are compiled only beside the set.
    if (const size_t at = definitions.find("    conversion transfer"); at != std::string::npos)
        definitions.erase(at, definitions.find("\n    }\n", at) + 7 - at);
    return definitions;
}

class AuditorRoad : public RealProgram {
protected:
    AuditorRoad() : RealProgram(ShippedWithoutNavigator()) {}
    // The pixels of that colour in the area.
    static int Count(const Surface& screen, RECT area, uint32_t colour) {
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                count += (screen.Pixel(x, y) & 0xFFFFFF) == colour;
        return count;
    }
    void Click(POINT point) {
        m_server.Run({"xdotool", "mousemove", std::to_string(point.x), std::to_string(point.y), "click", "1"});
    }
    void Shot(const std::string& name) { KeepShot(m_server, name); }

    // Wages with more tax withheld than is due, no account, an overridden expense and a Soli above the wage tax.
    static void WriteReturn(const std::string& path) {
        MessageProduct product{ShippedDefinitions{}};
        zfsFormSet& formSet = product.NewReturn();
        zfsForm* est1a = formSet.FindForm("EST1A");
        if (!est1a)
            est1a = &AddForm(formSet, "EST1A");
        product.Type(*est1a, "NAME", "Muster");
        product.Type(*est1a, "VORNAME", "Max");
        product.Type(*est1a, "GEBURT", "01.02.1960");
        zfsForm& n = AddForm(formSet, "N", 1);
        product.Type(n, "BRUTTO", "40000");
        product.Type(n, "LST", "12000");
        product.Type(n, "SOLZ", "13000");
        Enter(n, "WK", "2500", 0, kCellOverridden);
        product.Calculate();
        ASSERT_EQ(SaveReturn(*formSet.GetReturnFile(), path), kStatusOk);
    }
};

TEST_F(AuditorRoad, TheChecksAreChosenAndTheirFindingsStepped) {
    TempDirectory directory;
    const std::string path = directory.File("muster.ste");
    WriteReturn(path);
    const std::string pdf = directory.File("pruefer.pdf");
    setenv("TALDOR_PDF_FILE", pdf.c_str(), 1);
    ASSERT_TRUE(m_installed.BuildCaches());
    m_program = m_installed.Start({path});
    unsetenv("TALDOR_PDF_FILE");
    const std::string main = WaitForWindow("Fiscalon$");
    ASSERT_FALSE(main.empty());
    m_server.Run({"xdotool", "windowfocus", "--sync", main});
    const Surface opened =
        WaitForScreen([](const Surface& now) { return (now.Pixel(600, 150) & 0xFFFFFF) == 0xFFFFFF; });
    Shot("auditor-road-0-opened");
    Click(kAuditorButton);
    const Surface options = WaitForScreen([&](const Surface& now) { return Differing(opened, now, kMiddle) > 2000; });
    Shot("auditor-road-1-options");
    // Unticks the first box and ticks it again, then "Prüfen".
    Keys({"space"});
    m_server.Run({"xdotool", "sleep", "0.5"});
    Shot("auditor-road-2-unticked");
    Keys({"space", "Return"});
    // The window docks with its help text; its banner may be painted a moment after.
    const Surface docked = WaitForScreen([&](const Surface& now) {
        return Differing(opened, now, kHelpText) > 2000 && (now.Pixel(kBanner.x, kBanner.y) & 0xFFFFFF) == kMustFixSign;
    });
    Shot("auditor-road-3-docked");
    EXPECT_EQ(docked.Pixel(kBanner.x, kBanner.y) & 0xFFFFFF, kMustFixSign) << "the banner of a finding to correct";

    // "Gehe zu Fehler" shows the field of the finding in its form.
    Click(kGoTo);
    m_server.Run({"xdotool", "sleep", "1"});
    Shot("auditor-road-3b-goto");

    // To the end message and back.
    for (int finding = 1; finding <= 3; ++finding) {
        const Surface before = m_server.Screenshot();
        Click(kNext);
        WaitForScreen([&](const Surface& now) { return Differing(before, now, kHelpText) > 200; });
        Shot("auditor-road-4-next-" + std::to_string(finding));
    }
    const Surface end = WaitForScreen(
        [](const Surface& now) { return (now.Pixel(kBanner.x, kBanner.y) & 0xFFFFFF) == kInformationSign; });
    EXPECT_EQ(end.Pixel(kBanner.x, kBanner.y) & 0xFFFFFF, kInformationSign) << "the banner of the end";
    Click(kPrevious);
    const Surface back = WaitForScreen([&](const Surface& now) {
        return Differing(end, now, kHelpText) > 200 && (now.Pixel(kBanner.x, kBanner.y) & 0xFFFFFF) == kMustFixSign;
    });
    Shot("auditor-road-5-previous");
    EXPECT_EQ(back.Pixel(kBanner.x, kBanner.y) & 0xFFFFFF, kMustFixSign) << "the message of the calculation";

    // The message's link opens its form, Anlage N, through the copy chooser: its one copy is chosen.
    Click(kSecondLink);
    const Surface chooser = WaitForScreen([&](const Surface& now) { return Differing(back, now, kMiddle) > 2000; });
    Shot("auditor-road-6-chooser");
    ASSERT_GT(Differing(back, chooser, kMiddle), 2000) << "the copy chooser asks";
    Click(kChooserFirstCopy);
    m_server.Run({"xdotool", "sleep", "0.5"});
    Click(kChooserChoose);
    const Surface linked = WaitForScreen([&](const Surface& now) { return Differing(chooser, now, kMiddle) > 2000; });
    Shot("auditor-road-6-linked");

    // Floats in a frame of its own, captioned with the check's name, and docks again.
    Click(kDock);
    const Surface floating = WaitForScreen([&](const Surface& now) {
        return Differing(linked, now, kFloatingBanner) > 200 && Count(now, kFloatingBanner, kMustFixSign) > 20;
    });
    Shot("auditor-road-7-floating");
    EXPECT_GT(Count(floating, kFloatingBanner, kMustFixSign), 20) << "it floats, lower down";
    Click(kFloatingDock);
    const Surface again =
        WaitForScreen([&](const Surface& now) { return (now.Pixel(kBanner.x, kBanner.y) & 0xFFFFFF) == kMustFixSign; });
    Shot("auditor-road-8-docked-again");
    EXPECT_EQ(again.Pixel(kBanner.x, kBanner.y) & 0xFFFFFF, kMustFixSign) << "it docks again along the top";

    // Prints the help text into the PDF file, and closes.
    Click(kPrint);
    for (int look = 0; look < 100 && !std::filesystem::exists(pdf); ++look)
        m_server.Run({"xdotool", "sleep", "0.2"});
    m_server.Run({"xdotool", "sleep", "1"});
    const std::vector<PrintedPage> pages = ReadPrintedPdf(pdf);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].Has("ist zu groß:")) << pages[0].Text();
    EXPECT_TRUE(pages[0].Has("Einbehaltener Solidaritätszuschlag")) << pages[0].Text();
    const Surface printed = m_server.Screenshot();
    Click(kClose);
    const Surface closed = WaitForScreen([&](const Surface& now) { return Differing(printed, now, kHelpText) > 2000; });
    Shot("auditor-road-9-closed");
    EXPECT_NE(closed.Pixel(kBanner.x, kBanner.y) & 0xFFFFFF, kMustFixSign) << "the window is gone";
}

} // namespace
