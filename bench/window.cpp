#include "platform/win/win.h"

#include "platform/kernel/codepage.h"
#include "platform/kernel/reset.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int kTextRuns = 500;
constexpr int kLines = 2000;

// Ten columns of labels, and the rules of a form with every tenth line slanted.
void DrawForm(HDC dc) {
    const ScopedSelection font(dc, GetStockFont(ANSI_VAR_FONT));
    SetBkMode(dc, TRANSPARENT);
    for (int i = 0; i < kTextRuns; ++i)
        TextOut(dc, 4 + i % 10 * 100, i / 10 * 15, "Einkünfte 12.345,67"_ansi, -1);
    for (int i = 0; i < kLines; ++i) {
        const int x = i * 37 % 900;
        const int y = i * 53 % 700;
        MoveToEx(dc, x, y);
        LineTo(dc, x + (i % 2 == 0 ? 120 : 0), y + (i % 2 != 0 || i % 10 == 0 ? 45 : 0));
    }
}

LRESULT FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT)
        return DefWindowProc(window, message, wParam, lParam);
    DrawForm(ScopedPaint(window));
    return 0;
}

// Headless, unless TALDOR_DISPLAY asks for the real window.
HWND CreateFullScreenForm() {
    ResetProgramState();
    setenv("TALDOR_DISPLAY", "headless", 0);
    WNDCLASS windowClass;
    windowClass.lpfnWndProc = FormProc;
    windowClass.hbrBackground = SysColorBackground(COLOR_WINDOW);
    windowClass.lpszClassName = "Form";
    RegisterClass(&windowClass);
    return CreateWindow("Form", "Formular", WS_OVERLAPPEDWINDOW | WS_MAXIMIZE | WS_VISIBLE, 0, 0, 0, 0, nullptr,
                        nullptr, nullptr, nullptr);
}

void FullScreenRepaint(benchmark::State& state) {
    const HWND window = CreateFullScreenForm();
    for (auto _ : state)
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    state.counters["frames"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(FullScreenRepaint)->Unit(benchmark::kMillisecond);

// Background work looks at the queue between any two of its steps.
void PeekAtEmptyQueue(benchmark::State& state) {
    const HWND window = CreateFullScreenForm();
    for (int i = 0; i < 100; ++i)
        CreateWindow("SCROLLBAR", "", WS_CHILD | WS_VISIBLE, i * 10, 0, 10, 10, window, nullptr, nullptr, nullptr);
    UpdateWindow(window);
    MSG message;
    for (auto _ : state)
        benchmark::DoNotOptimize(PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE));
}
BENCHMARK(PeekAtEmptyQueue);

} // namespace
