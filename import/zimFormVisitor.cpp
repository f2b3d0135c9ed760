#include "import/zimFormVisitor.h"

#include "import/importconstants.h"

#include <algorithm>
#include <vector>

namespace {

bool HoldsForm(const zccObjectArray<zfsForm>& forms, const zfsForm* wanted) {
    return std::ranges::any_of(
        forms, [&](const zfsForm* form) { return form == wanted || HoldsForm(form->GetChildren(), wanted); });
}

} // namespace

zimFormVisitor::zimFormVisitor(zfsFormSet& formSet, uint8_t kinds)
    : m_formSet(formSet), m_cellFlag(CellFlagOfKinds(kinds)) {}

uint16_t zimFormVisitor::CellFlagOfKinds(uint8_t kinds) {
    if (kinds & (zimLinkKind::kFinanceProgram | zimLinkKind::kAccounting))
        return zimCellMark::kLinked;
    if (kinds & zimLinkKind::kTrialBalance)
        return zimCellMark::kTrialBalance;
    if (kinds & zimLinkKind::kTxf)
        return zimCellMark::kTxf;
    if (kinds & zimLinkKind::kOther)
        return zimCellMark::kOther;
    return 0;
}

zccStatus zimFormVisitor::VisitForm(zfsForm&) {
    return kStatusOk;
}

zccStatus zimFormVisitor::VisitAllForms() {
    zccStatus status = kStatusOk;
    const zfsFormOrder order{true, zfsAnchorMode::SortOnly, zfsFormOrder::kHeaderTexts, zfdFormHeader::kMessageNumber};
    std::vector<zfsForm*> forms;
    {
        zfsFormIterator iterator(status, m_formSet, order);
        for (zfsForm* form = iterator.LastMatch(); form && status == kStatusOk; form = iterator.PrevMatch())
            forms.push_back(form);
    }
    // A visit may delete forms: each is looked for again before it is judged.
    for (zfsForm* form : forms) {
        if (status != kStatusOk)
            break;
        if (HoldsForm(m_formSet.GetForms(), form) && IsRemovableForm(*form))
            status = VisitForm(*form);
    }
    return status;
}

void GetReturnTypeName(const zfsFormSet& formSet, zccString& name) {
    const std::string setName = formSet.GetName().ToStdString();
    for (const char* type : {"1040", "1065", "1120S", "1120", "990"}) {
        if (setName.find(type) != std::string::npos) {
            name = type;
            break;
        }
    }
    if (name != "990")
        return;
    zfsForm* sheet = formSet.FindForm("FINFOWKS", 0);
    if (!sheet)
        return;
    zccStatus status = kStatusOk;
    const zfsCellLock lock(status, *sheet);
    if (status != kStatusOk)
        return;
    for (const auto& [field, type] : {std::pair{"FORM0", "990"}, {"FORMPF", "990PF"}, {"FORMT", "990T"}}) {
        if (sheet->FindCell(sheet->FindField(field))) {
            name = type;
            return;
        }
    }
}
