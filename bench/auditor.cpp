// The tax auditor's walk over every finding of every check (First, then Next until there is none) on the large return
// of the recalculation's benchmark, with checks that read every form: one finding for each of its 199 parts, the
// overridden amounts of all forms and the calculation's messages. "walk_ms" is the fastest walk; it must stay within
// one frame (16 ms), as the auditor's window shows its first finding while the user waits.

#include "auditor/zrvFindingCursor.h"
#include "returndata/zfdProductEnvironment.h"
#include "returndata/zfsFieldCell.h"
#include "returndata/zfsFormSet.h"
#include "tests/calc/support/enginereturns.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

std::string AuditedLargeSet() {
    return LargeSetDefinitions() + R"(
extend set LARGE {
    audit "Teile" "Große Teile" {
        var i = 1
        while i < 200 {
            call PART.GROSS(i)
            i = i + 1
        }
    }
    audit "Ueber" "Überschriebene Beträge" { report_overrides }
    audit "Meldungen" "Meldungen der Berechnung" words 0 1 0 { report_messages }
    scripts PART {
        script GROSS(k) about PART[k].RESULT says "Das Ergebnis von <PART[", k, "].RESULT> ist groß." {
            if PART[k].RESULT > 10 { report }
        }
    }
}
)";
}

void AuditorWalk(benchmark::State& state) {
    TestProgram program(AuditedLargeSet());
    ScriptedReturn large(program);
    EnterLargeReturn(large, 200);
    // Every tenth part has an amount the user overrode.
    for (uint16_t copy = 10; copy < 200; copy += 10)
        ScriptedReturn::Store(large.Form("PART[" + std::to_string(copy) + "]"), "COST", 1, "5", kCellOverridden);
    large.Calculate();
    zccStatus status = kStatusOk;
    zrvAuditorCursor cursor(status, &large.FormSet(), large.Environment().GetAlertingErrorList());
    if (status != kStatusOk)
        return state.SkipWithError("no cursor");
    size_t findings = 0;
    double fastest = 1e9;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (cursor.First() != kStatusOk)
            return state.SkipWithError("First failed");
        findings = 0;
        while (cursor.Next(status))
            ++findings;
        if (status != kStatusOk)
            return state.SkipWithError("a check failed");
        fastest = std::min(fastest,
                           std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["findings"] = static_cast<double>(findings);
    state.counters["walk_ms"] = fastest;
}

BENCHMARK(AuditorWalk)->Unit(benchmark::kMillisecond);

} // namespace
