// Saving and loading a return of 200 forms and 20,000 cells, beside copying the file that each layout makes, which
// differ in size. No case waits for the disk: a file written over would wait for the writing back of the one it
// replaces, so the copy and the save remove their file first.

#include "helptools/tools/ztfWhatIfTarget.h"
#include "platform/kernel/codepage.h"
#include "tests/returndata/support/returnfiles.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kForms = 200;
constexpr uint16_t kRows = 25;
constexpr const char* kDefinitions = R"(set T
    form LIST attachment { line L rows 25 { field WHAT text; field DAY date; field COST money; field COUNT integer } })";

struct LargeReturn {
    LargeReturn() {
        for (int i = 0; i < kForms; ++i) {
            zfsForm& form = AddForm(formSet, "LIST");
            for (uint16_t row = 1; row <= kRows; ++row) {
                Enter(form, "WHAT", "Fachbuch, Band " + std::to_string(row), row);
                Enter(form, "DAY", std::to_string(row) + ".3.96", row);
                Enter(form, "COST", std::to_string(i * row) + ",80", row);
                Enter(form, "COUNT", std::to_string(row), row);
            }
            product.Calc().TakeChanges();
        }
        // The stand-in for the engine writes down what it is told for the tests; no one reads it here.
        product.Calc().recordEvents = false;
    }

    bool Save(zccStreamMode mode) {
        std::filesystem::remove(path);
        zccStatus status = kStatusOk;
        zccFileOutStream stream(status, path, mode);
        zfsReturnFile& file = *formSet.GetReturnFile();
        return (stream.IsText() ? file.SaveText(stream, true, false) : file.SaveBinary(stream)) == kStatusOk;
    }

    void CountBytes(benchmark::State& state) const {
        state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
    }

    TestEnvironment product{kDefinitions};
    zfsFormSet& formSet = product.NewReturn();
    std::string path = product.program.Path() / "large.ste";
};

void CopyFileOfSameSize(benchmark::State& state, zccStreamMode mode) {
    LargeReturn large;
    large.Save(mode);
    const std::string copy = large.path + ".copy";
    for (auto _ : state) {
        std::filesystem::remove(copy);
        std::filesystem::copy_file(large.path, copy);
    }
    large.CountBytes(state);
}

void SaveLargeReturn(benchmark::State& state, zccStreamMode mode) {
    LargeReturn large;
    for (auto _ : state) {
        if (!large.Save(mode))
            state.SkipWithError("the save failed");
    }
    large.CountBytes(state);
}

// Closing the return again is part of the time.
void LoadLargeReturn(benchmark::State& state, zccStreamMode mode) {
    LargeReturn large;
    large.Save(mode);
    for (auto _ : state) {
        const OpenedReturn opened(large.product, large.path);
        if (opened.status != kStatusOk || opened.formSet->FormCount() != kForms)
            state.SkipWithError("the load failed");
    }
    large.CountBytes(state);
}
// The same copy made to last as the safe save makes its files: the new file and its directory synced.
void CopyFileOfSameSizeSynced(benchmark::State& state) {
    LargeReturn large;
    large.Save(zccStreamMode::Binary);
    const std::string copy = large.path + ".copy";
    const std::string directory = std::filesystem::path(copy).parent_path().string();
    for (auto _ : state) {
        std::filesystem::remove(copy);
        std::filesystem::copy_file(large.path, copy);
        for (const std::string& path : {copy, directory}) {
            const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
            if (descriptor < 0 || fsync(descriptor) != 0)
                state.SkipWithError("the sync failed");
            if (descriptor >= 0)
                close(descriptor);
        }
    }
    large.CountBytes(state);
}

// A what-if copy: the return read from its file, marked, and written beside the target through the safe save, which
// syncs the new file and its directory.
void CopyReturnAsWhatIf(benchmark::State& state) {
    LargeReturn large;
    large.Save(zccStreamMode::Binary);
    const zccString source(FileNameToAnsi(large.path));
    const std::string target = large.path + ".www";
    for (auto _ : state) {
        std::filesystem::remove(target);
        if (ztfWhatIfTarget::CopyReturn(large.product.Context(), source, zccString(FileNameToAnsi(target)), true))
            state.SkipWithError("the copy failed");
    }
    large.CountBytes(state);
}

BENCHMARK_CAPTURE(CopyFileOfSameSize, binary, zccStreamMode::Binary)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CopyFileOfSameSize, text, zccStreamMode::Text)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SaveLargeReturn, binary, zccStreamMode::Binary)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadLargeReturn, binary, zccStreamMode::Binary)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SaveLargeReturn, text, zccStreamMode::Text)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadLargeReturn, text, zccStreamMode::Text)->Unit(benchmark::kMillisecond);
BENCHMARK(CopyFileOfSameSizeSynced)->Unit(benchmark::kMillisecond);
BENCHMARK(CopyReturnAsWhatIf)->Unit(benchmark::kMillisecond);

} // namespace
