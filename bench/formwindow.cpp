// What users feel while they type: from the Tab that commits an amount in a form window to the dependent fields
// repainted in the open form windows, headless. The commit stores the value, the recalculation runs to rest as the
// idle loop would run it, and the changed forms are announced and painted. The goal is one 16 ms frame.

#include "formview/formviewconstants.h"
#include "formview/zweEditFieldEditor.h"
#include "formview/zweFormEditorWnd.h"
#include "platform/mfc/framewnd.h"
#include "platform/mfc/winapp.h"
#include "shell/shellconstants.h"
#include "tests/calc/support/enginereturns.h"
#include "tests/returndata/support/samplereturn.h"
#include "tests/returndata/support/testreturn.h"

#include <benchmark/benchmark.h>

#include <optional>

namespace {

class Desk {
public:
    Desk(zfsForm& entry, zfsForm& dependent) : m_entry(entry) {
        m_frame = new CFrameWnd;
        m_frame->Create(nullptr, "Taldor97", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600));
        m_app.m_pMainWnd = m_frame;
        m_entryWindow = Open(entry);
        m_dependentWindow = Open(dependent);
    }
    ~Desk() {
        m_entryWindow->DestroyWindow();
        m_dependentWindow->DestroyWindow();
        m_frame->DestroyWindow();
        m_app.m_pMainWnd = nullptr;
    }

    void Run(benchmark::State& state, ScriptedReturn& taxReturn, const char* field) {
        const uint16_t index = FieldOf(m_entry, field);
        taxReturn.Calculate();
        int value = 1000;
        for (auto _ : state) {
            state.PauseTiming();
            m_entryWindow->GoToField(index, 0, true, false);
            zweFormEditor* formEditor = m_entryWindow->GetFormEditor();
            auto* editor = formEditor ? dynamic_cast<zweEditFieldEditor*>(formEditor->GetCurrentEditor()) : nullptr;
            if (!editor)
                return state.SkipWithError("no editor on the field");
            const std::string text = std::to_string(value++ % 2 ? 20000 : 25000);
            editor->GetControl().SetWindowText(text.c_str());
            editor->GetControl().SetModify(TRUE);
            state.ResumeTiming();

            m_entryWindow->SendMessage(kMsgPopupEditorKey, VK_TAB);
            taxReturn.Calculate();
            for (zweFormEditorWnd* window : {m_entryWindow, m_dependentWindow}) {
                window->SendMessage(kMsgFormChanged, 0, reinterpret_cast<LPARAM>(window->GetForm()));
                window->UpdateWindow();
            }
        }
    }

private:
    zweFormEditorWnd* Open(zfsForm& form) {
        auto* window = new zweFormEditorWnd(nullptr, &form);
        window->Create(nullptr, "Form", 0, CRect(0, 0, 780, 560), m_frame, 1);
        return window;
    }

    CWinApp m_app;
    zfsForm& m_entry;
    CFrameWnd* m_frame = nullptr;
    zweFormEditorWnd* m_entryWindow = nullptr;
    zweFormEditorWnd* m_dependentWindow = nullptr;
};

// The sample return: the wage on Anlage N, the tax on the computation form.
void SampleReturnWage(benchmark::State& state) {
    TestProgram program;
    program.InstallShipped();
    ScriptedReturn sample(program);
    FillSampleReturn(sample.FormSet());
    Desk desk(sample.Form("N[1]"), sample.Form("BERECH"));
    desk.Run(state, sample, "BRUTTO");
}
BENCHMARK(SampleReturnWage)->Unit(benchmark::kMillisecond);

// The large return of the recalculation benchmark: the rate on the cover form, which all 200 forms read.
void LargeReturnRate(benchmark::State& state) {
    // The same forms with a screen layout each, so that their windows paint.
    std::string layouts = R"(
        extend form MAIN in LARGE { layout grey { section "Deckblatt" { boxes RATE; boxes TOTAL } } }
        extend form PART in LARGE { layout grey { section "Kosten" { table COSTS rows 20 { column COST } }
    )";
    for (int step = 0; step <= 28; ++step)
        layouts += (step % 10 == 0 ? "page\nsection \"Schritte\" {" : "") + std::string(" boxes STEP") +
                   std::to_string(step) + (step % 10 == 9 ? " }\n" : "\n");
    const TestProgram program(LargeSetDefinitions() + layouts + "boxes RESULT } } }\n");
    ScriptedReturn large(program);
    EnterLargeReturn(large, 200);
    Desk desk(large.Form("MAIN"), large.Form("PART[1]"));
    desk.Run(state, large, "RATE");
}
BENCHMARK(LargeReturnRate)->Unit(benchmark::kMillisecond);

} // namespace
