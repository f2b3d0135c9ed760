#include "tests/auditor/support/auditorsupport.h"

#include <algorithm>

std::string CheckSet(int count, std::initializer_list<int> silent) {
    std::string source = "set AUDIT {\n    flags auditor\n    lead_form MAIN\n";
    for (int i = 1; i <= count; ++i) {
        const bool quiet = std::find(silent.begin(), silent.end(), i) != silent.end();
        source += "    audit \"P" + std::to_string(i) + "\" \"Prüfung " + std::to_string(i) + "\" { " +
                  (quiet ? "var nichts = 0" : "call MAIN.LEER(" + std::to_string(i) + ")") + " }\n";
    }
    source += R"(
    scripts MAIN {
        script LEER(n) about MAIN.BETRAG says "Prüfung ", n, ": der <MAIN.BETRAG> fehlt." {
            if not present(MAIN.BETRAG) { report }
        }
    }
}
form MAIN main in AUDIT {
    title "Hauptvordruck"
    field BETRAG money "Betrag"
    field ZINS money "Zinsen"
}
form ANLAGE attachment in AUDIT {
    title "Anlage"
    field WERT money "Wert"
}
)";
    return source;
}
