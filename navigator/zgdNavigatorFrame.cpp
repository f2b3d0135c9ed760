/*
 * Builds the navigator window, switches its screens and paints it from two off-screen images. The
 * background image holds what stays still: tab band, borders, plates, heading and the page's
 * areas; the composition image is a copy of it with the pictures drawn on top. Changes collect as
 * dirty rectangles, which are composed first and then copied to the window. GoToScreen leaves the
 * old page, selects the page kind, lays out again if the areas changed, enters the screen and
 * repaints, with painting suspended in between. CreateChildren has to read the layout before a
 * screen can be placed.
 */
#include "navigator/zgdNavigatorFrame.h"

#include "foundation/textgeometry.h"
#include "navigator/navigatorconstants.h"
#include "navigator/zgdBaseComponent.h"
#include "navigator/zgdCmdBase.h"
#include "navigator/zgdFrameObserver.h"
#include "navigator/zgdNavigatorFactory.h"
#include "navigator/zgdPictureList.h"
#include "navigator/zgdStepTabBar.h"
#include "navigator/zgdSubAreaTabBar.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/module.h"
#include "platform/kernel/scopedvalue.h"
#include "platform/mfc/winapp.h"
#include "platform/win/message.h"
#include "returndata/zfsFormSet.h"
#include "shell/shellconstants.h"
#include "shell/zafAppBase.h"
#include "shell/zafDocTarget.h"
#include "shell/zafNavigatorState.h"
#include "uikit/zafBitmapButton.h"
#include "uikit/zafDialogTemplateBuilder.h"
#include "uikit/zafDrawingResources.h"

#include <algorithm>
#include <charconv>
#include <new>

namespace {

// The frame buttons' pictures: one cell each beside the help, assessment, calculator and forms buttons.
constexpr int kFrameButtonIds[kFramePlateCells] = {static_cast<int>(kCmdNavigatorHelp),
                                                   static_cast<int>(kCmdAssessment), static_cast<int>(kCmdCalculator),
                                                   static_cast<int>(kCmdGoToForms)};
// Where a frame button's plate sits against its button, and how high it is.
constexpr int kPlateOffset = 9;
constexpr int kPlateHeight = 30;
// How far above the bottom of the page's area the forms button stands.
constexpr int kFormsButtonRise = 76;
// The strip right of the form view area that a screen change repaints.
constexpr int kFormViewStripWidth = 70;
// The strip is shifted down by this much against the form view area, at its top and at its bottom.
constexpr int kFormViewStripDrop = 20;
constexpr int kFontWeight = 699;
// The heading's text starts this far above its rectangle; clipping cuts off what sticks out.
constexpr int kHeadingRise = 3;

// Leading blanks are skipped by hand because from_chars does not accept them. " 12pt" gives 12; a
// text without a number, or with one too large for an int, gives 0.
int Integer(const std::string& text) {
    int value = 0;
    const char* begin = text.data();
    while (begin < text.data() + text.size() && *begin == ' ')
        ++begin;
    std::from_chars(begin, text.data() + text.size(), value);
    return value;
}

COLORREF LibraryColor(HMODULE library, UINT id) {
    COLORREF color = RGB(0, 0, 0);
    ParseColor(zccTextView(LoadString(library, id)), color);
    // Leaves plain red, green and blue; a value in the top byte would make GDI take the colour as
    // a palette entry.
    return color & 0xFFFFFF;
}

zccStatus MakeFont(CFont& font, HMODULE library, UINT face, UINT size, int weight) {
    const int scale = Integer(LoadString(library, kIdsFontScale));
    // Size times scale over 72, rounded down: size 10 at scale 96 gives 960 / 72 = 13. The product
    // is held in 16 bits, so it must not exceed 32767.
    const int height = static_cast<int16_t>(Integer(LoadString(library, size)) * scale) / 72;
    const std::string faceName = LoadString(library, face);
    return font.CreateFont(height, 0, 0, 0, weight, 0, 0, 0, 0, 0, 0, 0, 0, faceName.c_str()) ? kStatusOk
                                                                                              : kStatusFontNotMade;
}

CRect Grown(CRect rect, CSize by) {
    rect.InflateRect(by.cx, by.cy);
    return rect;
}

// An empty rectangle adds nothing, wherever it lies, so a page without a form view area does not
// stretch the result toward the origin.
CRect Union(const CRect& a, const CRect& b) {
    if (a.IsRectEmpty())
        return b;
    if (b.IsRectEmpty())
        return a;
    CRect both;
    both.UnionRect(&a, &b);
    return both;
}

void TileInto(CDC* image, zafBitmap& picture, const CRect& source, const CRect& target) {
    if (source.IsRectEmpty() || target.IsRectEmpty())
        return;
    picture.Tile(image, target, source, target, CPoint(0, 0));
}

} // namespace

BEGIN_MESSAGE_MAP(zgdNavigatorFrame, zafControlHostWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_CLOSE()
    ON_MESSAGE(kMsgScreenDone, OnScreenDone)
    ON_MESSAGE(kMsgButtonNotice, OnButtonNotice)
    ON_MESSAGE(kMsgFormChanged, OnFormChanged)
    ON_COMMAND(kCmdNavigatorHelp, OnHelp)
    ON_COMMAND(kCmdLowMemory, OnLowMemory)
END_MESSAGE_MAP()

UINT zgdNavigatorFrame::Pair(UINT id) {
    // The library keeps the variant for many colours directly after the one for few: id 100
    // becomes 101. An id passed here needs such a neighbour.
    return IsDeepColor() ? id + 1 : id;
}

bool zgdNavigatorFrame::IsDeepColor() {
    return zafDrawingResources::GetColorClass() >= zafDrawingResources::kPalette;
}

zgdNavigatorFrame::zgdNavigatorFrame(zafDocTarget* document, zgdNavigatorFactory& factory,
                                     zgdNavigatorFrame** frameSlot)
    : zafControlHostWnd(document, kIdFrameLayout, kNoContextMenu, nullptr, TRUE, FALSE),
      m_factory(factory),
      m_currentScreen(kScreenNone),
      // Only from the program directory, and only as data: a file of that name that holds code is never run.
      m_library(LoadString(GetProgramInstance(), kIdsLibraryName), zccLibrary::LoadKind::kDataOnly),
      m_frameSlot(frameSlot) {
    // Without the library the colours stay unset and the slot is not filled; Create then refuses
    // to make the window.
    if (const HMODULE library = m_library.Handle()) {
        m_colorA = LibraryColor(library, Pair(kIdsColorA));
        m_colorB = LibraryColor(library, kIdsColorB);
        m_colorC = LibraryColor(library, kIdsColorC);
        m_topicAreaColor = LibraryColor(library, Pair(kIdsTopicArea));
        m_backgroundColor = LibraryColor(library, Pair(kIdsBackground));
        m_transparent = LibraryColor(library, kIdsTransparent);
        m_transparent256 = LibraryColor(library, kIdsTransparent256);
        if (m_frameSlot)
            *m_frameSlot = this;
    }
}

zgdNavigatorFrame::~zgdNavigatorFrame() {
    // Cleared only while it still names this frame, so a newer frame in the slot is left alone.
    if (m_frameSlot && *m_frameSlot == this)
        *m_frameSlot = nullptr;
    m_currentScreen = kScreenNone;
    if (zafAppBase* app = GetAppBase())
        app->RemoveNotifyWindow(this);
    // The page's pictures leave the list as they go; the list goes before its observer.
    m_page.reset();
    for (zafBitmapButton* button : m_buttons)
        delete button;
    m_buttons.clear();
    delete m_tabBar;
    delete m_subAreaBar;
    if (m_pictures)
        m_pictures->RemoveAll();
    m_pictures.reset();
    m_observer.reset();
    m_background.reset();
    m_composition.reset();
    // Takes back the palette that OnCreate installs in the deep colour classes.
    if (IsDeepColor())
        if (zafAppBase* app = GetAppBase())
            app->SetPalette(nullptr);
}

CFrameWnd* zgdNavigatorFrame::CreateHostFrame(uint16_t kind) {
    return kind == kHostMdiChild ? m_factory.CreateChildFrame(this) : nullptr;
}

// The caption comes from the library's layout; if the layout cannot be read or has no caption, the
// base class gives the title.
zccString zgdNavigatorFrame::GetTitle() const {
    if (const HMODULE library = m_library.Handle()) {
        zccStatus status = kStatusOk;
        const zafDialogTemplateBuilder layout(status, kIdFrameLayout, false, library);
        if (status == kStatusOk && !layout.caption.IsEmpty())
            return zccString(layout.caption.Text());
    }
    return zafControlHostWnd::GetTitle();
}

zccStatus zgdNavigatorFrame::CreateFonts() {
    const HMODULE library = m_library.Handle();
    // The fonts are made in turn and the first failure ends the chain, so Create sees one status
    // for all three.
    zccStatus status = MakeFont(m_controlFont, library, kIdsControlFace, kIdsControlSize, kFontWeight);
    if (status == kStatusOk)
        status = MakeFont(m_thirdFont, library, kIdsThirdFace, kIdsThirdSize, kFontWeight);
    if (status == kStatusOk)
        status = MakeFont(m_headingFont, library, kIdsHeadingFace, kIdsHeadingSize, kFontWeight);
    return status;
}

BOOL zgdNavigatorFrame::Create(LPCSTR className, LPCSTR title, DWORD style, const RECT& rect, CWnd* parent, UINT) {
    // The fonts have to exist before the window does, because OnCreate already hands the control
    // font to the children.
    if (!m_library.Handle() || CreateFonts() != kStatusOk) {
        return FALSE;
    }
    if (!zafControlHostWnd::Create(className, title, style, rect, parent, kIdNavigatorFrame))
        return FALSE;
    if (zafAppBase* app = GetAppBase())
        app->AddNotifyWindow(this);
    return TRUE;
}

int zgdNavigatorFrame::OnCreate(CREATESTRUCT* creation) {
    // A failed palette ends the window's creation: -1 from WM_CREATE makes Windows destroy it, and
    // Create answers FALSE.
    if (IsDeepColor()) {
        zafAppBase* app = GetAppBase();
        if (!app || app->SetPaletteFromResource(kBmpPalette, m_library.Handle(), true) != kStatusOk) {
            return -1;
        }
    }
    // The list keeps the observer's address, so the observer is made first here and freed last in
    // the destructor.
    m_observer = std::make_unique<zgdFrameObserver>(*this);
    m_pictures = std::make_unique<zgdPictureList>(m_observer.get());
    SetChildFont(&m_controlFont);
    return zafControlHostWnd::OnCreate(creation);
}

// Reads the layout record by record. Buttons become bitmap buttons; the other records go to
// LayoutItem, which makes a window of them or just notes a rectangle or a measure.
zccStatus zgdNavigatorFrame::CreateChildren() {
    zccStatus status = kStatusOk;
    const zafDialogTemplateBuilder layout(status, kIdFrameLayout, false, m_library.Handle());
    if (status != kStatusOk)
        return status;
    m_templateWidth = layout.cx;
    m_templateHeight = layout.cy;
    m_caption = layout.caption;
    SetTemplateFont(layout);
    if (CWnd* parent = GetParent())
        parent->SetWindowText(m_caption);
    zafDialogTemplateCursor records = layout.Controls();
    for (const zafDlgControlRecord* record = records.First(); record; record = records.Next()) {
        // 0x80 is the dialog template's class code for a button.
        if (record->classCode == 0x80)
            CreateLayoutButton(*record);
        else
            LayoutItem(*record);
    }
    // Without both tab bars the frame has no way to show where the user stands or to switch.
    if (!m_tabBar || !m_tabBar->GetSafeHwnd() || !m_subAreaBar || !m_subAreaBar->GetSafeHwnd()) {
        return kStatusNoNavigatorWindow;
    }
    // Only now are the heading and dialog rectangles known, whatever the order of the records. The
    // empty rectangle in the next call means the whole frame.
    ComputeContentRect();
    FocusFirstButton(CRect());
    return kStatusOk;
}

// The class name decides. The two tab bars become windows, the area and margin records only leave
// numbers for the later layout, and an unknown name goes to CreateChild. A bar that fails to get
// its window is not reported here; CreateChildren finds it by its missing handle.
void zgdNavigatorFrame::LayoutItem(const zafDlgControlRecord& record) {
    const CRect rect(record.x, record.y, record.x + record.cx, record.y + record.cy);
    const CString& kind = record.className;
    if (kind == "TABBAR") {
        if (!m_tabBar)
            m_tabBar = m_factory.CreateStepTabBar(*this);
        if (m_tabBar && !m_tabBar->Create(nullptr, record.text, record.style | WS_CHILD, rect, this, record.id))
            return;
    } else if (kind == "SUBAREATABBAR") {
        if (!m_subAreaBar)
            m_subAreaBar = m_factory.CreateSubAreaTabBar(*this);
        if (m_subAreaBar && !m_subAreaBar->Create(nullptr, record.text, record.style | WS_CHILD, rect, this, record.id))
            return;
    } else if (kind == "TOPICHEADING") {
        m_headingRect = rect;
    } else if (kind == "DIALOGAREA") {
        m_dialogArea = rect;
        // The distance from the dialog area to the template's bottom: height 480 with an area from
        // 100 to 440 gives 40. ComputeContentRect keeps this gap when the window is higher.
        m_bottomGap = static_cast<int16_t>(std::max(0, m_templateHeight - record.y - record.cy));
    } else if (kind == "FRAMESIZE") {
        // With few colours the border is 3 by 3 whatever the record says.
        m_frameSize = IsDeepColor() ? CSize(record.cx, record.cy) : CSize(3, 3);
    } else if (kind == "DIALOGMARGIN") {
        m_dialogMargin = CSize(record.cx, record.cy);
    } else if (kind == "TOPICMARGIN") {
        m_topicMargin = CSize(record.cx, record.cy);
    } else {
        CreateChild(record);
    }
}

BOOL zgdNavigatorFrame::CreateLayoutButton(const zafDlgControlRecord& record) {
    // A frame button names its picture in its size: the width for 16 colours, the height from 256 on.
    const UINT picture = static_cast<UINT>(static_cast<uint16_t>(IsDeepColor() ? record.cy : record.cx));
    auto* button = new (std::nothrow) zafBitmapButton;
    if (!button)
        return FALSE;
    // The rectangle has no extent, because the record's cx and cy are picture ids here and not a
    // size.
    const CRect at(record.x, record.y, record.x, record.y);
    // The plate beside the button names it; the button carries no caption of its own.
    const DWORD style = (record.style & ~0xFFu) | ((record.style & 0xFF) | zafBitmapButton::kNoFocusOnClick);
    if (button->Create(record.text, style | WS_CHILD | WS_VISIBLE, at, this, static_cast<UINT>(record.id), picture,
                       false, false, false, nullptr, true, GetTransparentColor(), m_library.Handle(),
                       IsDeepColor() ? 2 : 0) != kStatusOk) {
        // The window goes before its object. The button has not reached m_buttons yet, so the
        // destructor cannot delete it a second time.
        if (button->GetSafeHwnd())
            button->DestroyWindow();
        delete button;
        return FALSE;
    }
    button->SetFont(&m_controlFont, FALSE);
    button->SetColors(m_colorB, m_colorB, m_colorC, m_colorB, FALSE);
    // From here on m_buttons owns the button, and the destructor deletes it.
    m_buttons.push_back(button);
    return TRUE;
}

// Spans heading and dialog area, and reaches down with the window. With a dialog area ending at
// 440 and a gap of 40, a client height of 600 gives a bottom of 560, while 460 would give 420 and
// therefore stays at 440. Without a window the client height is 0 and the layout's own bottom
// counts.
void zgdNavigatorFrame::ComputeContentRect() {
    const CRect client = GetSafeHwnd() ? GetClientRect() : CRect();
    m_contentRect.left = std::min(m_headingRect.left, m_dialogArea.left);
    m_contentRect.top = m_headingRect.top;
    m_contentRect.right = std::max(m_headingRect.right, m_dialogArea.right);
    m_contentRect.bottom = std::max<LONG>(m_dialogArea.bottom, client.Height() - m_bottomGap);
}

COLORREF zgdNavigatorFrame::GetTransparentColor() const {
    return IsDeepColor() ? m_transparent256 : m_transparent;
}

// Without a page the answer is empty, so callers can compare, join or fill without asking for the
// page first.
void zgdNavigatorFrame::PrimaryRect(CRect& rect) const {
    rect.SetRectEmpty();
    if (m_page)
        m_page->GetPrimaryRect(rect);
}

void zgdNavigatorFrame::SecondaryRect(CRect& rect) const {
    rect.SetRectEmpty();
    if (m_page)
        m_page->GetSecondaryRect(rect);
}

// ---- screens

zccStatus zgdNavigatorFrame::SelectComponent(uint16_t screen) {
    const int kind = screen == kScreenInterview   ? zgdBaseComponent::kInterview
                     : screen == kScreenQuestions ? zgdBaseComponent::kQuestions
                                                  : zgdBaseComponent::kArea;
    // A page of the right kind is kept and merely shows another screen; moving between two area
    // screens makes no new page.
    if (m_page && m_page->GetKind() == kind)
        return kStatusOk;
    // The old page goes before the new one is made, so two pages never share the picture list. If
    // the factory then answers null, the frame has no page.
    m_page.reset();
    zgdBaseComponent* page = kind == zgdBaseComponent::kInterview   ? m_factory.CreateInterviewPage(*this)
                             : kind == zgdBaseComponent::kQuestions ? m_factory.CreateQAPage(*this)
                                                                    : m_factory.CreateAreaComponent(*this);
    m_page.reset(page);
    return m_page ? kStatusOk : kStatusOutOfMemory;
}

// Shows a screen and answers whether that worked. A form takes precedence over data, and data over
// the flag, which matters only for the interview. The failure of a fall-back screen is the final
// answer; the heading, tabs and window are brought up to date only on success.
zccStatus zgdNavigatorFrame::GoToScreen(uint16_t screen, BOOL flag, zfsForm* form, uint16_t field, uint16_t row,
                                        const uint32_t* data) {
    screen = MapScreenId(screen);
    if (screen == kScreenEnd) {
        // Posted, so the callers can finish before the program begins to close.
        PostCommandToMainWindow(ID_APP_EXIT);
        return kStatusOk;
    }
    // Paint requests still waiting are noted here, because OnPaint consumes them without drawing
    // while painting is suspended. They are invalidated again below.
    CRect kept;
    ::GetUpdateRect(m_hWnd, &kept, FALSE);
    // The counter stops the frame's own composing and marking; SetRedraw stops Windows from
    // painting the window.
    SuspendPainting(FALSE);
    SetRedraw(FALSE);

    CRect oldPrimary, oldSecondary;
    if (m_page) {
        // Taken before the page is left, since SelectComponent may delete it and its areas could
        // no longer be asked for.
        PrimaryRect(oldPrimary);
        SecondaryRect(oldSecondary);
        m_page->Leave();
    }
    zccStatus status = SelectComponent(screen);
    bool relayout = false;
    if (status == kStatusOk) {
        CRect primary, secondary;
        PrimaryRect(primary);
        SecondaryRect(secondary);
        // The background is built anew only when there is none or the page's areas differ;
        // otherwise wiping the areas below is enough.
        if (!m_background || primary != oldPrimary || secondary != oldSecondary) {
            relayout = true;
            status = Relayout();
        }
    }
    bool fellBack = false;
    if (status == kStatusOk) {
        // The areas are wiped before the page is entered, so that what the page paints into the
        // background afterwards stays.
        PaintTopicArea(m_background.get());
        PaintWhiteArea(m_background.get());
        PlaceSubAreaTabBar(m_background.get());
        uint16_t shown = screen;
        if (form) {
            shown = m_page->EnterAtField(status, screen, form, field, row);
        } else {
            // A screen that is not entered at a form's field leaves the return without a current
            // form.
            if (zfsFormSet* formSet = GetDocument() ? GetDocument()->GetCurrentFormSet() : nullptr)
                formSet->SetCurrentForm(nullptr);
            if (data)
                shown = m_page->EnterWithData(status, screen, *data);
            else if (flag && screen == kScreenInterview)
                shown = m_page->Resume(status, screen);
            else
                shown = m_page->Enter(status, screen);
        }
        if (status != kStatusOk && status != kStatusOutOfMemory && !m_goingToScreen) {
            // One fall-back to the page's next screen; when that fails too the failure is the answer.
            const uint16_t next = m_page->GetNextScreen();
            // Set for the nested call only, which therefore does not try a third screen and cannot
            // run in a circle.
            const ScopedValue fallingBack(m_goingToScreen, true);
            // The nested call needs painting switched on to show its screen. The counter goes from
            // 1 to 0, the nested call takes it to 1 and back to 0, and it is raised to 1 again so
            // that the common ending below can lower it.
            SuspendPainting(TRUE);
            SetRedraw(TRUE);
            status = GoToScreen(next, TRUE);
            fellBack = true;
            SuspendPainting(FALSE);
            SetRedraw(FALSE);
        } else if (status == kStatusOk) {
            // The id the page answered is kept, not the one asked for, since the factory may have
            // put another screen in its place.
            m_currentScreen = shown;
            SetNavigatorScreen(shown);
        }
    }
    SuspendPainting(TRUE);
    SetRedraw(TRUE);
    if (status == kStatusOutOfMemory)
        PostCommandToMainWindow(kCmdLowMemory);
    // After a fall-back the nested call has already repainted and selected the tab, so nothing is
    // left to do here.
    if (status != kStatusOk || fellBack)
        return status;

    if (relayout) {
        Invalidate(FALSE);
        if (m_tabBar)
            m_tabBar->SelectStep(m_currentScreen, FALSE);
        UpdateWindow();
    } else {
        CRect primary, secondary;
        PrimaryRect(primary);
        SecondaryRect(secondary);
        // Areas of the old and the new screen together with the heading, widened by the border so
        // that the frames around them are drawn again too.
        CRect changed = Union(Union(oldPrimary, primary), Union(oldSecondary, secondary));
        changed = Grown(Union(changed, m_headingRect), m_frameSize);
        InvalidateRect(&changed, TRUE);
        if (!kept.IsRectEmpty())
            InvalidateRect(&kept, TRUE);
        if (!secondary.IsRectEmpty()) {
            // For a form view area of (10, 90, 560, 440) the strip is (560, 110, 630, 460).
            CRect strip(secondary.right, secondary.top + kFormViewStripDrop, secondary.right + kFormViewStripWidth,
                        secondary.bottom + kFormViewStripDrop);
            InvalidateRect(&strip, TRUE);
        }
        UpdateWindow();
        if (m_tabBar)
            m_tabBar->SelectStep(m_currentScreen, TRUE);
    }
    if (m_tabBar && m_background)
        m_tabBar->MarkStepDone(m_background.get(), m_currentScreen, TRUE);
    // Keys and clicks made during the change were meant for the old screen and must not hit a
    // control of the new one.
    DiscardPendingInput();
    return kStatusOk;
}

void zgdNavigatorFrame::DiscardPendingInput() const {
    MSG message;
    // The null window takes messages for all windows of this thread, not just for the frame. Each
    // loop ends when its range is empty.
    while (::PeekMessage(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
    }
    while (::PeekMessage(&message, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
    }
}

LRESULT zgdNavigatorFrame::OnScreenDone(WPARAM, LPARAM) {
    if (!m_page)
        return 0;
    auto* target = GetDocument() ? GetDocument()->GetTargetList().Find<zgdCmdBase>(zgdCmdBase::kName) : nullptr;
    // Asked before the change, which may delete the page.
    const uint16_t next = m_page->GetNextScreen();
    // Through the command target, so that a failure leaves the navigator as a step command's would.
    if (target)
        target->GoToScreen(next, TRUE);
    else
        GoToScreen(next, TRUE);
    return 0;
}

LRESULT zgdNavigatorFrame::OnFormChanged(WPARAM wParam, LPARAM lParam) {
    return m_page ? m_page->OnFormChanged(wParam, lParam) : 0;
}

void zgdNavigatorFrame::OnHelp() {
    if (m_page)
        m_page->ShowHelp();
}

void zgdNavigatorFrame::OnLowMemory() {
    // The program has no memory dialog of its own kind here: the user is taken back to the forms, where the work
    // goes on.
    PostCommandToMainWindow(kCmdLeaveNavigator);
}

void zgdNavigatorFrame::OnTimer(UINT id) {
    if (m_page)
        m_page->OnTimer(id);
}

// The page sees the command first, the base class only if the page did not handle it. Afterwards
// the page is asked whether the command finished the screen.
BOOL zgdNavigatorFrame::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    BOOL handled = FALSE;
    if (m_page) {
        zccStatus status = kStatusOk;
        handled = m_page->OnCommand(status, id, code, reinterpret_cast<HWND>(lParam));
    }
    if (!handled)
        handled = zafControlHostWnd::OnCommand(wParam, lParam);
    // Code 0 is a menu command or a button click; notices such as a change of text carry other
    // codes and do not end a screen.
    if (code == 0 && m_page && IsNavigatorActive(GetDocument() ? GetDocument()->GetCurrentFormSet() : nullptr) &&
        m_page->IsDone()) {
        // Posted, so the screen is replaced after the click has been handled, and not while its
        // button is still in the call.
        PostMessage(kMsgScreenDone);
        return TRUE;
    }
    return handled;
}

BOOL zgdNavigatorFrame::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
    if (m_page && m_page->OnCmdMsg(id, code, extra, info))
        return TRUE;
    // A handler info means that someone only asks whether a handler exists; the page's control
    // must not act on such a question.
    if (m_page && code == CN_COMMAND && !info && m_page->OnControlCommand(id))
        return TRUE;
    return zafControlHostWnd::OnCmdMsg(id, code, extra, info);
}

BOOL zgdNavigatorFrame::PreTranslateMessage(MSG* message) {
    if (m_page && m_page->PreTranslateMessage(message))
        return TRUE;
    // Alt with a letter opens the main window's menus; the screens' buttons are reached with the mouse, Tab and
    // Enter, so a button's letter must not take the menu's key away.
    if (message->message >= WM_SYSKEYDOWN && message->message <= WM_SYSDEADCHAR)
        return FALSE;
    return zafControlHostWnd::PreTranslateMessage(message);
}

void zgdNavigatorFrame::OnDestroy() {
    // The slot is the command target's own frame pointer. Cleared first, it keeps LeaveNavigator
    // below from destroying this window a second time; the call then just restores the toolbar and
    // the display.
    if (m_frameSlot && *m_frameSlot == this)
        *m_frameSlot = nullptr;
    m_frameSlot = nullptr;
    if (GetDocument() && !m_targetGone)
        if (auto* target = GetDocument()->GetTargetList().Find<zgdCmdBase>(zgdCmdBase::kName))
            target->LeaveNavigator(FALSE);
    zafControlHostWnd::OnDestroy();
}

void zgdNavigatorFrame::OnSize(UINT type, int width, int height) {
    Default();
    CWnd* main = AfxGetMainWnd();
    // A minimised program or an empty client area has no layout worth computing, and the images
    // are kept for the return.
    if ((main && main->IsIconic()) || width <= 0 || height <= 0)
        return;
    const CRect before = m_contentRect;
    ComputeContentRect();
    if (!m_page)
        return;
    // The page learns the new area before Relayout, which asks it for its rectangles.
    m_page->OnResize(m_contentRect);
    // With the same content area the images still fit and nothing is painted anew.
    if (m_contentRect == before && m_background)
        return;
    if (Relayout() != kStatusOk) {
        PostCommandToMainWindow(kCmdLowMemory);
        return;
    }
    // Relayout tiles the frame's pattern over the form view area and brings back only the heading
    // and the primary area, so the white has to be painted again.
    PaintWhiteArea(m_background.get());
    PlaceSubAreaTabBar(m_background.get());
    static_cast<void>(type);
}

// ---- services

BOOL zgdNavigatorFrame::SetTopicHeading(const char* text) {
    // The same text costs no drawing and no repaint.
    if (m_headingText == text)
        return TRUE;
    m_headingText = text;
    if (m_background)
        DrawTopicHeading(m_background.get());
    // During a screen change this mark is dropped; GoToScreen then invalidates the heading itself.
    AddDirtyRect(m_headingRect);
    return TRUE;
}

BOOL zgdNavigatorFrame::SetTopicColors(COLORREF text, COLORREF background) {
    // FALSE tells that both colours were already set and nothing was drawn.
    if (text == m_headingTextColor && background == m_headingBackground)
        return FALSE;
    m_headingTextColor = text;
    m_headingBackground = background;
    if (m_background)
        DrawTopicHeading(m_background.get());
    AddDirtyRect(m_headingRect);
    return TRUE;
}

// Puts "&" before a letter that no child window of the frame uses yet. Beginnings of words are
// tried first, then the other letters. With "&Print" and "&Next" taken, "Next page" finds N and p
// in use and becomes "N&ext page". FALSE, with the caption unchanged, when no letter is free.
BOOL zgdNavigatorFrame::AssignMnemonic(CString& caption) const {
    // The ampersand itself counts as used, so one in the caption is not chosen as the letter.
    std::string used = "&";
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        char text[256] = {};
        ::GetWindowText(child, text, sizeof text);
        for (const char* at = text; *at; ++at) {
            if (*at != '&')
                continue;
            const char next = at[1];
            if (next == '\0')
                break;
            // Steps over the character after the ampersand, so "&&", a literal ampersand, is
            // passed as a pair: "R&&D &Tax" yields T. Only the first letter marked in each child
            // counts.
            ++at;
            if (next == '&' || next == ' ')
                continue;
            used += next;
            break;
        }
    }
    const auto isUsed = [&used](char letter) {
        // Upper and lower case are the same key. Only A to Z are folded; other characters are
        // compared as they are.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return std::any_of(used.begin(), used.end(), [&](char taken) { return lower(taken) == lower(letter); });
    };
    const std::string text = caption.Text();
    const auto mark = [&](size_t at) {
        caption = CString((text.substr(0, at) + "&" + text.substr(at)).c_str());
        return TRUE;
    };
    bool wordStart = true;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] == ' ') {
            wordStart = true;
            continue;
        }
        if (wordStart && !isUsed(text[at]))
            return mark(at);
        wordStart = false;
    }
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] != ' ' && !isUsed(text[at]))
            return mark(at);
    }
    return FALSE;
}

// FALSE raises the counter and TRUE lowers it, so calls come in pairs and may nest. An extra TRUE
// does not take it below 0.
void zgdNavigatorFrame::SuspendPainting(BOOL resume) {
    if (!resume)
        ++m_paintSuspension;
    else if (m_paintSuspension > 0)
        --m_paintSuspension;
}

void zgdNavigatorFrame::FocusFirstButton(const CRect& within) {
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        // Windows without a permanent C++ object give null and are passed over.
        auto* button = dynamic_cast<zafBitmapButton*>(CWnd::FromHandlePermanent(child));
        if (button && button->GetKind() == zafBitmapButton::kDefaultPush && ::IsWindowVisible(child) &&
            ::IsWindowEnabled(child)) {
            CRect rect;
            ::GetWindowRect(child, &rect);
            ScreenToClient(&rect);
            // Touching the area is enough; the button need not lie wholly inside. An empty area
            // admits the whole frame.
            if (within.IsRectEmpty() || CRect().IntersectRect(&rect, &within)) {
                ::SetFocus(child);
                return;
            }
        }
    }
    FocusFirstTabStop(within);
}

// ---- painting

void zgdNavigatorFrame::AddDirtyRect(const CRect& rect) {
    // While painting is suspended a mark is dropped and not kept for later, so whoever suspends
    // painting must invalidate what changed.
    if (m_paintSuspension > 0 || rect.IsRectEmpty())
        return;
    m_dirty.Add(rect);
}

void zgdNavigatorFrame::RepaintDirtyNow() {
    if (!GetSafeHwnd())
        return;
    CClientDC dc(this);
    RepaintDirty(&dc);
}

// Works in two passes: all dirty rectangles are composed off-screen, then copied to the window, so
// no half-drawn state is seen. While suspended it returns with the list untouched.
void zgdNavigatorFrame::RepaintDirty(CDC* dc) {
    if (!m_background || !m_composition || m_paintSuspension > 0)
        return;
    for (POSITION at = m_dirty.GetHeadPosition(); at;) {
        const CRect& rect = m_dirty.RectAt(at);
        m_dirty.GetNext(at);
        ComposeRect(rect);
    }
    CPalette* palette = GetAppBase() ? GetAppBase()->GetPalette() : nullptr;
    // The palette has to be selected and realized before the copy, or the colours on a palette
    // display would not match.
    CPalette* previous = palette ? dc->SelectPalette(palette, FALSE) : nullptr;
    if (palette)
        dc->RealizePalette();
    const CRect image(0, 0, m_composition->GetWidth(), m_composition->GetHeight());
    while (!m_dirty.IsEmpty()) {
        CRect rect = m_dirty.RectAt(m_dirty.GetHeadPosition());
        CRect clipped;
        // A rectangle outside the image copies nothing but still leaves the list, which lets the
        // loop end.
        if (clipped.IntersectRect(&rect, &image))
            dc->BitBlt(clipped.left, clipped.top, clipped.Width(), clipped.Height(), m_composition.get(), clipped.left,
                       clipped.top, SRCCOPY);
        // The list gives up the rectangle on removal, so it is deleted here.
        delete m_dirty.RemoveHead();
    }
    if (previous)
        dc->SelectPalette(previous, FALSE);
}

// Rebuilds one part of the composition: the background is copied over the old content, which
// erases moved or removed pictures, then the pictures are drawn in list order, later ones over
// earlier ones.
void zgdNavigatorFrame::ComposeRect(const CRect& rect) {
    if (!m_background || !m_composition || m_paintSuspension > 0)
        return;
    const CRect image(0, 0, m_composition->GetWidth(), m_composition->GetHeight());
    CRect clipped;
    if (!clipped.IntersectRect(&rect, &image))
        return;
    m_composition->BitBlt(clipped.left, clipped.top, clipped.Width(), clipped.Height(), m_background.get(),
                          clipped.left, clipped.top, SRCCOPY);
    CRect primary;
    PrimaryRect(primary);
    CRect area;
    area.IntersectRect(&primary, &clipped);
    if (!m_pictures)
        return;
    for (POSITION at = m_pictures->GetHeadPosition(); at;) {
        zafGraphicItem* item = m_pictures->ItemAt(at);
        m_pictures->GetNext(at);
        // A picture of the page stays inside the page's area.
        const bool inside = primary.PtInRect(CPoint(item->X(), item->Y()));
        // A picture counts as the page's when its top left corner lies in the primary area. With
        // that area at (10, 90, 630, 440) and a dirty rectangle (0, 0, 100, 60), a picture at (50,
        // 100) is skipped and one at (20, 20) is drawn.
        if (inside && area.IsRectEmpty())
            continue;
        item->Draw(m_composition.get(), inside ? area : clipped, TRUE, TRUE, CPoint(0, 0));
    }
}

void zgdNavigatorFrame::OnPaint() {
    // Constructing the paint DC validates the update region, even when the method returns without
    // drawing; otherwise Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    if (!m_background || !m_composition)
        return;
    CRect clip;
    dc.GetClipBox(&clip);
    if (m_paintSuspension > 0)
        return;
    // The requested part joins what is already marked, so one pass brings all of it up to date.
    AddDirtyRect(clip);
    RepaintDirty(&dc);
}

// Makes both images anew in the window's size and repaints the fixed parts. The width is the
// template's; the height is at least the template's, so a small window still gets the complete
// layout.
zccStatus zgdNavigatorFrame::Relayout() {
    const CRect client = GetClientRect();
    const int width = m_templateWidth;
    const int height = std::max<int>(client.Height(), m_templateHeight);
    CRect primary;
    PrimaryRect(primary);
    // The old composition serves as a store: the heading and the page's area are saved in it
    // because the background holding them is freed next.
    if (m_background && m_composition) {
        m_composition->BitBlt(m_headingRect.left, m_headingRect.top, m_headingRect.Width(), m_headingRect.Height(),
                              m_background.get(), m_headingRect.left, m_headingRect.top, SRCCOPY);
        m_composition->BitBlt(primary.left, primary.top, primary.Width(), primary.Height(), m_background.get(),
                              primary.left, primary.top, SRCCOPY);
    }
    // If the new image cannot be made there is no background, and the painting methods then return
    // without drawing.
    m_background.reset();
    zccStatus status = kStatusOk;
    auto background = std::make_unique<zafMemoryDC>(status, nullptr, width, height);
    if (status != kStatusOk)
        return kStatusOutOfMemory;
    m_background = std::move(background);
    PaintTabBand(m_background.get());
    PaintFrameBackground(m_background.get());
    // The forms button is moved before the plates are painted, because each plate takes its place
    // from its button.
    PlaceGoToFormsItem();
    PaintFrameButtons(m_background.get());
    DrawTopicHeading(m_background.get());
    if (m_composition) {
        // The heading and the page's painting survive the relayout.
        m_background->BitBlt(m_headingRect.left, m_headingRect.top, m_headingRect.Width(), m_headingRect.Height(),
                             m_composition.get(), m_headingRect.left, m_headingRect.top, SRCCOPY);
        m_background->BitBlt(primary.left, primary.top, primary.Width(), primary.Height(), m_composition.get(),
                             primary.left, primary.top, SRCCOPY);
        m_composition.reset();
    }
    auto composition = std::make_unique<zafMemoryDC>(status, nullptr, width, height);
    if (status != kStatusOk)
        return kStatusOutOfMemory;
    m_composition = std::move(composition);
    // The new composition has no content yet; the paint this triggers composes the visible part.
    Invalidate(FALSE);
    return kStatusOk;
}

// Null for a picture that cannot be loaded; the painting methods then leave that part out or use a
// plain colour.
std::unique_ptr<zafBitmap> zgdNavigatorFrame::LoadFramePicture(UINT id) const {
    zccStatus status = kStatusOk;
    auto picture = std::make_unique<zafBitmap>(status, id, m_library.Handle());
    return status == kStatusOk ? std::move(picture) : nullptr;
}

void zgdNavigatorFrame::PaintTabBand(CDC* image) {
    if (!m_tabBar || !m_tabBar->GetSafeHwnd())
        return;
    CRect band = m_tabBar->GetWindowRect();
    ScreenToClient(&band);
    // The band runs across the whole template, not just across the bar, so the space beside the
    // tabs is covered too.
    band.left = 0;
    band.right = m_templateWidth;
    FillSolidRect(image->GetSafeHdc(), band, m_backgroundColor);
    m_tabBar->PaintStrip(image);
    m_tabBar->DrawDoneChecks(image);
}

void zgdNavigatorFrame::PaintFrameBackground(CDC* image) {
    const bool deep = IsDeepColor();
    const auto outer = LoadFramePicture(deep ? kBmpFrameOuter256 : kBmpFrameOuter);
    const auto inner = LoadFramePicture(deep ? kBmpFrameInner256 : kBmpFrameInner);
    if (!outer || !inner)
        return;
    CRect source = inner->GetRect();
    // Cuts the border off, leaving the pattern in the middle. For a picture of 48 by 40 and a
    // border of 6 this gives (6, 6, 42, 34), and with many colours the right edge moves on to 36,
    // because the last 6 columns hold corner pieces.
    source.InflateRect(-m_frameSize.cx, -m_frameSize.cy);
    if (deep)
        source.right -= m_frameSize.cx;
    CRect target(0, 0, m_background ? m_background->GetWidth() : m_templateWidth,
                 m_background ? m_background->GetHeight() : m_templateHeight);
    if (m_tabBar && m_tabBar->GetSafeHwnd()) {
        CRect bar = m_tabBar->GetWindowRect();
        ScreenToClient(&bar);
        target.top = bar.bottom;
    }
    // DrawFrame draws outside the rectangle it gets, so the target shrinks by the border's width
    // to keep the border within the image.
    target.InflateRect(-m_frameSize.cx, -m_frameSize.cy);
    TileInto(image, *outer, source, target);
    DrawFrame(image, *outer, target, TRUE);
    CRect primary, secondary;
    PrimaryRect(primary);
    SecondaryRect(secondary);
    // The page's area and the heading share one sunken frame; the form view area gets its own, or
    // none while it is empty.
    DrawFrame(image, *inner, Union(primary, m_headingRect), FALSE);
    DrawFrame(image, *inner, secondary, FALSE);
}

// Draws a border around r from pieces of the picture. With r (10, 10, 110, 60) and a border of 6,
// the outer edge is (4, 4, 116, 66), the top band is (4, 4, 110, 10) and the right band (110, 4,
// 116, 60). r itself is not painted.
void zgdNavigatorFrame::DrawFrame(CDC* image, zafBitmap& picture, const CRect& r, BOOL raised) const {
    if (r.IsRectEmpty())
        return;
    const int fw = m_frameSize.cx, fh = m_frameSize.cy;
    const int W = picture.Width(), H = picture.Height();
    const CRect o = Grown(r, m_frameSize);
    const CRect top(o.left, o.top, r.right, r.top), bottom(r.left, r.bottom, o.right, o.bottom);
    const CRect left(o.left, r.top, r.left, r.bottom), right(r.right, o.top, o.right, r.bottom);
    const CRect cornerTopRight(r.right, o.top, o.right, r.top), cornerBottomLeft(o.left, r.bottom, r.left, o.bottom);
    const auto tile = [&](const CRect& source, const CRect& band) { TileInto(image, picture, source, band); };
    // With few colours the top band covers the top left corner and the bottom band the bottom
    // right one. Only the two corners where the light and the dark edges meet get a piece of their
    // own.
    if (!IsDeepColor()) {
        const CRect sTop(fw, 0, W - fw, fh), sLeft(0, fh, fw, H - fh), sBottom(fw, H - fh, W - fw, H),
            sRight(W - fw, fh, W, H - fh);
        tile(raised ? sTop : sBottom, top);
        tile(raised ? sBottom : sTop, bottom);
        tile(raised ? sLeft : sRight, left);
        tile(raised ? sRight : sLeft, right);
        const CRect corner = raised ? CRect(W - fw, 0, W, fh) : CRect(0, H - fh, fw, H);
        tile(corner, cornerTopRight);
        tile(corner, cornerBottomLeft);
        return;
    }
    // The edge pieces stop one border width before the picture's right side: at width 48 and
    // border 6 they lie in columns 0 to 41, and columns 42 to 47 hold the corners of the raised
    // frame.
    const CRect sTop(fw, 0, W - 2 * fw, fh), sLeft(0, fh, fw, H - fh), sBottom(fw, H - fh, W - 2 * fw, H),
        sRight(W - 2 * fw, fh, W - fw, H - fh);
    // This picture stores its edges as for a sunken frame, so a raised one takes the opposite
    // pieces. The picture for few colours is stored the other way round.
    tile(raised ? sBottom : sTop, top);
    tile(raised ? sTop : sBottom, bottom);
    tile(raised ? sRight : sLeft, left);
    tile(raised ? sLeft : sRight, right);
    const CRect cornerTopLeft(o.left, o.top, r.left, r.top), cornerBottomRight(r.right, r.bottom, o.right, o.bottom);
    // The raised corners stand one below the other in the last column: top left, top right, bottom
    // left, bottom right. The sunken ones lie at the corners of the remaining picture. They are
    // drawn last, over the ends of the bands.
    tile(raised ? CRect(W - fw, 0, W, fh) : CRect(0, 0, fw, fh), cornerTopLeft);
    tile(raised ? CRect(W - fw, fh, W, 2 * fh) : CRect(W - 2 * fw, 0, W - fw, fh), cornerTopRight);
    tile(raised ? CRect(W - fw, 2 * fh, W, 3 * fh) : CRect(0, H - fh, fw, H), cornerBottomLeft);
    tile(raised ? CRect(W - fw, 3 * fh, W, 4 * fh) : CRect(W - 2 * fw, H - fh, W - fw, H), cornerBottomRight);
}

void zgdNavigatorFrame::PaintTopicArea(CDC* image) {
    CRect primary;
    PrimaryRect(primary);
    if (!image || primary.IsRectEmpty())
        return;
    // The plain colour serves with few colours and also when the texture cannot be loaded.
    if (IsDeepColor()) {
        if (const auto texture = LoadFramePicture(kBmpTexture)) {
            TileInto(image, *texture, texture->GetRect(), primary);
            return;
        }
    }
    FillSolidRect(image->GetSafeHdc(), primary, m_topicAreaColor);
}

void zgdNavigatorFrame::PaintWhiteArea(CDC* image) {
    CRect secondary;
    SecondaryRect(secondary);
    if (image && !secondary.IsRectEmpty())
        FillSolidRect(image->GetSafeHdc(), secondary, RGB(255, 255, 255));
}

void zgdNavigatorFrame::PaintFrameButtons(CDC* image) {
    const auto plates = LoadFramePicture(Pair(kBmpFramePlates));
    if (!plates)
        return;
    const int cellWidth = plates->Width();
    // The plates lie one below the other in one picture, in the order of kFrameButtonIds; a
    // changed order there needs a changed picture.
    const int cellHeight = plates->Height() / kFramePlateCells;
    zafDrawOptions options;
    options.transparent = true;
    options.transparentColor = GetTransparentColor();
    for (int cell = 0; cell < kFramePlateCells; ++cell) {
        CWnd* control = GetDlgItem(kFrameButtonIds[cell]);
        if (!control)
            continue;
        CRect rect = control->GetWindowRect();
        ScreenToClient(&rect);
        // The plate overlaps its button's lower left corner: for a button at (20, 100, 50, 130) it
        // starts at (11, 121).
        const CRect destination(rect.left - kPlateOffset, rect.bottom - kPlateOffset,
                                rect.left - kPlateOffset + cellWidth, rect.bottom - kPlateOffset + cellHeight);
        const CRect source(0, cell * cellHeight, cellWidth, (cell + 1) * cellHeight);
        // Only the top 30 rows of a cell are shown, however high the cell is.
        const CRect clip(destination.left, destination.top, destination.left + cellWidth,
                         destination.top + kPlateHeight);
        plates->Draw(image, destination, source, clip, CPoint(0, 0), options);
    }
}

void zgdNavigatorFrame::PlaceGoToFormsItem() {
    CWnd* control = GetDlgItem(static_cast<int>(kCmdGoToForms));
    if (!control)
        return;
    CRect area;
    // The form view area decides when there is one, otherwise the page's primary area. With a
    // bottom of 440 the button's top comes to 364; its horizontal place and its size stay.
    SecondaryRect(area);
    if (area.IsRectEmpty())
        PrimaryRect(area);
    if (area.IsRectEmpty())
        return;
    CRect rect = control->GetWindowRect();
    ScreenToClient(&rect);
    control->SetWindowPos(nullptr, rect.left, area.bottom - kFormsButtonRise, 0, 0,
                          SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

void zgdNavigatorFrame::DrawTopicHeading(CDC* image) {
    if (!image)
        return;
    CRect rect = m_headingRect;
    // The page may narrow or move the heading; without a page the layout's rectangle holds.
    if (m_page)
        m_page->GetHeadingRect(rect);
    if (rect.IsRectEmpty())
        return;
    // The old colours and font are put back below, because the image outlives this call and a font
    // must not stay selected when it is deleted.
    const COLORREF previousText = image->SetTextColor(m_headingTextColor);
    const COLORREF previousBack = image->SetBkColor(m_headingBackground);
    const HGDIOBJ previousFont = image->SelectObject(m_headingFont.GetSafeHandle());
    // The opaque option fills the whole rectangle with the heading's background, which wipes the
    // previous text, and clipping keeps a long text inside.
    image->ExtTextOut(rect.left + m_topicMargin.cx, rect.top - kHeadingRise, ETO_OPAQUE | ETO_CLIPPED, &rect,
                      m_headingText, static_cast<UINT>(m_headingText.GetLength()), nullptr);
    image->SelectObject(previousFont);
    image->SetTextColor(previousText);
    image->SetBkColor(previousBack);
}

void zgdNavigatorFrame::PlaceSubAreaTabBar(CDC* image) {
    if (!m_subAreaBar || !m_subAreaBar->GetSafeHwnd())
        return;
    CRect tertiary;
    if (m_page)
        m_page->GetTertiaryRect(tertiary);
    // A page without sub-areas gives an empty rectangle; the bar shrinks to nothing and stays
    // ready for the next page.
    m_subAreaBar->MoveWindow(&tertiary, TRUE);
    if (!tertiary.IsRectEmpty())
        m_subAreaBar->ShowPicture(image);
}
