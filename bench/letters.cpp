// Filling a letter: a template of about 60 KB with 500 insert codes, values and conditions, merged with the values of
// a return whose definitions offer 50 codes.

#include "helptools/letters/letterconstants.h"
#include "helptools/letters/zclLetter.h"
#include "helptools/letters/zclPersistentInsertCodeCache.h"
#include "returndata/zfsFormSet.h"
#include "tests/returndata/support/testreturn.h"

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

namespace {

constexpr int kCodes = 50;

std::string Definitions() {
    std::string set = "set S {\n    lead_form A\n";
    std::string form = "form A main in S {\n";
    for (int i = 0; i < kCodes; ++i) {
        set += "    insert_code \"Code" + std::to_string(i) + "\" \"Beschreibung\" A.F" + std::to_string(i) + "\n";
        form += "    field F" + std::to_string(i) + (i % 2 ? " money\n" : " text length 40\n");
    }
    return set + "}\n" + form + "}\n";
}

// Paragraphs of about 120 bytes, each with a condition and a value code; every fifth condition is empty.
std::string Template() {
    std::string text;
    for (int i = 0; i < 250; ++i) {
        const int code = i % kCodes;
        text += "[@Code" + std::to_string(i % 5 == 4 ? kCodes : code) + "]Dieser Absatz nennt den Wert <@Code" +
                std::to_string(code) + "> und steht, solange seine Bedingung einen Wert hat. Weiter so.\n\n";
        text += std::string(135, 'x') + "\n\n";
    }
    return text;
}

void MergeLargeTemplate(benchmark::State& state) {
    TestEnvironment product(Definitions());
    zfsFormSet& formSet = product.NewReturn();
    if (zclPersistentInsertCodeCache::Build(*formSet.GetReturnFile()) != kStatusOk)
        throw std::runtime_error("no insert-code cache");
    zfsForm& form = AddForm(formSet, "A");
    for (int i = 0; i < kCodes; ++i)
        Enter(form, zccNameKey("F" + std::to_string(i)), i % 2 ? "1234,56" : "Ein Wert");
    const zccString text(Template());
    zccStatus status = kStatusOk;
    zclLetter letter(status, *formSet.GetReturnFile(), zccString("Brief"), nullptr);
    zccString out;
    for (auto _ : state) {
        letter.MergeText(kMergeValues, text, out, nullptr);
        benchmark::DoNotOptimize(out);
    }
    state.counters["template_kb"] = static_cast<double>(text.Length()) / 1024;
}
BENCHMARK(MergeLargeTemplate)->Unit(benchmark::kMillisecond);

} // namespace
