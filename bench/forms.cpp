// Storing 100,000 field values in 200 forms and reading them back, against a hash map that holds the same values.

#include "tests/returndata/support/testreturn.h"

#include <benchmark/benchmark.h>

#include <unordered_map>

namespace {

constexpr uint16_t kForms = 200;
constexpr uint16_t kSingleFields = 300;
constexpr uint16_t kColumns = 5;
constexpr uint16_t kRows = 40;
constexpr int64_t kValues = kForms * (kSingleFields + kColumns * kRows);

bool HoldsText(uint16_t field) {
    return field % 5 == 0;
}

std::string Definitions() {
    std::string text = "set DEMO\nform SHEET attachment {\n";
    for (uint16_t field = 1; field <= kSingleFields + kColumns; ++field) {
        if (field == kSingleFields + 1)
            text += "line TABLE rows unlimited {\n";
        text += "field F" + std::to_string(field) + (HoldsText(field) ? " text length 40\n" : " money min 0\n");
    }
    return text + "}\n}\n";
}

template <typename Visit>
void ForEachPosition(Visit visit) {
    for (uint16_t field = 1; field <= kSingleFields; ++field)
        visit(field, uint16_t{0});
    for (uint16_t row = 1; row <= kRows; ++row) {
        for (uint16_t column = 1; column <= kColumns; ++column)
            visit(static_cast<uint16_t>(kSingleFields + column), row);
    }
}

// Drops the changes, so that the figures are those of the forms and not of the queue.
class IdleCalc : public RecordingCalc {
public:
    zccStatus AddChange(zfsFormSet&, zfsForm&, uint16_t) override { return kStatusOk; }
};

struct Product {
    zfsFormSet& NewSheets() {
        zfsFormSet& formSet = env.NewReturn();
        AddForm(formSet, "SHEET", kForms);
        return formSet;
    }

    TestEnvironment env{Definitions(), [](zccStatus&) { return std::make_unique<IdleCalc>(); }};
};

zccStatus FillSheets(zfsFormSet& formSet) {
    zccStatus status = kStatusOk;
    for (zfsForm* form : formSet.GetForms()) {
        ForEachPosition([&](uint16_t field, uint16_t row) {
            zfsValuePtr value = HoldsText(field) ? MakeValueFromText(status, kTypeText, "Fachliteratur")
                                                 : MakeValue(kTypeAmount, field);
            if (status == kStatusOk)
                status = form->SetFieldValue(field, row, std::move(value));
        });
    }
    return status;
}

void SetFieldValues(benchmark::State& state) {
    Product product;
    for (auto _ : state) {
        zfsFormSet& formSet = product.NewSheets();
        if (FillSheets(formSet) != kStatusOk)
            state.SkipWithError("a store failed");
        delete formSet.GetReturnFile();
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}

void GetFieldValues(benchmark::State& state) {
    Product product;
    zfsFormSet& formSet = product.NewSheets();
    zccStatus status = FillSheets(formSet);
    for (auto _ : state) {
        int64_t found = 0;
        for (const zfsForm* form : formSet.GetForms())
            ForEachPosition([&](uint16_t field, uint16_t row) { found += !!form->GetFieldValue(status, field, row); });
        if (found != kValues)
            state.SkipWithError("values are missing");
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}

void FillHashMaps(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<std::unordered_map<uint32_t, std::pair<int32_t, std::string>>> forms(kForms);
        for (auto& form : forms) {
            ForEachPosition([&](uint16_t field, uint16_t row) {
                form[uint32_t{field} << 16 | row] = {field, HoldsText(field) ? "Fachliteratur" : ""};
            });
        }
        benchmark::DoNotOptimize(forms);
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}

BENCHMARK(SetFieldValues)->Unit(benchmark::kMillisecond);
BENCHMARK(GetFieldValues)->Unit(benchmark::kMillisecond);
BENCHMARK(FillHashMaps)->Unit(benchmark::kMillisecond);

} // namespace
