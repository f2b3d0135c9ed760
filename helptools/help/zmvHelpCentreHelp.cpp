#include "helptools/help/zmvHelpCentreHelp.h"

#include "foundation/zccResString.h"
#include "helptools/help/zmvHelpCentreDialog.h"
#include "helptools/letters/zcmLetterLauncher.h"
#include "helptools/media/mediaconstants.h"
#include "helptools/media/zmvPresentationDialog.h"
#include "import/zimConversionSource.h"
#include "platform/mfc/winapp.h"
#include "shell/zafProductApp.h"
#include "shell/ztfMessage.h"

namespace {

// The kinds of data that make the import step show what came in.
constexpr uint16_t kKindLastYearTransfer = 2;
constexpr uint16_t kKindFinanceImport = 3;

} // namespace

void zmvHelpCentreHelp::ShowHelpCentre() {
    zmvHelpCentreDialog centre(HasFieldHelp(0, nullptr));
    if (centre.DoModal() != IDOK)
        return;
    switch (centre.GetChoice()) {
    case zmvCentreChoice::VideoLibrary:
        ShowVideoLibrary(*this);
        break;
    case zmvCentreChoice::TaxSavingBook:
        ShowTaxSavingBook(*this);
        break;
    case zmvCentreChoice::TaxStrategyBook:
        ShowTaxStrategyBook(*this);
        break;
    case zmvCentreChoice::TaxHelp:
        ShowFieldHelp(0, nullptr, nullptr);
        break;
    case zmvCentreChoice::None:
        break;
    }
}

ArgumentList ViewerArguments(const char* title, bool withTopic, const zhpHelpEngine& engine) {
    ArgumentList arguments{kViewerProgram};
    if (withTopic) {
        zccStatus status = kStatusOk;
        zfsForm* form = engine.GetCurrentForm(status);
        const uint16_t field = status == kStatusOk ? engine.GetCurrentField(status, form) : 0;
        std::string key;
        if (status == kStatusOk && engine.BuildTopicKey(key, field, form) == kStatusOk) {
            arguments.push_back("-i");
            arguments.push_back(key);
        }
    }
    std::string directory = GetProductApp() ? std::string(GetProductApp()->GetMediaDirectory().View()) : "";
    if (!directory.empty() && directory.back() != '/' && directory.back() != '\\')
        directory += '/';
    arguments.push_back(directory + kViewerFolder + "/" + title);
    return arguments;
}

void StartViewer(const char* title, bool withTopic, const zhpHelpEngine& engine) {
    const UINT result = WinExec(ViewerArguments(title, withTopic, engine), SW_SHOWNORMAL);
    if (result < kExecStarted)
        ztfMessage(DescribeLaunchFailure(result), MB_ICONEXCLAMATION | MB_OK);
}

void ShowVideoLibrary(const zhpHelpEngine& engine) {
    StartViewer(kVideoLibraryTitle, false, engine);
}

void ShowTaxSavingBook(const zhpHelpEngine& engine) {
    StartViewer(kTaxSavingTitle, true, engine);
}

void ShowTaxStrategyBook(const zhpHelpEngine& engine) {
    StartViewer(kTaxStrategyTitle, true, engine);
}

void ShowTour() {
    CWinApp* app = AfxGetApp();
    CWnd* main = AfxGetMainWnd();
    if (app)
        app->DoWaitCursor(1);
    CRect anchor;
    if (main)
        main->GetWindowRect(&anchor);
    const zccResString video(static_cast<uint16_t>(kIdsTourItem));
    const zccResString caption(static_cast<uint16_t>(kIdsTourCaption));
    zmvPresentationDialog tour(kIddPresentation, main, video.CStr(), caption.CStr(), anchor, true);
    if (app)
        app->DoWaitCursor(0);
    tour.DoModal();
}

uint16_t MapImportStepId(uint16_t screen) {
    if (screen == kScreenImportStep && (zimConversionSource::WasImportedBy(kKindLastYearTransfer) ||
                                        zimConversionSource::WasImportedBy(kKindFinanceImport)))
        return kScreenImportDone;
    return screen;
}
