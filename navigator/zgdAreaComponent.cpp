/*
 * Runs an area of the navigator that shows one template screen at a time. Enter sets the heading
 * colours, makes the fonts on first use and has ShowScreen replace the screen in m_screen; Leave
 * destroys it. In between, commands, timers, resizing and help are handed to that screen. Each of
 * these calls copes with having none, because a failed build leaves m_screen empty.
 */
#include "navigator/zgdAreaComponent.h"

#include "foundation/textgeometry.h"
#include "navigator/navigatorconstants.h"
#include "navigator/zgdNavigatorFactory.h"
#include "navigator/zgdNavigatorFrame.h"
#include "navigator/zgdTemplateComponent.h"
#include "platform/kernel/module.h"

#include <charconv>

namespace {

constexpr int kFirstWeight = 399;
constexpr int kTitleWeight = 699;

// Text that does not start with a number, or a number too large for int, gives 0; a leading blank
// counts as no number. Anything after the digits is ignored.
int Integer(const std::string& text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

COLORREF Color(HMODULE library, UINT id) {
    COLORREF color = 0;
    ParseColor(zccTextView(LoadString(library, zgdNavigatorFrame::Pair(id))), color);
    // Keeps the three colour bytes and clears the top one, which Windows reads as the kind of
    // colour reference.
    return color & 0xFFFFFF;
}

} // namespace

// The font height the system is asked for: points times the library's scale, kept to 16 bits, over 72.
int NavigatorFontHeight(const std::string& size, const std::string& scale) {
    // Size 10 with scale 96 gives 960 / 72 = 13, the fraction dropped. The cast covers the
    // product, before the division. A positive height asks Windows for a cell height.
    return static_cast<int16_t>(Integer(size) * Integer(scale)) / 72;
}

namespace {

bool MakeFont(CFont& font, HMODULE library, UINT face, UINT size, int weight) {
    // A font made on an earlier entry is kept, so entering the area again creates nothing.
    if (font.GetSafeHandle())
        return true;
    const int height = NavigatorFontHeight(LoadString(library, size), LoadString(library, kIdsFontScale));
    return font.CreateFont(height, 0, 0, 0, weight, 0, 0, 0, 0, 0, 0, 0, 0, LoadString(library, face).c_str()) != FALSE;
}

} // namespace

zgdAreaComponent::zgdAreaComponent(zgdNavigatorFrame& frame) : zgdBaseComponent(frame) {
    const HMODULE library = frame.GetLibrary();
    m_tealNote = Color(library, kIdsNoteTeal);
    m_redNote = Color(library, kIdsNoteRed);
    m_title = Color(library, kIdsTitleColor);
    // An empty list leaves the screens' buttons without pictures.
    m_buttonPictures.Load(library, kRcButtonPictures);
}

zgdAreaComponent::~zgdAreaComponent() = default;

uint16_t zgdAreaComponent::Enter(zccStatus& status, uint16_t screen) {
    ApplyHeadingColours(status, screen);
    const HMODULE library = m_frame.GetLibrary();
    if (!MakeFont(m_firstFont, library, kIdsControlFace, kIdsScreenSize, kFirstWeight) ||
        !MakeFont(m_secondFont, library, kIdsTitleFace, kIdsTitleSize, kTitleWeight) ||
        !MakeFont(m_thirdFont, library, kIdsSubheadingFace, kIdsSubheadingSize, kTitleWeight)) {
        status = kStatusFontNotMade;
        return screen;
    }
    // The number goes by reference down to CreateScreen, so what is returned is its value after
    // the screen was made.
    status = ShowScreen(screen);
    return screen;
}

zccStatus zgdAreaComponent::ShowScreen(uint16_t& screen) {
    m_frame.SuspendPainting(FALSE);
    // The old screen is destroyed before the next is built; with the following line alone, both
    // would exist while the new one is being made.
    m_screen.reset();
    m_screen.reset(CreateScreen(screen));
    zccStatus status = kStatusOk;
    if (m_screen) {
        CRect primary;
        GetPrimaryRect(primary);
        m_frame.FocusFirstButton(primary);
        m_screen->OnShown();
    } else {
        // Reached both when the factory makes no screen and when its template cannot be built; the
        // old screen is gone by then.
        status = kStatusOutOfMemory;
    }
    m_frame.SuspendPainting(TRUE);
    return status;
}

zgdTemplateComponent* zgdAreaComponent::CreateScreen(uint16_t& screen) {
    zgdTemplateComponent* made = m_frame.GetFactory().CreateScreenComponent(screen, *this);
    // The pointer is still unowned here, so a screen that fails to build must be deleted; a good
    // one passes to m_screen.
    if (made && made->BuildFromTemplate() != kStatusOk) {
        delete made;
        made = nullptr;
    }
    return made;
}

zccStatus zgdAreaComponent::Leave() {
    m_screen.reset();
    return kStatusOk;
}

BOOL zgdAreaComponent::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
    if (m_screen && m_screen->OnCmdMsg(id, code, extra, info))
        return TRUE;
    return zgdBaseComponent::OnCmdMsg(id, code, extra, info);
}

BOOL zgdAreaComponent::OnCommand(zccStatus&, UINT id, UINT code, HWND) {
    // The screen's own buttons end or act on the screen; everything else takes the program's routing.
    if (!m_screen || code != 0)
        return FALSE;
    // The screen's command routing goes first, and only a command it leaves unhandled is offered
    // as a control command.
    if (m_screen->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr))
        return TRUE;
    return m_screen->OnControlCommand(id);
}

BOOL zgdAreaComponent::OnControlCommand(UINT id) {
    return m_screen ? m_screen->OnControlCommand(id) : FALSE;
}

void zgdAreaComponent::OnResize(const CRect&) {
    if (m_screen)
        m_screen->OnResize();
}

BOOL zgdAreaComponent::ShowHelp() {
    return m_screen ? m_screen->ShowHelp() : FALSE;
}

void zgdAreaComponent::OnTimer(UINT id) {
    if (m_screen)
        m_screen->OnTimer(id);
}

void zgdAreaComponent::GetPrimaryRect(CRect& rect) const {
    rect = m_frame.GetDialogArea();
}

BOOL zgdAreaComponent::IsDone() {
    return m_screen && m_screen->IsDone();
}

uint16_t zgdAreaComponent::GetNextScreen() {
    return m_screen ? m_screen->GetNextScreen() : kScreenNone;
}
