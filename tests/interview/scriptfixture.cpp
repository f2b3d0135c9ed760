#include "tests/interview/scriptfixture.h"

#include "platform/kernel/codepage.h"
#include "returndata/zfsFormSet.h"

// "Viele" raises i before it asks, so the questions run from "Nummer 1" to "Nummer 60". The node
// "Betrag" has no item in the checklist.
const std::string kScripts = R"(
set TEST {
    topic "Liste" {
        item "Eins" "G" "Eins"
        item "Viele" "G" "Viele"
        item "Prüfen" "G" "Prüfen"
        item "Pausen" "G" "Pausen"
        item "Kreis" "G" "Kreis"
        item "Tief" "G" "Tief"
    }
    group "G" {
        node "Eins" {
            ask "Eins" { button "Weiter" }
        }
        node "Viele" {
            var i = 0
            while i < 60 {
                i = i + 1
                ask "Frage", "Nummer " & i { button "Weiter" }
            }
        }
        node "Betrag" {
            ask "Betrag", "Wie hoch ist der Betrag?" on MAIN.BETRAG { edit "Betrag" into BETRAG width 12 }
        }
        node "Prüfen" {
            ask "Vorher" { button "Weiter" }
            findings MAIN.PRUEF()
            ask "Danach" { button "Weiter" }
        }
        node "Pausen" {
            pause 1
            pause 2
            ask "Ende" { button "OK" }
        }
        node "Kreis" {
            goto "Kreis"()
        }
        subnode "Selbst" {
            call "Selbst"()
        }
        node "Tief" {
            call "Selbst"()
        }
    }
    scripts MAIN {
        script PRUEF about MAIN.BETRAG says "Der Betrag fehlt." {
            report
        }
    }
}
form MAIN main in TEST {
    field BETRAG money "Betrag"
}
)";

std::vector<zinFindingSource::Entry> Findings::FindingsFor(zccStatus&, zfsFormSet& formSet, const zccNameKey& form,
                                                           const zccNameKey& field, const zCalcValueArray&) {
    // The request is noted before the severity is looked at, so asked also shows requests that got
    // no finding.
    asked.push_back(form.ToText() + "." + field.ToText());
    if (!m_severity)
        return {};
    Entry entry;
    entry.severity = *m_severity;
    entry.text = zccString(Utf8ToAnsi("Der Betrag fehlt."));
    entry.form = formSet.FindForm("MAIN");
    // Without a MAIN form the entry is still returned, with a null form and field 0.
    entry.field = entry.form ? entry.form->FindField("BETRAG") : 0;
    return {entry};
}

InterviewReturn Scripted(std::vector<std::string> items, uint16_t stateId) {
    return InterviewReturn(std::move(items), stateId, kScripts);
}
