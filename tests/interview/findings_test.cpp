// The findings of the audit and the messages that arise most become questions of the 1996 interview: fix the finding,
// and the node for its field asks for that very field, on the copy and in the row the finding names.

#include "interview/status.h"
#include "platform/kernel/codepage.h"
#include "returndata/zfdRefName.h"
#include "tests/interview/interviewreturn.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

// "FORM[copy].FIELD[row]" of each control of the current question bound to a field.
std::vector<std::string> FieldsAsked(const zinInterview& interview) {
    std::vector<std::string> fields;
    // Without a current question, or with one whose path is empty, the list stays empty, so back()
    // below runs on a path with at least one part.
    const zinQuestion* question = interview.GetCurrentQuestion();
    if (!question || question->GetPath().empty())
        return fields;
    const zinPathPart& form = question->GetPath().back();
    for (size_t i = 0; i < question->GetControlCount(); ++i) {
        const zinQuestionDef& control = *question->GetControl(i);
        // Controls without a field name have nothing to compare and are left out.
        if (control.GetFieldName().IsBlank())
            continue;
        // Copy 0 and row 0 leave no brackets, which gives the spelling of the table below: copy 2
        // and row 0 of LST read N[2].LST, copy 0 and row 3 of K_GEBURT read EST1A.K_GEBURT[3].
        std::string name = form.formName.ToText() + (form.copy ? "[" + std::to_string(form.copy) + "]" : "") + "." +
                           control.GetFieldName().ToText();
        if (control.GetFieldIndex() != 0)
            name += "[" + std::to_string(control.GetFieldIndex()) + "]";
        fields.push_back(name);
    }
    return fields;
}

TEST(InterviewFindings, FixingAFindingAsksForItsFieldOnItsCopyAndRow) {
    // Some findings share a question, as E_GEBURT and E_VORNAM do, so the question's text alone
    // does not show that the right field is asked for. The list of fields is checked as well.
    const struct {
        const char* typed; // makes the form: "PATH.FIELD=text"
        const char* field; // the finding's field, "N[2].LST" or "EST1A.K_GEBURT[3]"
        const char* question;
    } cases[] = {
        {"EST1A.NAME=Müller", "EST1A.KONTO",
         "Bankverbindung | Auf welches Konto soll das Finanzamt eine Erstattung überweisen?"},
        {"EST1A.NAME=Müller", "EST1A.GEBURT", "Persönliche Angaben | Wie heißen Sie, und wo wohnen Sie?"},
        {"EST1A.NAME=Müller", "EST1A.RELIGION", "Persönliche Angaben | Welcher Religion gehören Sie an?"},
        {"EST1A.ZUSAMMEN=X", "EST1A.E_GEBURT", "Ehegatte | Bitte prüfen Sie die Angaben zur Ehefrau."},
        {"EST1A.ZUSAMMEN=X", "EST1A.E_VORNAM", "Ehegatte | Bitte prüfen Sie die Angaben zur Ehefrau."},
        {"EST1A.HEIRAT=1.1.2001", "EST1A.HEIRAT", "Ehegatte | Bitte prüfen Sie die Daten zu Ihrem Familienstand."},
        {"EST1A.NAME=Müller", "EST1A.VERWITW", "Ehegatte | Bitte prüfen Sie die Daten zu Ihrem Familienstand."},
        {"N[1].LST=100", "N[1].BRUTTO", "Arbeitslohn | Bitte prüfen Sie die Beträge von der Lohnsteuerkarte."},
        {"N[2].BRUTTO=20000", "N[2].LST", "Arbeitslohn | Bitte prüfen Sie die Beträge von der Lohnsteuerkarte."},
        {"EST1A.K_NAME[3]=Ida", "EST1A.K_GEBURT[3]", "Kinder | Bitte prüfen Sie die Angaben zum 3. Kind."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        // The interview started here gets no step and is replaced below; what stays in use is the
        // return under it.
        InterviewReturn run({"Abschluß/Ergebnis"});
        const std::string typed = c.typed;
        // Split at the first '=': "N[2].BRUTTO=20000" types 20000 into N[2].BRUTTO, which leaves a
        // second copy of N for the finding on N[2].LST.
        run.Type(typed.substr(0, typed.find('=')), typed.substr(typed.find('=') + 1));

        zccStatus status = kStatusOk;
        zfdFieldRefName name(status, &run.formSet, Utf8ToAnsi(c.field));
        // The name is resolved after the typing, because the finding needs a form that exists. A
        // null form ends the whole test, not just this case.
        zfsForm* form = name.ParseParts(status);
        ASSERT_NE(form, nullptr);
        auto builder = std::make_unique<zinNavigator>(run.formSet);
        ASSERT_TRUE(builder->AddFindingTopics(status, zccString(Utf8ToAnsi("Steuerprüfer")), zccString("Ein Befund"),
                                              *form, FieldOf(*form, name.GetFieldNameKey()), name.GetRow()))
            << "status " << status;
        // The new interview works on the same form set, so it sees the entry typed above.
        run.interview = std::make_unique<zinInterview>(status, run.formSet, 0);
        // The builder is handed over with its topics and must not be used after this.
        run.interview->Start(status, std::move(builder));
        ASSERT_EQ(status, kStatusOk);

        // The first step answers nothing; it brings up the finding itself. The fix answer of the
        // second step then leads to the node for the field.
        ASSERT_EQ(run.Step(), kStatusOk);
        EXPECT_EQ(run.Question(), "Steuerprüfer | Ein Befund");
        ASSERT_EQ(run.Step(zinQuestionTopic::kFixAnswer), kStatusOk);
        EXPECT_EQ(run.Question(), c.question);
        // Contains, not equality: the question may ask for further fields beside the one with the
        // finding.
        EXPECT_THAT(FieldsAsked(*run.interview), Contains(c.field));
    }
}

// The tax auditor ends its findings with one of these two topics, named by group and node.
TEST(InterviewFindings, TheClosingTopicsSayWhetherEveryFindingWasAsked) {
    const struct {
        const char* node;
        // A part of the prompt, enough to tell the two topics apart.
        const char* says;
    } cases[] = {
        {"Prüfung beendet", "alle Ergebnisse seiner Prüfung"},
        {"Prüfung mit Lücken", "im Fenster \"Formularfehler\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        InterviewReturn run({"Abschluß/Ergebnis"});
        auto builder = std::make_unique<zinNavigator>(run.formSet);
        // The call takes values for the topic; these two get seven zeros.
        const uint16_t noValues[7] = {};
        ASSERT_EQ(builder->AddGroupTopicWithValues(zccString(Utf8ToAnsi("Erklärung")), zccString(Utf8ToAnsi(c.node)),
                                                   noValues),
                  kStatusOk);
        zccStatus status = kStatusOk;
        run.interview = std::make_unique<zinInterview>(status, run.formSet, 0);
        run.interview->Start(status, std::move(builder));
        ASSERT_EQ(status, kStatusOk);
        ASSERT_EQ(run.Step(), kStatusOk);
        // The subtitle is empty, so the message has to be looked for in the prompt of the control.
        EXPECT_EQ(run.Question(), "Steuerprüfer | ");
        const zinQuestion* question = run.interview->GetCurrentQuestion();
        ASSERT_NE(question, nullptr);
        // Asserted before the control is used: with no control, GetControl(0) below would have
        // nothing to give.
        ASSERT_EQ(question->GetControlCount(), 1u);
        EXPECT_EQ(question->GetControlKind(0), zinControlKind::kStatic);
        EXPECT_THAT(AnsiToUtf8(question->GetControl(0)->GetPrompt()), HasSubstr(c.says));
        // The topic is the only one of this interview, so a step without an answer ends it.
        ASSERT_EQ(run.Step(), kStatusOk);
        EXPECT_EQ(run.interview->GetStepState(), zinStepState::kFinished);
    }
}

} // namespace
