// The finance program's link from its start to the values applied: RunAndReport with the link's mode on a new return
// of the shipped 1996 set, against the stand-in finance program with a data file of 2,000 transactions, the user's
// answers given at once. Once with the stand-in running before (limit 0.5 s), once started here and ended again
// (limit 2 s). Between the runs the imported values are taken away again; the time of that is not counted.

#include "import/zimImport.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/module.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/reset.h"
#include "shell/zafApp.h"
#include "shell/ztfDocument.h"
#include "standins/pennlow/PennlowData.h"
#include "tests/platform/win/support/user.h"
#include "tests/shell/support/documentparts.h"
#include "tests/support/childprocess.h"
#include "tests/support/files.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr int kTransactions = 2000;
constexpr char kProfile[] = "PENNLOW.INI";

struct Share {
    const char* category;
    uint32_t reference;
    int count;
    const char* payee;
};
// A year's transactions as the bench of the TXF import spreads its records: interest, charity, medical costs, wages.
constexpr Share kShares[] = {
    {"Zinsen", 287, 900, "Sparkasse"}, {"Spenden", 280, 800, "Verein"},      {"Arzt", 484, 276, "Praxis"},
    {"Lohn", 460, 12, "Arbeitgeber"},  {"Lohnsteuer", 461, 12, "Finanzamt"},
};

// The shipped program in a directory of its own with the stand-in beside it, registered, and its data file.
class InstalledCopy {
public:
    InstalledCopy() {
        fs::copy(ShippedDirectory(), m_directory.Path(), fs::copy_options::recursive);
        fs::copy_file(fs::path(TALDOR_PENNLOW_DIR) / "pennlow", m_directory.Path() / "pennlow");
        setenv("XDG_CONFIG_HOME", (m_directory.Path() / "config").c_str(), 1);
        setenv("TALDOR_DISPLAY", "headless", 0);
        PennlowData data;
        data.accounts = {"Giro"};
        int written = 0;
        for (const Share& share : kShares) {
            data.categories.push_back({share.category, share.reference, share.category});
            for (int i = 0; i < share.count; ++i, ++written) {
                const bool expense = share.reference != 287 && share.reference != 460;
                data.transactions.push_back(
                    {"Giro",
                     {1996, 1 + i % 12, 1 + i % 28},
                     std::string(expense ? "-" : "") + std::to_string(10 + i % 90) + "." + std::to_string(10 + i % 89),
                     share.category,
                     {},
                     share.payee + std::string(" ") + std::to_string(i % 97),
                     std::nullopt,
                     {}});
            }
        }
        m_complete = written == kTransactions;
        const fs::path file = m_directory.Path() / "Finanzen.pld";
        std::ofstream(file, std::ios::binary) << WritePennlowData(data);
        m_registered = ChildProcess({Path("pennlow"), "--register", "5.0"}).Wait() == 0;
        WritePrivateProfileString("Standin", "Log", "/dev/null", kProfile);
    }
    std::string Path(const char* name) const { return (m_directory.Path() / name).string(); }
    const fs::path& Directory() const { return m_directory.Path(); }
    bool Ready() const { return m_complete && m_registered; }

private:
    TempDirectory m_directory;
    bool m_complete = false;
    bool m_registered = false;
};

void LinkToAppliedValues(benchmark::State& state, bool running) {
    static const InstalledCopy copy;
    if (!copy.Ready())
        return state.SkipWithError("the stand-in or its data file is not in place");
    ResetProgramState();
    SetProgramDirectory(copy.Directory());
    std::unique_ptr<ChildProcess> standIn;
    if (running) {
        standIn = std::make_unique<ChildProcess>(std::vector<std::string>{copy.Path("pennlow")});
        // Its service is offered once it has read its data file.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    zafApp app(DocumentParts());
    if (app.CheckFormCache(TRUE) != kStatusOk || !app.InitApplication() || !app.InitInstance())
        return state.SkipWithError("the start has failed");
    User user;
    auto* document = dynamic_cast<ztfDocument*>(app.GetActiveDocument());
    zimImport target(*document, nullptr);
    bool first = true;
    for (auto _ : state) {
        // The confirmation, the question of a second import after the first, and the closing message.
        const auto press = [&] { user.Press(VK_RETURN); };
        user.Then(press);
        if (!first)
            user.Then(press);
        user.Then(press);
        const zccStatus status = target.RunAndReport(zimImport::kModeLink);
        state.PauseTiming();
        if (status != kStatusOk) {
            state.SkipWithError("the import has failed");
            break;
        }
        first = false;
        target.RemoveTxfImportedData();
        state.ResumeTiming();
    }
    state.counters["transactions"] = kTransactions;
    app.CloseAllDocuments();
    app.m_pMainWnd->DestroyWindow();
    user.Settle();
}

void WithTheStandInRunning(benchmark::State& state) {
    LinkToAppliedValues(state, true);
}
void WithTheStandInStartedHere(benchmark::State& state) {
    LinkToAppliedValues(state, false);
}
BENCHMARK(WithTheStandInRunning)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(WithTheStandInStartedHere)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
