// What the definition caches save at start-up.

#include "calc/zCalcRecalcManager.h"
#include "returndata/zfdProductEnvironment.h"
#include "tests/formdefs/support/testproduct.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace fs = std::filesystem;

namespace {

constexpr int kFilesInTree = 1000;
constexpr int kFilesPerDirectory = 100;
constexpr int kGeneratedForms = 500;
constexpr int kFieldsPerForm = 20;

std::string FormName(int number) {
    return "F" + std::to_string(number);
}

// One file for each form.
std::string GenerateForms(int count) {
    std::string text = "set BENCH\n";
    for (int form = 0; form < count; ++form) {
        text += "file \"" + FormName(form) + ".1PA\"\nform " + FormName(form) + " attachment {\ntitle \"Anlage " +
                FormName(form) + "\"\noutline " + std::to_string(form) + "\n";
        for (int field = 0; field < kFieldsPerForm; ++field)
            text += "field L" + std::to_string(field) + " money\n";
        text += "}\n";
    }
    return text;
}

void RemoveCaches(const fs::path& directory) {
    std::vector<fs::path> caches;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(directory)) {
        if (entry.path().native().ends_with("cache"))
            caches.push_back(entry.path());
    }
    for (const fs::path& cache : caches)
        fs::remove(cache);
}

enum class Start { Cold, Compared, Trusted };

// The step takes the rebuild flag and answers whether it has succeeded.
template <typename Step>
void Measure(benchmark::State& state, const TestProgram& program, Start start, Step step) {
    step(true);
    for (auto _ : state) {
        if (start == Start::Cold) {
            state.PauseTiming();
            RemoveCaches(program.Path());
            state.ResumeTiming();
        }
        if (!step(start != Start::Trusted))
            state.SkipWithError("the start has failed");
    }
}

void ScanTree(benchmark::State& state, Start start) {
    const TestProgram program(GenerateForms(kFilesInTree));
    for (int form = 0; form < kFilesInTree; ++form) {
        const fs::path directory = program.FormsPath() / std::to_string(form / kFilesPerDirectory);
        const std::string name = FormName(form) + ".1PA";
        fs::create_directories(directory);
        fs::rename(program.FormsPath() / name, directory / name);
    }
    Measure(state, program, start, [&](bool rebuild) {
        zccStatus status = kStatusOk;
        const auto catalog = ScanCatalog(status, program.FormDirectories(), rebuild);
        return status == kStatusOk && catalog->GetFormSetDefs().front()->GetFormDefs().size() == kFilesInTree;
    });
}

void OpenEnvironment(benchmark::State& state, const TestProgram& program, Start start) {
    setenv("XDG_CONFIG_HOME", program.Path().c_str(), 1);
    Measure(state, program, start, [](bool rebuild) {
        zfdProductEnvironment environment;
        environment.SetRecalcManagerFactory(zCalcRecalcManager::Create);
        environment.Open(nullptr, rebuild);
        return environment.IsOpen();
    });
}

void StartShipped(benchmark::State& state, Start start) {
    TestProgram program;
    program.InstallShipped();
    OpenEnvironment(state, program, start);
}

void StartGenerated(benchmark::State& state, Start start) {
    OpenEnvironment(state, TestProgram(GenerateForms(kGeneratedForms)), start);
}

BENCHMARK_CAPTURE(ScanTree, rebuild_without_caches, Start::Cold)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScanTree, rebuild_unchanged, Start::Compared)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScanTree, trusted, Start::Trusted)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartShipped, cold, Start::Cold)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartShipped, warm, Start::Trusted)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartGenerated, cold, Start::Cold)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartGenerated, warm, Start::Trusted)->Unit(benchmark::kMillisecond);

} // namespace
