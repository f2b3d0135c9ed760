/*
 * Opens check box, button and display editors over the fields of a form and checks what clicks and
 * keys do to the field, to the editor's window and to its host. The fixture is itself the host
 * that the editors are given: it tells them where a field lies and records their repaints, default
 * actions and menu requests. Simulated input runs through the application's PreTranslateMessage,
 * and tests let pending messages settle before they look at the outcome. An editor has to be
 * created, loaded or attached, and shown before it can take input.
 */
#include "formview/formviewconstants.h"
#include "formview/zweFormHolder.h"
#include "formview/zweFormLayout.h"
#include "formview/zweOutputDevice.h"
#include "formview/zwePopupFieldEditor.h"
#include "platform/kernel/codepage.h"
#include "platform/mfc/framewnd.h"
#include "platform/mfc/winapp.h"
#include "returndata/zfsFieldCell.h"
#include "tests/formview/entryreturn.h"
#include "tests/platform/win/support/user.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// The main window, with the override command that a check box of a calculated field offers.
class MainFrame : public CFrameWnd {
public:
    // Handed to the command's update handler, so a test decides by it whether the override can be
    // chosen; it starts out disabled.
    bool overrideEnabled = false;
    int overrides = 0;

protected:
    // Counts the command and leaves the field alone, so a calculated box stays checked even after
    // the override is accepted.
    void OnOverride() { ++overrides; }
    void OnUpdateOverride(CCmdUI* item) { item->Enable(overrideEnabled); }

    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(MainFrame, CFrameWnd)
    ON_COMMAND(kCmdOverride, OnOverride)
    ON_UPDATE_COMMAND_UI(kCmdOverride, OnUpdateOverride)
END_MESSAGE_MAP()
// clang-format on

// The form editor's window: it takes the keys of the popup editors.
class FormEditorWindow : public CWnd {
public:
    std::vector<UINT> keys;

    // Records every forwarded key but answers 1 for Tab alone and 0 for the others, so both
    // replies occur in the tests. Other messages take the usual way through CWnd.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != kMsgPopupEditorKey)
            return CWnd::WindowProc(message, wParam, lParam);
        keys.push_back(static_cast<UINT>(wParam));
        return wParam == VK_TAB;
    }
};

// Being the host as well as the fixture, it must outlive the editors; they are locals of the test
// bodies and so are gone before the destructor runs.
class PopupEditors : public testing::Test, public zwePopupEditorHost {
protected:
    PopupEditors() {
        m_user.SetPreTranslate([this](MSG& message) { return m_app.PreTranslateMessage(&message); });
        // Made with new and never deleted here, because a CFrameWnd deletes itself once its window
        // is destroyed.
        m_frame = new MainFrame;
        m_frame->Create(nullptr, "Taldor97", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 420, 220));
        // The editors' override command is handled by the main window, so the application must
        // know the frame. The application name below becomes the caption of its message boxes,
        // which the override test reads.
        m_app.m_pMainWnd = m_frame;
        m_app.m_pszAppName = "Taldor97";
        CRect client;
        m_frame->GetClientRect(&client);
        // The child fills the whole client area from its origin, so the places below are
        // coordinates within this window. COLOR_WINDOW + 1 is the Windows way to pass a system
        // colour as a class brush.
        m_editorWindow.Create(AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)), "",
                              WS_CHILD | WS_VISIBLE, client, m_frame, 1);
        m_places = {{"LEDIG", {40, 20, 60, 40}},
                    {"GESCH", {40, 60, 60, 80}},
                    {"KNOPF", {140, 20, 260, 44}},
                    {"ANLAGE", {140, 80, 300, 100}},
                    {"KOSTEN", {140, 120, 300, 140}}};
        zccString text;
        // An EXPECT, since ASSERT cannot be used in a constructor.
        EXPECT_EQ(m_current.Load(text, m_holder, m_data.Field("NAME"), 0), kStatusOk);
    }
    // The child goes before its parent. Destroying the frame also frees the object, so the
    // application's pointer to it is cleared and m_frame must not be used afterwards.
    ~PopupEditors() override {
        m_editorWindow.DestroyWindow();
        m_frame->DestroyWindow();
        m_app.m_pMainWnd = nullptr;
    }

    CWnd* GetWindow() override { return &m_editorWindow; }
    zweOutputDevice* GetOutputDevice() override { return &m_device; }
    zweFormHolder& GetFormHolder() override { return m_holder; }
    zweFieldViewCell& GetCurrentFieldCell() override { return m_current; }
    // Finds the field among the named places; the row is ignored, so all rows share one place.
    // zweDeviceRect starts with top where RECT starts with left: LEDIG at {40, 20, 60, 40} becomes
    // {20, 40, 40, 60}. A field without a place, such as NAME, gets the error status.
    zccStatus GetFieldRect(uint16_t field, uint16_t, zweDeviceRect& rect) override {
        for (const auto& [name, place] : m_places) {
            if (m_data.Field(name.c_str()) == field) {
                rect = {static_cast<int16_t>(place.top), static_cast<int16_t>(place.left),
                        static_cast<int16_t>(place.bottom), static_cast<int16_t>(place.right)};
                return kStatusOk;
            }
        }
        return kStatusFieldNotInLayout;
    }
    void RunDefaultAction(zwePopupFieldEditor&) override { ++m_actions; }
    void ShowContextMenu(zwePopupFieldEditor&, CPoint point) override { m_menuAt = point; }
    void PaintField(uint16_t field, uint16_t, CDC&) override { m_painted.push_back(field); }

    // Makes, loads and shows an editor over the field.
    void Open(zwePopupFieldEditor& editor, const char* field) {
        ASSERT_EQ(editor.CreateWindows(m_editorWindow), kStatusOk);
        // Windows can be created once per editor; a second call must be refused.
        EXPECT_EQ(editor.CreateWindows(m_editorWindow), kStatusNotSupported);
        ASSERT_EQ(editor.Load(m_data.Field(field), 0), kStatusOk);
        ASSERT_EQ(editor.Activate(true), kStatusOk);
        editor.Show(true);
        editor.GetPopupWindow()->SetFocus();
        // Lets the focus change be handled before the test sends keys, which go to the focused
        // window.
        m_user.Settle();
    }
    std::string TextOf(const zwePopupFieldEditor& editor) const {
        return GetWindowText(editor.GetPopupWindow()->m_hWnd);
    }
    const zfsFieldCell* Cell(const char* field) const { return m_data.form.FindCell(m_data.Field(field), 0, true); }
    // A field without a cell counts as unchecked, just like a cell without a value.
    bool Checked(const char* field) const { return Cell(field) && Cell(field)->HasValue(); }

    EntryReturn m_data;
    // Takes the address of the form inside m_data, so it must be declared after it.
    zweFormHolder m_holder{&m_data.form};
    zweFieldViewCell m_current;
    zweOutputDevice m_device{true};
    CWinApp m_app;
    User m_user;
    MainFrame* m_frame = nullptr;
    FormEditorWindow m_editorWindow;
    std::map<std::string, CRect> m_places;
    int m_actions = 0;
    CPoint m_menuAt;
    std::vector<uint16_t> m_painted;
};

TEST_F(PopupEditors, ACheckBoxTogglesByClickSpaceAndX) {
    zweCheckBoxFieldEditor editor(*this);
    Open(editor, "LEDIG");
    // An unchecked box holds one space, not an empty text.
    EXPECT_EQ(TextOf(editor), " ");
    m_user.Click(editor.GetPopupWindow()->m_hWnd);
    EXPECT_EQ(TextOf(editor), "X");
    EXPECT_TRUE(Checked("LEDIG"));
    EXPECT_EQ(Cell("LEDIG")->GetValue().GetPayload(), 1);
    // Exactly one entry: a single click repaints this field once and no other.
    EXPECT_EQ(m_painted, std::vector<uint16_t>{m_data.Field("LEDIG")}) << "the field is repainted around it";
    KeepScreenshot("popup-checkbox", m_frame->m_hWnd);
    m_user.Press(VK_SPACE);
    EXPECT_FALSE(Checked("LEDIG"));
    // The box toggles in turn: the click checked it, Space cleared it, and either case of the
    // letter works. After "a" it must still be checked, so the final "X" clears it.
    m_user.Type("x");
    EXPECT_TRUE(Checked("LEDIG"));
    m_user.Type("a");
    EXPECT_TRUE(Checked("LEDIG")) << "other characters do nothing";
    m_user.Type("X");
    EXPECT_FALSE(Checked("LEDIG"));
    EXPECT_FALSE(editor.GetSourceButton()->IsWindowVisible()) << "no source to jump to";
}

TEST_F(PopupEditors, ACalculatedCheckBoxOffersTheOverrideOnlyWhenItCan) {
    // Entered before the editor is opened, because opening loads the cell's state.
    Enter(m_data.form, "LEDIG", "1", 0, kCellCalculated);
    zweCheckBoxFieldEditor editor(*this);
    Open(editor, "LEDIG");
    EXPECT_EQ(TextOf(editor), "X");
    m_user.Click(editor.GetPopupWindow()->m_hWnd);
    EXPECT_EQ(TextOf(editor), "X") << "the command is disabled: nothing happens, no question";

    m_frame->overrideEnabled = true;
    std::string question;
    // Set up before the click, because the question runs its own message loop and the click does
    // not return until it is answered. 'N' and 'J' are the keys for No and Yes on its German
    // buttons.
    m_user.Then([&] {
        KeepScreenshot("popup-override-question", GetActiveWindow());
        question = GetWindowText(GetActiveWindow());
        m_user.Press('N');
    });
    m_user.Click(editor.GetPopupWindow()->m_hWnd);
    m_user.Settle();
    EXPECT_EQ(question, "Taldor97");
    EXPECT_EQ(TextOf(editor), "X");
    EXPECT_EQ(m_frame->overrides, 0);
    m_user.Then([&] { m_user.Press('J'); });
    m_user.Press(VK_SPACE);
    m_user.Settle();
    // Counted over both questions: the No added nothing and the Yes sent the command once.
    EXPECT_EQ(m_frame->overrides, 1);
    EXPECT_TRUE(Checked("LEDIG"));
}

TEST_F(PopupEditors, GivingUpTheOverrideOfACheckedBoxClearsIt) {
    // The cell is both calculated and overridden. Ending the override must clear the cell itself
    // as well as the text shown, although it held a checked value.
    Enter(m_data.form, "LEDIG", "1", 0, kCellCalculated | kCellOverridden);
    zweCheckBoxFieldEditor editor(*this);
    Open(editor, "LEDIG");
    EXPECT_TRUE(editor.IsOverridden());
    editor.SetOverridden(false);
    EXPECT_EQ(TextOf(editor), " ");
    EXPECT_FALSE(Checked("LEDIG"));
}

TEST_F(PopupEditors, ThePictureButtonShowsForFieldsWithASource) {
    zweCheckBoxFieldEditor editor(*this);
    Open(editor, "GESCH");
    CWnd* button = editor.GetSourceButton();
    ASSERT_TRUE(button->IsWindowVisible());
    CRect box;
    CRect picture;
    editor.GetPopupWindow()->GetWindowRect(&box);
    button->GetWindowRect(&picture);
    // The button adjoins the box without a gap and takes its height; hiding the editor must hide
    // this second window too.
    EXPECT_EQ(picture.left, box.right);
    EXPECT_EQ(picture.Height(), box.Height());
    KeepScreenshot("popup-checkbox-source", m_frame->m_hWnd);
    editor.Show(false);
    EXPECT_FALSE(button->IsWindowVisible());
}

TEST_F(PopupEditors, AButtonIsPressedWhileSpaceIsDownAndActsOnRelease) {
    zweButtonFieldEditor editor(*this);
    Open(editor, "KNOPF");
    // The cast is not checked at run time; it relies on the button editor's window being a
    // zweButtonWindow.
    auto* window = static_cast<zweButtonWindow*>(editor.GetPopupWindow());
    m_user.KeyDown(VK_SPACE);
    EXPECT_EQ(window->GetState(), zweButtonWindow::kPressed);
    // The action belongs to the release, so nothing may have run while the key is down.
    EXPECT_EQ(m_actions, 0);
    KeepScreenshot("popup-button-pressed", m_frame->m_hWnd);
    m_user.KeyUp(VK_SPACE);
    EXPECT_EQ(window->GetState(), zweButtonWindow::kRaised);
    EXPECT_EQ(m_actions, 1);

    const POINT inside = CenterOf(window->m_hWnd);
    // KNOPF is 24 pixels high, so its edge is 12 below the centre and a point 60 below lies well
    // outside.
    const POINT outside{inside.x, inside.y + 60};
    m_user.ButtonDown(inside);
    EXPECT_EQ(window->GetState(), zweButtonWindow::kPressed);
    // The button must follow the mouse beyond its own window while the mouse button is held;
    // leaving raises it, and a release out there runs no action.
    m_user.MoveTo(outside);
    EXPECT_EQ(window->GetState(), zweButtonWindow::kRaised);
    m_user.ButtonUp(outside);
    EXPECT_EQ(m_actions, 1) << "released outside";
    m_user.Click(inside);
    EXPECT_EQ(m_actions, 2);
}

TEST_F(PopupEditors, ADisplayFieldHandsKeysOnAndFollowsChangesOfTheField) {
    zweDisplayFieldEditor editor(*this);
    Enter(m_data.form, "KOSTEN", "80");
    Open(editor, "KOSTEN");
    EXPECT_EQ(TextOf(editor), "80");
    KeepScreenshot("popup-display", m_frame->m_hWnd);
    m_user.Press(VK_TAB);
    m_user.Press(VK_F1);
    // Both keys reach the form editor's window in order, though it answers them differently.
    EXPECT_EQ(m_editorWindow.keys, (std::vector<UINT>{VK_TAB, VK_F1}));

    // Both start as true so that the comparison has to clear them itself.
    bool stateChanged = true;
    bool textChanged = true;
    ASSERT_EQ(editor.CompareWithField(stateChanged, textChanged), kStatusOk);
    EXPECT_FALSE(stateChanged || textChanged);
    // Changes the cell behind the open editor, which shows the new amount only after Refresh, with
    // the German thousands point: 1250 becomes "1.250".
    Enter(m_data.form, "KOSTEN", "1250");
    ASSERT_EQ(editor.Refresh(), kStatusOk);
    EXPECT_EQ(TextOf(editor), "1.250");

    const POINT point = CenterOf(editor.GetPopupWindow()->m_hWnd);
    m_user.RightClick(point);
    EXPECT_EQ(m_menuAt, CPoint(point.x, point.y)) << "the context menu at the click";
    m_user.DoubleClick(point);
    EXPECT_EQ(m_actions, 1);
}

TEST_F(PopupEditors, ALinkFieldShowsItsEmptyLink) {
    zweDisplayFieldEditor editor(*this);
    Open(editor, "ANLAGE");
    EXPECT_EQ(TextOf(editor), "");
    zccStatus status = kStatusOk;
    EXPECT_EQ(editor.Commit(status), 1) << "nothing to store";
}

TEST_F(PopupEditors, TheFormEditorDrivesThemAsFieldEditors) {
    Enter(m_data.form, "GESCH", "1", 0, kCellCalculated);
    zweCheckBoxFieldEditor check(*this);
    zweDisplayFieldEditor display(*this);
    zweButtonFieldEditor button(*this);
    // Held as references to the base class, so the loop uses only what the form editor sees. The
    // check box comes twice, once on a plain field and once on the calculated GESCH, the only one
    // that can be overridden.
    const struct {
        zweFieldEditor& editor;
        const char* field;
        bool canOverride;
    } cases[] = {{check, "LEDIG", false}, {check, "GESCH", true}, {display, "ANLAGE", false}, {button, "KNOPF", false}};
    // Wraps the very same form and is refused all the same: Attach goes by the holder, not by the
    // form in it.
    zweFormHolder other{&m_data.form};
    for (const auto& open : cases) {
        zweFieldEditor& editor = open.editor;
        // The check box editor comes round a second time with its windows made, and creating them
        // again would fail.
        if (!static_cast<zwePopupFieldEditor&>(editor).GetPopupWindow()) {
            ASSERT_EQ(editor.Create(m_editorWindow), kStatusOk) << open.field;
        }
        const uint16_t field = m_data.Field(open.field);
        EXPECT_EQ(editor.Attach(other, field, 0, RECT{}), kStatusNotSupported) << "not the host's form";
        ASSERT_EQ(editor.Attach(m_holder, field, 0, RECT{}), kStatusOk) << open.field;
        uint16_t atField = 0;
        // Starts at a row other than the expected 0, so GetCursor must really write it.
        uint16_t atRow = 9;
        editor.GetCursor(atField, atRow);
        EXPECT_EQ(atField, field);
        EXPECT_EQ(atRow, 0);
        EXPECT_EQ(editor.GetClientRect(), RECT{}) << "hidden";
        editor.Show(true);
        editor.SetFocus();
        m_user.Settle();
        EXPECT_TRUE(editor.IsVisible()) << open.field;
        const RECT shown = editor.GetClientRect();
        const CRect& place = m_places.at(open.field);
        // Containing the field's place is enough; the editor may be larger than it.
        EXPECT_TRUE(shown.left <= place.left && shown.top <= place.top && shown.right >= place.right &&
                    shown.bottom >= place.bottom)
            << open.field << ": laid over the field";
        EXPECT_EQ(editor.CanOverride(), open.canOverride) << open.field;
        EXPECT_FALSE(editor.IsModified());
        // Starts as an error, so CommitText has to report success itself even when nothing was
        // changed.
        zccStatus status = kStatusNotSupported;
        EXPECT_TRUE(editor.CommitText(status)) << open.field;
        EXPECT_EQ(status, kStatusOk);
        EXPECT_EQ(editor.RefreshValue(), kStatusOk) << open.field;
        editor.Show(false);
        EXPECT_FALSE(editor.IsVisible());
    }

    ASSERT_EQ(check.Attach(m_holder, m_data.Field("LEDIG"), 0, RECT{}), kStatusOk);
    check.Show(true);
    check.SetFocus();
    m_user.Settle();
    m_user.Press(VK_SPACE);
    EXPECT_TRUE(Checked("LEDIG")) << "the focused editor takes the key";
    check.Detach();
    // Non-zero beforehand, so the 0 below can only come from GetCursor: after Detach the editor
    // stands on no field.
    uint16_t field = 1;
    uint16_t row = 1;
    check.GetCursor(field, row);
    EXPECT_EQ(field, 0);
}

} // namespace
