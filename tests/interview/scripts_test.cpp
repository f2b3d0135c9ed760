// Interview scripts of small definitions of their own: long histories, findings, pauses, and scripts that never end.

#include "interview/status.h"
#include "interview/zinConditionTopic.h"
#include "platform/kernel/codepage.h"
#include "returndata/zfsFormSet.h"
#include "tests/interview/scriptfixture.h"

#include <gmock/gmock.h>

#include <chrono>

using namespace testing;

namespace {

// These tests run small scripted interviews from the first question on and check what the user
// would see. Scripted builds a return with an interview over the named list items. A first Step
// shows the opening question, and later ones hand over an answer and move on. After each step the
// tests compare the question text, the records, the nested interview or the step state. Steps are
// mostly asserted, because what follows reads the state that the step has left.
TEST(InterviewScripts, TheFiftyFirstRecordDropsTheOldestOfTheFirstTopicThatHasOne) {
    InterviewReturn run = Scripted({"Liste/Eins", "Liste/Viele"});
    ASSERT_EQ(run.Step(), kStatusOk);
    ASSERT_EQ(run.Step("Weiter"), kStatusOk);
    // The first step asks Eins and the second asks number 1 of Viele, so 48 more answers lead to
    // number 49. The question being asked already has a record: 1 of Eins plus 49 of Viele make
    // 50.
    for (int i = 1; i < 49; ++i)
        ASSERT_EQ(run.Step("Weiter"), kStatusOk);
    EXPECT_EQ(run.Question(), "Frage | Nummer 49");
    EXPECT_EQ(run.interview->CountRecords(), 50u);
    EXPECT_EQ(run.interview->GetTopic(0)->GetRecordCount(), 1u);

    // Question 50 of Viele needs a 51st record. The total stays at 50 because Eins, the first
    // topic with a record, gives up its only one.
    ASSERT_EQ(run.Step("Weiter"), kStatusOk);
    EXPECT_EQ(run.interview->CountRecords(), 50u);
    EXPECT_EQ(run.interview->GetTopic(0)->GetRecordCount(), 0u);
    EXPECT_FALSE(run.interview->GetTopic(0)->HasCurrent());
    // Eins is empty by now, so Viele loses its own oldest record. Its count stays at 50 and the
    // current item is the last index, 49.
    ASSERT_EQ(run.Step("Weiter"), kStatusOk);
    EXPECT_EQ(run.interview->GetTopic(1)->GetRecordCount(), 50u);
    EXPECT_EQ(run.interview->GetTopic(1)->GetCurrentItem(), 49);
}

TEST(InterviewScripts, AFindingAsksToFixOrIgnoreUnderTheCaptionOfItsSeverity) {
    const struct {
        uint16_t severity;
        const char* caption;
    } severities[] = {{0, "Zu Ihrer Information"},
                      {1, "Dieser Fehler sollte behoben werden"},
                      {2, "Dieser Fehler muß behoben werden"}};
    for (const auto& [severity, caption] : severities) {
        SCOPED_TRACE(caption);
        // Declared before the run, the findings outlive the interview that asks them, and each
        // severity starts with an empty list of asked fields.
        Findings findings(severity);
        InterviewReturn run = Scripted({"Liste/Prüfen"});
        AddForm(run.formSet, "MAIN");
        ASSERT_EQ(run.Step(), kStatusOk);
        ASSERT_EQ(run.Step("Weiter"), kStatusOk);
        EXPECT_THAT(findings.asked, ElementsAre("MAIN.PRUEF"));
        ASSERT_TRUE(run.interview->HasNested());
        EXPECT_EQ(run.Question(), std::string(caption) + " | Der Betrag fehlt.");
        const zinQuestion& question = *run.interview->GetCurrentQuestion();
        // This must stop the test on a wrong count, because the next lines index controls 0 and 1.
        ASSERT_EQ(question.GetControlCount(), 2u);
        EXPECT_EQ(question.GetControl(0)->GetPrompt(), "Fehler beheben");
        EXPECT_EQ(question.GetControl(1)->GetPrompt(), "Fehler ignorieren");
        zinInterview::DialogInfo info;
        zccStatus status = kStatusOk;
        run.interview->GetDialogInfo(status, info);
        // The check is asked for PRUEF, but the dialog points at BETRAG, the field to be fixed.
        EXPECT_EQ(info.fieldRef, "MAIN.BETRAG");
    }
}

TEST(InterviewScripts, FixingAFindingRunsTheFixTopicAndIgnoringItSkipsIt) {
    for (const bool fix : {true, false}) {
        SCOPED_TRACE(fix);
        Findings findings(1);
        InterviewReturn run = Scripted({"Liste/Prüfen", "Liste/Eins"});
        AddForm(run.formSet, "MAIN");
        ASSERT_EQ(run.Step(), kStatusOk);
        ASSERT_EQ(run.Step("Weiter"), kStatusOk);
        // Fixing needs one step more than ignoring: the fix topic asks for the amount first, then
        // both ways meet at Danach.
        ASSERT_EQ(run.Step(fix ? "Fehler beheben" : "Fehler ignorieren"), kStatusOk);
        if (fix) {
            EXPECT_EQ(run.Question(), "Betrag | Wie hoch ist der Betrag?");
            EXPECT_TRUE(run.interview->HasNested());
            // The amount is typed into the form field, so the step after it carries no answer.
            run.Type("MAIN.BETRAG", "12,50");
            ASSERT_EQ(run.Step(), kStatusOk);
        }
        // The nested interview has ended and the outer one goes on behind the findings.
        EXPECT_FALSE(run.interview->HasNested());
        EXPECT_EQ(run.Question(), "Danach | ");
        EXPECT_EQ(run.Read("MAIN.BETRAG"), fix ? "12,50" : "");
        ASSERT_EQ(run.Step("Weiter"), kStatusOk);
        EXPECT_EQ(run.Question(), "Eins | ");
    }
}

TEST(InterviewScripts, AFieldWithoutFindingsGoesOnWithTheScript) {
    for (const bool hasSource : {true, false}) {
        // An empty optional means that no source of findings exists at all, while a source made
        // with nullopt exists but reports nothing. Both must lead straight on to Danach.
        std::optional<Findings> findings;
        if (hasSource)
            findings.emplace(std::nullopt);
        InterviewReturn run = Scripted({"Liste/Prüfen"});
        ASSERT_EQ(run.Step(), kStatusOk);
        ASSERT_EQ(run.Step("Weiter"), kStatusOk);
        EXPECT_FALSE(run.interview->HasNested());
        EXPECT_EQ(run.Question(), "Danach | ");
    }
}

TEST(InterviewScripts, PausesReportTheirStepModes) {
    InterviewReturn run = Scripted({"Liste/Pausen"});
    // Each entry takes one step, so the order is that of the script. The mode is what the step
    // reports to its caller, the state is what the interview keeps.
    const std::pair<uint16_t, int16_t> expected[] = {{zinStepMode::kPauseMode1, zinStepState::kPauseMode1},
                                                     {zinStepMode::kPauseMode2, zinStepState::kPauseMode2},
                                                     {zinStepMode::kQuestion, zinStepState::kQuestion},
                                                     {zinStepMode::kFinished, zinStepState::kFinished}};
    for (const auto& [mode, state] : expected) {
        ASSERT_EQ(run.Step("OK"), kStatusOk);
        EXPECT_EQ(run.mode, mode);
        EXPECT_EQ(run.interview->GetStepState(), state);
    }
}

// A script that hands a call up to itself, with inline calls, and a subnode that calls itself.
TEST(InterviewScripts, ScriptsThatNeverEndStopWithABadProgramInBoundedTime) {
    for (const char* item : {"Liste/Kreis", "Liste/Tief"}) {
        SCOPED_TRACE(item);
        InterviewReturn run({"Liste/Eins"}, 0, kScripts);
        zccStatus status = kStatusOk;
        // The interview is started again by hand with true as the last argument. Started through
        // Scripted, the same Liste/Kreis ends without an error, as the next test shows.
        run.interview->Start(status, run.Builder({item}), true);
        ASSERT_EQ(status, kStatusOk);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(run.Step(), kStatusBadProgram);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    }
}

TEST(InterviewScripts, AHandedUpCallEndsTheTopicWithoutInlineCalls) {
    // Kreis shows no question of its own, so the first step already arrives at Eins.
    InterviewReturn run = Scripted({"Liste/Kreis", "Liste/Eins"});
    ASSERT_EQ(run.Step(), kStatusOk);
    EXPECT_EQ(run.Question(), "Eins | ");
}

TEST(InterviewScripts, AStartWithoutTopicsFails) {
    InterviewReturn run = Scripted({"Liste/Eins"});
    zccStatus status = kStatusOk;
    // The navigator gets the form set but no topics. The failure comes back through the status
    // argument.
    run.interview->Start(status, std::make_unique<zinNavigator>(run.formSet));
    EXPECT_EQ(status, kStatusNoTopics);
}

} // namespace
