// A household that answers the 1996 interview and nothing else ends with the same return as the household that types
// the same entries into the forms: every field and every calculated amount alike.
//
// The interview is driven as its dialog drives it: an entry goes into a field only while a control of the current
// question is bound to that field, and a question with buttons gets the next button of the household's list.

#include "interview/status.h"
#include "platform/kernel/codepage.h"
#include "tests/interview/interviewreturn.h"

#include <gmock/gmock.h>

#include <map>
#include <set>

using namespace testing;

namespace {

// One entry of a household. The field is spelled as FieldOfControl builds it, with no brackets for
// copy 0 or row 0; any other spelling would match no control and the entry would not be typed in
// the interview.
struct Entry {
    const char* field; // "N[1].BRUTTO", "EST1A.K_NAME[2]"
    const char* text;  // as the user types it
};

// What one household does, in a form that serves both ways of filling the return: the interview
// uses buttons and entries, the plain typing uses entries and ticked.
struct Household {
    const char* name;
    // One for each question with buttons, including those answered "Nein". A missing or surplus
    // one fails the test.
    std::vector<const char*> buttons; // in the order the questions come
    // Their order does not matter to the interview, which looks them up by field, but it is the
    // order in which Typed enters them. A field should stand here once: the interview would keep
    // the first text, the typing would end with the last.
    std::vector<Entry> entries;
    // What the interview's scripts write themselves and a user ticks on the forms.
    std::vector<Entry> ticked;
};

// "FORM[copy].FIELD[row]" of a control bound to a field of the question's form.
std::string FieldOfControl(const zinQuestion& question, const zinQuestionDef& control) {
    // A failed check is reported and the name is still built, from the last part of the path.
    EXPECT_EQ(question.GetPath().size(), 1u) << "every question of this interview is on a form of the return itself";
    const zinPathPart& form = question.GetPath().back();
    std::string name = form.formName.ToText();
    // The form N with copy 2 and the field F_KM with row 1 give "N[2].F_KM[1]"; EST1A with copy 0
    // and the field NAME give "EST1A.NAME".
    if (form.copy != 0)
        name += "[" + std::to_string(form.copy) + "]";
    name += "." + control.GetFieldName().ToText();
    if (control.GetFieldIndex() != 0)
        name += "[" + std::to_string(control.GetFieldIndex()) + "]";
    return name;
}

// The return's forms and cells after answering the whole interview; fills `offered` with the fields asked for.
std::string Interviewed(const Household& household, std::set<std::string>& offered, size_t& buttonsUsed) {
    // No items are named, so the interview covers the items of all checklists.
    InterviewReturn run;
    std::map<std::string, std::string> entries;
    for (const Entry& entry : household.entries)
        entries.emplace(entry.field, entry.text);
    buttonsUsed = 0;
    // This step answers nothing; it brings up the first question. In the loop, a step answers the
    // question that is showing and moves on to the next.
    EXPECT_EQ(run.Step(), kStatusOk);
    for (int step = 0; run.interview->GetStepState() != zinStepState::kFinished; ++step) {
        // A bound for an interview that goes round in circles: after 200 answered questions the
        // test fails with the question it is at, where it would otherwise hang.
        if (step == 200) {
            ADD_FAILURE() << "the interview does not end; at " << run.Question();
            break;
        }
        const zinQuestion* question = run.interview->GetCurrentQuestion();
        if (!question) {
            ADD_FAILURE() << "no question while the interview runs";
            break;
        }
        bool hasButtons = false;
        for (size_t i = 0; i < question->GetControlCount(); ++i) {
            const zinQuestionDef& control = *question->GetControl(i);
            // Noted before the skip below, because buttons are passed over as fields but decide
            // whether this question needs an answer from the list.
            hasButtons |= control.GetControlKind() == zinControlKind::kButton;
            if (control.GetControlKind() == zinControlKind::kButton ||
                control.GetControlKind() == zinControlKind::kStatic || !control.IsFieldBound())
                continue;
            const std::string field = FieldOfControl(*question, control);
            // Recorded whether or not the household has an entry for it. Fields without one are
            // left as they are, as a user would leave them blank.
            offered.insert(field);
            // Typing comes before the step, while the control is still on show. A field that a
            // later question asks for again gets the same text again.
            if (const auto entry = entries.find(field); entry != entries.end())
                run.Type(field, entry->second);
        }
        std::string answer;
        if (hasButtons) {
            // More questions with buttons than the household has answers: the interview took
            // another path than the list was written for. Going on would read past the end of the
            // list.
            if (buttonsUsed == household.buttons.size()) {
                ADD_FAILURE() << "no button left for " << run.Question();
                break;
            }
            // Without buttons the answer stays empty, and buttonsUsed stays where it is.
            answer = household.buttons[buttonsUsed++];
        }
        // Kept from before the step, since Question() gives the next question afterwards.
        const std::string asked = run.Question();
        if (run.Step(answer) != kStatusOk) {
            ADD_FAILURE() << "the step after " << asked << " failed";
            break;
        }
    }
    // Ticks come as "name:done", so a finished one ends in ":1". After a break above this check
    // runs too and may add failures of its own; the first failure is the one to look at.
    for (const std::string& tick : run.Ticks())
        EXPECT_THAT(tick, EndsWith(":1")) << "every checklist and item is done at the end";
    return Describe(run.formSet);
}

// The other side of the comparison. The interview of this return is started by the constructor but
// gets no step, so what its scripts would have written has to come from the ticked list, typed
// after the entries.
std::string Typed(const Household& household) {
    InterviewReturn run;
    for (const std::vector<Entry>* entries : {&household.entries, &household.ticked}) {
        for (const Entry& entry : *entries)
            run.Type(entry.field, entry.text);
    }
    return Describe(run.formSet);
}

// The buttons have to fit the entries, since they decide which questions come. The couple begins
// with "Ja" and has a HEIRAT date and a second copy of N, the pensioner has "Ja" in second place
// and a VERWITW date. When an entry is added, a button may have to change so that the question for
// its field is reached. Amounts and dates are written the German way, "9876,00" and "12.03.1960".
const Household kHouseholds[] = {
    {"single employee",
     {"Nein", "Nein", "Nein", "Ja", "Ja", "Ja", "Nein", "Ja", "Ja"},
     {{"EST1A.NAME", "Müller"},
      {"EST1A.VORNAME", "Hans"},
      {"EST1A.GEBURT", "12.03.1960"},
      {"EST1A.STRASSE", "Domstraße 4"},
      {"EST1A.PLZ", "50667"},
      {"EST1A.ORT", "Köln"},
      {"EST1A.LAND", "NW"},
      {"EST1A.RELIGION", "rk"},
      {"EST1A.BERUF", "Schlosser"},
      {"EST1A.FINAMT", "Köln-Altstadt"},
      {"EST1A.STEUERNR", "214/5678/1234"},
      {"EST1A.KONTO", "1234567"},
      {"EST1A.BLZ", "37050198"},
      {"EST1A.BANK", "Stadtsparkasse Köln"},
      {"N[1].KLASSE", "1"},
      {"N[1].BRUTTO", "52000"},
      {"N[1].LST", "9876,00"},
      {"N[1].SOLZ", "740,70"},
      {"N[1].KIST", "888,84"},
      {"N[1].F_ORT[1]", "Köln-Deutz"},
      {"N[1].F_MITTEL[1]", "Pkw"},
      {"N[1].F_TAGE[1]", "220"},
      {"N[1].F_KM[1]", "18"},
      {"N[1].VERBAND", "240"},
      {"N[1].M_ART[1]", "Fachbücher"},
      {"N[1].M_BETRAG[1]", "180"},
      {"KSO.ZINSEN", "3200"},
      {"KSO.KAPEST", "0"},
      {"EST1A.SOZIAL", "10500"},
      {"EST1A.KRANKEN", "0"},
      {"EST1A.LEBEN", "1200"},
      {"EST1A.HAFTPFL", "150"},
      {"EST1A.KIST", "888,84"},
      {"EST1A.SPENDEN", "300"}},
     {{"N[1].STPFL", "X"}}},
    {"married, two earners, two children",
     {"Ja", "Ja", "Ja", "Nein", "Ja", "Nein", "Ja", "Ja", "Ja", "Nein", "Nein", "Nein", "Nein"},
     {{"EST1A.NAME", "Schneider"},
      {"EST1A.VORNAME", "Peter"},
      {"EST1A.GEBURT", "01.08.1958"},
      {"EST1A.STRASSE", "Lindenallee 12"},
      {"EST1A.PLZ", "80331"},
      {"EST1A.ORT", "München"},
      {"EST1A.LAND", "BY"},
      {"EST1A.RELIGION", "vd"},
      {"EST1A.HEIRAT", "15.05.1985"},
      {"EST1A.ZUSAMMEN", "X"},
      {"EST1A.E_VORNAM", "Anna"},
      {"EST1A.E_GEBURT", "22.11.1961"},
      {"EST1A.E_RELIG", "vd"},
      {"EST1A.E_BERUF", "Erzieherin"},
      {"EST1A.K_NAME[1]", "Lena"},
      {"EST1A.K_GEBURT[1]", "03.02.1987"},
      {"EST1A.K_GELD[1]", "2400"},
      {"EST1A.K_NAME[2]", "Jonas"},
      {"EST1A.K_GEBURT[2]", "19.09.1990"},
      {"EST1A.K_GELD[2]", "2400"},
      {"EST1A.KONTO", "987654"},
      {"EST1A.BLZ", "70020270"},
      {"N[1].KLASSE", "3"},
      {"N[1].BRUTTO", "68000"},
      {"N[1].LST", "8450,00"},
      {"N[1].SOLZ", "633,75"},
      {"N[2].KLASSE", "5"},
      {"N[2].BRUTTO", "21000"},
      {"N[2].LST", "4100,00"},
      {"N[2].SOLZ", "307,50"},
      {"N[2].F_ORT[1]", "München-Pasing"},
      {"N[2].F_MITTEL[1]", "Fahrrad"},
      {"N[2].F_TAGE[1]", "200"},
      {"N[2].F_KM[1]", "6"},
      {"N[2].OEFFENTL", "320"},
      {"KSO.ZINSEN", "4500"},
      {"KSO.E_ZINSEN", "2100"},
      {"KSO.KAPEST", "650"},
      {"KSO.SOLZ", "48,75"},
      {"EST1A.SOZIAL", "13600"},
      {"EST1A.KRANKEN", "1800"},
      {"EST1A.LEBEN", "3600"},
      {"EST1A.E_SOZIAL", "4200"}},
     {{"N[1].STPFL", "X"}, {"N[2].EHEFRAU", "X"}}},
    {"widowed pensioner",
     {"Nein", "Ja", "Nein", "Ja", "Nein", "Ja", "Ja", "Ja", "Ja"},
     {{"EST1A.NAME", "Becker"},
      {"EST1A.VORNAME", "Gertrud"},
      {"EST1A.GEBURT", "04.06.1928"},
      {"EST1A.STRASSE", "Am Markt 1"},
      {"EST1A.PLZ", "34117"},
      {"EST1A.ORT", "Kassel"},
      {"EST1A.LAND", "HE"},
      {"EST1A.RELIGION", "ev"},
      {"EST1A.VERWITW", "10.10.1994"},
      {"EST1A.KONTO", "55512"},
      {"EST1A.BLZ", "52050353"},
      {"N[1].KLASSE", "1"},
      {"N[1].BRUTTO", "31000"},
      {"N[1].LST", "3900,00"},
      {"N[1].SOLZ", "292,50"},
      {"N[1].KIST", "351,00"},
      {"N[1].VERSORG", "31000"},
      {"N[1].RENTNER", "X"},
      {"KSO.ZINSEN", "9200"},
      {"KSO.DIVID", "800"},
      {"KSO.KAPEST", "1400"},
      {"KSO.KST", "342"},
      {"KSO.R_BETRAG[1]", "14400"},
      {"KSO.R_BEGINN[1]", "01.07.1991"},
      {"EST1A.KRANKEN", "2900"},
      {"EST1A.HAFTPFL", "120"},
      {"EST1A.KIST", "400"},
      {"EST1A.KIST_ERS", "20"},
      {"EST1A.SPENDEN", "250"},
      {"EST1A.SPEND10", "100"}},
     {{"N[1].STPFL", "X"}}},
};

TEST(InterviewHouseholds, AnsweringTheInterviewGivesTheReturnTypedIntoTheForms) {
    for (const Household& household : kHouseholds) {
        SCOPED_TRACE(household.name);
        std::set<std::string> offered;
        size_t buttonsUsed = 0;
        const std::string interviewed = Interviewed(household, offered, buttonsUsed);
        // An entry that no question asks for would make the two returns differ as well, but this
        // names the field.
        for (const Entry& entry : household.entries)
            EXPECT_TRUE(offered.contains(entry.field)) << entry.field << " is asked for by no question";
        // Fewer used than listed means that the interview skipped a question; the opposite case
        // fails inside Interviewed.
        EXPECT_EQ(buttonsUsed, household.buttons.size()) << "questions with buttons";
        EXPECT_EQ(interviewed, Typed(household));
        // Two returns without calculated amounts would also be equal, so the comparison above
        // counts for the calculation only if this line is there.
        EXPECT_THAT(interviewed, HasSubstr("BERECH.ZVE = ")) << "the returns are calculated";
    }
}

} // namespace
