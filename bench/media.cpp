// The media window: one step of the zoom between a picture menu and a clip, which must take far less than the
// 50 ms the step waits for, and one paint of the window over a clip's poster.

#include "helptools/media/mediaconstants.h"
#include "helptools/media/zmvMediaWindow.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/reset.h"
#include "tests/shell/support/testapp.h"
#include "tests/support/files.h"
#include "uikit/zafDrawingResources.h"

#include <benchmark/benchmark.h>

namespace {

class MediaApp : public TestApp {
public:
    zccString GetMediaDirectory() override { return zccString((ShippedDirectory() / "MEDIA").string()); }
};

// The navigator's picture menu, then its first clip, in a window of its own on the headless screen.
struct Shown {
    Shown() {
        ResetProgramState();
        setenv("TALDOR_DISPLAY", "headless", 0);
        FreezeTickCount(0); // the zoom's waits pass at once
        zafDrawingResources::Refresh();
        owner.CreateEx(0, nullptr, "Owner", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr);
        media.Create(10, 10, WS_CHILD | WS_VISIBLE, kIdcNone);
        media.LoadMedia("NAVI0001.BMP;Formulare;NAVI0002.AVI;Fehler;NAVI0003.AVI");
        media.LoadMedia("NAVI0002.AVI");
    }
    ~Shown() {
        media.DestroyWindow();
        owner.DestroyWindow();
    }

    MediaApp app;
    CWnd owner;
    zmvMediaWindow media{&owner, nullptr};
};

void ZoomStep(benchmark::State& state) {
    Shown shown;
    for (auto _ : state)
        shown.media.ZoomTransition(false);
    // A transition is twenty pictures; the figure is the time of one of them.
    state.counters["step"] = benchmark::Counter(static_cast<double>(state.iterations() * 2 * kZoomSteps),
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(ZoomStep)->Unit(benchmark::kMicrosecond);

void Paint(benchmark::State& state) {
    Shown shown;
    for (auto _ : state)
        shown.media.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}
BENCHMARK(Paint)->Unit(benchmark::kMicrosecond);

} // namespace
