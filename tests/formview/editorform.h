#pragma once

#include <string_view>

// A small form with a field for every editor: typed text and amounts, a calculated sum, a list of choices, a group of
// check boxes (one with a source form), a drawn button and a link.
inline constexpr std::string_view kEditorDefinitions = R"(
    set DEMO { title "Editoren"; display_name "Federal"; lead_form MAIN }
    form MAIN main {
        title "Editoren"
        field NAME text length 12 "Name"
        field LOHN money "Lohn"
        field SUMME amount "Summe" = LOHN
        field ART text "Art der Tätigkeit" {
            choice "A" "Angestellt"; choice "B" "Beamter"; choice "BP" "Beamter auf Probe"; choice "" "keine Angabe"
        }
        field VERH one_of "Familienstand"
        field LEDIG check "ledig"
        field GESCH check "geschieden" opens N
        field KNOPF button "Berechnen"
        field ANLAGE link "Anlage" opens N
        layout {
            masthead "Editoren"
            section "Angaben" {
                row "Name" NAME
                row "Lohn" LOHN
                row "Summe" SUMME
                boxes ART width 20
                checks VERH
                boxes KNOPF ANLAGE
            }
        }
    }
    form N attachment { field X amount }
)";
