// A session of the link feature over the tests' stand-in of the link library: 5,000 transactions of 50 categories
// and two classes, and a tax-line map of 400 lines in 20 forms. "LoadSession" opens the sessions and loads the
// engine (map, categories, classes, transactions, tree); the limit is 0.2 s. "RefreshAfterLinkChange" links one
// category to another line and reloads, as the link window does after each change.

#include "import/zimLinkEngine.h"
#include "platform/kernel/module.h"
#include "tests/support/files.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int kTransactions = 5'000;
constexpr int kCategories = 50;

struct Session {
    Session() {
        namespace fs = std::filesystem;
        fs::create_directories(dir.Path() / "program");
        fs::create_directories(dir.Path() / "run");
        SetProgramDirectory(dir.Path() / "program");
        setenv("XDG_RUNTIME_DIR", (dir.Path() / "run").c_str(), 1);
        fs::copy_file(BWTRANS_LIBRARY, dir.Path() / "program" / "BWTRANS.DLL");
        std::string lines;
        std::string help;
        for (int form = 0; form < 20; ++form) {
            lines += ".form F" + std::to_string(form) + "\n" + std::to_string(1000 + form) + " S Formular " +
                     std::to_string(form) + "\n";
            for (int line = 0; line < 20; ++line) {
                const int number = 100 + form * 20 + line;
                lines += std::to_string(number) + " L Zeile " + std::to_string(number) + "\n";
                help += "." + std::to_string(number) + " Hilfe zur Zeile " + std::to_string(number) + "\n";
            }
        }
        WriteWholeFile(dir.Path() / "program" / "tax.scd", lines);
        WriteWholeFile(dir.Path() / "program" / "tax.thp", help);
        std::string data = "stamp 1\nclass 1|2|Ehefrau\nclass 2|1|Kind\n";
        for (int category = 1; category <= kCategories; ++category)
            data += "category " + std::to_string(category) + "|" + std::to_string((100 + category * 7) * 16) +
                    "|Kategorie " + std::to_string(category) + "\n";
        for (int t = 1; t <= kTransactions; ++t)
            data += "transaction " + std::to_string(t) + "|1|" + std::to_string(1 + t % 12) + "/" +
                    std::to_string(1 + t % 28) + "/96|" + std::to_string(100 + t) + "|0|" +
                    std::to_string(1 + t % kCategories) + "|" + std::to_string(t % 3) + "|1||Empfänger " +
                    std::to_string(t % 400) + "|0\n";
        WriteWholeFile(dataFile, data);
    }

    TempDirectory dir;
    std::string dataFile = dir.File("haushalt.dat");
};

void LoadSession(benchmark::State& state) {
    Session session;
    size_t nodes = 0;
    for (auto _ : state) {
        zimLinkEngine engine(5, "", zimLinkEngine::kFinanceProgram);
        if (engine.OpenApplicationSession(session.dataFile) != kStatusOk || !engine.Load())
            return state.SkipWithError("the session did not load");
        nodes = 0;
        engine.ForEachNode([&](const zimLinkNode&) { ++nodes; });
        engine.CloseSessions();
    }
    state.counters["nodes"] = static_cast<double>(nodes);
}

void RefreshAfterLinkChange(benchmark::State& state) {
    Session session;
    zimLinkEngine engine(5, "", zimLinkEngine::kFinanceProgram);
    if (engine.OpenApplicationSession(session.dataFile) != kStatusOk || !engine.Load())
        return state.SkipWithError("the session did not load");
    uint16_t line = 100;
    for (auto _ : state) {
        engine.SetLineForCategory(1, line);
        line = line == 100 ? 101 : 100;
        if (!engine.Reload())
            return state.SkipWithError("the reload failed");
    }
    engine.CloseSessions();
}

} // namespace

BENCHMARK(LoadSession)->Unit(benchmark::kMillisecond);
BENCHMARK(RefreshAfterLinkChange)->Unit(benchmark::kMillisecond);
