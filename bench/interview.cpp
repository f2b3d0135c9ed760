// The interview: one step from an answer to the next question of the shipped interview, and saving an interview
// whose topics hold 50 answer records (the time, and the size of the record that keeps it).

#include "calc/zCalcRecalcManager.h"
#include "interview/zinInterview.h"
#include "interview/zinNavigator.h"
#include "interview/zinPCMStateList.h"
#include "interview/znvFormSetRecords.h"
#include "platform/kernel/codepage.h"
#include "returndata/zfsImageStream.h"
#include "tests/returndata/support/testreturn.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

const char* const kManyQuestions = R"(
set TEST {
    topic "Liste" { item "Viele" "G" "Viele" }
    group "G" {
        node "Viele" {
            var i = 0
            while i < 60 {
                i = i + 1
                ask "Frage", "Nummer " & i & " von sechzig, mit einem etwas längeren Untertitel" { button "Weiter"; button "Zurück" right }
            }
        }
    }
}
form MAIN main in TEST { field A integer }
)";

void Require(zccStatus status, const char* what) {
    if (status != kStatusOk)
        throw std::runtime_error(std::string(what) + " failed with status " + std::to_string(status));
}

struct Session {
    // The items are "checklist/item".
    Session(zfsFormSet& formSet, std::initializer_list<std::string_view> items, uint16_t stateId) : formSet(formSet) {
        zccStatus status = kStatusOk;
        interview = std::make_unique<zinInterview>(status, formSet, stateId);
        auto builder = std::make_unique<zinNavigator>(formSet);
        for (const std::string_view item : items) {
            const size_t slash = item.find('/');
            Require(builder->AddTopicFromChecklist(zccString(Utf8ToAnsi(item.substr(0, slash))),
                                                   zccString(Utf8ToAnsi(item.substr(slash + 1)))),
                    "a topic");
        }
        interview->Start(status, std::move(builder));
        Require(status, "starting");
    }

    void Step(std::string_view answer) {
        uint16_t mode = 0, finished = 0, marked = 0;
        Require(interview->Step(zccString(Utf8ToAnsi(answer)), mode, finished, marked), "a step");
    }

    zfsFormSet& formSet;
    std::unique_ptr<zinInterview> interview;
};

void Calculate(TestEnvironment& product) {
    zccStatus status = kStatusOk;
    while (product.environment.GetRecalcScheduler()->GetPendingCount() > 0)
        product.environment.RunRecalc(status, false, false);
}

// At "Waren Sie 1996 verheiratet?"; "Nein" goes on to the question about a widowed or divorced person.
void BM_StepToTheNextQuestion(benchmark::State& state) {
    TestEnvironment product(ShippedDefinitions{}, zCalcRecalcManager::Create);
    InstallMessageList(product.environment);
    zfsFormSet& formSet = product.NewReturn("EST96");
    Session session(formSet,
                    {"Persönliche Angaben/Name und Anschrift", "Persönliche Angaben/Ehegatte", "Einkünfte/Arbeitslohn"},
                    0);
    session.Step("");
    zfsForm& main = AddForm(formSet, "EST1A");
    Enter(main, "NAME", "Müller");
    Calculate(product);
    // Past the other two questions about the person.
    for (int question = 0; question < 3; ++question)
        session.Step("");
    for (auto _ : state) {
        session.Step("Nein");
        state.PauseTiming();
        Require(session.interview->Back(), "going back");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StepToTheNextQuestion)->Unit(benchmark::kMicrosecond);

void BM_SaveFiftyAnswerRecords(benchmark::State& state) {
    TestEnvironment product(kManyQuestions, zCalcRecalcManager::Create);
    InstallMessageList(product.environment);
    zfsFormSet& formSet = product.NewReturn("TEST");
    Session session(formSet, {"Liste/Viele"}, 1);
    session.Step("");
    for (int i = 0; i < 55; ++i)
        session.Step("Weiter");
    if (session.interview->CountRecords() != zinInterview::kMaxRecords)
        throw std::runtime_error("not 50 records");
    zccStatus status = kStatusOk;
    zinPCMStateList& list = *zinPCMStateList::Of(status, formSet);
    size_t bytes = 0;
    for (auto _ : state) {
        zfsImageStream stream;
        Require(list.Write(stream), "saving");
        bytes = stream.Image().size();
    }
    state.counters["record_bytes"] = static_cast<double>(bytes);
    session.interview.reset();
}
BENCHMARK(BM_SaveFiftyAnswerRecords)->Unit(benchmark::kMillisecond);

} // namespace
