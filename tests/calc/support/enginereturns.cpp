#include "tests/calc/support/enginereturns.h"

#include "calc/zCalcFormState.h"
#include "tests/returndata/support/testreturn.h"

#include <algorithm>

namespace {

constexpr int kChainLength = 28;
constexpr uint16_t kFilledRows = 10;

} // namespace

void EnterSampleFamily(ScriptedReturn& taxReturn) {
    taxReturn.Enter("EST1A.NAME=Muster EST1A.VORNAME=Max EST1A.GEBURT=01.02.1955 EST1A.HEIRAT=03.04.1980 "
                    "EST1A.E_VORNAM=Erika EST1A.E_GEBURT=05.06.1957 EST1A.ZUSAMMEN=X "
                    "EST1A.K_NAME[1]=Anna EST1A.K_GEBURT[1]=07.08.1985 EST1A.K_GELD[1]=2400 "
                    "EST1A.K_NAME[2]=Ben EST1A.K_GEBURT[2]=09.10.1988 EST1A.K_GELD[2]=2400 "
                    "EST1A.SOZIAL=16000 EST1A.E_SOZIAL=6000 EST1A.KIST=1500 EST1A.SPENDEN=300 "
                    "N[1].BRUTTO=80000 N[1].LST=13000 N[1].SOLZ=900 N[1].F_TAGE[1]=220 N[1].F_KM[1]=25 "
                    "N[1].M_ART[1]=Bücher N[1].M_BETRAG[1]=240 N[1].M_ART[2]=Aktentasche N[1].M_BETRAG[2]=180 "
                    "N[1]:REISE[1].ZIEL=Messe N[1]:REISE[1].KM=400 N[1]:REISE[2].ZIEL=Kunde N[1]:REISE[2].TAGE24=3 "
                    "N[2].BRUTTO=30000 N[2].LST=7000 KSO.ZINSEN=15000 KSO.KAPEST=840 BERATER.NAME=Kanzlei");
    zfsForm& itemization = taxReturn.Itemize("N[1].WEITERE");
    Enter(itemization, "BETRAG", "30", 1);
    Enter(itemization, "BETRAG", "120", 2);
}

std::string LargeSetDefinitions() {
    std::string text = R"(
        set LARGE { lead_form MAIN }
        form MAIN main {
            field RATE integer
            field TOTAL amount = sum(PART[*].RESULT)
        }
        form PART attachment {
            line COSTS rows 20 { field COST amount }
            field STEP0 amount = sum(COST)
    )";
    for (int step = 1; step <= kChainLength; ++step)
        text += "field STEP" + std::to_string(step) + " amount = max(STEP" + std::to_string(step - 1) + " + MAIN.RATE, 0)\n";
    return text + "field RESULT amount = STEP" + std::to_string(kChainLength) + "\n}\n";
}

void EnterLargeReturn(ScriptedReturn& taxReturn, uint16_t formCount) {
    taxReturn.Enter("MAIN.RATE=1");
    for (uint16_t copy = 1; copy < formCount; ++copy) {
        zfsForm& part = AddForm(taxReturn.FormSet(), "PART");
        for (uint16_t row = 1; row <= kFilledRows; ++row)
            Enter(part, "COST", std::to_string(copy), row);
    }
}

std::vector<std::string> DescribeGraph(const zfsFormSet& formSet) {
    const auto nameOf = [](const zCalcItem& item) { return PathOf(item.GetForm()) + "." + item.GetName(); };
    std::vector<std::string> lines;
    for (const zfsForm* form : formSet.GetForms()) {
        const zCalcFormState& state = *zCalcFormState::Of(*form);
        for (const zfsForm* source : state.GetDependencies())
            lines.push_back(PathOf(*source) + " > " + PathOf(*form));
        for (const auto& item : state.Items()) {
            for (const zCalcLinkList list : {zCalcLinkList::SameForm, zCalcLinkList::OtherForm}) {
                for (const zCalcItem* reader : item->GetItemList(list))
                    lines.push_back(nameOf(*item) + " > " + nameOf(*reader));
            }
        }
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}
