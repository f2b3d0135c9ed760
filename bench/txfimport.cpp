// The import of a TXF file of 10,000 records into a new return of the shipped 1996 set, with the forms recalculated
// after it, as the import command leaves them. "us_per_record" is the time of one record, import and recalculation
// together; the limit is 50 us. The file is written as a finance program writes one: the records of a reference
// number together, details before their summary.

#include "import/zimTxfImportJob.h"
#include "tests/calc/support/scriptedreturn.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

constexpr int kRecords = 10'000;

struct Group {
    int code;
    int records;
    const char* description;
    bool expense; // written negative
};

// The shares of a year's records: most are interest and charity; the rest wages, taxes, medical costs and a number
// that the map lacks.
constexpr Group kGroups[] = {
    {287, 3000, "Sparkasse Filiale", false}, {286, 1500, "Fonds", false},     {460, 12, "Lohn", false},
    {461, 12, "Lohnsteuer", true},           {506, 12, "Lohn", false},        {507, 12, "Lohnsteuer", true},
    {280, 3000, "Spende an Verein", true},   {484, 1500, "Praxis Dr.", true}, {999, 952, "Unbekannt", false},
};

std::string TxfFile() {
    std::string file = "V042\r\nABench 1.0\r\nD 01/31/1997\r\n^\r\n";
    int written = 0;
    for (const Group& group : kGroups) {
        for (int i = 0; i < group.records; ++i, ++written) {
            file += "TD\r\nN" + std::to_string(group.code) + "\r\nC1\r\nL1\r\n";
            file += "P" + std::string(group.description) + " " + std::to_string(i % 97) + "\r\n";
            file += "$" + std::string(group.expense ? "-" : "") + std::to_string(10 + i % 90) + "." +
                    std::to_string(10 + i % 89) + "\r\n^\r\n";
        }
    }
    return written == kRecords ? file : std::string();
}

void ImportAndRecalculate(benchmark::State& state) {
    TestProgram program;
    program.InstallShipped();
    const std::string file = TxfFile();
    if (file.empty())
        return state.SkipWithError("the groups do not add up to the records");
    size_t problems = 0;
    std::chrono::duration<double, std::micro> total{};
    for (auto _ : state) {
        auto taxReturn = std::make_unique<ScriptedReturn>(program);
        taxReturn->Calculate();
        const auto start = std::chrono::steady_clock::now();
        zimTxfImportJob job(taxReturn->FormSet());
        if (job.RunOn(file) != kStatusOk)
            return state.SkipWithError("the import failed");
        taxReturn->Calculate();
        const auto elapsed = std::chrono::steady_clock::now() - start;
        total += elapsed;
        state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
        problems = job.GetReport().Count();
    }
    state.counters["records"] = kRecords;
    state.counters["problems"] = static_cast<double>(problems);
    state.counters["us_per_record"] = total.count() / (static_cast<double>(state.iterations()) * kRecords);
}

BENCHMARK(ImportAndRecalculate)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
