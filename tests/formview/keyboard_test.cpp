// The keys of the form windows as the program has them: the return document's form windows in MDI child frames of
// the main frame, whose accelerators carry the form commands. Each key of the table moves from where the one before
// left the cursor.

#include "formdefs/zfdFormDef.h"
#include "formview/zfmDocumentFormHost.h"
#include "formview/ztfReturnDocument.h"
#include "formview/zweEditFieldEditor.h"
#include "formview/zweFormEditorWnd.h"
#include "platform/kernel/module.h"
#include "returndata/zfsFieldCell.h"
#include "returndata/zfsFormSet.h"
#include "shell/shellconstants.h"
#include "shell/zafMainFrame.h"
#include "tests/formdefs/support/testproduct.h"
#include "tests/platform/win/support/user.h"
#include "tests/returndata/support/testreturn.h"
#include "tests/shell/support/testapp.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class Keyboard : public testing::Test {
protected:
    Keyboard() {
        m_program.InstallShipped();
        SetProgramDirectory(m_program.Path());
        m_app.realCacheCheck = true;
        const zccStatus opened = m_app.CheckFormCache(TRUE);
        m_app.scheduler = m_app.GetEnvironment().GetRecalcScheduler();
        if (!m_app.GetProductContext())
            throw std::runtime_error("the product does not open: " + std::to_string(opened));
        m_user.SetPreTranslate([this](MSG& message) { return m_app.PreTranslateMessage(&message); });
        m_main = dynamic_cast<zafAppMainFrame*>(m_app.CreateMainFrame());
        m_app.m_pMainWnd = m_main;
        m_app.zafAppBase::ShowMainWindow();
        zccStatus status = kStatusOk;
        const zfdFormSetDef& definition = *m_app.GetProductContext()->GetCatalogue()->GetFormSetDefs().front();
        m_document = new ztfReturnDocument(status, "RETURN.STE", definition);
        EXPECT_EQ(status, kStatusOk);
        RegisterFormCommands(*m_document);
        // As the program does with a new return: the engine calculates it.
        EXPECT_EQ(m_document->SetReturnData(m_document->GetReturnData(), TRUE), kStatusOk);
        m_app.SetActiveDocument(m_document);
        m_user.Settle();
    }
    ~Keyboard() override {
        m_document->DestroyAllWindows();
        m_app.SetActiveDocument(nullptr);
        delete m_document;
        m_main->DestroyWindow();
        m_user.Settle();
    }

    zfsForm& Form(const char* name, uint16_t copy = 0) {
        zfsFormSet& formSet = *m_document->GetReturnData();
        if (zfsForm* form = formSet.FindForm(name, copy))
            return *form;
        return AddForm(formSet, name, copy);
    }
    zweFormEditorWnd* Open(zfsForm& form) {
        EXPECT_EQ(m_document->OpenForm(form), kStatusOk);
        m_user.Settle();
        return m_document->FindFormWindow(form);
    }
    // The current field of the active form window, by name; "-" for none.
    std::string Current() const {
        zfsForm* form = nullptr;
        uint16_t field = 0;
        uint16_t row = 0;
        if (!m_document->GetCurrentField(form, field, row) || field == 0)
            return "-";
        const zfdTableLock lock(*form->GetDefinition());
        std::string name = form->GetDefinition()->GetFieldRecord(field)->name.ToText();
        return row ? name + "[" + std::to_string(row) + "]" : name;
    }
    std::string CurrentForm() const {
        zfsForm* form = nullptr;
        uint16_t field = 0;
        uint16_t row = 0;
        return m_document->GetCurrentField(form, field, row) ? PathOf(*form) : "-";
    }
    HWND EditorWindow() const {
        auto* window = dynamic_cast<zweFormEditorWnd*>(m_document->GetActiveWindow());
        zweFormEditor* editor = window ? window->GetFormEditor() : nullptr;
        const zweFieldEditor* current = editor ? editor->GetCurrentEditor() : nullptr;
        return current ? current->GetFocusWindow() : nullptr;
    }

    // As the idle loop would, to rest.
    void Calculate() {
        zfdProductEnvironment& environment = m_app.GetEnvironment();
        for (int steps = 0; environment.GetRecalcScheduler()->GetPendingCount() > 0 && steps < 10000; ++steps) {
            zccStatus status = kStatusOk;
            environment.RunRecalc(status, false, false);
        }
        m_user.Settle();
    }

    struct Key {
        UINT key;
        UINT modifiers;
        const char* reached;
    };
    void Walk(std::initializer_list<Key> keys) {
        for (const Key& key : keys) {
            m_user.Press(key.key, key.modifiers);
            m_user.Settle();
            EXPECT_EQ(Current(), key.reached) << "key " << key.key << " with " << key.modifiers;
            EXPECT_EQ(::GetFocus(), EditorWindow()) << "key " << key.key;
        }
    }

    TestProgram m_program;
    User m_user;
    TestApp m_app;
    zafAppMainFrame* m_main = nullptr;
    ztfReturnDocument* m_document = nullptr;
};

TEST_F(Keyboard, KeysMoveThroughAnlageNInItsChildFrame) {
    Open(Form("N", 1));
    ASSERT_EQ(Current(), "NAME");
    Walk({
        // PERSON, the head of the checks, has no place on the page: Tab and Enter pass it.
        {VK_TAB, 0, "STPFL"},
        {VK_TAB, User::kShift, "NAME"},
        {VK_RETURN, 0, "STPFL"},
        {VK_HOME, User::kCtrl, "NAME"},
        // F6 looks for a docked pane; there is none, and the key goes nowhere else.
        {VK_F6, 0, "NAME"},
    });
    m_user.Type("Erika");
    Walk({
        {VK_F6, 0, "NAME"},
        // The arrows across leave a field whose text was typed to the editor.
        {VK_LEFT, 0, "NAME"},
        {VK_DOWN, 0, "STPFL"},
    });
    ASSERT_EQ(m_document->FindFormWindow(Form("N", 1))->GoToField(FieldOf(Form("N", 1), "BRUTTO"), 0, true, false),
              kStatusOk);
    m_user.Settle();
    Walk({
        {VK_DOWN, 0, "LST"},
        {VK_DOWN, 0, "SOLZ"},
        {VK_UP, 0, "LST"},
        {VK_RIGHT, 0, "SOLZ"},
        {VK_LEFT, 0, "LST"},
        // A screen down and up again, in the size of the child frame.
        {VK_NEXT, 0, "PROGR"},
        {VK_PRIOR, 0, "KLASSE"},
        {VK_END, User::kCtrl, "PROGR"},
        {VK_HOME, User::kCtrl, "NAME"},
    });
    zccStatus status = kStatusOk;
    EXPECT_EQ(Form("N", 1).GetCopyTitle(status), "Erika") << "the name typed before F6 was kept";
}

TEST_F(Keyboard, TheFormAcceleratorsGoToTheirFields) {
    zfsForm& anlageN = Form("N", 1);
    Open(anlageN);
    // F8 marks the wage as an estimate, which F7 finds from the top of the form.
    m_document->FindFormWindow(anlageN)->GoToField(FieldOf(anlageN, "BRUTTO"), 0, true, false);
    m_user.Settle();
    m_user.Type("20000");
    Walk({{VK_F8, 0, "BRUTTO"}, {VK_HOME, User::kCtrl, "NAME"}, {VK_F7, 0, "BRUTTO"}});
    const zfsFieldCell* wage = anlageN.FindCell(FieldOf(anlageN, "BRUTTO"), 0, true);
    ASSERT_NE(wage, nullptr);
    EXPECT_TRUE(wage->GetValue().GetFlags() & kValueEstimated);

    // Ctrl+L lists the lines of the form; the first is the name.
    m_user.Then([&] {
        m_user.Press(VK_HOME);
        m_user.Press(VK_RETURN);
    });
    Walk({{'L', User::kCtrl, "NAME"}});

    // Ctrl+U on the calculation's provident expenses jumps to the worksheet they come from.
    zfsForm& calculation = Form("BERECH");
    Open(calculation);
    m_document->FindFormWindow(calculation)->GoToField(FieldOf(calculation, "VORSORGE"), 0, true, false);
    m_user.Settle();
    m_user.Press('U', User::kCtrl);
    m_user.Settle();
    EXPECT_EQ(CurrentForm(), "BERECH:VORSORGE");
    EXPECT_EQ(Current(), "ABZUG");

    // Ctrl+I opens the itemization of the wage; its dialog closes back to the field.
    Open(anlageN)->GoToField(FieldOf(anlageN, "BRUTTO"), 0, true, false);
    m_user.Settle();
    m_user.Then([&] {
        EXPECT_NE(::GetActiveWindow(), m_main->GetSafeHwnd()) << "the itemization dialog";
        m_user.Press('C', User::kAlt);
    });
    Walk({{'I', User::kCtrl, "BRUTTO"}});
}

} // namespace
