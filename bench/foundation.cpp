#include "foundation/zccDecimal.h"
#include "foundation/zccString.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

constexpr size_t kOperandCount = 1024;

// Amounts with cents, each followed by a rate with four places.
std::vector<zccDecimal> Operands() {
    std::mt19937 random(1);
    std::vector<zccDecimal> operands;
    while (operands.size() < kOperandCount) {
        operands.emplace_back(static_cast<int32_t>(random() % 20'000'000), 2);
        operands.emplace_back(static_cast<int32_t>(random() % 10'000 + 1), 4);
    }
    return operands;
}

template <typename Operation>
void Decimal(benchmark::State& state, Operation operation) {
    const std::vector<zccDecimal> operands = Operands();
    size_t i = 0;
    for ([[maybe_unused]] auto step : state) {
        benchmark::DoNotOptimize(std::invoke(operation, operands[i], operands[i + 1]));
        i = (i + 2) % kOperandCount;
    }
}
BENCHMARK_CAPTURE(Decimal, Add, &zccDecimal::Add);
BENCHMARK_CAPTURE(Decimal, Multiply, &zccDecimal::Multiply);
BENCHMARK_CAPTURE(Decimal, Divide, &zccDecimal::Divide);
BENCHMARK_CAPTURE(Decimal, Remainder, &zccDecimal::Remainder);
BENCHMARK_CAPTURE(Decimal, Compare, &zccDecimal::CompareValue);
BENCHMARK_CAPTURE(Decimal, Rescale, [](zccDecimal amount, const zccDecimal&) { return amount.Rescale(0); });

template <typename Operation>
void String(benchmark::State& state, Operation operation) {
    const zccString text = "  Fahrten zwischen Wohnung und Arbeitsort  ";
    const zccString other = "  Fahrten zwischen Wohnung und Arbeitsamt  ";
    for ([[maybe_unused]] auto step : state)
        benchmark::DoNotOptimize(operation(text, other));
}

zccString Edited(zccString text, const zccString& other) {
    text.TrimLeft();
    text.InsertText("Weitere ", 0);
    text.AppendString(other);
    text.MakeUpper();
    return text;
}

BENCHMARK_CAPTURE(String, Copy, [](const zccString& text, const zccString&) { return text; });
BENCHMARK_CAPTURE(String, Compare, [](const zccString& a, const zccString& b) { return a.Compare(b); });
BENCHMARK_CAPTURE(String, CompareNoCase, [](const zccString& a, const zccString& b) { return a.CompareTextNoCase(b); });
BENCHMARK_CAPTURE(String, CopyAndEdit, Edited);

} // namespace
