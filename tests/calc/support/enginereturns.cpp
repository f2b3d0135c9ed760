#include "tests/calc/support/enginereturns.h"

#include "calc/zCalcFormState.h"
#include "tests/returndata/support/testreturn.h"

#include <algorithm>

namespace {

constexpr int kChainLength = 28;
constexpr uint16_t kFilledRows = 10;

} // namespace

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
        text += "field STEP" + std::to_string(step) + " amount = max(STEP" + std::to_string(step - 1) +
                " + MAIN.RATE, 0)\n";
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
