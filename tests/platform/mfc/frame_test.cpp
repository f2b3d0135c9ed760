#include "platform/kernel/profile.h"
#include "platform/mfc/controlbar.h"
#include "platform/mfc/framewnd.h"
#include "tests/platform/mfc/fixture.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Each level takes its own command and those of the levels that are asked before it.
enum : UINT { kView = 1001, kChild, kFrame, kApp, kNobody, kToggle, kPane };

const char kResources[] = R"(
STRINGTABLE BEGIN  1 "Rahmen"  AFX_IDS_IDLEMESSAGE "Bereit"  1001 "Hinweis"  1007 "Kalkuliere"  END
1 ACCELERATORS BEGIN  "T", 1006, VIRTKEY, CONTROL  VK_F1, ID_HELP, VIRTKEY  VK_F1, ID_CONTEXT_HELP, VIRTKEY, SHIFT  END
1 BITMAP "tests/fixtures/toolbar.png"
1 MENU BEGIN
    POPUP "&Datei" BEGIN
        MENUITEM "&Ansicht", 1001  MENUITEM "&Niemand", 1005  MENUITEM "&Schalter", 1006
        MENUITEM "Letzte Datei", ID_FILE_MRU_FILE1  MENUITEM "&Beenden", ID_APP_EXIT
    END
    POPUP "&Fenster" BEGIN  MENUITEM "&Teilen", ID_WINDOW_TILE_VERT  END
END)";

class View : public CWnd {
public:
    bool enabled = true;

    void OnCommandOf(UINT id) { calls.push_back("view " + std::to_string(id)); }
    void OnUpdateToggle(CCmdUI* item) {
        item->Enable(enabled);
        item->SetCheck(1);
        item->SetText("&An");
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(View, CWnd)
    ON_COMMAND_RANGE(kView, kView, OnCommandOf)
    ON_COMMAND_RANGE(kToggle, kToggle, OnCommandOf)
    ON_UPDATE_COMMAND_UI(kToggle, OnUpdateToggle)
END_MESSAGE_MAP()

class Child : public CMDIChildWnd {
public:
    ~Child() override { calls.push_back("child deleted"); }
    View view;

    BOOL OnCreateClient(CREATESTRUCT*) override {
        view.Create(nullptr, "", WS_VISIBLE, {}, this, AFX_IDW_PANE_FIRST);
        SetActiveView(&view);
        return GetWindowText() != "fails";
    }
    void OnCommandOf(UINT id) { calls.push_back("child " + std::to_string(id)); }
    void OnRButtonDown(UINT, CPoint) {
        CMenu menu;
        menu.CreatePopupMenu();
        menu.AppendMenu(MF_STRING, IDCANCEL, "&Zu");
        menu.TrackPopupMenu(0, 0, 0, this);
        Default();
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Child, CMDIChildWnd)
    ON_COMMAND_RANGE(kView, kChild, OnCommandOf)
    ON_COMMAND(IDCANCEL, OnClose)
    ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

class Frame : public CMDIFrameWnd {
public:
    CToolBar tools;
    CStatusBar status;

    int OnCreate(CREATESTRUCT* creation) {
        const UINT buttons[] = {kView, ID_SEPARATOR, kNobody, kToggle};
        const UINT panes[] = {ID_SEPARATOR, kPane};
        const bool made = CMDIFrameWnd::OnCreate(creation) == 0 && tools.Create(this) && tools.LoadBitmap(1) &&
                          tools.SetButtons(buttons, 4) && status.Create(this) && status.SetIndicators(panes, 2);
        return made ? 0 : -1;
    }
    void OnCommandOf(UINT id) { calls.push_back("frame " + std::to_string(id)); }
    void OnUpdatePane(CCmdUI* pane) {
        pane->Enable();
        pane->SetText(MDIGetActive() ? "offen" : "");
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Frame, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND_RANGE(kView, kFrame, OnCommandOf)
    ON_UPDATE_COMMAND_UI(kPane, OnUpdatePane)
    ON_COMMAND(ID_HELP, OnHelp)
    ON_COMMAND(ID_CONTEXT_HELP, OnContextHelp)
END_MESSAGE_MAP()

class App : public CWinApp {
public:
    std::function<bool()> work;

    BOOL InitInstance() override {
        LoadStdProfileSettings();
        auto* frame = new Frame;
        if (!frame->LoadFrame(1))
            return FALSE;
        m_pMainWnd = frame;
        frame->ShowWindow(SW_SHOWMAXIMIZED);
        return TRUE;
    }
    BOOL OnIdle(LONG count) override { return CWinApp::OnIdle(count) | (work && work()); }
    void OnCommandOf(UINT id) { calls.push_back("app " + std::to_string(id)); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(App, CWinApp)
    ON_COMMAND_RANGE(kView, kApp, OnCommandOf)
    ON_COMMAND_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE4, OnCommandOf)
END_MESSAGE_MAP()

class Frames : public ApplicationTest<App> {
protected:
    Frames() : ApplicationTest(kResources) { m_app.m_pszProfileName = "test.ini"; }
    ~Frames() override {
        if (m_app.m_pMainWnd)
            m_app.m_pMainWnd->DestroyWindow();
    }

    Frame& Main() const { return static_cast<Frame&>(*m_app.m_pMainWnd); }
    Child& Start() {
        EXPECT_TRUE(m_app.InitInstance());
        auto* child = new Child;
        EXPECT_TRUE(child->Create(nullptr, "Anlage N"));
        m_user.Settle();
        m_app.OnIdle(0);
        return *child;
    }
    POINT Button(int index) const {
        RECT rect;
        Main().tools.GetItemRect(index, &rect);
        Main().tools.ClientToScreen(&rect);
        return CenterOf(rect);
    }
};

TEST_F(Frames, CommandsGoToViewChildFrameAndApplicationInTurn) {
    Child& child = Start();
    EXPECT_EQ(GetFocus(), child.view.m_hWnd);
    for (UINT id = kView; id <= kNobody; ++id)
        Main().SendMessage(WM_COMMAND, id);
    EXPECT_THAT(TakeCalls(), ElementsAre("view 1001", "child 1002", "frame 1003", "app 1004"));

    m_user.Press('T', User::kCtrl);
    child.view.enabled = false;
    m_user.Press('T', User::kCtrl);
    m_user.Press(VK_F4, User::kCtrl);
    Main().SendMessage(WM_COMMAND, kView);
    EXPECT_THAT(TakeCalls(), ElementsAre("view 1006", "child deleted", "frame 1001"));
}

TEST_F(Frames, AFrameThatCannotBeMadeIsLeftToItsMaker) {
    Start();
    const auto child = std::make_unique<Child>();
    EXPECT_FALSE(child->Create(nullptr, "fails"));
    EXPECT_FALSE(child->Create("no such class", "x"));
    EXPECT_THAT(TakeCalls(), IsEmpty());
    EXPECT_EQ(Main().MDIGetActive()->GetWindowText(), "Anlage N");
}

TEST_F(Frames, AContextMenuMayCloseTheWindowWhoseHandlerShowsIt) {
    Child& child = Start();
    m_user.Then([&] { m_user.Type("z"); });
    child.SendMessage(WM_RBUTTONDOWN);
    EXPECT_THAT(TakeCalls(), ElementsAre("child deleted"));
}

TEST_F(Frames, ADisabledFrameHasNoShortcuts) {
    Start();
    const DisabledWindow disabled(Main().m_hWnd);
    m_user.Press(VK_F1);
    m_user.Press(VK_F4, User::kCtrl);
    EXPECT_THAT(RecordedHelpRequests(), IsEmpty());
    EXPECT_THAT(TakeCalls(), IsEmpty());
}

TEST_F(Frames, AMenuIsUpdatedAsItOpensAndPromptsInTheStatusBar) {
    Start();
    for (const char* file : {"/a", "/b", "/c", "/d", "/R&D", "/c"})
        m_app.AddToRecentFileList(file);
    m_user.Then([&] {
        const CMenu& menu = *Main().GetMenu()->GetSubMenu(0);
        EXPECT_EQ(menu.GetMenuState(kView, MF_BYCOMMAND) & MF_GRAYED, 0u);
        EXPECT_EQ(menu.GetMenuState(kNobody, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
        EXPECT_EQ(menu.GetMenuState(kToggle, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
        std::vector<std::string> texts;
        for (int i = 2; i < menu.GetMenuItemCount(); ++i)
            texts.push_back(menu.GetMenuString(i, MF_BYPOSITION));
        EXPECT_THAT(texts, ElementsAre("&An", "&1 /c", "&2 /R&&D", "&3 /d", "&4 /b", "&Beenden"));
        EXPECT_EQ(Main().status.GetPaneText(0), "Hinweis");
        KeepScreenshot("frame");
        m_user.Type("2");
    });
    m_user.Press('D', User::kAlt);
    EXPECT_THAT(TakeCalls(), ElementsAre("app 57617"));
    EXPECT_EQ(m_app.GetRecentFile(57617), "/R&D");
    EXPECT_EQ(Main().status.GetPaneText(0), "Bereit");
}

TEST_F(Frames, BarsTakeTheirStripsAndFollowTheUpdateHandlers) {
    Start();
    EXPECT_EQ(GetWindowRect(Main().m_hWndMDIClient).top, Main().tools.GetWindowRect().bottom);
    EXPECT_EQ(GetWindowRect(Main().m_hWndMDIClient).bottom, Main().status.GetWindowRect().top);
    EXPECT_EQ(Main().status.GetPaneText(1), "offen");
    EXPECT_EQ(Main().tools.GetButtonStyle(2), TBBS_DISABLED);
    EXPECT_EQ(Main().tools.GetButtonStyle(3), TBBS_CHECKED);

    m_user.Settle();
    EXPECT_EQ(ScreenPixel(Button(0)), RGB(255, 0, 0));
    EXPECT_EQ(ScreenPixel(Button(2)), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(ScreenPixel(Button(3)), RGB(0, 0, 255));

    m_user.Click(Button(2));
    m_user.Drag(Button(3), Button(0));
    EXPECT_THAT(TakeCalls(), IsEmpty());
    m_user.Click(Button(0));
    EXPECT_THAT(TakeCalls(), ElementsAre("view 1001"));

    const int top = Main().tools.GetWindowRect().top;
    Main().SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
    EXPECT_EQ(GetWindowRect(Main().m_hWndMDIClient).top, top);
}

TEST_F(Frames, HelpFindsTheContextOfTheFocusOrOfWhatIsPointedAt) {
    Start().m_nIDHelp = 7;
    m_user.Press(VK_F1);
    m_user.Then([&] { m_user.Click(Button(3)); });
    m_user.Press(VK_F1, User::kShift);
    EXPECT_THAT(RecordedHelpRequests(), ElementsAre(testing::Field(&HelpRequest::context, HID_BASE_RESOURCE + 7),
                                                    testing::Field(&HelpRequest::context, HID_BASE_COMMAND + kToggle)));
    EXPECT_THAT(TakeCalls(), IsEmpty());
}

TEST_F(Frames, IdleWorkGoesOnUntilInputArrivesAndTheRunEndsWithTheMainWindow) {
    int steps = 0;
    m_app.work = [&] {
        if (steps == 5)
            return false;
        calls.push_back("step");
        if (++steps == 3)
            Main().PostMessage(WM_COMMAND, kApp);
        return true;
    };
    m_user.Then([&] {
        EXPECT_THAT(TakeCalls(), ElementsAre("step", "step", "step", "app 1004", "step", "step"));
        EXPECT_EQ(m_app.m_lpCmdLine, "/BUILDCACHE \"a b.ste\"");
        m_app.AddToRecentFileList("/a b.ste");
        Main().PostMessage(WM_COMMAND, ID_APP_EXIT);
    });
    const char* const arguments[] = {"taldor97", "/BUILDCACHE", "a b.ste"};
    EXPECT_EQ(AfxWinMain(3, arguments), 0);
    EXPECT_EQ(m_app.m_pMainWnd, nullptr);
    EXPECT_EQ(GetPrivateProfileString("Recent File List", "File1", "", "mfc_tests.ini"), "/a b.ste");
}

} // namespace
