#include "platform/kernel/memory.h"
#include "platform/mfc/commondialogs.h"
#include "platform/mfc/controls.h"
#include "platform/mfc/propertysheet.h"
#include "platform/win/ctl3d.h"
#include "tests/platform/mfc/fixture.h"

using testing::ElementsAre;

namespace {

enum : int { kName = 100, kCopy, kJoint, kFirstChoice, kList = 110 };

const char kResources[] = R"(
1 DIALOG 0, 0, 160, 90 CAPTION "Person" FONT 8, "MS Sans Serif" BEGIN
    LTEXT "&Name", -1, 6, 8, 30, 8          EDITTEXT 100, 40, 6, 60, 12
    LTEXT "&Kopie", -1, 6, 24, 30, 8        EDITTEXT 101, 40, 22, 60, 12
    AUTOCHECKBOX "&Zusammen", 102, 6, 40, 60, 12
    AUTORADIOBUTTON "Eins", 103, 6, 56, 40, 12, WS_GROUP | WS_TABSTOP
    AUTORADIOBUTTON "Zwei", 104, 50, 56, 40, 12
    LTEXT "", -1, 0, 0, 0, 0
END
2 DIALOG 0, 0, 120, 110 CAPTION "Liste" FONT 8, "MS Sans Serif" BEGIN
    LISTBOX 110, 6, 6, 100, 90, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | WS_TABSTOP
END)";

template <typename Base>
class Person : public Base {
public:
    Person() : Base(1) {}

    CString name = "Anna";
    int copy = 1;
    int joint = 0;
    int choice = 0;

    void DoDataExchange(CDataExchange* exchange) override {
        DDX_Text(exchange, kName, name);
        DDV_MaxChars(exchange, name, 5);
        DDX_Text(exchange, kCopy, copy);
        DDV_MinMaxInt(exchange, copy, 1, 15);
        DDX_Check(exchange, kJoint, joint);
        DDX_Radio(exchange, kFirstChoice, choice);
    }
};

class List : public CListBox {
    void DrawItem(DRAWITEMSTRUCT* item) override { FillSolidRect(item->hDC, item->rcItem, RGB(1, 2, 3)); }
};

class ListPage : public CPropertyPage {
public:
    ListPage() : CPropertyPage(2) {}

    List list;

    void DoDataExchange(CDataExchange* exchange) override { DDX_Control(exchange, kList, list); }
    void OnOK() override { calls.push_back("applied"); }
    void OnCancel() override { calls.push_back("dropped"); }
    void OnPicked() { SetModified(); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(ListPage, CPropertyPage)
    ON_LBN_SELCHANGE(kList, OnPicked)
END_MESSAGE_MAP()

class MainWindow : public CWnd {
public:
    HWND lastWaiting = nullptr;

    void OnEnterIdle(UINT, CWnd* waiting) { lastWaiting = SafeHandle(waiting); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(MainWindow, CWnd)
    ON_WM_ENTERIDLE()
END_MESSAGE_MAP()

class Dialogs : public ApplicationTest<> {
protected:
    Dialogs() : ApplicationTest(kResources) {
        Ctl3dRegister(nullptr);
        Ctl3dAutoSubclass(nullptr);
        m_owner.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr);
    }

    void ThenDismissMessage() {
        m_user.Then([&] {
            EXPECT_NE(GetWindow(GetActiveWindow(), GW_OWNER), m_owner.m_hWnd) << "no message is showing";
            m_user.Press(VK_RETURN);
        });
    }

    MainWindow m_owner;
};

TEST_F(Dialogs, ValuesGoToTheControlsAndComeBackChecked) {
    Person<CDialog> dialog;
    m_user.Then([&] {
        EXPECT_FALSE(m_owner.IsWindowEnabled());
        EXPECT_EQ(dialog.GetDlgItem(kName)->GetWindowText(), "Anna");
        m_user.Type("Bertram");
        m_user.Press(VK_TAB);
    });
    for (const char* refused : {"1x", "16"}) {
        m_user.Then([&, refused] {
            EXPECT_EQ(GetDlgCtrlID(GetFocus()), kCopy);
            m_user.Type(refused);
            m_user.Press(VK_RETURN);
        });
        ThenDismissMessage();
    }
    m_user.Then([&] {
        m_user.Type("15");
        m_user.Press('Z', User::kAlt);
        m_user.Press(VK_TAB);
        m_user.Press(VK_RIGHT);
        m_user.Press(VK_RETURN);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(std::tuple(dialog.name.Text(), dialog.copy, dialog.joint, dialog.choice), std::tuple("Bertr", 15, 1, 1));
    EXPECT_EQ(GetActiveWindow(), m_owner.m_hWnd);

    m_user.Then([&] {
        EXPECT_TRUE(dialog.GetDlgItem<CButton>(kFirstChoice + 1)->GetCheck());
        m_user.Type("X");
        m_user.Press(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.name, "Bertr");
    EXPECT_EQ(CDialog(99).DoModal(), -1);
}

TEST_F(Dialogs, AModalDialogMayBeDestroyedOrDeletedWhileItRuns) {
    struct SelfDeleting : CDialog {
        using CDialog::CDialog;
        void PostNcDestroy() override { delete this; }
    };
    const std::function<void(CDialog*)> endings[] = {[](CDialog* dialog) { dialog->DestroyWindow(); },
                                                     [](CDialog* dialog) { delete dialog; },
                                                     [](CDialog* dialog) { dialog->EndDialog(IDCANCEL); }};
    for (const auto& end : endings) {
        auto* dialog = new SelfDeleting(1);
        m_user.Then([&] { end(dialog); });
        EXPECT_EQ(dialog->DoModal(), IDCANCEL);
        EXPECT_TRUE(m_owner.IsWindowEnabled());
        EXPECT_EQ(GetActiveWindow(), m_owner.m_hWnd);
    }
}

TEST_F(Dialogs, OverAToolWindowTheMainWindowIsHeldAndStillHearsOfIdleTime) {
    m_app.m_pMainWnd = &m_owner;
    CDialog tool;
    ASSERT_TRUE(tool.Create(2));
    tool.ShowWindow(SW_SHOW);
    const std::function<int()> runs[] = {
        [] { return CDialog(1).DoModal(); }, [] { return CFileDialog(TRUE).DoModal(); },
        [] { return CPrintDialog(TRUE).DoModal(); }, [] { return AfxMessageBox("?", MB_OKCANCEL); }};
    for (const auto& run : runs) {
        m_user.Then([&] {
            EXPECT_FALSE(m_owner.IsWindowEnabled() || tool.IsWindowEnabled());
            EXPECT_EQ(m_owner.lastWaiting, GetActiveWindow());
            m_user.Press(VK_ESCAPE);
        });
        EXPECT_EQ(run(), IDCANCEL);
        EXPECT_TRUE(m_owner.IsWindowEnabled());
        EXPECT_EQ(GetActiveWindow(), tool.m_hWnd);
    }
}

TEST_F(Dialogs, TheApplicationColoursTheFaces) {
    m_app.SetDialogBkColor(RGB(1, 2, 3), RGB(4, 5, 6));
    CDialog dialog;
    ASSERT_TRUE(dialog.Create(1));
    dialog.ShowWindow(SW_SHOW);
    m_user.Settle();
    EXPECT_EQ(ScreenPixel(ClientPoint(dialog.m_hWnd, 2, 2)), RGB(1, 2, 3));
}

TEST_F(Dialogs, APageMayPassOnToTheNextAndTheChosenRowOfTabsComesToTheFront) {
    struct Page : CPropertyPage {
        Page() : CPropertyPage(1) {}
        bool skipped = false;
        BOOL OnSetActive() override {
            auto* tabs = GetParent()->GetDlgItem<CTabControl>(AFX_IDC_TAB_CONTROL);
            return !skipped || tabs->SetCurSel(tabs->GetCurSel() + 1);
        }
    };
    Page pages[7];
    pages[1].skipped = true;
    CPropertySheet sheet("Viele");
    for (Page& page : pages)
        sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create(&m_owner));
    m_user.Press(VK_TAB, User::kCtrl);
    EXPECT_EQ(sheet.GetActiveIndex(), 2);
    EXPECT_FALSE(pages[0].IsWindowVisible() || pages[1].IsWindowVisible());

    const auto* tabs = sheet.GetDlgItem<CTabControl>(AFX_IDC_TAB_CONTROL);
    const int frontRow = tabs->GetItemRect(2).top;
    EXPECT_LT(tabs->GetItemRect(6).top, frontRow);
    const POINT tab = CenterOf(tabs->GetItemRect(6));
    m_user.Click(ClientPoint(tabs->m_hWnd, tab.x, tab.y));
    EXPECT_EQ(tabs->GetItemRect(6).top, frontRow);
    EXPECT_NEAR(tabs->GetItemRect(6).right, tabs->GetClientRect().right, 2) << "the shorter row is filled";
    EXPECT_EQ(pages[6].GetWindowRect().top, tabs->GetWindowRect().bottom);
}

TEST_F(Dialogs, ASheetKeepsAPageUntilItsEntriesAreValid) {
    Person<CPropertyPage> person;
    ListPage second;
    CPropertySheet sheet("Angaben");
    sheet.AddPage(&person);
    sheet.AddPage(&second);
    m_user.Then([&] {
        EXPECT_FALSE(second.m_hWnd);
        KeepScreenshot("sheet", sheet.m_hWnd);
        m_user.Press('K', User::kAlt);
        m_user.Type("0");
        m_user.Press(VK_TAB, User::kCtrl);
    });
    ThenDismissMessage();
    m_user.Then([&] {
        EXPECT_EQ(sheet.GetActivePage(), &person);
        m_user.Type("2");
        const auto* tabs = sheet.GetDlgItem<CTabControl>(AFX_IDC_TAB_CONTROL);
        const POINT tab = CenterOf(tabs->GetItemRect(1));
        m_user.Click(ClientPoint(tabs->m_hWnd, tab.x, tab.y));
    });
    m_user.Then([&] {
        EXPECT_FALSE(person.IsWindowVisible());
        EXPECT_FALSE(sheet.GetDlgItem(ID_APPLY_NOW)->IsWindowEnabled());
        second.list.AddString("eins");
        m_user.Press(VK_DOWN);
    });
    for (int id : {IDOK, IDCANCEL, int{ID_APPLY_NOW}, int{ID_HELP}, int{AFX_IDC_TAB_CONTROL}, int{kList}}) {
        m_user.Then([&] { m_user.Press(VK_TAB); });
        m_user.Then([id] { EXPECT_EQ(LOWORD(GetDlgCtrlID(GetFocus())), id); });
    }
    m_user.Then([&] {
        EXPECT_EQ(ScreenPixel(ClientPoint(second.list.m_hWnd, 5, 5)), RGB(1, 2, 3));
        m_user.Press('B', User::kAlt);
        m_user.Press(VK_RETURN);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_THAT(TakeCalls(), ElementsAre("applied", "applied"));
    EXPECT_EQ(person.copy, 2);
    EXPECT_FALSE(person.m_hWnd);
}

TEST_F(Dialogs, AModelessSheetHasNoButtonsAndGoesWithEscape) {
    ListPage page;
    CPropertySheet sheet("Hilfe");
    sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create(&m_owner));
    EXPECT_FALSE(sheet.GetDlgItem(IDOK));
    EXPECT_EQ(GetFocus(), page.list.m_hWnd);
    m_user.Press(VK_ESCAPE);
    EXPECT_FALSE(sheet.m_hWnd);
    EXPECT_THAT(TakeCalls(), ElementsAre("dropped"));
}

TEST_F(Dialogs, AFileDialogTellsItsObjectAndCanBeHeldOpen) {
    struct Chooser : CFileDialog {
        using CFileDialog::CFileDialog;
        void OnLBSelChangedNotify(UINT list, UINT index, UINT) override {
            calls.push_back(std::to_string(list + index));
        }
        BOOL OnFileNameOK() override { return GetFileName() == "a"; }
    };
    WriteWholeFile(m_directory.File("a.brf"), "");
    Chooser dialog(TRUE, "brf", m_directory.File("*.brf").c_str(), OFN_NOCHANGEDIR, "Briefe|*.brf||");
    m_user.Then([&] { m_user.DoubleClick(ClientPoint(dialog.GetDlgItem(kFileList)->m_hWnd, 5, 5)); });
    m_user.Then([&] {
        dialog.SetDlgItemText(kFileNameEdit, "brief");
        m_user.Press(VK_RETURN);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_THAT(TakeCalls(), testing::Contains("1120"));
    EXPECT_EQ(dialog.GetPathName().Text(), m_directory.File("brief.brf"));
    EXPECT_EQ(dialog.GetFileTitle() + "|" + dialog.GetFileName() + "|" + dialog.GetFileExt(), "brief.brf|brief|brf");
}

TEST_F(Dialogs, APrintRunGetsItsPagesAndItsContextFromTheDialog) {
    CPrintInfo info;
    info.SetMaxPage(9);
    m_user.Then([&] {
        m_user.Press('V', User::kAlt);
        m_user.Type("3");
        m_user.Press('Q', User::kAlt);
        m_user.Press(VK_RETURN);
    });
    ASSERT_EQ(info.m_dialog.DoModal(), IDOK);
    EXPECT_EQ(std::pair(info.GetFromPage(), info.GetToPage()), std::pair(3u, 9u));
    CDC printer;
    ASSERT_TRUE(printer.Attach(info.m_dialog.GetPrinterDC()));
    EXPECT_TRUE(printer.IsPrinting() && !CClientDC(&m_owner).IsPrinting());
    EXPECT_GT(printer.GetDeviceCaps(HORZRES), printer.GetDeviceCaps(VERTRES));
    GlobalFree(info.m_dialog.m_pd.hDevMode);
    GlobalFree(info.m_dialog.m_pd.hDevNames);
}

} // namespace
