#include "tests/returndata/support/samplereturn.h"

#include "tests/returndata/support/testreturn.h"

namespace {

struct Entry {
    zccNameKey field;
    std::string_view text;
    uint16_t row = 0;
};

zfsForm& Fill(zfsForm& form, std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries)
        Enter(form, entry.field, entry.text, entry.row);
    return form;
}

} // namespace

void FillSampleReturn(zfsFormSet& formSet) {
    Fill(AddForm(formSet, "EST1A"), {{"FINAMT", "München II"},
                                     {"NAME", "Muster"},
                                     {"VORNAME", "Hans"},
                                     {"GEBURT", "14.03.1958"},
                                     {"HEIRAT", "20.05.1983"},
                                     {"E_VORNAM", "Erika"},
                                     {"E_GEBURT", "02.11.1960"},
                                     {"ZUSAMMEN", "X"},
                                     {"K_NAME", "Jürgen", 1},
                                     {"K_GEBURT", "01.02.1985", 1},
                                     {"K_GELD", "2400", 1},
                                     {"K_NAME", "Anna", 2},
                                     {"K_GEBURT", "17.08.1989", 2},
                                     {"K_GELD", "2400", 2},
                                     {"SOZIAL", "13.650"},
                                     {"E_SOZIAL", "4.870"},
                                     {"KRANKEN", "600e"},
                                     {"SPENDEN", "250"}});

    zfsForm& husband = Fill(AddForm(formSet, "N"), {{"NAME", "Hans Muster"},
                                                    {"STPFL", "X"},
                                                    {"KLASSE", "3"},
                                                    {"BRUTTO", "68.400"},
                                                    {"LST", "8.912,40"},
                                                    {"SOLZ", "431,25"},
                                                    {"F_ORT", "Garching", 1},
                                                    {"F_MITTEL", "Pkw", 1},
                                                    {"F_TAGE", "220", 1},
                                                    {"F_KM", "18", 1}});
    Fill(AddChild(husband, "REISE"), {{"ZIEL", "Köln, Messe"}, {"KM", "1150"}, {"HOTEL", "310,00"}});
    Fill(AddChild(husband, "REISE"), {{"ZIEL", "Augsburg, Kunde"}, {"KM", "140"}});
    Fill(AddItemization(husband, "WEITERE"),
         {{"BELEG", "Fachbücher", 1}, {"BETRAG", "184", 1}, {"BELEG", "Kontoführung", 2}, {"BETRAG", "30", 2}});
    Enter(husband, "ABZUG", "4.000", 0, kCellOverridden);

    zfsForm& wife =
        Fill(AddForm(formSet, "N"),
             {{"NAME", "Erika Muster"}, {"EHEFRAU", "X"}, {"KLASSE", "5"}, {"BRUTTO", "24.000"}, {"LST", "5.870,00"}});
    Fill(AddChild(wife, "REISE"), {{"ZIEL", "Nürnberg, Lehrgang"}, {"FAHRT", "96,00"}});

    Fill(AddForm(formSet, "KSO"), {{"ZINSEN", "3.120"}, {"E_ZINSEN", "840"}});

    Fill(AddForm(formSet, "V"), {{"LAGE", "München, Am Anger 3"},
                                 {"E_GEMEIN", "X"},
                                 {"MIETE", "9.600"},
                                 {"UMLAGEN", "1.200"},
                                 {"AFA", "3.400"},
                                 {"ZINSEN", "6.100"},
                                 {"ERHALT", "850"}});
    Fill(AddForm(formSet, "GSE"),
         {{"NAME", "Erika Muster"}, {"EHEFRAU", "X"}, {"G_ART", "Kunsthandwerk", 1}, {"G_GEWINN", "7.400", 1}});
}
