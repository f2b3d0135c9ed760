// Full recalculations in the steps of the idle loop. "longest_us" is the longest single step, which is how long the
// program could be kept from the user's input; the lowest such figure of all rounds, so that the machine's other work
// does not count. "items_per_step" is the step size the manager is given: a step calculates up to that many items,
// and ends sooner after the last item of a form.

#include "calc/zCalcRecalcManager.h"
#include "returndata/zfsCalcServices.h"
#include "tests/calc/support/enginereturns.h"
#include "tests/returndata/support/samplereturn.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using Microseconds = std::chrono::duration<double, std::micro>;

// One round: the disturbance, then the steps until nothing is pending; false when a step failed. A function of its
// own, so that callgrind can count the rounds alone: --toggle-collect='*RecalculationRound*'.
template <typename Disturbance>
[[gnu::noinline]] bool RecalculationRound(zfsCalcServices& engine, Disturbance& disturb, size_t& steps,
                                          Microseconds& longest) {
    disturb(engine);
    for (steps = 0; engine.GetPendingCount() > 0; ++steps) {
        const auto start = std::chrono::steady_clock::now();
        zfsForm* changed = nullptr;
        if (engine.Run(changed, false, false) != kStatusOk)
            return false;
        longest = std::max<Microseconds>(longest, std::chrono::steady_clock::now() - start);
    }
    return true;
}

template <typename Disturbance>
void Recalculate(benchmark::State& state, ScriptedReturn& taxReturn, Disturbance disturb) {
    zfsCalcServices& engine = *taxReturn.Environment().GetRecalcScheduler();
    taxReturn.Calculate();
    zCalcRecalcManager::Current()->SetItemsPerStep(zCalcRecalcManager::kIdleStepItems);
    Microseconds longestOfBestRound = Microseconds::max();
    size_t steps = 0;
    for (auto _ : state) {
        Microseconds longest{};
        if (!RecalculationRound(engine, disturb, steps, longest))
            return state.SkipWithError("a step failed");
        longestOfBestRound = std::min(longestOfBestRound, longest);
    }
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["longest_us"] = longestOfBestRound.count();
    state.counters["items_per_step"] = zCalcRecalcManager::Current()->GetItemsPerStep();
}

void RecalculateAll(benchmark::State& state, ScriptedReturn& taxReturn) {
    Recalculate(state, taxReturn, [&](zfsCalcServices& engine) { engine.CalcQueueAllForms(taxReturn.FormSet()); });
}

void SampleReturn(benchmark::State& state) {
    TestProgram program;
    program.InstallShipped();
    ScriptedReturn sample(program);
    FillSampleReturn(sample.FormSet());
    sample.FormSet().SetCurrentForm(&sample.Form("N[1]"));
    RecalculateAll(state, sample);
}

class LargeReturn : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State&) override {
        m_program.emplace(LargeSetDefinitions());
        EnterLargeReturn(large.emplace(*m_program), 200);
        large->FormSet().SetCurrentForm(&large->Form("PART[1]"));
    }
    void TearDown(const benchmark::State&) override {
        large.reset();
        m_program.reset();
    }

private:
    std::optional<TestProgram> m_program;

protected:
    std::optional<ScriptedReturn> large;
};

BENCHMARK(SampleReturn);

BENCHMARK_F(LargeReturn, Everything)(benchmark::State& state) {
    RecalculateAll(state, *large);
}

BENCHMARK_F(LargeReturn, EntryThatAllFormsRead)(benchmark::State& state) {
    Recalculate(state, *large, [&](zfsCalcServices&) { large->Enter("MAIN.RATE=2"); });
}

BENCHMARK_F(LargeReturn, EntryInOneForm)(benchmark::State& state) {
    Recalculate(state, *large, [&](zfsCalcServices&) { large->Enter("PART[100].COST[1]=2"); });
}

} // namespace
