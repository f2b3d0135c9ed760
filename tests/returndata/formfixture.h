#pragma once

#include "tests/returndata/support/testreturn.h"

#include <gmock/gmock.h>

// A small product with one of everything a form can be.
inline constexpr std::string_view kFormFixtureDefinitions = R"(
    set DEMO { lead_form MAIN; display_name "Federal" }
    form MAIN main {
        title "Mantelbogen  "; long_title "Hauptvordruck"; subtitle "1996"; number 30
        field NAME text "Name" length 10
        field UP amount round_up; field DOWN amount round_down; field COST money "Kosten"
        field RESULT money output
        field STATUS one_of; field SINGLE check; field MARRIED check; field WIDOWED check
        field EXTRAS any_of; field BLIND check; field OLD check
        field HOME link opens HOUSE
        line TRIPS rows 9 label "a" continued TRIP {
            field WHERE text; field FARE money "Fahrpreis"
            field BY one_of; field CAR check; field TRAIN check
            field STAY link opens HOUSE
        }
        line GUESTS rows unlimited continued GUEST { field WHO text }
        field TO_HOUSE text opens HOUSE.RENT; field TO_NOTES text opens NOTES
        field TOLL money round_up
    }
    form TRIP associated of MAIN {
        copies 9; master MAIN.TRIPS; title_field NAME; title "Reise"
        field NAME text; field BACK text opens MAIN.FARE
    }
    form GUEST associated of MAIN { copies 0; title_field NAME; field NAME text }
    form NOTES associated of MAIN { title "Notizen"; field TEXT text }
    form HOUSE attachment {
        title "Haus"; subtitle "Vermietung"; copies 4; title_field NAME; number 10
        field NAME text; field RENT money "Miete"; field __POR__ integer
        field TO_LOAN text opens LOAN
        line ROOMS rows 20 continued ROOM { field SIZE integer }
    }
    form LOAN associated of HOUSE { title "Darlehen"; copies 3; title_field BANK; field BANK text }
    form ROOM associated of HOUSE { copies 20; master HOUSE.ROOMS; field NOTE text }
    form HELPER associated of HOUSE { flags hidden; field VALUE integer }
    form DEEP associated of HELPER { field VALUE integer }
    form ADVISER main { flags shared; number 20; field NAME text }
    form OFFICE main { flags shared_by_all; field NAME text }
    form ITEM itemization { field TTL text output; line LINES rows unlimited { field BETRAG money } }
    form ITEMD itemization { field TTL text output; line LINES rows unlimited { field BETRAG amount } }
)";

class FormFixture : public testing::Test {
protected:
    using Texts = std::vector<std::string>;

    explicit FormFixture(std::string_view definitions = kFormFixtureDefinitions) : env(definitions) {
        calc.TakeChanges();
        calc.TakeEvents();
    }

    void TearDown() override {
        EXPECT_EQ(status, kStatusOk);
        for (const zfsForm* form : formSet.GetForms()) {
            EXPECT_FALSE(form->AreCellsLocked()) << PathOf(*form);
            EXPECT_FALSE(form->GetDefinition()->GetFieldTable().IsLocked()) << PathOf(*form);
        }
    }

    template <typename Forms>
    static Texts Paths(const Forms& forms) {
        Texts paths;
        for (const zfsForm* form : forms)
            paths.push_back(PathOf(*form));
        return paths;
    }

    static zfsFieldCell& Cell(zfsForm& form, const zccNameKey& field, uint16_t row = 0) {
        if (zfsFieldCell* cell = form.FindCell(FieldOf(form, field), row, true))
            return *cell;
        throw std::runtime_error("no cell for " + field.ToText());
    }

    TestEnvironment env;
    RecordingCalc& calc = env.Calc();
    zfsFormSet& formSet = env.NewReturn();
    zfsForm& mainForm = AddForm(formSet, "MAIN");
    zccStatus status = kStatusOk;
};
