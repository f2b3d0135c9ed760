// The interpreter against the same computation written in C++. "ops" counts the steps of the interpreter.

#include "tests/calc/support/itemrunner.h"
#include "tests/calc/support/tariff1996.h"

#include <benchmark/benchmark.h>

namespace {

int32_t NextIncome(int32_t income) {
    return (income + 7919) % 150'000;
}

void ReportOps(benchmark::State& state, uint64_t steps) {
    state.counters["ops"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}

void TariffInterpreted(benchmark::State& state) {
    ItemRunner runner;
    zfsForm& form = runner.Add("BERECH");
    runner.Enter(form, "ZVE", "12:0");
    zfsValueCell& income = form.FindCell(form.FindField("ZVE"))->GetValue();
    const uint16_t item = runner.ItemNamed(form, "TARIF");
    uint64_t steps = 0;
    for ([[maybe_unused]] auto iteration : state) {
        income.SetPayload(NextIncome(income.GetPayload()));
        if (runner.Run(form, item) != kStatusOk)
            state.SkipWithError("the item failed");
        steps += runner.interpreter.GetStepCount();
    }
    ReportOps(state, steps);
}
BENCHMARK(TariffInterpreted);

void TariffNative(benchmark::State& state) {
    int32_t income = 0;
    for ([[maybe_unused]] auto iteration : state) {
        income = NextIncome(income);
        benchmark::DoNotOptimize(Grundtabelle(income));
    }
}
BENCHMARK(TariffNative);

// A chain of amounts, each a rate of the one before plus a share of the input, with a floor and a cap.
constexpr int kChainLength = 200;
constexpr int64_t kInputCents = 123'456;

std::string ChainForm() {
    std::string source = "set S\nform MAIN main {\nfield F0 money\n";
    for (int i = 1; i <= kChainLength; ++i) {
        source += "field F" + std::to_string(i) + " money = min(max(F" + std::to_string(i - 1) + " * 0.9 + F0 / 4 - " +
                  std::to_string(i) + ", 0), 50_000)\n";
    }
    return source + "}";
}

int64_t NativeChain(int64_t inputCents) {
    int64_t cents = inputCents;
    for (int i = 1; i <= kChainLength; ++i)
        cents = (std::clamp<int64_t>(cents * 90 + inputCents * 25 - i * 10'000, 0, 500'000'000) + 50) / 100;
    return cents;
}

void ChainInterpreted(benchmark::State& state) {
    ItemRunner runner(ChainForm());
    runner.Main().SetFieldValue(1, 0, MakeValue(kTypeAmount, kInputCents));
    uint64_t steps = 0;
    for ([[maybe_unused]] auto iteration : state) {
        for (uint16_t item = 1; item <= kChainLength; ++item) {
            runner.Run(runner.Main(), item);
            steps += runner.interpreter.GetStepCount();
        }
    }
    const zfsFieldCell* last = runner.Main().FindCell(kChainLength + 1);
    if (!last || last->GetValue().GetPayload() != NativeChain(kInputCents))
        state.SkipWithError("the two computations differ");
    ReportOps(state, steps);
}
BENCHMARK(ChainInterpreted);

void ChainNative(benchmark::State& state) {
    int64_t input = kInputCents;
    for ([[maybe_unused]] auto iteration : state) {
        benchmark::DoNotOptimize(input);
        benchmark::DoNotOptimize(NativeChain(input));
    }
}
BENCHMARK(ChainNative);

} // namespace
