// The tax assessment in the real program: the executable under Xvfb with the SDL2 backend, driven by xdotool.
// Ctrl+T opens "Steuerbescheid" with a page for each form the 1996 set lists for it; "Drucken" prints the page's
// form; Alt+C closes it; opening the computation from the list of forms opens the assessment at its page.

#include "tests/formview/print/printedpdf.h"
#include "tests/shell/support/installedprogram.h"
#include "tests/support/files.h"

#include <cstdlib>
#include <filesystem>

namespace {

class AssessmentRoad : public RealProgram {
protected:
    AssessmentRoad() {
        m_pdf = (m_directory.Path() / "bescheid.pdf").string();
        setenv("TALDOR_PDF_FILE", m_pdf.c_str(), 1);
    }
    ~AssessmentRoad() override { unsetenv("TALDOR_PDF_FILE"); }
    void Pause(const char* seconds) { m_server.Run({"xdotool", "sleep", seconds}); }

    TempDirectory m_directory;
    std::string m_pdf;
};

TEST_F(AssessmentRoad, OpensWithItsPagesPrintsThePagesFormAndCloses) {
    const std::optional<Surface> started = StartOnTheStartForm();
    ASSERT_TRUE(started);
    const Surface& painted = *started;
    Keys({"ctrl+t"});
    const RECT middle{300, 200, 720, 560};
    const Surface shown = WaitForScreen([&](const Surface& now) { return Differing(painted, now, middle) > 20000; });
    KeepShot(m_server, "assessment-road-1-shown");
    ASSERT_GT(Differing(painted, shown, middle), 20000) << "the assessment opened";

    Keys({"alt+d"});
    Pause("1.5");
    KeepShot(m_server, "assessment-road-2-print");
    Keys({"Return"});
    Pause("1.5");
    KeepShot(m_server, "assessment-road-3-print-run");
    Keys({"Return"});
    for (int look = 0; look < 100 && !std::filesystem::exists(m_pdf); ++look)
        Pause("0.2");
    Pause("1");
    KeepShot(m_server, "assessment-road-4-printed");
    const std::vector<PrintedPage> pages = ReadPrintedPdf(m_pdf);
    ASSERT_FALSE(pages.empty()) << "a PDF was printed";
    EXPECT_TRUE(pages.front().Has("Steuerberechnung")) << pages.front().Text();

    // The confirmation was answered by the key above; Escape ends the print run.
    Keys({"Escape"});
    Pause("0.5");
    Keys({"alt+c"});
    const Surface closed = WaitForScreen([&](const Surface& now) { return Differing(painted, now, middle) < 2000; });
    KeepShot(m_server, "assessment-road-5-closed");
    EXPECT_LT(Differing(painted, closed, middle), 2000) << "the assessment closed";
}

TEST_F(AssessmentRoad, AListedFormOpenedFromTheFormsListWhileItIsOpenShowsItsPage) {
    const std::optional<Surface> started = StartOnTheStartForm();
    ASSERT_TRUE(started);
    const Surface& painted = *started;
    Keys({"ctrl+t"});
    const RECT middle{300, 200, 720, 560};
    const Surface shown = WaitForScreen([&](const Surface& now) { return Differing(painted, now, middle) > 20000; });
    ASSERT_GT(Differing(painted, shown, middle), 20000) << "the assessment opened";
    // Back in the main window below the sheet, Formulare > "Meine Steuererklärung zeigen", the worksheet of the
    // provident expenses, the third line, opened: the sheet shows its second page.
    m_server.Run({"xdotool", "mousemove", "--sync", "500", "700", "click", "1"});
    Pause("1");
    Keys({"ctrl+m"});
    Pause("1");
    KeepShot(m_server, "assessment-road-6-forms-list");
    Keys({"Down", "Down", "Return"});
    const RECT page{170, 180, 850, 600};
    const Surface second = WaitForScreen([&](const Surface& now) { return Differing(shown, now, page) > 5000; });
    KeepShot(m_server, "assessment-road-7-at-its-page");
    EXPECT_GT(Differing(shown, second, page), 5000) << "the sheet shows the worksheet's page";
}

} // namespace
