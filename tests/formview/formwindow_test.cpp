// The form editor window at the headless screen: the form shows in its layout, the keys move the editor from field to
// field, what is typed is stored, a value that is refused keeps the editor on its field, and a changed form repaints.

#include "formdefs/zfdFormDef.h"
#include "formview/formcommandids.h"
#include "formview/formviewconstants.h"
#include "formview/zfmCmdMagnifyForm.h"
#include "formview/zfmFieldCmdTarget.h"
#include "formview/zfmFormWindowCommands.h"
#include "formview/zfmSelectionCommands.h"
#include "formview/zweEditFieldEditor.h"
#include "formview/zweFormDialogWnd.h"
#include "formview/zweFormEditorWnd.h"
#include "formview/zweOutputDevice.h"
#include "platform/display/screen.h"
#include "platform/kernel/codepage.h"
#include "platform/mfc/dc.h"
#include "platform/mfc/framewnd.h"
#include "platform/mfc/winapp.h"
#include "returndata/zfsFieldCell.h"
#include "shell/shellconstants.h"
#include "tests/calc/support/scriptedreturn.h"
#include "tests/formview/currentfield.h"
#include "tests/formview/entryreturn.h"
#include "tests/formview/formcommandhost.h"
#include "tests/platform/win/support/user.h"
#include "tests/returndata/support/testreturn.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <tuple>

namespace {

struct ShippedProgram : TestProgram {
    ShippedProgram() { InstallShipped(); }
};

// A form window in a frame at the headless screen, on a form of a new 1996 return under the whole engine.
class FormWindowTest : public testing::Test {
protected:
    FormWindowTest() : FormWindowTest("N[1]") {}
    explicit FormWindowTest(const char* formPath) : m_form(&NewReturnWith(formPath)) {
        m_user.SetPreTranslate([this](MSG& message) { return m_app.PreTranslateMessage(&message); });
        m_frame = new CFrameWnd;
        m_frame->Create(nullptr, "Taldor97", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 700, 520));
        m_app.m_pMainWnd = m_frame;
        m_window = Open(*m_form, CRect(0, 0, 690, 500));
        m_window->SetFocus();
        m_user.Settle();
    }
    // A new return starts with its lead form, whose calculation makes the computation forms.
    zfsForm& NewReturnWith(const char* formPath) {
        m_return.Form("EST1A");
        m_return.Calculate();
        return m_return.Form(formPath);
    }
    zweFormEditorWnd* Open(zfsForm& form, const CRect& rect) {
        auto* window = new zweFormEditorWnd(nullptr, &form);
        EXPECT_TRUE(window->Create(nullptr, "Form", 0, rect, m_frame, 1));
        return window;
    }
    ~FormWindowTest() override {
        for (zweFormEditorWnd* window : m_others)
            window->DestroyWindow();
        m_window->DestroyWindow();
        m_frame->DestroyWindow();
        m_app.m_pMainWnd = nullptr;
    }

    std::string Current() const { return CurrentFieldName(*m_window); }
    zweEditFieldEditor* Editor() const {
        return dynamic_cast<zweEditFieldEditor*>(m_window->GetFormEditor()->GetCurrentEditor());
    }
    // The window of the open editor that has the focus: the edit control, or the face of a calculated amount.
    HWND EditWindow() const {
        zweFieldEditor* editor = m_window->GetFormEditor()->GetCurrentEditor();
        return editor ? editor->GetFocusWindow() : nullptr;
    }
    void GoTo(const char* field) {
        ASSERT_EQ(m_window->GoToField(FieldOf(*m_form, field), 0, true, false), kStatusOk);
        m_user.Settle();
    }
    const zfsFieldCell* Cell(const char* field) const { return m_form->FindCell(FieldOf(*m_form, field), 0, true); }

    CWinApp m_app;
    User m_user;
    ShippedProgram m_program;
    ScriptedReturn m_return{m_program};
    zfsForm* m_form;
    std::vector<zweFormEditorWnd*> m_others;
    CFrameWnd* m_frame = nullptr;
    zweFormEditorWnd* m_window = nullptr;
};

TEST_F(FormWindowTest, OpensOnTheFirstFieldWithTheEditorOverIt) {
    EXPECT_EQ(Current(), "NAME");
    ASSERT_NE(EditWindow(), nullptr);
    EXPECT_EQ(::GetFocus(), EditWindow());
    KeepScreenshot("formwindow-open", m_frame->GetSafeHwnd());
}

// The editor writes in the form's field font and stands around the field: its inside runs from one form unit above
// the field to two below it, higher still when the font is, so that letters below the line keep their pixels; and it
// is one average character wider, for the caret.
TEST_F(FormWindowTest, TheEditorWritesInTheFieldFontAroundTheField) {
    zweOutputDevice* device = m_window->GetFormEditor()->GetOutputDevice();
    ASSERT_NE(device, nullptr);
    for (const char* name : {"NAME", "LST", "KIST"}) {
        GoTo(name);
        const HWND control = EditWindow();
        ASSERT_NE(control, nullptr) << name;
        LOGFONT field{};
        {
            CClientDC dc(m_window);
            CDC* previous = device->GetDC();
            device->Attach(&dc);
            ASSERT_TRUE(device->GetLogFont(101, field));
            device->Attach(previous);
        }
        const auto font = reinterpret_cast<HFONT>(::SendMessage(control, WM_GETFONT, 0, 0));
        ASSERT_NE(font, nullptr) << name << ": the control has a font of its own";
        LOGFONT used{};
        ASSERT_GT(::GetObject(font, sizeof used, &used), 0);
        EXPECT_EQ(used.lfHeight, field.lfHeight) << name;
        EXPECT_STREQ(used.lfFaceName, field.lfFaceName) << name;
        TEXTMETRIC metrics{};
        {
            CClientDC dc(CWnd::FromHandle(control));
            const HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), font);
            ::GetTextMetrics(dc.GetSafeHdc(), &metrics);
            ::SelectObject(dc.GetSafeHdc(), old);
        }

        RECT rect{};
        ASSERT_EQ(m_window->GetFieldClientRect(FieldOf(*m_form, name), 0, rect), kStatusOk);
        RECT inside{};
        ::GetClientRect(control, &inside);
        ::MapWindowPoints(control, m_window->GetSafeHwnd(), reinterpret_cast<POINT*>(&inside), 2);
        // The editor lies on the box, so that the label above it and the box beside it stay in sight; only a font
        // taller than the box makes it higher, evenly; a side button takes the right end of the box.
        const int border = GetSystemMetrics(SM_CYBORDER);
        const int box = rect.bottom - rect.top - border;
        const int grown = (std::max(0, static_cast<int>(metrics.tmHeight) - box) + 1) / 2;
        HWND side = nullptr;
        for (const int id : {10009, 10011}) {
            if (const HWND button = ::GetDlgItem(m_window->GetSafeHwnd(), id); button && ::IsWindowVisible(button))
                side = button;
        }
        if (side) {
            // An amount: the button stands at the box's left end, the typed text ends where the box does.
            RECT button{};
            ::GetWindowRect(side, &button);
            ::MapWindowPoints(nullptr, m_window->GetSafeHwnd(), reinterpret_cast<POINT*>(&button), 2);
            EXPECT_EQ(button.left, rect.left) << name;
            EXPECT_LT(button.right, (rect.left + rect.right) / 2) << name;
            EXPECT_EQ(inside.right, rect.right) << name;
        } else {
            EXPECT_EQ(inside.left, rect.left + border) << name;
            EXPECT_LE(inside.right, rect.right) << name;
            EXPECT_GT(inside.right, (rect.left + rect.right) / 2) << name;
        }
        EXPECT_EQ(inside.top, rect.top + border - grown) << name;
        EXPECT_EQ(inside.bottom, rect.bottom + grown) << name;
        EXPECT_GE(inside.bottom - inside.top, metrics.tmHeight) << name << ": letters below the line keep their pixels";
    }
    KeepScreenshot("formwindow-editor-place", m_frame->GetSafeHwnd());
}

TEST_F(FormWindowTest, KeysMoveTheCursorFromFieldToField) {
    struct Step {
        UINT key;
        UINT modifiers;
        const char* reached;
    };
    // Anlage N: NAME, STPFL, EHEFRAU, KLASSE, BRUTTO, LST, SOLZ, KIST in entry order, the amounts one below the
    // other; PERSON, the head of the two checks, has no place on the page and is no stop.
    const Step steps[] = {
        {VK_TAB, 0, "STPFL"},           {VK_TAB, 0, "EHEFRAU"},         {VK_TAB, User::kShift, "STPFL"},
        {VK_RETURN, 0, "EHEFRAU"},      {VK_HOME, User::kCtrl, "NAME"}, {VK_END, User::kCtrl, nullptr},
        {VK_HOME, User::kCtrl, "NAME"},
    };
    for (const Step& step : steps) {
        m_user.Press(step.key, step.modifiers);
        if (step.reached)
            EXPECT_EQ(Current(), step.reached) << "key " << step.key;
        else
            EXPECT_NE(Current(), "NAME") << "Ctrl+End goes to the last field";
    }
    GoTo("BRUTTO");
    const Step moves[] = {
        {VK_DOWN, 0, "LST"},   {VK_DOWN, 0, "SOLZ"},   {VK_UP, 0, "LST"},
        {VK_RIGHT, 0, "SOLZ"}, {VK_LEFT, 0, "LST"},    {VK_NEXT, 0, "R_ZIEL"},
        {VK_PRIOR, 0, "LST"},  {VK_RETURN, 0, "SOLZ"}, {VK_TAB, User::kShift, "LST"},
    };
    for (const Step& step : moves) {
        m_user.Press(step.key, step.modifiers);
        EXPECT_EQ(Current(), step.reached) << "key " << step.key;
        EXPECT_EQ(::GetFocus(), EditWindow());
        EXPECT_TRUE(m_window->IsFieldVisible(FieldOf(*m_form, step.reached), 0)) << step.reached;
    }
}

// The main road: a wage typed into Anlage N reaches the calculation form and changes the income tax.
TEST_F(FormWindowTest, TypedWageIsStoredAndTheTaxFollows) {
    zweFormEditorWnd* calculation = Open(m_return.Form("BERECH"), CRect(0, 0, 690, 500));
    m_others.push_back(calculation);
    calculation->ShowWindow(SW_HIDE);
    m_window->SetFocus();
    GoTo("BRUTTO");
    m_user.Type("20000");
    m_user.Press(VK_TAB);
    EXPECT_EQ(Current(), "LST");
    EXPECT_EQ(Shown(*m_form, "BRUTTO"), "20000");
    EXPECT_EQ(m_return.Read("BERECH.EST"), "478");
    KeepScreenshot("formwindow-wage", m_frame->GetSafeHwnd());
    m_window->ShowWindow(SW_HIDE);
    calculation->ShowWindow(SW_SHOW);
    ASSERT_EQ(calculation->GoToField(FieldOf(m_return.Form("BERECH"), "EST"), 0, true, false), kStatusOk);
    EXPECT_EQ(calculation->SendMessage(kMsgFormChanged, 0, reinterpret_cast<LPARAM>(&m_return.Form("BERECH"))), 1);
    m_user.Settle();
    zweFieldEditor* editor = calculation->GetFormEditor()->GetCurrentEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(GetWindowText(editor->GetFocusWindow()), "478") << "the calculated tax on its amount face";
    KeepScreenshot("formwindow-tax", m_frame->GetSafeHwnd());
}

TEST_F(FormWindowTest, ARefusedValueKeepsTheEditorAndTheTextAndSaysWhy) {
    zweFormEditorWnd* main = Open(m_return.Form("EST1A"), CRect(0, 0, 690, 500));
    m_others.push_back(main);
    m_window->ShowWindow(SW_HIDE);
    main->SetFocus();
    m_user.Settle();
    ASSERT_EQ(main->GoToField(FieldOf(m_return.Form("EST1A"), "GEBURT"), 0, true, false), kStatusOk);
    m_user.Settle();
    auto* editor = dynamic_cast<zweEditFieldEditor*>(main->GetFormEditor()->GetCurrentEditor());
    ASSERT_NE(editor, nullptr);
    m_user.Type("310296");
    const std::string typed = editor->GetText();
    EXPECT_EQ(typed.size(), 8u);
    std::string message;
    m_user.Then([&] {
        KeepScreenshot("formwindow-wrong-date", ::GetActiveWindow());
        message = GetWindowText(::GetActiveWindow());
        m_user.Press(VK_RETURN);
    });
    m_user.Press(VK_TAB);
    m_user.Settle();
    EXPECT_FALSE(message.empty());
    uint16_t field = 0;
    uint16_t row = 0;
    main->GetCurrentField(field, row);
    EXPECT_EQ(field, FieldOf(m_return.Form("EST1A"), "GEBURT")) << "the editor stays";
    EXPECT_EQ(editor->GetText(), typed);
    EXPECT_EQ(Shown(m_return.Form("EST1A"), "GEBURT"), "") << "nothing stored";
}

TEST_F(FormWindowTest, AClickPutsTheEditorOnTheFieldUnderTheMouse) {
    RECT field{};
    ASSERT_EQ(m_window->GetFieldClientRect(FieldOf(*m_form, "LST"), 0, field), kStatusOk);
    POINT point{(field.left + field.right) / 2, (field.top + field.bottom) / 2};
    ::ClientToScreen(m_window->GetSafeHwnd(), &point);
    m_user.Click(point);
    EXPECT_EQ(Current(), "LST");
    EXPECT_EQ(::GetFocus(), EditWindow());
}

// A second click within the double-click time is a click of its own: on another field it moves the editor there, on
// the same one it keeps the editor, and the button is free again afterwards.
TEST_F(FormWindowTest, ASecondClickWithinTheDoubleClickTimeCounts) {
    const auto pointOf = [&](const char* name) {
        RECT field{};
        EXPECT_EQ(m_window->GetFieldClientRect(FieldOf(*m_form, name), 0, field), kStatusOk);
        POINT point{(field.left + field.right) / 2, (field.top + field.bottom) / 2};
        ::ClientToScreen(m_window->GetSafeHwnd(), &point);
        return point;
    };
    const struct {
        const char* first;
        const char* second;
        bool doubled;
    } kCases[] = {{"LST", "KIST", false}, {"SOLZ", "SOLZ", true}, {"BRUTTO", "LST", false}};
    using enum InputEvent::Kind;
    for (const auto& each : kCases) {
        if (each.doubled) {
            m_user.DoubleClick(pointOf(each.second));
        } else {
            // Both clicks are in the queue before the first is handled, so the second comes while the window waits.
            for (const POINT point : {pointOf(each.first), pointOf(each.second)}) {
                InjectInput({.kind = MouseMove, .point = point});
                InjectInput({.kind = ButtonDown, .point = point, .key = VK_LBUTTON});
                InjectInput({.kind = ButtonUp, .point = point, .key = VK_LBUTTON});
            }
            m_user.Settle();
        }
        EXPECT_EQ(Current(), each.second) << each.first;
        EXPECT_EQ(::GetFocus(), EditWindow()) << each.first;
        EXPECT_EQ(::GetCapture(), nullptr) << each.first;
    }
}

// A main window that takes every command of a menu and notes it.
class CommandFrame : public CFrameWnd {
public:
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override {
        if (code == CN_UPDATE_COMMAND_UI) {
            static_cast<CCmdUI*>(extra)->Enable(TRUE);
            return TRUE;
        }
        if (code != CN_COMMAND)
            return CFrameWnd::OnCmdMsg(id, code, extra, info);
        commands.push_back(id);
        if (onCommand)
            onCommand();
        return TRUE;
    }
    std::vector<UINT> commands;
    std::function<void()> onCommand;
};

TEST_F(FormWindowTest, TheRightButtonOpensTheFieldMenuOnAFieldAndTheFormMenuBesideThem) {
    auto* main = new CommandFrame;
    main->Create(nullptr, "Taldor97", WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 100));
    m_app.m_pMainWnd = main;
    RECT field{};
    ASSERT_EQ(m_window->GetFieldClientRect(FieldOf(*m_form, "LST"), 0, field), kStatusOk);
    POINT onField{(field.left + field.right) / 2, (field.top + field.bottom) / 2};
    ::ClientToScreen(m_window->GetSafeHwnd(), &onField);
    POINT beside{3, 3};
    ::ClientToScreen(m_window->GetSafeHwnd(), &beside);
    // The first item of each menu: "Ausschneiden" over a field, "Einpassen" beside the fields.
    for (const auto& [point, command, current] :
         {std::tuple{onField, 57635u, "LST"}, std::tuple{beside, 12200u, "LST"}}) {
        m_user.Then([&] {
            KeepScreenshot("formwindow-contextmenu", m_frame->GetSafeHwnd());
            m_user.Press(VK_DOWN);
            m_user.Press(VK_RETURN);
        });
        m_user.RightClick(point);
        m_user.Settle();
        EXPECT_EQ(Current(), current);
        ASSERT_FALSE(main->commands.empty());
        EXPECT_EQ(main->commands.back(), command);
    }

    // A command that closes the form window leaves nothing behind that uses it.
    main->onCommand = [&] {
        m_window->DestroyWindow();
        m_window = nullptr;
    };
    m_user.Then([&] {
        m_user.Press(VK_DOWN);
        m_user.Press(VK_RETURN);
    });
    m_user.RightClick(onField);
    m_user.Settle();
    EXPECT_EQ(m_window, nullptr);
    m_window = Open(*m_form, CRect(0, 0, 690, 500));
    m_app.m_pMainWnd = m_frame;
    main->DestroyWindow();
}

TEST_F(FormWindowTest, AChangedFormRepaintsOnlyForItsOwnForm) {
    EXPECT_EQ(m_window->SendMessage(kMsgFormChanged, 0, reinterpret_cast<LPARAM>(&m_return.Form("EST1A"))), 0);
    EXPECT_EQ(m_window->SendMessage(kMsgFormChanged, 0, reinterpret_cast<LPARAM>(m_form)), 1);
    EXPECT_EQ(m_window->SendMessage(kMsgFormChanged, 0, 0), 1);
}

TEST_F(FormWindowTest, OverridingACalculatedFieldAndWithdrawingIt) {
    zfsForm& calculation = m_return.Form("BERECH");
    m_return.Enter("N[1].BRUTTO=20000");
    m_return.Calculate();
    zweFormEditorWnd* window = Open(calculation, CRect(0, 0, 690, 500));
    m_others.push_back(window);
    m_window->ShowWindow(SW_HIDE);
    window->SetFocus();
    m_user.Settle();
    ASSERT_EQ(window->GoToField(FieldOf(calculation, "EST"), 0, true, false), kStatusOk);
    m_user.Settle();
    zweFormEditor& editor = *window->GetFormEditor();
    ASSERT_TRUE(editor.GetCurrentEditor()->CanOverride());
    window->SendMessage(WM_COMMAND, kCmdOverride);
    m_user.Settle();
    ASSERT_TRUE(editor.GetCurrentEditor()->IsOverridden());
    auto* edit = dynamic_cast<zweEditFieldEditor*>(editor.GetCurrentEditor());
    ASSERT_NE(edit, nullptr);
    edit->GetControl().SetSel(0, -1);
    m_user.Type("500");
    m_user.Press(VK_TAB);
    EXPECT_EQ(m_return.Read("BERECH.EST"), "500");
    ASSERT_EQ(window->GoToField(FieldOf(calculation, "EST"), 0, true, false), kStatusOk);
    m_user.Settle();

    // Given back on the same field, the main window is told, so that the status bar no longer calls it overridden.
    auto* main = new CommandFrame;
    main->Create(nullptr, "Taldor97", WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 100));
    m_app.m_pMainWnd = main;
    window->SendMessage(WM_COMMAND, kCmdOverride);
    m_user.Settle();
    EXPECT_FALSE(editor.GetCurrentEditor()->IsOverridden());
    EXPECT_EQ(m_return.Read("BERECH.EST"), "478");
    EXPECT_THAT(main->commands, testing::Contains(kCmdRefreshFieldState));
    m_app.m_pMainWnd = m_frame;
    main->DestroyWindow();
}

} // namespace

namespace {

TEST_F(FormWindowTest, ZoomStepsAndTheFitAreCheckedOnlyWhileTheyHold) {
    zfmCmdMagnifyForm zoom(*m_window);
    const auto checked = [&](UINT id) {
        class Probe : public CCmdUI {
        public:
            void SetCheck(int check) override { checked = check != 0; }
            bool checked = false;
        } probe;
        probe.m_nID = id;
        probe.DoUpdate(&zoom, FALSE);
        return probe.checked;
    };
    int width = 0;
    int height = 0;
    ASSERT_EQ(m_window->GetFormSize(width, height), kStatusOk);
    const int atHundred = width;
    EXPECT_TRUE(checked(12203)) << "100 % at the start";
    zoom.OnCmdMsg(12208, CN_COMMAND, nullptr, nullptr);
    ASSERT_EQ(m_window->GetFormSize(width, height), kStatusOk);
    EXPECT_GT(width, atHundred * 19 / 10) << "200 % makes the form twice as wide";
    EXPECT_TRUE(checked(12208));
    EXPECT_FALSE(checked(12203));
    zoom.OnCmdMsg(12200, CN_COMMAND, nullptr, nullptr);
    EXPECT_TRUE(checked(12200));
    EXPECT_FALSE(checked(12208)) << "after the fit no step is checked";
    RECT client{};
    ::GetClientRect(m_window->GetSafeHwnd(), &client);
    ASSERT_EQ(m_window->GetFormSize(width, height), kStatusOk);
    EXPECT_LE(height, client.bottom + 1) << "the whole page fits";
    EXPECT_EQ(::GetFocus(), EditWindow()) << "the editor follows the zoom";
}

} // namespace

namespace {

// A document whose itemizations run in the itemization dialog, as the return document's do.
struct DialogFormHost : RecordingFormHost {
    using RecordingFormHost::RecordingFormHost;
    void ShowItemization(zfsForm& itemization) override { zweItemizationWnd::Run(itemization); }
};

// An amount itemized in the itemization dialog shows the itemization's total.
TEST_F(FormWindowTest, AnItemizedAmountShowsTheTotalOfItsItemization) {
    DialogFormHost host(*m_form->GetFormSet());
    zfmFieldItemizeCmd itemize(host, *m_window, "ztfFieldItemizeTarget");
    GoTo("VERBAND");
    bool shown = false;
    m_user.Then([&] {
        // The dialog's form window starts on the title; the rows follow.
        shown = true;
        m_user.Press(VK_TAB);
        m_user.Type("Gewerkschaft");
        m_user.Press(VK_TAB);
        m_user.Type("240");
        m_user.Press(VK_TAB);
        m_user.Type("Verein");
        m_user.Press(VK_TAB);
        m_user.Type("60,50");
        m_user.Press(VK_TAB);
    });
    m_user.Then([&] {
        KeepScreenshot("formwindow-itemization", ::GetActiveWindow());
        m_user.Press('C', User::kAlt);
    });
    itemize.OnCmdMsg(kCmdItemize, CN_COMMAND, nullptr, nullptr);
    m_user.Settle();
    EXPECT_TRUE(shown);
    EXPECT_EQ(m_return.Read("N[1].VERBAND"), "301") << "the total, rounded up as the field rounds";
    EXPECT_EQ(Current(), "VERBAND");
    // The recalculation announces the form, as the idle loop does, and the editor shows the total.
    m_window->SendMessage(kMsgFormChanged, 0, reinterpret_cast<LPARAM>(m_form));
    EXPECT_EQ(GetWindowText(EditWindow()), "301");
    m_user.Settle();
    KeepScreenshot("formwindow-itemized", m_frame->GetSafeHwnd());
}

// An itemization left without entries goes again.
TEST_F(FormWindowTest, AnEmptyItemizationIsRemovedWhenItsDialogCloses) {
    DialogFormHost host(*m_form->GetFormSet());
    zfmFieldItemizeCmd itemize(host, *m_window, "ztfFieldItemizeTarget");
    GoTo("VERBAND");
    m_user.Then([&] { m_user.Press('C', User::kAlt); });
    itemize.OnCmdMsg(kCmdItemize, CN_COMMAND, nullptr, nullptr);
    m_user.Settle();
    EXPECT_EQ(m_form->FindItemizationForm(FieldOf(*m_form, "VERBAND"), 0), nullptr);
}

} // namespace

namespace {

// The next-error command walks the window's form in entry order, round past its end, to the values that need the
// user: one in error and an estimate the user gave. Without them it says so and the cursor stays.
TEST_F(FormWindowTest, TheNextErrorCommandGoesRoundTheFieldsThatNeedAttention) {
    RecordingFormHost host(*m_form->GetFormSet());
    zfmFormWindowCommands commands(*m_window);
    zfmCmdNextErrorField next(host, commands);
    const auto mark = [&](const char* field, const char* text, uint8_t flags) {
        ScriptedReturn::Store(*m_form, field, 0, text);
        m_form->FindCell(FieldOf(*m_form, field), 0, true)->GetValue().AddFlags(flags);
    };
    mark("BRUTTO", "20000", kValueEstimated);
    mark("VERBAND", "50", kValueInError);
    ScriptedReturn::Store(*m_form, "LST", 0, "3000");
    ASSERT_EQ(Current(), "NAME");

    std::vector<std::string> visited;
    for (int i = 0; i < 3; ++i) {
        next.OnCmdMsg(kCmdNextError, CN_COMMAND, nullptr, nullptr);
        m_user.Settle();
        visited.push_back(Current());
    }
    EXPECT_TRUE(host.questions.empty());
    EXPECT_EQ(visited[0], "BRUTTO") << "the estimate comes first in entry order";
    EXPECT_EQ(visited[1], "VERBAND");
    EXPECT_EQ(visited[2], "BRUTTO") << "past the end the walk starts again at the top";
    EXPECT_EQ(::GetFocus(), EditWindow()) << "the editor is on the field";
    KeepScreenshot("formwindow-next-error", m_frame->GetSafeHwnd());

    // The only field left is the current one: it stays there.
    m_form->FindCell(FieldOf(*m_form, "VERBAND"), 0, true)->GetValue().ClearFlags(kValueInError);
    next.OnCmdMsg(kCmdNextError, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(Current(), "BRUTTO");
    EXPECT_TRUE(host.questions.empty());

    m_form->FindCell(FieldOf(*m_form, "BRUTTO"), 0, true)->GetValue().ClearFlags(kValueEstimated);
    next.OnCmdMsg(kCmdNextError, CN_COMMAND, nullptr, nullptr);
    EXPECT_THAT(host.questions, testing::ElementsAre("-|Keine fehlenden oder unvollständigen Posten...|64"));
    EXPECT_EQ(Current(), "BRUTTO");
}

// A value that may not be stored keeps the cursor, and the command does not report an error-free form.
TEST_F(FormWindowTest, TheNextErrorCommandKeepsAValueThatIsRefused) {
    zfsForm& form = m_return.Form("EST1A");
    zweFormEditorWnd* main = Open(form, CRect(0, 0, 690, 500));
    m_others.push_back(main);
    m_window->ShowWindow(SW_HIDE);
    main->SetFocus();
    m_user.Settle();
    ASSERT_EQ(main->GoToField(FieldOf(form, "GEBURT"), 0, true, false), kStatusOk);
    m_user.Settle();
    m_user.Type("310296");
    RecordingFormHost host(*form.GetFormSet());
    zfmFormWindowCommands commands(*main);
    zfmCmdNextErrorField next(host, commands);
    std::string message;
    m_user.Then([&] {
        message = GetWindowText(::GetActiveWindow());
        m_user.Press(VK_RETURN);
    });
    next.OnCmdMsg(kCmdNextError, CN_COMMAND, nullptr, nullptr);
    m_user.Settle();
    EXPECT_FALSE(message.empty()) << "the editor says why";
    uint16_t field = 0;
    uint16_t row = 0;
    main->GetCurrentField(field, row);
    EXPECT_EQ(field, FieldOf(form, "GEBURT"));
    EXPECT_TRUE(host.questions.empty());
}

// The Mantelbogen is longer than the window.
class MantelbogenWindowTest : public FormWindowTest {
protected:
    MantelbogenWindowTest() : FormWindowTest("EST1A") {}

    std::pair<uint16_t, uint16_t> Position() const {
        uint16_t field = 0;
        uint16_t row = 0;
        m_window->GetCurrentField(field, row);
        return {field, row};
    }
    // The current field lies wholly inside the window; a field without a place on the page is not looked at.
    bool CurrentIsInView() const {
        const auto [field, row] = Position();
        RECT rect{};
        if (field == 0 || m_window->GetFieldClientRect(field, row, rect) != kStatusOk)
            return false;
        return ::IsRectEmpty(&rect) || m_window->IsFieldVisible(field, row);
    }
};

TEST_F(MantelbogenWindowTest, EveryFieldTheCursorReachesIsWhollyInView) {
    m_user.Press(VK_END, User::kCtrl);
    EXPECT_NE(Current(), "NAME");
    EXPECT_TRUE(CurrentIsInView()) << "Ctrl+End: " << Current();
    KeepScreenshot("formwindow-last-field", m_frame->GetSafeHwnd());
    m_user.Press(VK_HOME, User::kCtrl);
    EXPECT_TRUE(CurrentIsInView()) << "Ctrl+Home: " << Current();

    // Forwards through the whole form, table rows and all, and back again.
    for (UINT modifiers : {0u, User::kShift}) {
        std::set<std::pair<uint16_t, uint16_t>> seen;
        for (int i = 0; i < 400 && seen.insert(Position()).second; ++i) {
            m_user.Press(VK_TAB, modifiers);
            EXPECT_TRUE(CurrentIsInView()) << (modifiers ? "Shift+Tab: " : "Tab: ") << Current();
        }
        EXPECT_GT(seen.size(), 40u);
    }
    for (UINT key : {VK_NEXT, VK_NEXT, VK_PRIOR, VK_DOWN, VK_UP}) {
        m_user.Press(key);
        EXPECT_TRUE(CurrentIsInView()) << "key " << key << ": " << Current();
    }
}

} // namespace
