// The window made from a dialog template: its children, its minimum size, floating and docking, and commands of
// its buttons.

#include "platform/kernel/files.h"
#include "platform/kernel/module.h"
#include "shell/shellconstants.h"
#include "shell/zafChildFrames.h"
#include "shell/zafControlBar.h"
#include "shell/zafControlHostWnd.h"
#include "shell/zafDocTarget.h"
#include "shell/zafMainFrame.h"
#include "tests/platform/win/support/user.h"
#include "tests/shell/support/shownmainframe.h"
#include "tests/support/files.h"
#include "tools/resc/compiler.h"
#include "uikit/zafDialogTemplateBuilder.h"
#include "uikit/zafResourceModuleSwitch.h"

#include <gmock/gmock.h>

namespace {

// A small resource script is compiled and loaded at run time, and windows are made from its two
// dialog templates inside a shown main frame. The fixture docks such a window in a control bar;
// the tests then float it, dock it again, drag it, and work it with mouse and keyboard. HostWnd
// writes down what happens inside it, and the tests compare that with handles, rectangles and the
// document's active window. Docked or floating, the same window stays registered with the
// document, while its host changes between a control bar and a popup frame.
constexpr UINT kConverted = 500;
constexpr UINT kPixels = 501;

// 500 in dialog units with a default button; 501 in pixels, 200 by 100, without one. The controls leave the right
// part of 501 free for the mouse.
const char kScript[] = R"(#include "platform/win/constants.h"
    500 DIALOG 0, 0, 200, 100
    STYLE WS_CHILD
    FONT 8, "MS Sans Serif"
    BEGIN
        LTEXT "Kopf", 1005, 4, 4, 120, 10
        LISTBOX 1000, 4, 16, 120, 60, LBS_NOINTEGRALHEIGHT | WS_TABSTOP
        PUSHBUTTON "&Los", 1003, 140, 4, 50, 14
        DEFPUSHBUTTON "&Zu", 1002, 140, 22, 50, 14
        EDITTEXT 1004, 140, 40, 50, 12
        SCROLLBAR 1006, 140, 60, 50, 8
        COMBOBOX 1007, 140, 70, 50, 40
        CONTROL "Reiter", 1008, "BUTTON", BS_PUSHBUTTON, 140, 84, 50, 12
    END
    501 DIALOG 0, 0, 200, 100
    STYLE WS_CHILD
    FONT 8, "MS Sans Serif"
    BEGIN
        LTEXT "Kopf", 1005, 4, 4, 80, 10
        PUSHBUTTON "&Los", 1003, 4, 20, 60, 20
        PUSHBUTTON "&Zu", 1002, 4, 50, 60, 20
    END
    502 MENU
    BEGIN
        POPUP "Kontext"
        BEGIN
            MENUITEM "&Los", 1003
        END
    END)";

// Records which hook made each control and the active window of its document when a button's command arrives.
class HostWnd : public zafControlHostWnd {
public:
    HostWnd(zafDocTarget* document, UINT templateId, BOOL keepSize, UINT contextMenu)
        : zafControlHostWnd(document, templateId, contextMenu, nullptr, keepSize, TRUE) {}

    // Each hook adds its letter before the control is made, so the string gives the order of
    // creation and also names a control that fails.
    BOOL CreateButton(const zafDlgControlRecord& record) override { return Note('B', record); }
    BOOL CreateStatic(const zafDlgControlRecord& record) override { return Note('S', record); }
    BOOL CreateListBox(const zafDlgControlRecord& record) override { return Note('L', record); }
    BOOL CreateEdit(const zafDlgControlRecord& record) override { return Note('E', record); }
    BOOL CreateComboBox(const zafDlgControlRecord& record) override { return Note('C', record); }
    BOOL CreateScrollBar(const zafDlgControlRecord& record) override { return Note('R', record); }

    // The active window is noted while the command runs, because it may be another one again once
    // the click is over.
    void OnGo() { activeOnCommand.push_back(GetDocument() ? GetDocument()->GetActiveWindow() : nullptr); }
    void OnCancel() { DestroyWindow(); }
    void OnPin() { Float(kDockTop); }

    std::string hooks;
    std::vector<zafTargetWnd*> activeOnCommand;

    DECLARE_MESSAGE_MAP()

private:
    BOOL Note(char hook, const zafDlgControlRecord& record) {
        hooks += hook;
        return CreateChild(record);
    }
};
BEGIN_MESSAGE_MAP(HostWnd, zafControlHostWnd)
    ON_COMMAND(1003, OnGo)
    ON_COMMAND(IDCANCEL, OnCancel)
    ON_COMMAND(1002, OnPin)
END_MESSAGE_MAP()

class ControlHost : public testing::Test {
protected:
    ControlHost() {
        // The compiled script is written to a file and loaded as a resource library of its own, so
        // the templates do not depend on those of the program.
        const Bytes bytes = resc::Compile(kScript, "host.rc", SourcePath("")).Encode();
        WriteWholeFile(directory.File("host.lib"),
                       std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        library = LoadResourceLibrary(directory.File("host.lib"));
        EXPECT_NE(library, nullptr);
        app.SetActiveDocument(&document);
    }
    ~ControlHost() override {
        // The destructor's body runs before the members go, so the windows are destroyed while the
        // main frame still stands, and the application lets go of the document before that is
        // destroyed.
        document.DestroyAllWindows();
        app.SetActiveDocument(nullptr);
    }

    // Docked along the side, as the windows of the program come.
    HostWnd& Dock(UINT templateId, BOOL keepSize = TRUE, UINT contextMenu = zafControlHostWnd::kNoContextMenu) {
        // The templates are in the loaded library, so it must be the resource module while the
        // window and its bar are created.
        const zafResourceModuleSwitch resources(library);
        auto* window = new HostWnd(&document, templateId, keepSize, contextMenu);
        zafControlBar* bar = window->CreateDockBar();
        // An ASSERT would need a function without a result, so a failure here is only noted and
        // the test goes on.
        EXPECT_TRUE(bar->Create({0, 0}, zafControlHostWnd::kDockTop, static_cast<UINT>(-1)));
        user.Settle();
        return *window;
    }
    // In an MDI child frame of its own, as the document's active window.
    bool OpenActive(zafTargetWnd* form) {
        auto* child = new zafMDIChildFrame(form);
        if (!child->Create(nullptr, "Formular", WS_CHILD | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, main))
            return false;
        form->SetHost(child);
        document.AddWindow(form);
        child->ActivateFrame();
        user.Settle();
        // Set last, after the messages of the activation have been handled, so that they cannot
        // change it again.
        document.SetActiveWindow(form);
        return true;
    }
    CRect ClientOnScreen(const CWnd& window) const {
        CRect client = window.GetClientRect();
        window.ClientToScreen(&client);
        return client;
    }
    CRect ChildRect(const CWnd& window, int id) const {
        CRect rect = ::GetWindowRect(::GetDlgItem(window.m_hWnd, id));
        window.ScreenToClient(&rect);
        return rect;
    }

    TempDirectory directory;
    HINSTANCE library = nullptr;
    User user;
    TestApp app;
    zafDocTarget document{"Erklaerung", "c:\\steuer\\muster.ste"};
    ShownMainFrame shown{app, user};
    zafAppMainFrame* main = shown.Get();
};

TEST_F(ControlHost, EachControlOfTheTemplateIsMadeByTheHookOfItsClassWithTheTemplatesFont) {
    HostWnd& window = Dock(kConverted, FALSE);
    // In the order of the script: text S, list L, two push buttons BB, edit field E, scroll bar R,
    // combo box C, and the CONTROL of class BUTTON again B. The default button has no hook of its
    // own.
    EXPECT_EQ(window.hooks, "SLBBERCB");
    const HFONT font = window.GetChildFont() ? window.GetChildFont()->GetSafeHandle() : nullptr;
    ASSERT_NE(font, nullptr);
    // A scroll bar has no text and keeps no font.
    for (int id : {1005, 1000, 1003, 1002, 1004, 1007, 1008})
        EXPECT_EQ(HandleFromNumber<HFONT>(::SendDlgItemMessage(window.m_hWnd, id, WM_GETFONT)), font) << id;

    // Positions and sizes in pixels of that font; the template's size is the least the window takes.
    zccStatus status = kStatusOk;
    // The same template is converted a second time with the window's own font; that gives the
    // expected pixels without fixed numbers, which would depend on the font installed.
    zafDialogTemplateBuilder converted(status, kConverted, false, library);
    ASSERT_EQ(converted.ConvertToPixels(window.GetChildFont()), kStatusOk);
    const zafDlgControlRecord& list = *converted.FindControl(1000);
    EXPECT_EQ(ChildRect(window, 1000), CRect(list.x, list.y, list.x + list.cx, list.y + list.cy));
    EXPECT_EQ(window.GetMinimumSize(), CSize(converted.cx, converted.cy));
    EXPECT_GT(converted.cx, 200) << "dialog units are wider than pixels";
    EXPECT_STREQ(window.GetFaceName(), "MS Sans Serif");
    KeepScreenshot("control-host-docked");
}

TEST_F(ControlHost, TheDefaultButtonTakesTheFocusElseTheFirstTabStop) {
    HostWnd& converted = Dock(kConverted, FALSE);
    // The list box, a tab stop, comes earlier in the template, but 1002 is its DEFPUSHBUTTON.
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(converted.m_hWnd, 1002));

    HostWnd& pixels = Dock(kPixels);
    EXPECT_EQ(ChildRect(pixels, 1003), CRect(4, 20, 64, 40)) << "kept as they stand";
    // 501 has no default button, and its first control is a text without a tab stop, so 1003 is
    // next.
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(pixels.m_hWnd, 1003));
    // Only a tab stop within the rectangle.
    const CRect lower = ::GetWindowRect(::GetDlgItem(pixels.m_hWnd, 1002));
    EXPECT_TRUE(pixels.FocusFirstTabStop(lower));
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(pixels.m_hWnd, 1002));
    EXPECT_FALSE(pixels.FocusFirstTabStop(CRect(-500, -500, -400, -400)));
}

TEST_F(ControlHost, TheWindowIsNeverSmallerThanItsTemplateAndItsAnchorsKeepTheDistances) {
    HostWnd& window = Dock(kPixels);
    window.SetWindowPos(nullptr, 0, 0, 120, 40, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(CRect(window.GetWindowRect()).Size(), CSize(200, 100));

    window.SetWindowPos(nullptr, 0, 0, 260, 140, SWP_NOMOVE | SWP_NOZORDER);
    // Anchors are taken from the layout as it is now, so the window must have its 260 by 140
    // before this call.
    window.RecordAnchors();
    ASSERT_EQ(window.GetAnchors().Count(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const zafWindowAnchor& anchor = *window.GetAnchors().At(i);
        const CRect now = ChildRect(window, ::GetDlgCtrlID(anchor.m_window));
        // For the size at which it was recorded, an anchor gives back the present place; for 300
        // by 160 the right edge moves by 300 - 260 = 40 and the bottom by 160 - 140 = 20.
        EXPECT_EQ(anchor.PlaceIn(260, 140), now);
        // In a larger window the control grows with it.
        EXPECT_EQ(anchor.PlaceIn(300, 160), CRect(now.left, now.top, now.right + 40, now.bottom + 20));
    }
}

TEST_F(ControlHost, FloatsOutOfItsBarAndDocksAtTheSideItIsGiven) {
    HostWnd& window = Dock(kPixels);
    const size_t bars = main->GetBarRouter().Count();
    ASSERT_TRUE(window.IsDocked());
    EXPECT_TRUE(dynamic_cast<zafSizedControlBar*>(window.GetHost()));

    // Float works both ways: a docked window leaves its bar, though a side is named, and a
    // floating one is docked at that side.
    ASSERT_EQ(window.Float(zafControlHostWnd::kDockTop), kStatusOk);
    user.Settle();
    EXPECT_FALSE(window.IsDocked());
    auto* frame = dynamic_cast<zafSizedPopupFrame*>(window.GetHost());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(window.GetParent(), frame);
    EXPECT_EQ(main->GetBarRouter().Count(), bars - 1) << "the empty bar went";
    EXPECT_GE(CRect(window.GetClientRect()).Width(), 200);
    KeepScreenshot("control-host-floating");

    // Kept as a handle, because the frame is to be gone after docking and its pointer must not be
    // used then.
    const HWND frameWindow = frame->m_hWnd;
    ASSERT_EQ(window.Float(zafControlHostWnd::kDockBottom), kStatusOk);
    user.Settle();
    EXPECT_TRUE(window.IsDocked());
    auto* bar = dynamic_cast<zafControlBar*>(window.GetHost());
    ASSERT_NE(bar, nullptr);
    // The mask keeps the alignment bits (0xF000) and the border bits (0x0F00) of the bar style.
    EXPECT_EQ(bar->GetStyle() & 0xFF00, zafControlHostWnd::kDockBottom);
    EXPECT_EQ(bar->SizingEdge(), HTTOP);
    EXPECT_FALSE(::IsWindow(frameWindow)) << "the popup frame closed";
    EXPECT_EQ(main->GetBarRouter().Count(), bars);
    // Docked at the bottom, the bar ends at the status bar.
    const CRect inFrame = bar->GetWindowRect();
    const CRect status = main->GetDlgItem(AFX_IDW_STATUS_BAR) ? main->GetDlgItem(AFX_IDW_STATUS_BAR)->GetWindowRect()
                                                              : ClientOnScreen(*main);
    EXPECT_LE(inFrame.bottom, status.bottom);
    EXPECT_EQ(document.GetWindowList().Count(), 1u);
}

TEST_F(ControlHost, DockingWithoutRoomForTheWindowIsRefused) {
    HostWnd& window = Dock(kPixels);
    // It has to float first, since Float on a docked window would take it out of its bar.
    ASSERT_EQ(window.Float(zafControlHostWnd::kDockTop), kStatusOk);
    user.Settle();
    // The free area is narrower than the window, but high enough.
    main->SetWindowPos(nullptr, 0, 0, 180, 460, SWP_NOMOVE | SWP_NOZORDER);
    user.Settle();
    EXPECT_EQ(window.Float(zafControlHostWnd::kDockLeft), kStatusNoHostFrame);
    EXPECT_EQ(window.Float(zafControlHostWnd::kDockRight), kStatusNoHostFrame);
    EXPECT_FALSE(window.IsDocked());
    EXPECT_EQ(window.Float(zafControlHostWnd::kDockTop), kStatusOk);
    EXPECT_TRUE(window.IsDocked());
}

TEST_F(ControlHost, DraggedOffItsBarItFloatsAtTheDropPointAndDraggedToTheBottomItDocksThere) {
    HostWnd& window = Dock(kPixels);
    const CRect docked = ClientOnScreen(window);
    // 150, 60 in the client area is right of the controls, the widest of which ends at 84; a press
    // on a control would not reach the window itself.
    const POINT background{docked.left + 150, docked.top + 60};
    const POINT drop{docked.left + 230, docked.bottom + 120};
    user.Drag(background, drop);
    ASSERT_FALSE(window.IsDocked());
    const CRect frame = window.GetHost()->GetWindowRect();
    EXPECT_EQ(frame.TopLeft(), CPoint(drop));
    EXPECT_EQ(CRect(window.GetClientRect()).Size(), CSize(200, 100)) << "it floats with its minimum size";

    // Into the strip along the bottom of the free area.
    CRect free;
    // reposQuery only computes the area that the bars leave free and moves nothing; the result is
    // in client coordinates, while the mouse needs those of the screen.
    main->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, &free);
    main->ClientToScreen(&free);
    const CRect floating = ClientOnScreen(window);
    user.Drag({floating.left + 150, floating.top + 60}, {free.left + 20, free.bottom - 30});
    EXPECT_EQ(window.GetDockSide(), zafControlHostWnd::kDockBottom);
    ASSERT_TRUE(window.IsDocked());
    EXPECT_EQ(window.GetHost()->GetStyle() & 0xFF00, zafControlHostWnd::kDockBottom);
    EXPECT_TRUE(window.GetDragRect().IsRectEmpty());
}

TEST_F(ControlHost, AButtonOrTheContextMenuOfAnInactiveWindowCommandsWithItActiveAndTheActiveWindowComesBack) {
    auto* form = new zafTargetWnd(&document);
    ASSERT_TRUE(OpenActive(form));

    HostWnd& window = Dock(kPixels, TRUE, 502);
    // Docking may have made another window active, so the form is made active again, or the click
    // would not come to an inactive window.
    document.SetActiveWindow(form);
    user.Click(::GetDlgItem(window.m_hWnd, 1003));
    EXPECT_THAT(window.activeOnCommand, testing::ElementsAre(&window));
    EXPECT_EQ(document.GetActiveWindow(), form);

    {
        // The menu comes from the resources at hand when it opens.
        const zafResourceModuleSwitch resources(library);
        // Handed over before the right click, because an open menu runs a message loop of its own;
        // L is the mnemonic of "&Los", which sends 1003 like the button.
        user.Then([&] { user.Press('L'); });
        user.RightClick(ClientPoint(window.m_hWnd, 150, 60));
        user.Settle();
    }
    EXPECT_THAT(window.activeOnCommand, testing::ElementsAre(&window, &window));
    EXPECT_EQ(document.GetActiveWindow(), form);
}

// A window that takes the focus when it becomes its document's active window, as a form with its editor does.
class FocusTakingWnd : public zafTargetWnd {
public:
    using zafTargetWnd::zafTargetWnd;
    zafMenu* SetAsActive(BOOL flag) override {
        if (flag && m_hWnd)
            SetFocus();
        return zafTargetWnd::SetAsActive(flag);
    }
};

TEST_F(ControlHost, FloatedByItsOwnButtonItsFrameIsTheActiveWindowAndItTheDocumentsActiveOne) {
    auto* form = new FocusTakingWnd(&document);
    ASSERT_TRUE(OpenActive(form));

    HostWnd& window = Dock(kPixels);
    // Were the form made active again after the command, as in the test before, it would also pull
    // the focus back into the main window.
    document.SetActiveWindow(form);
    user.Click(::GetDlgItem(window.m_hWnd, 1002));
    ASSERT_FALSE(window.IsDocked());
    const CWnd* frame = window.GetHost();
    EXPECT_EQ(::GetActiveWindow(), frame->m_hWnd);
    EXPECT_EQ(document.GetActiveWindow(), &window) << "the menu and bar follow the window that is in front";
    EXPECT_TRUE(::IsChild(frame->m_hWnd, ::GetFocus()));
    KeepScreenshot("control-host-pinned-out");
}

TEST_F(ControlHost, TheKeyboardMovesAmongTheControlsAndEscapeClosesOnlyAFloatingWindow) {
    // Tab and Escape are handled before the messages are dispatched, so the keys must pass through
    // the application's filter.
    user.SetPreTranslate([this](MSG& message) { return app.PreTranslateMessage(&message) != FALSE; });
    HostWnd& window = Dock(kPixels);
    ::SetFocus(::GetDlgItem(window.m_hWnd, 1003));
    user.Press(VK_TAB);
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(window.m_hWnd, 1002));
    // Docked, Escape belongs to the bar: the window stays.
    user.Press(VK_ESCAPE);
    ASSERT_TRUE(::IsWindow(window.m_hWnd));
    EXPECT_TRUE(window.IsDocked());
    // Floating, it is the window's Cancel.
    ASSERT_EQ(window.Float(zafControlHostWnd::kDockTop), kStatusOk);
    // Escape ends in OnCancel, which destroys the window, so only the handle is used afterwards.
    const HWND floating = window.m_hWnd;
    ::SetFocus(::GetDlgItem(floating, 1003));
    user.Press(VK_ESCAPE);
    EXPECT_FALSE(::IsWindow(floating));
}

} // namespace
