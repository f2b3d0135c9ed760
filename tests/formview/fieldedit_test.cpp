#include "formview/formviewconstants.h"
#include "formview/zweFieldEdit.h"
#include "formview/zweFieldViewCell.h"
#include "formview/zweFormHolder.h"
#include "platform/kernel/clipboard.h"
#include "platform/kernel/codepage.h"
#include "platform/mfc/framewnd.h"
#include "platform/mfc/winapp.h"
#include "platform/win/system.h"
#include "returndata/zfsFieldCell.h"
#include "tests/formview/entryreturn.h"
#include "tests/platform/win/support/user.h"
#include "tests/platform/win/support/xserver.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kCtrl = User::kCtrl;
constexpr UINT kShift = User::kShift;

// The amount editor's control, with the cell that its editor would own.
class TestAmountEdit : public zweAmountEdit {
public:
    zweFieldViewCell* GetEditorCell() override { return &cell; }

    zweFieldViewCell cell;
};

// A main window that routes commands to the field edit, as the shell routes them to the current field's editor.
class FieldEditTest : public testing::Test {
protected:
    FieldEditTest() {
        m_user.SetPreTranslate([this](MSG& message) { return m_app.PreTranslateMessage(&message); });
        m_frame = new CFrameWnd;
        m_frame->Create(nullptr, "Taldor97", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 360, 140));
        m_app.m_pMainWnd = m_frame;
        m_edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(20, 20, 300, 44), m_frame, 100);
        m_frame->SetActiveView(&m_edit);
        TakeBeeps();
    }
    ~FieldEditTest() override {
        m_edit.DestroyWindow();
        m_frame->DestroyWindow();
        m_app.m_pMainWnd = nullptr;
    }

    // The editor shows a field: it loads the cell, sets the text and gives the control the focus.
    void Show(const char* field) {
        zccString text;
        ASSERT_EQ(m_edit.cell.Load(text, m_holder, m_data.Field(field), 0), kStatusOk);
        m_edit.SetText(text.CStr(), 0, -1);
        m_edit.SetFocus();
        m_user.Settle();
        m_data.environment.Calc().TakeChanges();
    }
    std::string Text() const { return GetWindowText(m_edit.m_hWnd); }
    // The text with the selection in brackets.
    std::string Marked() const {
        int start = 0;
        int end = 0;
        m_edit.GetSel(start, end);
        return Text().insert(end, "]").insert(start, "[");
    }
    size_t Beeps() { return TakeBeeps().size(); }
    bool Enabled(UINT id, std::string* itemText = nullptr) {
        class Probe : public CCmdUI {
        public:
            void Enable(BOOL on) override {
                enabled = on;
                m_bEnableChanged = TRUE;
            }
            void SetText(LPCSTR text) override { this->text = text; }
            BOOL enabled = FALSE;
            std::string text;
        } probe;
        probe.m_nID = id;
        probe.DoUpdate(m_frame, TRUE);
        if (itemText)
            *itemText = probe.text;
        return probe.enabled;
    }
    const zfsFieldCell* Cell(const char* field) const { return m_data.form.FindCell(m_data.Field(field), 0, true); }

    EntryReturn m_data;
    zweFormHolder m_holder{&m_data.form};
    CWinApp m_app;
    User m_user;
    CFrameWnd* m_frame = nullptr;
    TestAmountEdit m_edit;
};

TEST_F(FieldEditTest, TypedKeysGoThroughTheFilterAndRefusedOnesBeep) {
    Show("LOHN");
    m_user.Type("1.2a34,5,6");
    EXPECT_EQ(Text(), "12a34,56") << "the letter stays for the entry's message";
    EXPECT_EQ(Beeps(), 2u);
    KeepScreenshot("fieldedit-amount", m_frame->m_hWnd);

    Show("BORN");
    m_user.Type("1.2.97");
    EXPECT_EQ(Marked(), "01.02.97[]");
    m_user.Type("5");
    EXPECT_EQ(Beeps(), 1u) << "the date is full";
    m_user.Press(VK_BACK);
    EXPECT_EQ(Text(), "01.02.9") << "Backspace is the system's";

    Show("NAME");
    m_user.Type("Müller-Lüdenscheidt"_ansi);
    EXPECT_EQ(Text(), "Müller-Lüden"_ansi) << "the definition's length of 12";
    EXPECT_EQ(Beeps(), 7u);
}

TEST_F(FieldEditTest, ShortcutsCutCopyAndPasteThroughThePlatformClipboard) {
    Show("KOSTEN");
    m_user.Type("12345");
    m_user.Press(VK_LEFT, kShift);
    m_user.Press(VK_LEFT, kShift);
    m_user.Press('X', kCtrl);
    EXPECT_EQ(Marked(), "123[]");
    EXPECT_EQ(GetClipboardText(), "45");

    m_user.Press(VK_HOME, kShift);
    m_user.Press('X', kCtrl | kShift);
    EXPECT_EQ(Marked(), "[123]") << "Ctrl+Shift+X is no shortcut";
    m_user.Press(VK_INSERT, kCtrl);
    EXPECT_EQ(GetClipboardText(), "123");
    m_user.Press(VK_DELETE, kShift);
    EXPECT_EQ(Text(), "");
    m_user.Press(VK_INSERT, kShift);
    EXPECT_EQ(Marked(), "123[]");

    SetClipboardText("-");
    m_user.Press('X', kCtrl);
    EXPECT_EQ(GetClipboardText(), "-") << "cut without a selection is disabled and the key dropped";
    m_user.Press(VK_DELETE, kCtrl);
    EXPECT_EQ(GetClipboardText(), "-") << "Ctrl+Delete goes to the system";

    SetClipboardText("1.234,56 EUR");
    m_user.Press(VK_HOME, kShift);
    m_user.Press('V', kCtrl);
    EXPECT_EQ(Text(), "1234,56");
    EXPECT_EQ(Beeps(), 1u);
    SetClipboardText("vierzig");
    m_user.Press(VK_HOME, kShift);
    m_user.Press('V', kCtrl);
    EXPECT_EQ(Text(), "") << "never the raw text";
    EXPECT_EQ(Beeps(), 1u);
}

TEST_F(FieldEditTest, TheContextMenuCommandsKnowWhenTheyApply) {
    Show("KOSTEN");
    EXPECT_FALSE(Enabled(ID_EDIT_CUT));
    EXPECT_FALSE(Enabled(ID_EDIT_SELECT_ALL));
    m_user.Type("80");
    EXPECT_TRUE(Enabled(ID_EDIT_SELECT_ALL));
    m_user.Press(VK_LEFT, kShift);
    EXPECT_TRUE(Enabled(ID_EDIT_CUT) && Enabled(ID_EDIT_COPY) && Enabled(ID_EDIT_CLEAR));
    SetClipboardText("1");
    EXPECT_TRUE(Enabled(ID_EDIT_PASTE));
    std::string text;
    EXPECT_TRUE(Enabled(ID_EDIT_UNDO, &text));
    EXPECT_EQ(text, "&Rückgängig\tStrg+Z"_ansi);
    EXPECT_TRUE(Enabled(kCmdMarkEstimated, &text)) << "the field is editable";
    EXPECT_EQ(text, "&Vorläufige Eingabe markieren\tF8"_ansi);

    Show("SUMME");
    EXPECT_FALSE(Enabled(kCmdMarkEstimated)) << "calculated, not overridden, not marked";
}

TEST_F(FieldEditTest, CommitStoresTheEntryOnceAndAnUnchangedFieldNotAtAll) {
    Enter(m_data.form, "SUMME", "500", 0, kCellCalculated);
    Show("SUMME");
    zccStatus status = 99;
    EXPECT_EQ(m_edit.Commit(status), kCodeAccepted);
    EXPECT_EQ(status, kStatusOk);
    EXPECT_EQ(m_data.environment.Calc().changesOffered, 0u) << "nothing to store";

    m_edit.cell.SetOverridden(true);
    m_user.Type("750");
    EXPECT_EQ(m_edit.Commit(status), kCodeAccepted);
    EXPECT_EQ(m_data.environment.Calc().changesOffered, 1u);
    EXPECT_EQ(Shown(m_data.form, "SUMME"), "750");
    EXPECT_TRUE(Cell("SUMME")->HasFlags(kCellOverridden));
    EXPECT_FALSE(Cell("SUMME")->HasFlags(kCellCalculated));
    EXPECT_FALSE(m_edit.GetModify());
}

TEST_F(FieldEditTest, ARejectedEntryShowsItsMessageAndStaysInTheControl) {
    Show("LOHN");
    m_user.Type("50");
    zccStatus status = 99;
    const uint16_t code = m_edit.Commit(status);
    EXPECT_EQ(code, kCodeBelowMinimum);
    EXPECT_EQ(Cell("LOHN"), nullptr) << "nothing stored";
    std::string shown;
    m_user.Then([&] {
        KeepScreenshot("fieldedit-minimum", GetActiveWindow());
        shown = GetWindowText(GetActiveWindow());
        m_user.Press(VK_RETURN);
    });
    m_edit.ShowInputError(code);
    m_user.Settle();
    EXPECT_EQ(shown, "Fehler beim Bearbeiten von Beträgen."_ansi);
    EXPECT_EQ(Marked(), "[50]");
}

TEST_F(FieldEditTest, EachCodeHasItsMessage) {
    struct Case {
        const char* field;
        uint16_t code;
        std::string text;
    };
    const std::string dateText =
        "Datum muß als tt.mm.jj eingegeben werden. z.B.: Der 15. April, 1996 wird als 15.04.96 eingegeben."_ansi;
    const Case cases[] = {
        {"LOHN", kCodeAccepted, ""},
        {"LOHN", kCodeTooLarge, "Der Betrag ist für dieses Feld zu groß. Bitte geben Sie eine kleinere Zahl ein."_ansi},
        {"LOHN", kCodeAmountError,
         "Fehler beim Bearbeiten des Betrages. Überprüfen Sie Ihre Eingabe und versuchen Sie es erneut."_ansi},
        {"LOHN", kCodeBelowMinimum, "Der eingegebene Betrag muß größer/gleich sein mit 100,00."_ansi},
        {"LOHN", kCodeAboveMaximum, "Der eingegebene Betrag muß kleiner/gleich sein mit 99.999,99."_ansi},
        {"LOHN", kCodeIncomplete, "Der eingegebene Betrag ist unvollständig."_ansi},
        {"LOHN", kCodeInvalid, ""},
        {"BORN", kCodeIncomplete, dateText},
        {"BORN", kCodeInvalid, dateText},
        {"STNR", kCodeIncomplete, "Die eingegebene Steuernummer ist ungültig."_ansi},
        {"STNR", kCodeInvalid, ""},
        {"STNR", kCodeInvalidIdNumber, "Die eingegebene Steuernummer ist ungültig."_ansi},
        {"STNR", kCodeInvalidEmployerNumber, "The Employer Identification Number entered is not valid."},
        {"STNR", 9,
         "Fehler beim Bearbeiten des Betrages. Überprüfen Sie Ihre Eingabe und versuchen Sie es erneut."_ansi},
    };
    for (const Case& check : cases) {
        Show(check.field);
        EXPECT_EQ(m_edit.InputErrorText(check.code), check.text) << check.field << " " << check.code;
    }
}

TEST_F(FieldEditTest, F2PlacesTheCaretOnceAndClicksTouch) {
    Enter(m_data.form, "KOSTEN", "4711");
    Show("KOSTEN");
    EXPECT_EQ(Marked(), "[4.711]");
    EXPECT_FALSE(m_edit.IsTouched());
    m_user.Press(VK_F2);
    EXPECT_EQ(Marked(), "4.711[]");
    EXPECT_TRUE(m_edit.IsTouched());
    m_user.Press(VK_HOME, kShift);
    m_user.Press(VK_F2);
    EXPECT_EQ(Marked(), "[4.711]") << "touched already";

    Show("KOSTEN");
    m_user.Click(m_edit.m_hWnd);
    EXPECT_TRUE(m_edit.IsTouched());
}

TEST_F(FieldEditTest, MarkingAsEstimatedStoresTheMarkAndRefreshesTheShell) {
    Show("KOSTEN");
    m_user.Type("80");
    m_frame->PostMessage(WM_COMMAND, kCmdMarkEstimated);
    m_user.Settle();
    ASSERT_NE(Cell("KOSTEN"), nullptr);
    EXPECT_TRUE(Cell("KOSTEN")->GetValue().GetFlags() & kValueEstimated);
    Show("KOSTEN");
    std::string text;
    Enabled(kCmdMarkEstimated, &text);
    EXPECT_EQ(text, "&Vorläufige Eingabe demarkieren\tF8"_ansi);
}

// The same typing on a real window, under an X server, with the keys of the German keyboard.
TEST(RealFieldEdit, TakesTypingFromTheDesktop) {
    const XServer server;
    EntryReturn data;
    zweFormHolder holder{&data.form};
    CWinApp app;
    auto* frame = new CFrameWnd;
    frame->Create(nullptr, "Feldeingabe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 360, 140));
    app.m_pMainWnd = frame;
    TestAmountEdit edit;
    edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(20, 20, 300, 44), frame, 100);
    frame->SetActiveView(&edit);
    zccString text;
    ASSERT_EQ(edit.cell.Load(text, holder, data.Field("LOHN"), 0), kStatusOk);
    edit.SetText("", 0, 0);
    edit.SetFocus();
    ASSERT_TRUE(server.RunUntil([&] { return server.Screenshot() == Screenshot(); }));
    server.Run({"xdotool", "search", "--sync", "--name", "^Feldeingabe", "windowfocus", "--sync"});
    server.Run({"xdotool", "type", "--delay", "20", "12a.34,5"});
    EXPECT_TRUE(server.RunUntil([&] { return GetWindowText(edit.m_hWnd) == "12a34,5"; })) << GetWindowText(edit.m_hWnd);
    edit.DestroyWindow();
    frame->DestroyWindow();
    app.m_pMainWnd = nullptr;
}

} // namespace
