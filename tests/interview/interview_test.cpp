// The 1996 interview driven as the question-and-answer handler drives it.

#include "interview/status.h"
#include "interview/zinConditionTopic.h"
#include "tests/interview/interviewreturn.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

// The names of the ticked checklists and items, in order.
std::string TicksOf(InterviewReturn& run) {
    // Turns the list of Ticks() into one string to compare: "Abschluß:1" and "  Ergebnis:1" become
    // "Abschluß,Ergebnis". Checklists and items are not told apart, and a checklist stands before
    // its items.
    std::string ticks;
    for (std::string tick : run.Ticks()) {
        if (!tick.ends_with(":1"))
            continue;
        // Takes off the ":1" that the test above made sure of, then the two blanks that indent an
        // item.
        tick.erase(tick.size() - 2);
        tick.erase(0, tick.find_first_not_of(' '));
        ticks += (ticks.empty() ? "" : ",") + tick;
    }
    return ticks;
}

std::string NextPosition(const zinInterview& interview) {
    // Both numbers are filled by the call in the condition, which is complete before they are
    // turned into text. They count from 0: "1,2" is the third item of the second checklist.
    int16_t checklist = -1, item = -1;
    return interview.GetNextChecklistPosition(checklist, item) ? std::to_string(checklist) + "," + std::to_string(item)
                                                               : "none";
}

TEST(Interview1996, AsksItsQuestionsWritesTheFormsAndTicksTheChecklists) {
    // Five items out of more. The skipped ones still count for the next position: after "Ehegatte"
    // it is 0,2, although this run goes on with "Arbeitslohn" in the second checklist.
    InterviewReturn run({"Persönliche Angaben/Name und Anschrift", "Persönliche Angaben/Ehegatte",
                         "Einkünfte/Arbeitslohn", "Einkünfte/Kapitalerträge", "Abschluß/Ergebnis"});
    // A row is one step and the state after it. The typed text and the answer belong to the
    // question of the row before, while question, ticks and next describe what the step leads to.
    // So "Ja" stands in the row of the wage tax card, but answers whether there were wages.
    const struct {
        const char* typed;  // "PATH.FIELD=text" entered in the question's dialog before the answer
        const char* answer; // the button pressed
        const char* question;
        // Null where the row checks no field.
        const char* field; // written by the script
        const char* value;
        const char* ticks;
        const char* next;
        // False before the first answer and again once the interview is finished.
        bool canGoBack;
    } steps[] = {
        {nullptr, "", "Persönliche Angaben | Wie heißen Sie, und wo wohnen Sie?", nullptr, nullptr, "", "none", false},
        {"EST1A.NAME=Müller", "",
         "Persönliche Angaben | In welchem Land wohnen Sie, und welcher Religion gehören Sie an?", nullptr, nullptr, "",
         "none", true},
        {nullptr, "", "Persönliche Angaben | Welches Finanzamt ist für Sie zuständig?", nullptr, nullptr, "", "none",
         true},
        {nullptr, "", "Ehegatte | Waren Sie 1996 verheiratet?", nullptr, nullptr, "Name und Anschrift", "0,1", true},
        {nullptr, "Nein", "Ehegatte | Sind Sie verwitwet oder geschieden?", nullptr, nullptr, "Name und Anschrift",
         "0,1", true},
        {nullptr, "Nein", "Arbeitslohn | Hat der Steuerpflichtige 1996 Arbeitslohn bezogen?", nullptr, nullptr,
         "Name und Anschrift,Ehegatte", "0,2", true},
        {nullptr, "Ja", "Arbeitslohn | Bitte übernehmen Sie die Beträge von der Lohnsteuerkarte.", "N[1].STPFL", "X",
         "Name und Anschrift,Ehegatte", "0,2", true},
        {"N[1].BRUTTO=50000", "", "Arbeitslohn | Trifft eine dieser Angaben zu? Sonst gehen Sie einfach weiter.",
         "N[1].BRUTTO", "50000", "Name und Anschrift,Ehegatte", "0,2", true},
        {nullptr, "", "Werbungskosten | Sind Sie mit dem eigenen Fahrzeug zur Arbeit gefahren?", nullptr, nullptr,
         "Name und Anschrift,Ehegatte", "0,2", true},
        {nullptr, "Nein", "Werbungskosten | Welche anderen Ausgaben hatten Sie für Ihren Beruf?", nullptr, nullptr,
         "Name und Anschrift,Ehegatte", "0,2", true},
        {nullptr, "", "Kapitalerträge | Hatten Sie 1996 Zinsen oder Dividenden?", nullptr, nullptr,
         "Name und Anschrift,Ehegatte,Arbeitslohn", "1,1", true},
        {nullptr, "Nein", "Ergebnis | ", nullptr, nullptr, "Name und Anschrift,Ehegatte,Arbeitslohn,Kapitalerträge",
         "1,2", true},
        // The last item has no item after it, though the checklists have items left that this run did not ask.
        {nullptr, "", "", nullptr, nullptr, "Name und Anschrift,Ehegatte,Arbeitslohn,Kapitalerträge,Abschluß,Ergebnis",
         "none", false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.question);
        // Typed before the step, while the question that asks for the field is still the current
        // one.
        if (step.typed) {
            const std::string typed = step.typed;
            run.Type(typed.substr(0, typed.find('=')), typed.substr(typed.find('=') + 1));
        }
        // An assertion, because the rows build on each other: after a failed step the rest would
        // compare against the wrong question.
        ASSERT_EQ(run.Step(step.answer), kStatusOk);
        EXPECT_EQ(run.Question(), step.question);
        if (step.field) {
            EXPECT_EQ(run.Read(step.field), step.value);
        }
        // An item is ticked when the step leaves its topic, not at its last question but one:
        // "Ehegatte" appears in the row where "Arbeitslohn" begins. The checklist "Abschluß" is
        // ticked together with its one item.
        EXPECT_EQ(TicksOf(run), step.ticks);
        EXPECT_EQ(NextPosition(*run.interview), step.next);
        EXPECT_EQ(run.interview->CanGoBack(), step.canGoBack);
    }
    // The last step left these in the fixture; they are the values that the handler gets back from
    // a step.
    EXPECT_EQ(run.mode, zinStepMode::kFinished);
    EXPECT_EQ(run.finished, 1);
    EXPECT_EQ(run.interview->GetStepState(), zinStepState::kFinished);
}

// Up to the question about the spouse, which starts the second topic.
InterviewReturn AtTheSpouse() {
    // The first step brings up the question about the name, the other three answer name, state and
    // tax office. Their results are not checked here, so a test should check the question it
    // starts from. Returning the object by value keeps its references valid, as they point to what
    // productHolder owns on the heap.
    InterviewReturn run;
    run.Step();
    run.Type("EST1A.NAME", "Müller");
    run.Step();
    run.Step();
    run.Step();
    return run;
}

TEST(Interview1996, BackCrossesTheTopicBoundaryToTheLastAnswerOfTheTopicBefore) {
    InterviewReturn run = AtTheSpouse();
    // The starting point: the second topic, at its first question, so that going back has to leave
    // the topic.
    ASSERT_EQ(run.Question(), "Ehegatte | Waren Sie 1996 verheiratet?");
    ASSERT_EQ(run.interview->GetCurrentTopicIndex(), 1);

    ASSERT_EQ(run.interview->Back(), kStatusOk);
    EXPECT_EQ(run.interview->GetCurrentTopicIndex(), 0);
    EXPECT_EQ(run.Question(), "Persönliche Angaben | Welches Finanzamt ist für Sie zuständig?");
    EXPECT_TRUE(run.interview->CanGoBack()) << "the topic has two questions before it";
    // The question is asked again as it was: the step answers it once more.
    ASSERT_EQ(run.Step(), kStatusOk);
    EXPECT_EQ(run.Question(), "Ehegatte | Waren Sie 1996 verheiratet?");
}

TEST(Interview1996, TheSameAnswerAgainKeepsTheLaterRecordsAnotherDropsThem) {
    // Both cases answer "Nein" twice, which reaches the third topic, go back one question and
    // answer it anew. "Nein" leads to the children again and their record stays; "Ja" asks for a
    // date within the second topic, and the count of the third drops from 1 to 0.
    const struct {
        const char* again;
        const char* next;
        size_t laterRecords;
    } cases[] = {
        {"Nein", "Kinder | Hatten Sie 1996 Kinder, für die Sie Kindergeld bekommen haben?", 1},
        {"Ja", "Ehegatte | Seit wann?", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.again);
        InterviewReturn run = AtTheSpouse();
        ASSERT_EQ(run.Step("Nein"), kStatusOk);
        ASSERT_EQ(run.Step("Nein"), kStatusOk);
        // The question about the children has its record as soon as it is shown. Without this
        // check a count of 0 at the end would prove nothing.
        ASSERT_EQ(run.interview->GetTopic(2)->GetRecordCount(), 1u);
        // Going back alone must not drop the later record; the answer that follows decides.
        ASSERT_EQ(run.interview->Back(), kStatusOk);
        ASSERT_EQ(run.Question(), "Ehegatte | Sind Sie verwitwet oder geschieden?");
        zinInterview::DialogInfo info;
        zccStatus status = kStatusOk;
        run.interview->GetDialogInfo(status, info);
        EXPECT_EQ(info.answer, "Nein") << "the earlier answer is the default";

        ASSERT_EQ(run.Step(c.again), kStatusOk);
        EXPECT_EQ(run.Question(), c.next);
        // Topic 2, counted from 0, is the one after the spouse.
        EXPECT_EQ(run.interview->GetTopic(2)->GetRecordCount(), c.laterRecords);
    }
}

} // namespace
