// samplegen EST95_SOURCE OUTPUT: the sample of last year's return, for the conversion into the 1996 return. A couple
// with two children, an Anlage N each with the commute, a life insurance itemized with a nested list, a pension and
// an adviser; and amounts of 1995 that do not carry.

#include "returndata/zfsReturnFile.h"
#include "tests/returndata/support/returnfiles.h"

#include <filesystem>
#include <iostream>

namespace {

void FillSample(zfsFormSet& formSet) {
    zfsForm& main = AddForm(formSet, "MANTEL");
    const std::pair<const char*, const char*> fields[] = {
        {"STEUERNR", "203/5818/0427"},
        {"FINAMT", "Bonn-Innenstadt"},
        {"NAME", "Brandauer"},
        {"VORNAME", "Konrad"},
        {"GEBURT", "14.03.1958"},
        {"BERUF", "Ingenieur"},
        {"STRASSE", "Lindenallee 12"},
        {"PLZ", "53111"},
        {"WOHNORT", "Bonn"},
        {"E_VORNAM", "Helga"},
        {"E_GEBURT", "02.11.1961"},
        {"E_BERUF", "Lehrerin"},
        {"KONTO", "4711081"},
        {"BLZ", "38050000"},
        {"BANK", "Sparkasse Bonn"},
        {"KRANKEN", "3120"},
        {"UNFALL", "240"},
        {"LEBEN", "2400"},
        {"HAFTPFL", "180"},
        {"KIST95", "1480"},
        {"SPENDEN", "300"},
    };
    for (const auto& [field, text] : fields)
        Enter(main, field, text);
    Enter(main, "K_NAME", "Anna", 1);
    Enter(main, "K_GEBURT", "21.06.1987", 1);
    Enter(main, "K_GELD95", "840", 1);
    Enter(main, "K_NAME", "Jonas", 2);
    Enter(main, "K_GEBURT", "03.09.1990", 2);
    Enter(main, "K_GELD95", "840", 2);

    // The life insurance itemized; its second row is itself a list of two policies.
    zfsForm& premiums = AddItemization(main, "LEBEN");
    Enter(premiums, "BELEG", "Risikoversicherung", 1);
    Enter(premiums, "BETRAG", "600", 1);
    Enter(premiums, "BELEG", "Kapitalversicherung", 2);
    Enter(premiums, "BETRAG", "1800", 2);
    zfsForm& policies = AddItemization(premiums, "BETRAG", 2);
    Enter(policies, "BELEG", "Vertrag 1", 1);
    Enter(policies, "BETRAG", "1000", 1);
    Enter(policies, "BELEG", "Vertrag 2", 2);
    Enter(policies, "BETRAG", "800", 2);

    zfsForm& his = AddForm(formSet, "N", 1);
    Enter(his, "NAME", "Konrad Brandauer");
    Enter(his, "BRUTTO", "68400");
    Enter(his, "LST", "11200,00");
    Enter(his, "F_ORT", "Köln", 1);
    Enter(his, "F_MITTEL", "Pkw", 1);
    Enter(his, "F_TAGE", "220", 1);
    Enter(his, "F_KM", "28", 1);
    Enter(his, "VERBAND", "360");
    zfsForm& hers = AddForm(formSet, "N", 2);
    Enter(hers, "NAME", "Helga Brandauer");
    Enter(hers, "BRUTTO", "41200");
    Enter(hers, "F_ORT", "Bonn", 1);
    Enter(hers, "F_MITTEL", "Fahrrad", 1);
    Enter(hers, "F_TAGE", "190", 1);
    Enter(hers, "F_KM", "4", 1);

    zfsForm& capital = AddForm(formSet, "KSO");
    Enter(capital, "ZINSEN", "1250");
    Enter(capital, "R_BEGINN", "01.07.1993", 2);
    Enter(capital, "R_JAHR95", "9600", 2);

    zfsForm& adviser = AddForm(formSet, "BERATER");
    Enter(adviser, "NAME", "Dr. Ilse Wagenknecht");
    Enter(adviser, "ANSCHR", "Poststraße 3, 53111 Bonn");
    Enter(adviser, "TELEFON", "0228 631455");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: samplegen EST95_SOURCE OUTPUT\n";
        return 2;
    }
    try {
        TestEnvironment product(ReadWholeFile(argv[1]));
        zfsFormSet& formSet = product.NewReturn("EST95");
        FillSample(formSet);
        std::filesystem::create_directories(std::filesystem::path(argv[2]).parent_path());
        if (const zccStatus status = SaveReturn(*formSet.GetReturnFile(), argv[2])) {
            std::cerr << "samplegen: saving " << argv[2] << " failed with status " << status << '\n';
            return 1;
        }
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "samplegen: " << error.what() << '\n';
        return 1;
    }
}
