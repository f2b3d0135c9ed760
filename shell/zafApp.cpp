/*
 * Takes the program from its start-up checks to a visible main window, and builds the frame with
 * its toolbar and status bar on the way. InitInstance runs the checks first and then the inherited
 * start, in which zafAppBase calls back into CreateMainFrame and OnMainFrameCreated. Features from
 * the layers above come in as callables in m_parts, and an empty one is passed over. Returns are
 * made through the same parts: a stream is read directly, while without one the start dialog
 * supplies the form-set definition.
 */
#include "shell/zafApp.h"

#include "formdefs/zfdCatalog.h"
#include "foundation/zccResString.h"
#include "platform/kernel/module.h"
#include "platform/mfc/dialog.h"
#include "returndata/zfsProductContext.h"
#include "shell/shellconstants.h"
#include "shell/zafDocTarget.h"
#include "shell/zafMainFrame.h"
#include "shell/zafStartDialog.h"
#include "shell/zafStatusBar.h"
#include "shell/zafTimedPopup.h"
#include "uikit/zafDialog.h"
#include "uikit/zafMessageBox.h"

#include <algorithm>

namespace {

constexpr DWORD kMainFrameStyle = 0x00CF0100;
constexpr DWORD kSplashTime = 5000;
constexpr int kFewestColours = 17;
constexpr uint16_t kFontWarningStyle = MB_ICONQUESTION | MB_YESNO | MB_TASKMODAL;

struct PaneSpec {
    UINT id;
    int width;
    UINT style;
    UINT textId;
};

// A row's position is also its pane index in the status bar, and the number of rows is the pane
// count given to the constructor, so reordering rows reorders the panes.
constexpr PaneSpec kPanes[] = {
    {kIdPaneFormName, 30, SBPS_STRETCH, 0},
    {kIdPaneRecalc, 100, 0, kIdsCalculatingPane},
    {kIdPaneWhatIf, 50, 0, kIdsWhatIfPane},
    {kIdPaneFieldKind, 200, 0, kIdsFieldKindWidth},
};

// Reads 16-bit little-endian words up to a 0xFFFF terminator or the end of the data; the bytes
// 0x10 0x27 give 10000. An odd last byte is ignored. An empty result makes CreateMainFrame go
// without a toolbar.
std::vector<UINT> ReadWordList(UINT id) {
    std::vector<UINT> words;
    const ByteSpan data = ResourceBytes(GetProgramInstance(), MAKEINTRESOURCE(id), RT_RCDATA);
    for (size_t i = 0; i + 1 < data.size(); i += 2) {
        const uint16_t word = static_cast<uint16_t>(data[i] | data[i + 1] << 8);
        if (word == 0xFFFF)
            break;
        words.push_back(word);
    }
    return words;
}

} // namespace

BEGIN_MESSAGE_MAP(zafFontsInstalledTarget, zafCmdTarget)
    ON_COMMAND(kCmdFontCheck, OnFontCheck)
END_MESSAGE_MAP()

zafFontsInstalledTarget::zafFontsInstalledTarget(std::function<bool()> fontsInstalled)
    : zafCmdTarget("zafFontsInstalledTarget"), m_fontsInstalled(std::move(fontsInstalled)) {}

// Stays silent when no check was supplied or the check finds the fonts. A Yes only posts the quit
// message, so the message loop ends in its normal way after this handler returns.
void zafFontsInstalledTarget::OnFontCheck() {
    if (!m_fontsInstalled || m_fontsInstalled())
        return;
    const std::string text = std::string(zccResString(kIdsMissingFonts).CStr()) + zccResString(kIdsQuitNow).CStr();
    zafMessageBox box(text.c_str(), kFontWarningStyle);
    if (box.DoModal(nullptr) == IDYES)
        PostQuitMessage(0);
}

zafApp::zafApp(zafAppParts parts) : zafProductApp(std::move(parts)) {
    // Reads m_parts, because the parameter has already been moved into the base class.
    for (const auto& make : {m_parts.makeFileIO, m_parts.makeCalculator}) {
        if (make)
            GetTargetList().Add(make());
    }
    GetTargetList().Add(new zafFontsInstalledTarget(m_parts.fontsInstalled));
}

zafApp::~zafApp() {
    // The exchange clears the member before the delete runs, so GetStatusBar answers null while
    // the bar is being destroyed.
    delete std::exchange(m_statusBar, nullptr);
    delete std::exchange(m_splash, nullptr);
}

BOOL zafApp::CheckColours() {
    const HDC screen = GetDC(nullptr);
    const int colours = GetDeviceCaps(screen, NUMCOLORS);
    ReleaseDC(nullptr, screen);
    if (colours >= kFewestColours)
        return TRUE;
    zafDialog warning(kIdColourWarning);
    return warning.DoModal() != IDCANCEL;
}

void zafApp::CheckMediaDisc() {
    zccStatus status = kStatusOk;
    const std::string path = std::string(GetMediaDirectory().CStr()) + "/" + zccResString(kIdsMediaFile).CStr();
    std::string drive;
    // The status and the drive are both dropped here: the outcome of the prompt does not stop the
    // start.
    zafWaitForFile(status, path.c_str(), kIdDiskPrompt, drive);
}

BOOL zafApp::InitInstance() {
    // A run that only builds the cache leaves its result in m_startUpStatus and returns FALSE,
    // which ends the program before a window is made.
    if (m_lpCmdLine == zccResString(kIdsBuildCache).CStr()) {
        m_startUpStatus = CheckFormCache(TRUE);
        return FALSE;
    }
    SetDialogBkColor(GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNTEXT));
    if (!CheckColours())
        return FALSE;
    CheckMediaDisc();
    // Made ahead of the inherited start, because OnMainFrameCreated shows it from inside that
    // call.
    m_splash = new zafSplashWnd(kIdSplashBitmap, nullptr, kSplashTime, kIdSplashDialog);

    const BOOL result = zafDocumentApp::InitInstance();
    if (result) {
        if (m_splash) {
            m_splash->Hide();
            delete std::exchange(m_splash, nullptr);
        }
        if (m_parts.makeWebLaunch)
            GetTargetList().Add(m_parts.makeWebLaunch(zccResString(kIdsHomePage).CStr()));
        // The qualified call is needed: this class overrides ShowMainWindow with an empty body, so
        // that the call within the inherited start shows nothing.
        zafAppBase::ShowMainWindow();
    } else {
        delete std::exchange(m_splash, nullptr);
    }
    return result;
}

void zafApp::OnMainFrameCreated() {
    if (m_splash)
        m_splash->Show();
}

CFrameWnd* zafApp::CreateMainFrame() {
    auto* frame = new zafAppMainFrame;
    if (!frame->LoadFrame(AFX_IDS_APP_TITLE, kIdMainMenu, kMainFrameStyle, CFrameWnd::rectDefault, nullptr)) {
        delete frame;
        return nullptr;
    }
    // Set before the bars are built, so that the frame is already known as the main window during
    // that work; zafAppBase::InitInstance later assigns the same pointer.
    m_pMainWnd = frame;
    if (const std::vector<UINT> buttons = ReadWordList(kIdToolBarButtons); !buttons.empty())
        CreateToolBar(frame, kIdToolBarBitmap, buttons);
    // The new bar is constructed first, and only then is an earlier one deleted.
    delete std::exchange(
        m_statusBar, new zafStatusBar(frame, static_cast<int>(std::size(kPanes)), kStatusBarStyle, AFX_IDW_STATUS_BAR));
    for (size_t i = 0; i < std::size(kPanes); ++i) {
        const PaneSpec& pane = kPanes[i];
        m_statusBar->GetTargetList().Add(zafStatusBar::MakePaneTarget(*m_statusBar, static_cast<int>(i), pane.id,
                                                                      pane.textId, pane.width, pane.style));
    }
    frame->GetBarRouter().AddBar(m_statusBar);
    if (CToolBar* toolBar = GetToolBar())
        frame->SetOwnBar(toolBar);
    frame->LoadAccelTable(kAcceleratorTable);
    // The bars take their room at once: the first return's windows open before the frame is shown, and they are
    // sized to the client area that the bars leave.
    frame->RecalcLayout();
    return frame;
}

zafDocTarget* zafApp::NewReturn(zccStatus& status, const char* path, const zfdFormSetDef* definition) {
    // Null comes back here with the status untouched, so callers must test the pointer as well as
    // the status.
    if (!definition || !m_parts.newReturn)
        return nullptr;
    return m_parts.newReturn(status, path, *definition);
}

zafDocTarget* zafApp::OpenReturn(zccStatus& status, const char* path, zccStream* source) {
    if (status != kStatusOk)
        return nullptr;
    if (source)
        return m_parts.openReturn ? m_parts.openReturn(status, path, *source) : nullptr;
    // A cancelled dialog gives null while the status stays kStatusOk, which is how a cancel
    // differs from a failure that sets the status.
    const zfdFormSetDef* definition = RunStartDialog(nullptr);
    return definition ? NewReturn(status, path, definition) : nullptr;
}

const zfdFormSetDef* RunStartDialog(const zfdFormSetDef* current) {
    zfsProductContext* context = GetAppBase() ? GetAppBase()->GetProductContext() : nullptr;
    if (!context)
        return nullptr;
    zafStartDialog dialog(context->GetCatalogue()->GetFormSetDefs(), current);
    return dialog.Run();
}
