// Painting the largest form of the shipped set, filled with the sample return, at 100 percent on a surface of the
// screen's kind; and the repaint of one changed field, as the form window does after an entry. A form must repaint
// well inside one frame of 16 ms.

#include "tests/formview/formcanvas.h"
#include "tests/returndata/support/samplereturn.h"
#include "tests/returndata/support/testreturn.h"

#include <benchmark/benchmark.h>

namespace {

struct Shipped {
    Shipped() {
        FillSampleReturn(formSet);
        long largest = 0;
        for (zfsForm* candidate : formSet.GetForms()) {
            zccStatus status = kStatusOk;
            zweFormPageLayout layout(status, candidate, false);
            const SIZE size = FormExtent(layout, 100);
            if (status == kStatusOk && long{size.cx} * size.cy > largest) {
                largest = long{size.cx} * size.cy;
                form = candidate;
                extent = size;
            }
        }
    }

    TestEnvironment env{ShippedDefinitions{}};
    zfsFormSet& formSet = env.NewReturn("EST96");
    zfsForm* form = nullptr;
    SIZE extent{};
};

Shipped& Set() {
    static Shipped s_shipped;
    return s_shipped;
}

void BM_PaintLargestForm(benchmark::State& state) {
    Shipped& shipped = Set();
    zccStatus status = kStatusOk;
    zweFormPageLayout layout(status, shipped.form, false);
    FormCanvas canvas(shipped.extent.cx, shipped.extent.cy);
    layout.SetDevice(status, &canvas.Device());
    for (auto _ : state) {
        canvas.Clear();
        if (layout.PaintArea(0, 0, shipped.extent.cx, shipped.extent.cy, false, true) != kStatusOk)
            state.SkipWithError("painting failed");
    }
    state.SetLabel(shipped.form->GetNameKey().ToText() + " " + std::to_string(shipped.extent.cx) + "x" +
                   std::to_string(shipped.extent.cy));
}
BENCHMARK(BM_PaintLargestForm)->Unit(benchmark::kMillisecond);

// The value of one amount changes; the window repaints that field's box alone.
void BM_RepaintChangedField(benchmark::State& state) {
    Shipped& shipped = Set();
    zccStatus status = kStatusOk;
    zweFormPageLayout layout(status, shipped.form, false);
    FormCanvas canvas(shipped.extent.cx, shipped.extent.cy);
    layout.SetDevice(status, &canvas.Device());
    layout.PaintArea(0, 0, shipped.extent.cx, shipped.extent.cy, false, true);
    uint16_t field = 0;
    layout.EnumFieldRects([&](uint16_t found, uint16_t row, int, int, int, int) -> zccStatus {
        zccStatus ignored = kStatusOk;
        if (row == 0 && shipped.form->GetFieldType(ignored, found) == kTypeAmount)
            field = found;
        return field != 0;
    });
    int left = 0, top = 0, width = 0, height = 0;
    layout.GetFieldRect(field, 0, left, top, width, height);
    int value = 0;
    for (auto _ : state) {
        shipped.form->SetFieldValue(field, 0, MakeValue(kTypeAmount, ++value), {.queueChange = false});
        canvas.Device().ClearPaintFlag();
        if (layout.PaintArea(left, top, left + width, top + height, true, false) != kStatusOk)
            state.SkipWithError("painting failed");
        canvas.Device().SetPaintFlag();
    }
}
BENCHMARK(BM_RepaintChangedField)->Unit(benchmark::kMicrosecond);

} // namespace
