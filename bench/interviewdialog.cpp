// The interview as a user meets it, headless: from Next on a question of the shipped 1996 interview to the next
// question fully painted. The step runs the script, the handler builds and lays out the new dialog, loads it, and
// the form view below scrolls to the field and paints; the frame then paints what changed. Going back between
// measurements is not timed.

#include "calc/zCalcRecalcManager.h"
#include "foundation/zccLibrary.h"
#include "interview/zinInterview.h"
#include "interview/zinNavigator.h"
#include "interview/znvFormSetRecords.h"
#include "navigator/dialog/zgdQAHandler.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/module.h"
#include "platform/mfc/gdiobjects.h"
#include "platform/mfc/winapp.h"
#include "tests/returndata/support/testreturn.h"
#include "tests/support/files.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

void Require(zccStatus status, const char* what) {
    if (status != kStatusOk)
        throw std::runtime_error(std::string(what) + " failed with status " + std::to_string(status));
}

class Page : public zgdQAPageHost {
public:
    explicit Page(zinInterview& interview) {
        SetProgramDirectory(ShippedDirectory());
        m_library =
            std::make_unique<zccLibrary>(LoadString(GetProgramInstance(), 1543), zccLibrary::LoadKind::kDataOnly);
        if (!m_frame.CreateEx(0, nullptr, "Wegmarin", WS_POPUP | WS_VISIBLE, 0, 0, 640, 440, nullptr, nullptr))
            throw std::runtime_error("no frame window");
        m_font.CreateFont(-11, 0, 0, 0, 400, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
        zccStatus status = kStatusOk;
        handler = std::make_unique<zgdQAHandler>(status, *this, interview, 1);
        Require(status, "making the handler");
    }
    ~Page() override {
        handler.reset();
        m_frame.DestroyWindow();
    }

    CWnd* GetFrameWindow() override { return &m_frame; }
    CFont* GetControlFont() override { return &m_font; }
    CRect GetPrimaryRect() override { return m_primary; }
    CRect GetSecondaryRect() override { return {m_primary.left, m_primary.bottom + 20, m_primary.right, 430}; }
    int GetDialogAreaBottom() override { return 430; }
    void SetDialogAreaHeight(int height) override { m_primary.bottom = m_primary.top + height; }
    zccStatus SetTopicHeading(const zccString&) override { return kStatusOk; }
    int GetColorClass() override { return 2; }
    zafPalette* GetPalette() override { return nullptr; }
    COLORREF GetTransparentColor() override { return RGB(255, 0, 255); }
    HINSTANCE GetLibrary() override { return m_library->Handle(); }
    bool GetNextTopic(zccStatus&, std::unique_ptr<zinNavigator>&, bool&) override { return false; }
    void AskToSave() override {}
    void RunPendingRecalc() override {}
    void ReportRefusedChoice(zccStatus) override {}
    void EnterPictures(zafTwoStateBitmapButton&) override {}
    void RemovePictures(zafTwoStateBitmapButton&) override {}

    void Paint() {
        m_frame.UpdateWindow();
        for (HWND child = ::GetWindow(m_frame.m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
            ::UpdateWindow(child);
    }

    std::unique_ptr<zgdQAHandler> handler;

private:
    std::unique_ptr<zccLibrary> m_library;
    CWnd m_frame;
    CFont m_font;
    CRect m_primary{10, 40, 630, 210};
};

// From the question about name and address to the one about the land and the religion: a new dialog of three
// entries, and the form view scrolls down the Mantelbogen to the land of residence and repaints.
void BM_NextToTheNextQuestionPainted(benchmark::State& state) {
    CWinApp app;
    TestEnvironment product(ShippedDefinitions{}, zCalcRecalcManager::Create);
    InstallMessageList(product.environment);
    zfsFormSet& formSet = product.NewReturn("EST96");
    zccStatus status = kStatusOk;
    zinInterview interview(status, formSet, 0);
    Page page(interview);
    auto builder = std::make_unique<zinNavigator>(formSet);
    Require(
        builder->AddTopicFromChecklist(zccString(Utf8ToAnsi("Persönliche Angaben")), zccString("Name und Anschrift")),
        "a topic");
    Require(page.handler->ShowDialog(std::move(builder), 0, -1), "the first question");
    page.Paint();
    {
        // The step measured goes where the comment says, and back again.
        uint16_t finished = 0, marked = 0;
        Require(page.handler->Next(finished, marked), "Next");
        const zinQuestion* question = interview.GetCurrentQuestion();
        if (!question || !question->GetSubtitle().View().starts_with("In welchem Land") ||
            page.handler->GetFormView()->GetShown().field == 0)
            return state.SkipWithError("Next went elsewhere");
        Require(page.handler->Back(marked), "Back");
    }
    for (auto _ : state) {
        uint16_t finished = 0, marked = 0;
        Require(page.handler->Next(finished, marked), "Next");
        page.Paint();
        state.PauseTiming();
        Require(page.handler->Back(marked), "Back");
        page.Paint();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NextToTheNextQuestionPainted)->Unit(benchmark::kMillisecond);

} // namespace
