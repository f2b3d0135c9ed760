// The alert that a broken check rule shows in the form being worked on.

#include "interview/constants.h"
#include "interview/znvAlertingErrorList.h"
#include "interview/znvErrorAlert.h"
#include "interview/znvFormSetRecords.h"
#include "platform/kernel/codepage.h"
#include "platform/mfc/cmdtarget.h"
#include "returndata/zfsFormSet.h"
#include "shell/zafIdleRecalc.h"
#include "tests/interview/alertsupport.h"
#include "tests/platform/win/support/user.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

// GetWindowText delivers ANSI text, so it is converted before it is compared with the UTF-8
// literals of this file. Text beyond 1023 bytes is cut off.
std::string WindowText(HWND window) {
    char text[1024] = {};
    GetWindowText(window, text, sizeof text);
    return AnsiToUtf8(text);
}

class ErrorAlerts : public Test {
protected:
    // The return and both forms already exist here, since members are initialised before this body
    // runs. MAIN becomes the current form, so a message on it can alert while one on ANLAGE is
    // only listed.
    ErrorAlerts() {
        InstallErrorAlerts();
        RegisterErrorTargets(document, nullptr);
        document.current = &main;
        app.SetActiveDocument(&document);
    }
    // Runs before the members are destroyed: the document stops being the active one while it
    // still exists, and the step end handler does not carry over into the next test.
    ~ErrorAlerts() override {
        app.SetActiveDocument(nullptr);
        SetRecalcStepEndHandler({});
    }

    znvAlertingErrorList& List() { return *GetAlertingErrorList(); }

    // Enters the value and runs the calculation the way the idle handler does, a step at a time.
    void Type(zfsForm& form, const zccNameKey& field, std::string_view text) {
        Enter(form, field, text);
        zccStatus status = kStatusOk;
        // A step returns true while there is more to calculate. The bound keeps a calculation that
        // does not settle from hanging the test.
        for (int steps = 0; RecalcIdleStep(status, FALSE) && steps < 10'000; ++steps) {
        }
        EXPECT_EQ(status, kStatusOk);
    }

    // The next alert: its message, then what the user does in it.
    void ExpectAlert(const std::string& message, std::function<void(HWND)> answer) {
        // Has to be queued before the action that raises the alert, because the dialog is modal
        // and Type does not return until it is answered. The message and the answer are captured
        // by value, as the callback runs after ExpectAlert has returned.
        user.Then([this, message, answer] {
            HWND dialog = GetActiveWindow();
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(WindowText(dialog), "Fehlermeldung");
            EXPECT_EQ(WindowText(GetDlgItem(dialog, 1001)), message);
            EXPECT_EQ(List().HeldAlertCount(), 0u) << "the alert is shown after the step, not from inside it";
            KeepScreenshot("error-alert", dialog);
            answer(dialog);
        });
    }

    // The order of these members matters: the set comes from the product, the forms from the set,
    // and the application and document take what was built before them.
    MessageProduct product;
    zfsFormSet& formSet = product.NewReturn();
    zfsForm& main = AddForm(formSet, "MAIN");
    zfsForm& attachment = AddForm(formSet, "ANLAGE");
    AlertApp app{product.environment.GetRecalcScheduler()};
    AlertDocument document{&formSet};
    User user;
};

constexpr char kTooLarge[] = "Hauptvordruck: Kinder ist zu groß.";

TEST_F(ErrorAlerts, ABrokenRuleAlertsOnceWhenItsStepIsOver) {
    ExpectAlert(kTooLarge, [&](HWND) { user.Press(VK_RETURN); });
    Type(main, "KINDER", "12");
    EXPECT_EQ(List().Count(), 1);
    auto* alert = document.GetTargetList().Find<znvErrorAlert>(znvErrorAlert::kName);
    EXPECT_EQ(alert->GetForm(), &main);
    EXPECT_EQ(alert->GetNumber(), 9);
    EXPECT_TRUE(List().AlertsEnabled());

    // Calculating again with nothing changed raises nothing new.
    user.Settle();
    // NAME changes but KINDER stays at 12, so the error still stands. No answer is queued, so a
    // second alert would fail the test.
    Type(main, "NAME", "Muster");
    EXPECT_EQ(List().Count(), 1);
}

TEST_F(ErrorAlerts, TheTickedBoxHidesFurtherAlertsHoweverTheAlertIsLeft) {
    // Unticked, neither Esc nor OK turns them off.
    ExpectAlert(kTooLarge, [&](HWND) { user.Press(VK_ESCAPE); });
    Type(main, "KINDER", "12");
    EXPECT_TRUE(List().AlertsEnabled()) << "Esc without the tick leaves alerts on";
    const struct {
        UINT key;
        const char* children;
    } kLeavings[] = {{VK_ESCAPE, "13"}, {VK_RETURN, "14"}};
    for (const auto& leaving : kLeavings) {
        // The round before left alerts switched off, so they are switched on again. Each round
        // also enters a new value, 13 and then 14, so that the rule is broken afresh.
        List().SetAlertsEnabled(true);
        ExpectAlert(kTooLarge, [&](HWND dialog) {
            user.Click(GetDlgItem(dialog, 1000));
            user.Press(leaving.key);
        });
        Type(main, "KINDER", leaving.children);
        EXPECT_FALSE(List().AlertsEnabled()) << leaving.key;
    }

    // No dialog now: a user with nothing to do would fail the test.
    Type(main, "KINDER", "15");
    EXPECT_EQ(List().Count(), 1);

    // The menu switch turns them on again, with its check mark.
    struct Item : CCmdUI {
        // Starts at a value that is neither ticked nor unticked, so the 0 expected below proves
        // that SetCheck was really called.
        int checked = -1;
        void SetCheck(int check) override { checked = check; }
    } item;
    item.m_nID = kCmdToggleErrorAlerts;
    auto* alert = document.GetTargetList().Find<znvErrorAlert>(znvErrorAlert::kName);
    // The same command id is sent with two codes: the update code only asks for the check mark
    // through the item, while CN_COMMAND flips the switch.
    EXPECT_TRUE(alert->OnCmdMsg(kCmdToggleErrorAlerts, CN_UPDATE_COMMAND_UI, &item, nullptr));
    EXPECT_EQ(item.checked, 0);
    EXPECT_TRUE(alert->OnCmdMsg(kCmdToggleErrorAlerts, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(List().AlertsEnabled());
    alert->OnCmdMsg(kCmdToggleErrorAlerts, CN_UPDATE_COMMAND_UI, &item, nullptr);
    EXPECT_EQ(item.checked, 1);
}

TEST_F(ErrorAlerts, NoAlertForAnotherFormOrAnEngineMessage) {
    Type(attachment, "BETRAG", "500");
    EXPECT_EQ(List().Count(), 1) << "listed, but the form is not the current one";

    // Added directly and not by a calculation, so no step end follows and the held alerts have to
    // be released by hand in the next line.
    ASSERT_EQ(List().AddMessage(0, main, FieldOf(main, "KINDER"), 0, 27), kStatusOk);
    List().ShowHeldAlerts();
    auto* alert = document.GetTargetList().Find<znvErrorAlert>(znvErrorAlert::kName);
    EXPECT_EQ(alert->GetNumber(), 27) << "remembered without a dialog";
    EXPECT_EQ(List().Count(), 2);
}

TEST_F(ErrorAlerts, AHeldAlertGoesWithItsForm) {
    ASSERT_EQ(List().AddMessage(0, attachment, FieldOf(attachment, "BETRAG"), 0, 9), kStatusOk);
    // The message was held although MAIN was current when it arrived. Making ANLAGE current now
    // means its alert would be due if it outlived the form.
    document.current = &attachment;
    ASSERT_EQ(List().HeldAlertCount(), 1u);
    // Takes the message and its held alert along. The fixture's reference is dangling from here on
    // and must not be used again.
    delete &attachment;
    EXPECT_EQ(List().HeldAlertCount(), 0u);
    // The document still points at the deleted form, so this is cleared before ShowHeldAlerts can
    // ask for the current one.
    document.current = nullptr;
    List().ShowHeldAlerts();
    EXPECT_EQ(List().Count(), 0);
}

TEST_F(ErrorAlerts, TheMessageSizesTheDialog) {
    const auto heightOf = [](HWND window) {
        RECT rect;
        GetWindowRect(window, &rect);
        return rect.bottom - rect.top;
    };
    int shortHeight = 0;
    int longHeight = 0;
    for (auto [text, height] :
         {std::pair{std::string("Kurz."), &shortHeight},
          std::pair{std::string("Ein sehr langer Text, der über viele Zeilen umbricht, weil er so "
                                "lang ist, daß er in die Zeile nicht paßt, und noch länger, und noch "
                                "viel länger, bis er fünf Zeilen füllt oder mehr."),
                    &longHeight}}) {
        // The dialog is built directly, without the error list, so that only the length of the
        // text differs between the two rounds.
        znvErrorAlertDlg dialog(zccString(Utf8ToAnsi(text)));
        user.Then([&, height] {
            HWND window = GetActiveWindow();
            *height = heightOf(window);
            HWND message = GetDlgItem(window, 1001);
            RECT box, check, ok;
            GetWindowRect(message, &box);
            GetWindowRect(GetDlgItem(window, 1000), &check);
            GetWindowRect(GetDlgItem(window, IDOK), &ok);
            EXPECT_LT(box.bottom, check.top) << "the box moves below the grown text";
            // Leaves some play, as the box and the button may overlap in height: with the button's
            // top at 200, a box ending at 213 passes and one ending at 214 fails.
            EXPECT_LT(check.bottom, ok.top + 14);
            KeepScreenshot(height == &longHeight ? "error-alert-long" : "error-alert-short", window);
            user.Press(VK_RETURN);
        });
        // Blocks until the queued callback presses Return, so the height has been stored by the
        // time this returns.
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_FALSE(dialog.HideFurther());
    }
    // Asks for clearly more height, not just a pixel or two: a short dialog of 120 needs a long
    // one of at least 141.
    EXPECT_GT(longHeight, shortHeight + 20);
}

} // namespace
