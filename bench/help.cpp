// Help: opening the shipped help file and reading its largest page, with the reference lines of the forms' fields
// expanded against a return; and a field's tax help from the request to the painted page of the help window,
// headless. The goal of the second is one 16 ms frame.

#include "helptools/help/zhpHelpIndex.h"
#include "helptools/helpwindow/helpwindowconstants.h"
#include "helptools/helpwindow/zhpHelpWindow.h"
#include "helptools/helpwindow/zhpMenu.h"
#include "helptools/zhpTextBuffer.h"
#include "platform/kernel/module.h"
#include "platform/mfc/framewnd.h"
#include "platform/mfc/winapp.h"
#include "returndata/zfsFormSet.h"
#include "tests/returndata/support/testreturn.h"
#include "tests/support/files.h"

#include <benchmark/benchmark.h>

namespace {

struct ShippedHelp {
    ShippedHelp() {
        index.SetDirectory(status, ShippedDirectory().string());
        index.SetFormSet(status, &formSet);
        zhpIndexList items;
        index.ReadIndexRecords(status, items);
        for (const auto& item : items) {
            if (const auto* table = dynamic_cast<const zhpTopicTable*>(item.get())) {
                for (const auto& entry : table->Entries())
                    formOfPage[static_cast<int16_t>(entry.topic)] = entry.form;
            }
        }
        for (const int16_t page : index.GetContexts()) {
            const uint32_t length = Read(index, page).Length();
            if (length > largestLength) {
                largest = page;
                largestLength = length;
            }
        }
    }
    zfsForm* FormOf(int16_t page) {
        const auto found = formOfPage.find(page);
        if (found == formOfPage.end())
            return nullptr;
        return formSet.FindFirstForm(found->second) ? formSet.FindFirstForm(found->second)
                                                    : &AddForm(formSet, found->second);
    }
    zhpTextBuffer Read(const zhpHelpIndex& file, int16_t page) {
        zhpTextBuffer buffer(2000, 1000);
        buffer.SetFormSet(&formSet);
        uint32_t anchor = 0;
        zccStatus read = kStatusOk;
        file.ReadPage(read, page, true, FormOf(page), nullptr, buffer, anchor);
        return buffer;
    }

    TestEnvironment product{ShippedDefinitions{}};
    zfsFormSet& formSet = product.NewReturn("EST96");
    zhpHelpIndex index;
    zccStatus status = kStatusOk;
    std::map<int16_t, zccNameKey> formOfPage;
    int16_t largest = 0;
    uint32_t largestLength = 0;
};

void BM_OpenHelpFileAndReadItsLargestPage(benchmark::State& state) {
    ShippedHelp help;
    for (auto _ : state) {
        zhpHelpIndex file;
        zccStatus status = kStatusOk;
        file.SetDirectory(status, ShippedDirectory().string());
        file.SetFormSet(status, &help.formSet);
        benchmark::DoNotOptimize(help.Read(file, help.largest).Length());
    }
    state.counters["page"] = help.largest;
    state.counters["bytes"] = help.largestLength;
}
BENCHMARK(BM_OpenHelpFileAndReadItsLargestPage)->Unit(benchmark::kMillisecond);

void BM_FieldHelpToThePaintedPage(benchmark::State& state) {
    ShippedHelp help;
    SetProgramDirectory(ShippedDirectory().string());
    CWinApp app;
    auto* frame = new CFrameWnd;
    frame->Create(nullptr, "Taldor97", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1024, 768));
    app.m_pMainWnd = frame;
    zhpMenu menu(nullptr, true);
    menu.Initialize();
    menu.SwitchHelpContext(&help.formSet);
    zfsForm& form = *help.FormOf(1000);
    zhpMenu::Topics topics{kTopicDefault, kTopicDefault, kTopicDefault, kTopicDefault};
    menu.GetFormHelpTopics(&form, topics);
    for (auto _ : state) {
        zhpHelpWindow::ShowTopicOfKind(topics[0], kHelpKindTax, &menu, &form, "STEUERNR");
        zhpHelpWindow* window = zhpHelpWindow::GetOpenWindow();
        if (!window)
            return state.SkipWithError("no help window");
        window->UpdateWindow();
        state.PauseTiming();
        zhpHelpWindow::Close();
        MSG message;
        while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&message);
        state.ResumeTiming();
    }
    frame->DestroyWindow();
    app.m_pMainWnd = nullptr;
}
BENCHMARK(BM_FieldHelpToThePaintedPage)->Unit(benchmark::kMillisecond);

} // namespace
