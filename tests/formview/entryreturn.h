#pragma once

// A return with one form of fields of every kind that is typed into, for the tests of field entry.

#include "tests/returndata/support/testreturn.h"

inline constexpr std::string_view kEntryDefinitions = R"(
    set DEMO { lead_form MAIN }
    form MAIN main {
        title "Mantelbogen"
        field NAME text length 12 "Name"
        field BORN date attribute 3 "Geburtsdatum"
        field STNR id_number "Steuernummer"
        field LOHN money min 100 max 99999.99 "Lohn"
        field KOSTEN amount "Kosten"
        field SUMME amount "Summe" = LOHN + KOSTEN
        field ANZAHL integer "Kinder" max 12
        field VERH one_of "Familienstand"
        field LEDIG check
        field VERHEIR check
        field GESCH check "Geschieden" opens N
        field KNOPF button "Berechnen"
        field ANLAGE link "Anlage" opens N
        field ART text "Art" opens N { choice "A" "Angestellt"; choice "B" "Beamter" }
        line COSTS rows unlimited removable sort WHAT { field WHAT text; field COST amount }
        line SHORT rows 3 { field S1 amount }
    }
    form N attachment { field X amount }
)";

// The environment, a new return and its main form.
struct EntryReturn {
    EntryReturn() : environment(kEntryDefinitions), formSet(environment.NewReturn()), form(AddForm(formSet, "MAIN")) {}

    uint16_t Field(const char* name) const { return FieldOf(form, name); }

    TestEnvironment environment;
    zfsFormSet& formSet;
    zfsForm& form;
};
