// The question-and-answer handler over an interview, on the headless screen: the question rectangle's three heights,
// one save prompt after a run of pauses, a topic list without questions, and the 1996 interview answered by keys.

#include "formview/formviewconstants.h"
#include "formview/zweFieldEdit.h"
#include "navigator/dialog/dialogconstants.h"
#include "navigator/dialog/zgdChoiceButton.h"
#include "navigator/dialog/zgdEditControl.h"
#include "navigator/dialog/zgdFieldEditWnd.h"
#include "navigator/dialog/zgdFormViewFrame.h"
#include "navigator/dialog/zgdItemizeButton.h"
#include "navigator/dialog/zgdItemizeTarget.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/module.h"
#include "platform/mfc/winapp.h"
#include "returndata/zfdRefName.h"
#include "returndata/zfsForm.h"
#include "tests/navigatordialog/qapage.h"
#include "tests/platform/win/support/user.h"
#include "uikit/zafBitmapButton.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

// Edits(2) gives an entry "Feld 1" into F1 and an entry "Feld 2" into F2. The count may not pass
// 14, the number of fields that Definitions declares.
std::string Edits(int count) {
    std::string edits;
    for (int i = 1; i <= count; ++i)
        edits += "edit \"Feld " + std::to_string(i) + "\" into F" + std::to_string(i) + "\n";
    return edits;
}

// The 14 here, the 14 in Definitions and the largest count given to Edits belong together: a row
// or an entry for F15 would name a field that does not exist.
std::string Rows() {
    std::string rows;
    for (int i = 1; i <= 14; ++i)
        rows += "row \"Feld " + std::to_string(i) + "\" F" + std::to_string(i) + "\n";
    return rows;
}

std::string Definitions() {
    std::string fields;
    for (int i = 1; i <= 14; ++i)
        fields += "field F" + std::to_string(i) + " amount \"Feld " + std::to_string(i) + "\"\n";
    // An item leads to the node of the same name in "G". "Kurz", "Mittel" and "Lang" differ only
    // in having 2, 7 or 14 entries, and all three ask on MAIN.F1, the field the height test looks
    // for in the form view. "Leer" has no question at all, only the end of its item.
    return R"(
set Q { lead_form MAIN }
form MAIN main in Q {
    title "Mantel"
)" + fields +
           R"(
    layout { section "Felder" { )" +
           Rows() + R"( } }
}
extend set Q {
    topic "Liste" {
        item "Kurz" "G" "Kurz"
        item "Mittel" "G" "Mittel"
        item "Lang" "G" "Lang"
        item "Pausen" "G" "Pausen"
        item "Leer" "G" "Leer"
    }
    group "G" {
        node "Kurz" { ask "Kurz" on MAIN.F1 { )" +
           Edits(2) + R"( } }
        node "Mittel" { ask "Mittel" on MAIN.F1 { )" +
           Edits(7) + R"( } }
        node "Lang" { ask "Lang" on MAIN.F1 { )" +
           Edits(14) + R"( } }
        node "Pausen" {
            pause 1
            pause 1
            pause 2
            ask "Nach den Pausen" { button "Weiter" }
        }
        node "Leer" { done "Liste" "Leer" }
    }
}
)";
}

// Pages are made in the tests, since their items and definitions differ. As locals they are gone
// before the application and the user here are destroyed.
class Handler : public Test {
protected:
    CWinApp app;
    User user;
};

TEST_F(Handler, TheQuestionRectangleIsBaseHighAQuarterMoreOrTheWholeArea) {
    // The rectangle starts at 40 and the area ends at 430, so the whole area is 390 high. The
    // middle height adds a quarter of what is left below the base rectangle once the spare is
    // taken off: with a base of 170 and a spare of 20 it would be 170 + (430 - 210 - 20) / 4 =
    // 220.
    const struct {
        const char* item;
        int height;
    } cases[] = {
        {"Kurz", kDialogBaseHeight},
        {"Mittel", kDialogBaseHeight + (QAPage::kAreaBottom - (40 + kDialogBaseHeight) - kDialogAreaSpare) / 4},
        {"Lang", QAPage::kAreaBottom - 40},
    };
    // The cases run from the fewest entries to the most, and the need must grow with them. This
    // ties the three heights to the room the controls take and not to the item's name.
    int previousNeed = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // A new page for each case, because the rectangle keeps the height that the last question
        // gave it.
        QAPage page({std::string("Liste/") + c.item}, Definitions());
        ASSERT_EQ(page.madeStatus, kStatusOk);
        ASSERT_EQ(page.Start(), kStatusOk);
        // The page changes this rectangle only in SetDialogAreaHeight, so its height is what the
        // handler asked for, or still the initial one if it asked for nothing.
        EXPECT_EQ(page.primary.Height(), c.height);
        const int need = page.handler->GetControls().GetBottom() + kDialogBottomGap;
        EXPECT_GT(need, previousNeed);
        previousNeed = need;
        EXPECT_EQ(page.heading, c.item);
        zccStatus status = kStatusOk;
        // The expected index is resolved from the return by name, independently of the handler.
        zfdFieldRefName first(status, &page.run.formSet, "MAIN.F1");
        EXPECT_EQ(page.handler->GetFormView()->GetShown().field, first.ResolveFieldIndex(status))
            << "the form view shows the question's field";
    }
}

TEST_F(Handler, ARunOfPausesPromptsToSaveOnceAndATopicWithoutQuestionsSaysSo) {
    {
        QAPage page({"Liste/Pausen"}, Definitions());
        ASSERT_EQ(page.Start(), kStatusOk);
        // Three pauses stand before the question, so a handler that acted on each of them would
        // count more than one here and in the recalculations.
        EXPECT_EQ(page.savePrompts, 1);
        EXPECT_EQ(page.recalculations, 1);
        EXPECT_EQ(page.heading, "Nach den Pausen");
        // The set holds addresses, so a button entered twice would still count once.
        EXPECT_EQ(page.pictured.size(), 3u) << "Back, Next and the answer's button";
        ASSERT_EQ(page.handler->ClearDialog(), kStatusOk);
        EXPECT_EQ(page.pictured.size(), 2u) << "the answer's button left the frame's list with its dialog";
    }
    QAPage page({"Liste/Leer"}, Definitions());
    std::string caption;
    // Arranged before Start, because the message comes up as a result of it and has to be closed
    // by a key. The caption is read first, while that window is still the active one.
    user.Then([&] {
        caption = GetWindowText(::GetActiveWindow());
        user.Press(VK_RETURN);
    });
    ASSERT_EQ(page.Start(), kStatusOk);
    user.Settle();
    EXPECT_EQ(caption, "NO DIALOGS");
    // Start does not touch this value; it is handed to the handler only in the frame's OnCommand.
    // A 1 therefore means that the end of the screen arrived as a command to the frame.
    EXPECT_EQ(page.done, 1) << "the screen ends";
    EXPECT_EQ(page.handler->GetControls().GetCount(), 0u);
}

TEST_F(Handler, TheFirstQuestionOf1996IsAnsweredByKeysAndEnterGoesOnFromTheLastEntry) {
    QAPage page({"Persönliche Angaben/Name und Anschrift", "Persönliche Angaben/Ehegatte"});
    // The handler gets a key before IsDialogMessage, which has its own use for Tab and Enter. In
    // the other order Enter would be taken for a button before the handler could make it move to
    // the next entry. The handler's result is not used: the message, changed or not, goes on to
    // the dialog handling.
    user.SetPreTranslate([&](MSG& message) {
        page.handler->PreTranslateKey(message);
        return page.frame.IsDialogMessage(&message) != 0;
    });
    ASSERT_EQ(page.Start(), kStatusOk);
    user.Settle();
    // The heading is in the ANSI code page and the literals here are UTF-8, so text with an umlaut
    // has to be converted before it can be compared.
    EXPECT_EQ(AnsiToUtf8(std::string(page.heading.View())), "Persönliche Angaben");
    // The cast to a reference throws if another kind of control stands at this index, so a changed
    // order of the controls fails here and not in a later check.
    auto& name = dynamic_cast<zgdEditControl&>(*page.handler->GetControls().GetAt(0));
    EXPECT_EQ(CWnd::GetFocus(), name.GetValueWindow()) << "the first entry has the focus";
    user.Type("Schulz");
    user.Press(VK_TAB);
    user.Type("Eva");
    user.Press(VK_RETURN);
    EXPECT_EQ(page.run.Read("EST1A.NAME"), "Schulz");
    EXPECT_EQ(page.run.Read("EST1A.VORNAME"), "Eva") << "Enter moves on like Tab, storing the entry";
    // Typed without leading zeros; the return gives the date back in its full form, as the check
    // below shows.
    user.Type("1.2.1961");
    KeepScreenshot("interview-handler-first-question", page.frame.m_hWnd);
    // Tab and Enter have led from entry 0 to entry 2, the date. The first Enter here stores it and
    // moves to 3, the other two go to 4 and 5, the last entry.
    for (int i = 0; i < 3; ++i)
        user.Press(VK_RETURN);
    EXPECT_EQ(page.run.Read("EST1A.GEBURT"), "01.02.1961");
    auto& place = dynamic_cast<zgdEditControl&>(*page.handler->GetControls().GetAt(5));
    EXPECT_EQ(CWnd::GetFocus(), place.GetValueWindow()) << "at the last entry";
    // Enter moves on to Next, and there it goes on.
    user.Press(VK_RETURN);
    EXPECT_EQ(page.run.Question(),
              "Persönliche Angaben | In welchem Land wohnen Sie, und welcher Religion gehören Sie an?");
    // The question has changed and its dialog with it, so the control is fetched again; index 0 is
    // no longer the name.
    auto& land = dynamic_cast<zgdEditControl&>(*page.handler->GetControls().GetAt(0));
    EXPECT_EQ(CWnd::GetFocus(), land.GetValueWindow());
    EXPECT_TRUE(page.handler->GetBackButton()->IsWindowEnabled());
}

TEST_F(Handler, AWrongDateKeepsTheFocusWithItsMessageAndNextWaitsUntilItIsMended) {
    QAPage page({"Persönliche Angaben/Name und Anschrift"});
    user.SetPreTranslate([&](MSG& message) {
        page.handler->PreTranslateKey(message);
        return page.frame.IsDialogMessage(&message) != 0;
    });
    ASSERT_EQ(page.Start(), kStatusOk);
    auto& date = dynamic_cast<zgdEditControl&>(*page.handler->GetControls().GetAt(2));
    user.Click(date.GetValueWindow()->m_hWnd);
    user.Type("31.02.1961");
    std::string message;
    // The reply is arranged before the command that provokes the message, so that Enter is there
    // to close it.
    user.Then([&] {
        message = AnsiToUtf8(GetWindowText(::GetActiveWindow()));
        user.Press(VK_RETURN);
    });
    // Sent straight to the frame, the command leaves the focus in the date. The entry is therefore
    // checked because of Next itself and not because the focus left it, which is the case tried
    // further down.
    page.frame.SendMessage(WM_COMMAND, kCmdNext);
    user.Settle();
    EXPECT_EQ(message, AnsiToUtf8(LoadString(GetProgramInstance(), kStrEditErrorCaption)))
        << "the field's message, as the form windows show it";
    EXPECT_EQ(page.run.Question(), "Persönliche Angaben | Wie heißen Sie, und wo wohnen Sie?") << "Next did nothing";
    // There is no 31 February, and the refused text must not reach the return.
    EXPECT_EQ(page.run.Read("EST1A.GEBURT"), "");
    EXPECT_EQ(CWnd::GetFocus(), date.GetValueWindow());

    // A press on Next takes the focus first: the entry is refused as the focus leaves it, and the click that
    // follows before its message is shown does nothing.
    message.clear();
    // With the text emptied above, the caption compared below can only come from a second message.
    user.Then([&] {
        message = AnsiToUtf8(GetWindowText(::GetActiveWindow()));
        user.Press(VK_RETURN);
    });
    page.handler->GetNextButton()->SetFocus();
    page.frame.SendMessage(WM_COMMAND, kCmdNext);
    user.Settle();
    EXPECT_EQ(message, AnsiToUtf8(LoadString(GetProgramInstance(), kStrEditErrorCaption)));
    EXPECT_EQ(page.run.Question(), "Persönliche Angaben | Wie heißen Sie, und wo wohnen Sie?");
    EXPECT_EQ(CWnd::GetFocus(), date.GetValueWindow());

    user.Press(VK_HOME);
    user.Press(VK_DELETE, User::kShift);
    // From the start of the entry, Shift and End select up to its end, so the new date replaces
    // what is there instead of being added to it.
    user.Press(VK_END, User::kShift);
    user.Type("28.02.1961");
    page.frame.SendMessage(WM_COMMAND, kCmdNext);
    user.Settle();
    EXPECT_EQ(page.run.Read("EST1A.GEBURT"), "28.02.1961");
    EXPECT_EQ(page.run.Question(),
              "Persönliche Angaben | In welchem Land wohnen Sie, und welcher Religion gehören Sie an?");
}

TEST_F(Handler, AnAmountOfAnlageNThatCanBeItemizedShowsItsItemizeButtonWhileFocused) {
    QAPage page({"Einkünfte/Arbeitslohn"});
    ASSERT_EQ(page.Start(), kStatusOk);
    // The first question is answered without a click: the answer is put in place as the remembered
    // one, and Next then follows the branch of "Ja" to the amounts.
    page.handler->SetRememberedAnswer(zccString("Ja"));
    page.frame.SendMessage(WM_COMMAND, kCmdNext);
    user.Settle();
    ASSERT_EQ(page.run.Question(), "Arbeitslohn | Bitte übernehmen Sie die Beträge von der Lohnsteuerkarte.");
    auto& wages = dynamic_cast<zgdEditControl&>(*page.handler->GetControls().GetAt(1));
    // The pointer form of the cast gives null for another kind of window, which the assertion
    // turns into a clean stop before the button is asked for.
    auto* edit = dynamic_cast<zgdFieldEditWnd*>(wages.GetValueWindow());
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(edit->GetItemizeButton(), nullptr) << "the wages can be itemized";
    EXPECT_FALSE(edit->GetItemizeButton()->IsWindowVisible());

    user.Click(edit->m_hWnd);
    EXPECT_TRUE(edit->GetItemizeButton()->IsWindowVisible());
    const CRect box = zgdDialogControl::WindowRect(*edit);
    const CRect button = zgdDialogControl::WindowRect(*edit->GetItemizeButton());
    // The right edge of a rectangle lies just outside it, so one pixel stays free between the two:
    // an entry that ends at 200 has its button at 201.
    EXPECT_EQ(button.TopLeft(), CPoint(box.right + 1, box.top)) << "right beside the entry";
    EXPECT_EQ(page.handler->GetItemizeWindow(), edit) << "the page's Itemize button works on it";
    KeepScreenshot("interview-handler-itemize", page.frame.m_hWnd);

    auto* target = edit->GetTargets().Find<zgdItemizeTarget>(zgdItemizeTarget::kName);
    ASSERT_NE(target, nullptr);
    zfmFormHost* host = nullptr;
    zfsForm* form = nullptr;
    uint16_t field = 0, row = 0;
    // The results come back through the arguments. They start as null and zero, so a call that
    // filled in nothing is caught by the check of the form.
    target->GetContext(host, form, field, row);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetNameKey().ToText(), "N");
    EXPECT_EQ(form->GetCopyNumber(), 1);
    EXPECT_EQ(field, FieldOf(*form, "BRUTTO"));
    EXPECT_NE(zfmFieldCmdTarget::FindItemizationFormDef(*form, field), nullptr) << "an itemization form takes it";
    EXPECT_EQ(host, nullptr) << "no document is open here, so the command would do nothing";

    auto& tax = dynamic_cast<zgdEditControl&>(*page.handler->GetControls().GetAt(2));
    user.Click(tax.GetValueWindow()->m_hWnd);
    EXPECT_FALSE(edit->GetItemizeButton()->IsWindowVisible()) << "it goes with the focus";
}

TEST_F(Handler, AnInterviewLeftMidwayResumesAtTheSameQuestionAcrossTopics) {
    QAPage page({"Persönliche Angaben/Name und Anschrift", "Persönliche Angaben/Ehegatte"});
    ASSERT_EQ(page.Start(), kStatusOk);
    // Nothing is typed, and the questions let Next pass all the same. The steps lead to the
    // country and religion, to the tax office and then over the topic's end to the spouse.
    for (int question = 0; question < 3; ++question)
        page.frame.SendMessage(WM_COMMAND, kCmdNext);
    user.Settle();
    ASSERT_EQ(page.run.Question(), "Ehegatte | Waren Sie 1996 verheiratet?");
    page.frame.SendMessage(WM_COMMAND, kCmdBack);
    EXPECT_EQ(page.run.Question(), "Persönliche Angaben | Welches Finanzamt ist für Sie zuständig?")
        << "Back crosses into the topic before";
    page.frame.SendMessage(WM_COMMAND, kCmdNext);
    ASSERT_EQ(page.run.Question(), "Ehegatte | Waren Sie 1996 verheiratet?");

    // Leaving the page keeps the interview in the return; a page made again shows the same question.
    page.handler.reset();
    page.run.interview->Reset();
    // Makes sure that the reset really left the question; otherwise a Resume that did nothing
    // would pass the checks below.
    ASSERT_NE(page.run.Question(), "Ehegatte | Waren Sie 1996 verheiratet?");
    zccStatus status = kStatusOk;
    // Built with the same arguments as in the page's constructor, over the same interview. Only
    // the position kept in the return can tell the new handler where to go on.
    page.handler = std::make_unique<zgdQAHandler>(status, page, *page.run.interview, 1);
    ASSERT_EQ(status, kStatusOk);
    EXPECT_EQ(page.handler->Resume(status), 0);
    EXPECT_EQ(status, kStatusOk);
    EXPECT_EQ(page.run.Question(), "Ehegatte | Waren Sie 1996 verheiratet?");
    EXPECT_EQ(page.heading, "Ehegatte");
    EXPECT_EQ(page.handler->GetControls().GetCount(), 2u) << "its dialog is built again";
}

TEST_F(Handler, AChangeOfTheQuestionsFormElsewhereShowsInItsEntries) {
    QAPage page({"Persönliche Angaben/Name und Anschrift"});
    ASSERT_EQ(page.Start(), kStatusOk);
    auto& street = dynamic_cast<zgdEditControl&>(*page.handler->GetControls().GetAt(3));
    // Written into the return past the page's controls, so the entry on the screen cannot know of
    // it yet.
    page.run.Type("EST1A.STRASSE", "Hauptstraße 1");
    zccStatus status = kStatusOk;
    zfdFieldRefName main(status, &page.run.formSet, "EST1A.NAME");
    // OnFormChanged wants the form itself, so the name is resolved to the form that holds the
    // field; which field of it is named does not matter to the call.
    const zfsForm* form = main.ParseParts(status);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(std::string(street.GetValueWindow()->GetWindowText()), "") << "not before it is told";
    ASSERT_EQ(page.handler->OnFormChanged(form), kStatusOk);
    EXPECT_EQ(AnsiToUtf8(std::string(street.GetValueWindow()->GetWindowText())), "Hauptstraße 1");
}

TEST_F(Handler, TheBorderRoundTheFormViewIsWhiteAndThePaneFillsItsInside) {
    QAPage page({"Persönliche Angaben/Name und Anschrift"});
    // This frame is a second one, apart from the handler's own. Start is not called, as the page
    // serves only as its host.
    zgdFormViewFrame border;
    ASSERT_EQ(border.Create(page, CRect(10, 230, 630, 430)), kStatusOk);
    user.Settle();
    ASSERT_NE(border.GetPane(), nullptr);
    // The frame is 630 - 10 = 620 wide and 430 - 230 = 200 high. The pane's rectangle is relative
    // to the frame and leaves the border free on all four sides.
    EXPECT_EQ(zgdDialogControl::WindowRect(*border.GetPane()),
              CRect(kFormViewBorder, kFormViewBorder, 620 - kFormViewBorder, 200 - kFormViewBorder));
    // Half a border in from the left and half way down, the point lies in the middle of the left
    // band, clear of the pane and the corners.
    EXPECT_EQ(ScreenPixel(ClientPoint(border.m_hWnd, kFormViewBorder / 2, 100)), RGB(255, 255, 255));

    // Only the top moves, by 30, so the height falls to 170 and the pane has to shrink with it
    // while its width stays.
    border.Move(CRect(10, 260, 630, 430));
    user.Settle();
    EXPECT_EQ(zgdDialogControl::WindowRect(*border.GetPane()),
              CRect(kFormViewBorder, kFormViewBorder, 620 - kFormViewBorder, 170 - kFormViewBorder));
    // Taken down while the page still stands, whose destructor destroys the frame window.
    border.DestroyWindow();
}

} // namespace
