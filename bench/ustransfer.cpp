// One transfer from US prior-year files into a new return, saved: 108 prior-year forms present in all 9 copies
// (the 40 that the name list counts become 9 target copies each, the others one), each copy with a text, an amount
// and a real, and 40 assets on the asset worksheets of Schedule C. "ms_per_run" is one whole run, from reading the
// files to the saved return; the limit is 1 s.

#include "tests/returndata/support/returnfiles.h"
#include "tests/returndata/support/testreturn.h"
#include "tests/support/files.h"
#include "tests/support/prioryearfiles.h"
#include "usreturn/zusPriorYearTransfer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>

namespace {

constexpr int kForms = 108;
constexpr int kNamedForms = 40;
constexpr int kAssets = 40;

std::string FormName(int form) {
    char name[8];
    std::snprintf(name, sizeof name, "F%03d", form);
    return name;
}

std::string Definitions() {
    std::string text =
        "set US96 { lead_form F1040; display_name \"US\" }\n"
        "form F1040 main { field NAME text }\n"
        "form FSCHC attachment { copies 9; field BNAME text }\n"
        "form FASSC associated of FSCHC { copies 40; field DESC text; field DTPS text; field COST amount;"
        " field TBX text; field MBX text; field ABX text; field RECD integer; field CBX text;"
        " field PRED amount; field BPER integer; field LSTN text; field CARN text }\n";
    for (int form = 1; form <= kForms; ++form)
        text += "form " + FormName(form) +
                " attachment { copies 9; field BNAME text; field GROSS amount; field RATE decimal2 }\n";
    return text;
}

void Write(const std::filesystem::path& path, const PriorYearBytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

void BM_PriorYearTransfer(benchmark::State& state) {
    TestEnvironment env(Definitions());
    TempDirectory work;
    std::vector<TransferForm> table{{"FSCHC", "", 5, 2, 0, {{"BNAME", 149, 0, 0, 1}}}};
    std::vector<std::pair<std::string, uint8_t>> names{{"FSCHC", 5}};
    PriorYearData data;
    for (int form = 1; form <= kForms; ++form) {
        const auto number = static_cast<uint8_t>(form);
        const auto textLine = static_cast<uint16_t>(2000 + form);
        table.push_back({FormName(form),
                         "",
                         number,
                         2,
                         0,
                         {{"BNAME", textLine, 0, 0, 1},
                          {"GROSS", static_cast<uint16_t>(4000 + form), 0, 0, 1},
                          {"RATE", static_cast<uint16_t>(form), 0, 0, 1}}});
        if (form <= kNamedForms - 1)
            names.emplace_back(FormName(form), number);
        for (uint8_t copy = 1; copy <= 9; ++copy) {
            data.present.push_back({number, copy});
            data.copyTexts[{textLine, copy}] = "Copy " + std::to_string(copy);
        }
        data.amounts[static_cast<uint16_t>(4000 + form)] = 100 * form;
        data.reals[static_cast<uint16_t>(form)] = form / 4.0;
    }
    data.copyTexts[{149, 1}] = "Shop";
    for (int i = 0; i < kAssets; ++i) {
        data.texts[static_cast<uint16_t>(2814 + 2 * i)] = "Asset " + std::to_string(i);
        data.texts[static_cast<uint16_t>(2815 + 2 * i)] = "Mar94";
        data.texts[static_cast<uint16_t>(2894 + 6 * i)] = "MACR_5";
        data.texts[static_cast<uint16_t>(2895 + 6 * i)] = "DDB /2";
        data.texts[static_cast<uint16_t>(2896 + 6 * i)] = "100";
        data.texts[static_cast<uint16_t>(2897 + 6 * i)] = "xC1";
        data.amounts[static_cast<uint16_t>(3000 + 7 * i)] = 1000 + i;
        data.amounts[static_cast<uint16_t>(3001 + 7 * i)] = 200;
    }
    Write(env.program.Path() / "PERXLOC.DAT", WriteLocationFile({}));
    Write(env.program.Path() / "PERName.X15", WriteNameList(names));
    Write(env.program.Path() / "PERXFER.TBL", WriteTransferTable("US96", table));
    Write(work.Path() / "CLIENT.94F", WritePriorYearFile(data));

    double seconds = 0;
    for (auto _ : state) {
        zccString path(work.File("CLIENT.94F"));
        zccString target(work.File("CLIENT"));
        zusPriorYearTransfer transfer;
        const auto start = std::chrono::steady_clock::now();
        const zccStatus status = transfer.Run(path, target, 0, 0, true, false);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (status != kStatusOk)
            state.SkipWithError(("run failed: " + std::to_string(status)).c_str());
        env.Calc().TakeChanges();
    }
    state.counters["ms_per_run"] = 1000 * seconds / static_cast<double>(state.iterations());
    // What the last run saved, so that the figure is that of the whole transfer.
    OpenedReturn opened(env, work.File("CLIENT.TAX"));
    if (opened.status != kStatusOk)
        state.SkipWithError("the saved return does not open");
    else
        state.counters["forms"] = static_cast<double>(opened.formSet->FormCount());
}

} // namespace

BENCHMARK(BM_PriorYearTransfer)->Unit(benchmark::kMillisecond)->MinTime(2.0);
