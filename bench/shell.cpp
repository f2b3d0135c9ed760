// The start of the program to its first painted main frame, and the idle call that finds nothing to do.

#include "formdefs/zfdCatalog.h"
#include "platform/kernel/module.h"
#include "platform/kernel/reset.h"
#include "platform/win/win.h"
#include "returndata/zfsProductContext.h"
#include "shell/zafApp.h"
#include "shell/zafStartDialog.h"
#include "tests/formdefs/support/testproduct.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace fs = std::filesystem;

namespace {

// The shipped program in a directory of its own, with its caches built once.
class InstalledCopy {
public:
    InstalledCopy() {
        fs::copy(ShippedDirectory(), m_directory.Path(), fs::copy_options::recursive);
        setenv("XDG_CONFIG_HOME", (m_directory.Path() / "config").c_str(), 1);
        setenv("TALDOR_DISPLAY", "headless", 0);
    }
    const fs::path& Path() const { return m_directory.Path(); }

private:
    TempDirectory m_directory;
};

void Prepare(const InstalledCopy& copy) {
    ResetProgramState();
    SetProgramDirectory(copy.Path());
}

// Profile, colour check, media, splash, main frame, the environment on warm caches, the first return; then the
// main frame painted.
void StartToPaintedMainFrame(benchmark::State& state) {
    const InstalledCopy copy;
    for (auto _ : state) {
        state.PauseTiming();
        Prepare(copy);
        state.ResumeTiming();
        zafApp app;
        if (!app.InitApplication() || !app.InitInstance()) {
            state.SkipWithError("the start has failed");
            break;
        }
        UpdateWindow(app.m_pMainWnd->GetSafeHwnd());
        state.PauseTiming();
        app.m_pMainWnd->DestroyWindow();
        state.ResumeTiming();
    }
}
BENCHMARK(StartToPaintedMainFrame)->Unit(benchmark::kMillisecond);

// The start dialog over the main frame, shown and painted.
void StartDialogShown(benchmark::State& state) {
    const InstalledCopy copy;
    Prepare(copy);
    zafApp app;
    app.InitApplication();
    app.InitInstance();
    std::vector<zfdFormSetDef*> definitions = app.GetProductContext()->GetCatalogue()->GetFormSetDefs();
    definitions.push_back(definitions.front()); // two "Federal" sets, so that the dialog shows
    for (auto _ : state) {
        zafStartDialog dialog(definitions, nullptr);
        dialog.CDialog::Create(10001, app.m_pMainWnd);
        dialog.ShowWindow(SW_SHOW);
        dialog.UpdateWindow();
        dialog.DestroyWindow();
    }
    app.m_pMainWnd->DestroyWindow();
}
BENCHMARK(StartDialogShown)->Unit(benchmark::kMicrosecond);

// An idle call with nothing pending: the first one of a quiet spell updates menus, bars and panes; later ones only
// tidy up.
void IdleWithNothingToDo(benchmark::State& state) {
    const InstalledCopy copy;
    Prepare(copy);
    zafApp app;
    app.InitApplication();
    app.InitInstance();
    for (MSG message; PeekMessage(&message, nullptr, 0, 0, PM_REMOVE);)
        DispatchMessage(&message);
    const LONG count = state.range(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(app.OnIdle(count));
    app.m_pMainWnd->DestroyWindow();
}
BENCHMARK(IdleWithNothingToDo)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
