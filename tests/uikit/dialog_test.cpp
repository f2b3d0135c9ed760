#include "platform/kernel/module.h"
#include "platform/mfc/winapp.h"
#include "tests/platform/win/support/user.h"
#include "tests/support/files.h"
#include "tools/resc/compiler.h"
#include "uikit/uikitconstants.h"
#include "uikit/zafDialog.h"

#include <gmock/gmock.h>

namespace {

constexpr UINT kIdd = 100;

class IdleDialog : public zafDialog {
public:
    using zafDialog::zafDialog;
    int idles = 0;
    void OnDialogIdle() override { ++idles; }
};

// Counts the activation notices that reach the main window.
class MainWindow : public CWnd {
public:
    std::vector<std::pair<WPARAM, zafActivationRecord>> notices;

    LRESULT OnNotice(WPARAM active, LPARAM record) {
        // The record is copied, so a test can inspect it after the handler has returned without
        // relying on the sender's memory.
        notices.emplace_back(active, *reinterpret_cast<zafActivationRecord*>(record));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(MainWindow, CWnd)
    ON_MESSAGE(kMsgActivationNotice, OnNotice)
END_MESSAGE_MAP()

class Dialogs : public testing::Test {
protected:
    Dialogs() {
        SetProgramResources(resc::Compile(R"(#include "platform/win/constants.h"
            100 DIALOG 0, 0, 120, 60 STYLE WS_POPUP | WS_CAPTION | WS_SYSMENU CAPTION "Probe" FONT 8, "MS Sans Serif"
            BEGIN
                EDITTEXT 101, 6, 6, 60, 12
                PUSHBUTTON "OK", 1, 70, 40, 40, 14
            END)",
                                          "test.rc", SourcePath("")));
        // EXPECT is used because a fatal assertion returns from its function, which a constructor
        // does not allow.
        EXPECT_TRUE(m_main.CreateEx(0, nullptr, "Hauptfenster", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 50, 500, 400,
                                    nullptr, nullptr));
        // Dialogs find the window to disable, to centre over and to notify through this pointer.
        m_app.m_pMainWnd = &m_main;
        m_edit =
            CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE, 10, 10, 100, 20, m_main.m_hWnd, nullptr, nullptr, nullptr);
        SetFocus(m_edit);
        m_user.SetPreTranslate([this](MSG& message) { return m_app.PreTranslateMessage(&message); });
    }
    // m_main is destroyed before m_app, so the pointer is cleared first and the application never
    // refers to a window object that is gone.
    ~Dialogs() override { m_app.m_pMainWnd = nullptr; }

    CWinApp m_app{"Taldor97"};
    MainWindow m_main;
    HWND m_edit = nullptr;
    User m_user;
};

TEST_F(Dialogs, AModalDialogHoldsTheMainWindowAndGivesTheFocusBack) {
    zafDialog dialog(kIdd);
    // The steps are queued beforehand because DoModal returns only when the dialog has ended; they
    // run while it is open. Without the Esc at their end the call would not come back.
    m_user.Then([&] {
        EXPECT_FALSE(m_main.IsWindowEnabled());
        EXPECT_NE(GetFocus(), m_edit);
        m_user.Press(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(m_main.IsWindowEnabled());
    EXPECT_EQ(GetFocus(), m_edit);
}

TEST_F(Dialogs, AModalDialogOverADisabledMainWindowLeavesItDisabled) {
    // The dialog has to restore the state it found, not simply enable the main window when it
    // closes.
    m_main.EnableWindow(FALSE);
    zafDialog dialog(kIdd);
    m_user.Then([&] { m_user.Press(VK_RETURN); });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(m_main.IsWindowEnabled());
}

TEST_F(Dialogs, TheFocusStaysWhereItIsWhenItsWindowWent) {
    zafDialog dialog(kIdd);
    m_user.Then([&] {
        // The window that had the focus disappears while the dialog is open, so at the end there
        // is nothing to give the focus back to. Closing must cope with the stale handle and still
        // enable the main window.
        DestroyWindow(m_edit);
        m_user.Press(VK_ESCAPE);
    });
    dialog.DoModal();
    EXPECT_FALSE(IsWindow(m_edit));
    EXPECT_TRUE(m_main.IsWindowEnabled());
}

TEST_F(Dialogs, PlacementByModeAndReference) {
    auto* dialog = new zafDialog(kIdd);
    zafDialog* instance = nullptr;
    ASSERT_TRUE(dialog->CreateModeless(&instance));
    CRect window, main;
    dialog->GetWindowRect(&window);
    // An odd difference in width cannot be halved evenly, and the spare pixel falls to the right.
    // With 500 and 301 the gaps are 99 and 100, and taking off the remainder 1 makes both sides
    // equal.
    m_main.GetWindowRect(&main);
    // Centred over the main window to begin with.
    EXPECT_EQ(window.left - main.left, main.right - window.right - (main.Width() - window.Width()) % 2);
    const CSize size = window.Size();
    const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    struct Case {
        // Mode 0 centres, 1 is top left, 2 top right, 3 bottom right and 4 bottom left. Reference
        // 0 measures against the main window, 1 against the screen.
        int mode, reference;
        CPoint topLeft;
    };
    // The order matters: modes 5 and -1 are unknown and leave the dialog where the case before
    // them, mode 4, has put it.
    const Case cases[] = {
        {3, 1, {cx - size.cx, cy - size.cy}},
        {1, 0, main.TopLeft()},
        {2, 0, {main.right - size.cx, main.top}},
        {4, 1, {0, cy - size.cy}},
        {5, 0, {0, cy - size.cy}},
        {-1, 0, {0, cy - size.cy}},
        {0, 1, {(cx - size.cx) / 2, (cy - size.cy) / 2}},
    };
    for (const Case& c : cases) {
        dialog->Place(c.mode, c.reference);
        dialog->GetWindowRect(&window);
        EXPECT_EQ(window.TopLeft(), c.topLeft) << c.mode << ", " << c.reference;
        EXPECT_EQ(window.Size(), size);
    }
    dialog->DestroyWindow();
    // Destroying the window also clears the pointer that was handed to CreateModeless.
    EXPECT_EQ(instance, nullptr);

    // Without a main window a dialog starts in the middle of the screen.
    m_app.m_pMainWnd = nullptr;
    m_main.DestroyWindow();
    auto* alone = new zafDialog(kIdd);
    ASSERT_TRUE(alone->CreateModeless(&instance));
    alone->GetWindowRect(&window);
    EXPECT_EQ(window.TopLeft(), CPoint((cx - size.cx) / 2, (cy - size.cy) / 2));
    alone->DestroyWindow();
}

TEST_F(Dialogs, OneModelessInstanceThatClearsItsOwnersPointer) {
    zafDialog* instance = nullptr;
    auto* first = new IdleDialog(kIdd);
    ASSERT_TRUE(first->CreateModeless(&instance));
    EXPECT_EQ(instance, first);
    first->ShowWindow(SW_SHOW);
    // On a dialog that is already open modelessly DoModal gives IDCANCEL at once; no input is
    // queued here that could end a modal loop.
    EXPECT_EQ(first->DoModal(), IDCANCEL);
    // A second request finds the first.
    EXPECT_TRUE(instance->CreateModeless(&instance));
    EXPECT_EQ(instance, first);

    first->SendMessage(kMsgDialogIdle);
    EXPECT_EQ(first->idles, 1);

    // The handle is saved while the dialog is open, since after Alt+F4 neither first nor instance
    // can be asked for it.
    const HWND window = first->m_hWnd;
    m_user.Click(GetDlgItem(window, 101));
    m_user.Press(VK_F4, User::kAlt);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(instance, nullptr);

    // After it went, the next one is a new dialog; Esc also ends a modeless one.
    auto* second = new zafDialog(kIdd);
    ASSERT_TRUE(second->CreateModeless(&instance));
    second->ShowWindow(SW_SHOW);
    EXPECT_EQ(instance, second);
    m_user.Click(GetDlgItem(second->m_hWnd, 101));
    m_user.Press(VK_ESCAPE);
    EXPECT_EQ(instance, nullptr);
}

TEST_F(Dialogs, ItemsThatAreNotThereAnswerNothing) {
    auto* dialog = new zafDialog(kIdd);
    zafDialog* instance = nullptr;
    ASSERT_TRUE(dialog->CreateModeless(&instance));
    // A missing item reads as 0, and setting or enabling one does nothing. Item 101 then shows
    // that EnableItem does work on an item that exists.
    EXPECT_EQ(dialog->QueryItem(999), 0);
    dialog->SetItemValue(999, 1);
    dialog->EnableItem(999, FALSE);
    dialog->EnableItem(101, FALSE);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog->m_hWnd, 101)));
    dialog->EnableItem(101, TRUE);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog->m_hWnd, 101)));
    dialog->DestroyWindow();
}

// Documents as the shell keeps them: a window joins a document's list.
class Binding : public zafDocumentBinding {
public:
    // An arbitrary address that is only compared here and must not be dereferenced.
    zafDocTarget* document = reinterpret_cast<zafDocTarget*>(0x1234);
    std::vector<std::string> calls;

    zafDocTarget* DocumentOf(CWnd*) override { return document; }
    zccStatus Join(CWnd*) override {
        calls.push_back("join");
        return kStatusOk;
    }
    void Leave(CWnd*) override { calls.push_back("leave"); }
    void SetHost(CWnd*, CWnd* host) override { calls.push_back(host ? "host" : "no host"); }
};

TEST_F(Dialogs, ABoundDialogReportsItsActivationToTheMainWindow) {
    Binding binding;
    zafSetDocumentBinding(&binding);
    CWnd formWindow;
    ASSERT_TRUE(formWindow.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, m_main.m_hWnd, nullptr));
    auto* dialog = new zafDialog(kIdd);
    zafDialog* instance = nullptr;
    ASSERT_TRUE(dialog->CreateModeless(&instance));
    EXPECT_EQ(dialog->AttachToDocument(&formWindow), kStatusOk);
    EXPECT_EQ(dialog->GetBoundWindow(), &formWindow);
    // Attaching reports the dialog as active straight away, before it has been shown.
    ASSERT_EQ(m_main.notices.size(), 1u);
    EXPECT_EQ(m_main.notices[0].first, TRUE);
    EXPECT_EQ(m_main.notices[0].second.document, binding.document);
    EXPECT_EQ(m_main.notices[0].second.window, &formWindow);

    // Cleared so that the count of 3 below covers only the changes of activation that follow.
    m_main.notices.clear();
    dialog->ShowWindow(SW_SHOW);
    SetActiveWindow(m_main.m_hWnd);
    m_user.Click(GetDlgItem(dialog->m_hWnd, 101));
    SetActiveWindow(m_main.m_hWnd);
    // Deactivated, activated by the click, deactivated again.
    ASSERT_EQ(m_main.notices.size(), 3u);
    EXPECT_EQ(m_main.notices[1].first, TRUE);
    EXPECT_EQ(m_main.notices[1].second.document, binding.document);
    EXPECT_EQ(m_main.notices[1].second.window, &formWindow);
    EXPECT_EQ(m_main.notices[2].first, FALSE);
    // A notice of deactivation carries no document but still names the bound window.
    EXPECT_EQ(m_main.notices[2].second.document, nullptr);
    EXPECT_EQ(m_main.notices[2].second.window, &formWindow);

    EXPECT_EQ(dialog->AttachToDocument(nullptr), kStatusOk);
    // Detaching calls Leave alone; SetHost is not called again with a null host.
    EXPECT_EQ(binding.calls, (std::vector<std::string>{"join", "host", "leave"}));
    dialog->DestroyWindow();
    // The binding is a local object, so it is unregistered before it goes out of scope, and only
    // after the dialog that used it.
    zafSetDocumentBinding(nullptr);
}

TEST(WindowAnchor, KeepsTheDistancesFromAllFourEdges) {
    CWnd parent, child;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    ASSERT_TRUE(child.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 10, 20, 100, 50, parent.m_hWnd, nullptr));
    // The anchor stores distances: the child's right edge is 10 + 100 = 110, leaving 190 of 300,
    // and its bottom edge 20 + 50 = 70, leaving 130 of 200. In 400 x 250 the edges become 400 -
    // 190 = 210 and 250 - 130 = 120, so the child grows with its parent.
    const zafWindowAnchor anchor(&child, 300, 200);
    EXPECT_EQ(anchor.m_left, 10);
    EXPECT_EQ(anchor.m_top, 20);
    EXPECT_EQ(anchor.m_right, 190);
    EXPECT_EQ(anchor.m_bottom, 130);
    EXPECT_EQ(anchor.PlaceIn(400, 250), CRect(10, 20, 210, 120));
}

} // namespace
