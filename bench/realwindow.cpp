// The real program started in an X window, as a user starts it: the installed executable on a private Xvfb with the
// SDL2 backend, from its exec to its start form painted (the page's white right of the subtitle, where the tests of
// the real program look for it), warm: the definition caches are built and one start has run before. The first
// window's map splits the time: before it lie the exec, the shared libraries, the program's own set-up and the
// display's opening; after it the splash, the environment, the new return and the main frame's first layout and paint.

#include "tests/shell/support/installedprogram.h"
#include "tests/support/files.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <thread>

// Last: Xlib's macros (None, Status, Bool) would change the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using Clock = std::chrono::steady_clock;

// Where the start form's page shows white once it is painted.
constexpr int kPageX = 600;
constexpr int kPageY = 150;
constexpr auto kPatience = std::chrono::seconds(20);
constexpr auto kLookAgain = std::chrono::microseconds(200);

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Start {
    double firstWindow = -1;
    double painted = -1;
};

// The screen as an X client sees it: the maps of top-level windows and one pixel of the root.
class Screen {
public:
    Screen() : m_display(XOpenDisplay(nullptr)) {
        if (!m_display)
            throw std::runtime_error("no X display");
        m_root = DefaultRootWindow(m_display);
        XSelectInput(m_display, m_root, SubstructureNotifyMask);
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;
    ~Screen() { XCloseDisplay(m_display); }

    void ForgetEvents() { XSync(m_display, True); }
    bool Mapped() {
        bool mapped = false;
        while (XPending(m_display)) {
            XEvent event;
            XNextEvent(m_display, &event);
            mapped = mapped || event.type == MapNotify;
        }
        return mapped;
    }
    bool PageWhite() {
        XImage* image = XGetImage(m_display, m_root, kPageX, kPageY, 1, 1, AllPlanes, ZPixmap);
        const bool white = image && (XGetPixel(image, 0, 0) & 0xFFFFFF) == 0xFFFFFF;
        if (image)
            XDestroyImage(image);
        return white;
    }

private:
    Display* m_display;
    Window m_root;
};

Start StartOnce(const InstalledProgram& program, Screen& screen) {
    screen.ForgetEvents();
    Start start;
    const Clock::time_point exec = Clock::now();
    std::unique_ptr<ChildProcess> running = program.Start();
    while (start.painted < 0 && Clock::now() - exec < kPatience) {
        if (start.firstWindow < 0 && screen.Mapped())
            start.firstWindow = MillisecondsSince(exec);
        if (screen.PageWhite())
            start.painted = MillisecondsSince(exec);
        else
            std::this_thread::sleep_for(kLookAgain);
    }
    running.reset();
    // The next start begins on the bare screen.
    for (const Clock::time_point end = Clock::now(); screen.PageWhite() && Clock::now() - end < kPatience;)
        std::this_thread::sleep_for(kLookAgain);
    return start;
}

void RealWindowStartup(benchmark::State& state) {
    const XServer server;
    const TempDirectory configuration;
    setenv("XDG_CONFIG_HOME", configuration.Path().c_str(), 1);
    const InstalledProgram program;
    if (!program.BuildCaches()) {
        state.SkipWithError("the caches were not built");
        return;
    }
    Screen screen;
    if (StartOnce(program, screen).painted < 0) {
        state.SkipWithError("the start form was not painted");
        return;
    }
    double firstWindow = 0;
    for (auto _ : state) {
        const Start start = StartOnce(program, screen);
        if (start.painted < 0) {
            state.SkipWithError("the start form was not painted");
            return;
        }
        state.SetIterationTime(start.painted / 1000);
        firstWindow += start.firstWindow;
    }
    state.counters["first_window_ms"] =
        benchmark::Counter(firstWindow / static_cast<double>(state.iterations()), benchmark::Counter::kDefaults);
}
BENCHMARK(RealWindowStartup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
