// The navigator on the headless display: a screen change that keeps the page's rectangles (only the changed parts
// are composed and copied), and a full relayout of the frame with its repaint. Each should stay within one frame.

#include "formview/ztfFormsFileIO.h"
#include "formview/ztfReturnDocument.h"
#include "navigator/zgdCmdBase.h"
#include "navigator/zgdNavigatorFactory.h"
#include "navigator/zgdNavigatorFrame.h"
#include "platform/kernel/module.h"
#include "platform/kernel/reset.h"
#include "platform/win/win.h"
#include "shell/zafApp.h"
#include "shell/ztfFileIO.h"
#include "tests/formdefs/support/testproduct.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace fs = std::filesystem;

namespace {

class InstalledCopy {
public:
    InstalledCopy() {
        fs::copy(ShippedDirectory(), m_directory.Path(), fs::copy_options::recursive);
        setenv("XDG_CONFIG_HOME", (m_directory.Path() / "config").c_str(), 1);
        setenv("TALDOR_DISPLAY", "headless", 0);
        ResetProgramState();
        SetProgramDirectory(m_directory.Path());
    }

private:
    TempDirectory m_directory;
};

zafAppParts NavigatorParts() {
    zafAppParts parts;
    parts.makeFileIO = [] { return new ztfFormsFileIO; };
    parts.newReturn = [](zccStatus& status, const char* path, const zfdFormSetDef& definition) -> zafDocTarget* {
        auto* document = new ztfReturnDocument(status, path, definition);
        auto factory = std::make_unique<zgdNavigatorFactory>();
        if (zgdCmdBase* navigator = status == kStatusOk ? factory->CreateCommandTarget(*document) : nullptr) {
            navigator->KeepFactory(std::move(factory));
            document->GetTargetList().Add(navigator);
        }
        return document;
    };
    parts.openReturn = [](zccStatus& status, const char* path, zccStream& source) -> zafDocTarget* {
        return new ztfReturnDocument(status, source, path);
    };
    parts.fontsInstalled = [] { return true; };
    return parts;
}

// The program started on a new return, which opens in the navigator.
struct StartedNavigator {
    InstalledCopy copy;
    zafApp app{NavigatorParts()};
    zgdNavigatorFrame* frame = nullptr;

    StartedNavigator() {
        if (!app.InitApplication() || !app.InitInstance())
            return;
        auto* document = app.GetActiveDocument();
        auto* target = document ? document->GetTargetList().Find<zgdCmdBase>(zgdCmdBase::kName) : nullptr;
        frame = target ? target->GetFrame() : nullptr;
    }
    ~StartedNavigator() {
        app.CloseAllDocuments();
        if (app.m_pMainWnd)
            app.m_pMainWnd->DestroyWindow();
    }
};

void ScreenChangeKeepingTheRectangles(benchmark::State& state) {
    StartedNavigator started;
    if (!started.frame) {
        state.SkipWithError("the navigator did not start");
        return;
    }
    uint16_t screen = 102;
    for (auto _ : state) {
        started.frame->GoToScreen(screen, TRUE);
        started.frame->UpdateWindow();
        screen = screen == 102 ? 103 : 102;
    }
}
BENCHMARK(ScreenChangeKeepingTheRectangles)->Unit(benchmark::kMillisecond);

void FullRelayout(benchmark::State& state) {
    StartedNavigator started;
    if (!started.frame) {
        state.SkipWithError("the navigator did not start");
        return;
    }
    for (auto _ : state) {
        started.frame->Relayout();
        started.frame->UpdateWindow();
    }
}
BENCHMARK(FullRelayout)->Unit(benchmark::kMillisecond);

} // namespace
