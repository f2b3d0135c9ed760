// Last year's return into a new 1996 return, from the chosen file to the recalculated return, as the transfer of
// Datei > "Import von Fiscalon '96" runs it: the name of the file's form set, the entry list, the reading of the
// source, the conversion and the whole recalculation. "ms" is one such transfer. Limits: the shipped sample within
// 200 ms; a generated return of 200 forms, each with a field and a table of five rows carried, within 1 s.

#include "calc/zCalcRecalcManager.h"
#include "import/zimConversionJob.h"
#include "import/zimFormListCheck.h"
#include "import/zimTransferRequest.h"
#include "returndata/zfsCalcServices.h"
#include "returndata/zfsFormSet.h"
#include "returndata/zfsReturnFile.h"
#include "tests/returndata/support/returnfiles.h"
#include "tests/support/files.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int kForms = 200;

std::string GeneratedDefinitions() {
    std::string old = "set OLD { lead_form F0 }\n";
    std::string carried = "set NEW { lead_form F0\n conversion transfer \"OLD\" \"Alt\" recalculate {\n";
    std::string forms;
    for (int i = 0; i < kForms; ++i) {
        const std::string name = "F" + std::to_string(i);
        const std::string body =
            " main in %s { field A amount; field B amount = A * 2; line L rows 5 { field X amount } }\n";
        for (const char* set : {"OLD", "NEW"}) {
            std::string form = "form " + name + body;
            form.replace(form.find("%s"), 2, set);
            forms += form;
        }
        carried += " carry " + name + ".A\n carry " + name + ".L\n";
    }
    return old + carried + "} }\n" + forms;
}

// One transfer as the command runs it, and the time it took.
double Transfer(zfsFormSet& target, const std::string& path, benchmark::State& state) {
    const auto start = std::chrono::steady_clock::now();
    zccString sourceName;
    zccStatus status = ReadFirstFormSetName(sourceName, path);
    const zimFormListCheck list(status, sourceName.View(), target.GetDefinition()->GetNameString().View(),
                                zimProductNames::kTransfer, false);
    zimProductNames entry;
    if (status == kStatusOk)
        status = list.GetEntry(0, entry);
    zimConversionJob job(status, target, entry, path);
    if (status == kStatusOk)
        status = job.Run({}, true);
    zfsForm* changed = nullptr;
    if (status == kStatusOk)
        status = target.GetCalcServices()->Run(changed, true, false);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (status != kStatusOk)
        state.SkipWithError("the transfer failed");
    return elapsed.count();
}

void Measure(benchmark::State& state, TestEnvironment& product, const char* set, const std::string& path) {
    double total = 0;
    for (auto _ : state) {
        zfsFormSet& target = product.NewReturn(set);
        const double seconds = Transfer(target, path, state);
        state.SetIterationTime(seconds);
        total += seconds;
        delete target.GetReturnFile();
    }
    state.counters["ms"] = total * 1000 / static_cast<double>(state.iterations());
}

void TheSample(benchmark::State& state) {
    TestEnvironment product(ShippedDefinitions{}, zCalcRecalcManager::Create);
    Measure(state, product, "EST96", (ShippedDirectory() / "samples" / "Vorjahr1995.ste").string());
}

void AGeneratedReturnOf200Forms(benchmark::State& state) {
    TestEnvironment product(GeneratedDefinitions(), zCalcRecalcManager::Create);
    const TempDirectory directory;
    const std::string path = directory.File("200.ste");
    zfsFormSet& source = product.NewReturn("OLD");
    for (int i = 0; i < kForms; ++i) {
        zfsForm& form = AddForm(source, zccNameKey(("F" + std::to_string(i)).c_str()));
        Enter(form, "A", std::to_string(100 + i));
        for (uint16_t row = 1; row <= 5; ++row)
            Enter(form, "X", std::to_string(i * 10 + row), row);
    }
    if (SaveReturn(*source.GetReturnFile(), path) != kStatusOk)
        return state.SkipWithError("the source was not saved");
    Measure(state, product, "NEW", path);
}

BENCHMARK(TheSample)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(AGeneratedReturnOf200Forms)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
