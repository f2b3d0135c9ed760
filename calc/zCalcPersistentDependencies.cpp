/*
 * Saves the links of a form with its return and restores them in two steps. Reading a form's
 * record only holds the graph in m_unresolved; the form set's helper record, read later, has every
 * such record turn its graph into links.
 */
#include "calc/zCalcPersistentDependencies.h"

#include "calc/zCalcFormState.h"
#include "returndata/zfsForm.h"

namespace {

const zccClassInfo kDependenciesInfo = zccClassInfo::Of<zCalcPersistentDependencies, zfsForm>(
    "zCalcPersistentDependencies", zCalcPersistentDependencies::kClassId);
const zccClassInfo kHelperInfo =
    zccClassInfo::Of<zCalcPersisDepHelper, zfsFormSet>("zCalcPersisDepHelper", zCalcPersisDepHelper::kClassId);
// Statics in one file are initialised from top to bottom, so both class infos must stand above
// this line.
const bool kRegistered = RegisterClassInfo(kDependenciesInfo) && RegisterClassInfo(kHelperInfo);

} // namespace

zCalcPersistentDependencies::zCalcPersistentDependencies(zccStatus& status, zfsForm& form)
    : zccPersistentBase(status, form) {
    // The first dependency record in a form set adds the helper, and later ones find it there.
    if (status == kStatusOk && !form.GetFormSet()->FindRecordByType(zCalcPersisDepHelper::kClassId))
        new zCalcPersisDepHelper(status, *form.GetFormSet());
}

const zccClassInfo& zCalcPersistentDependencies::GetClassInfo() const {
    return kDependenciesInfo;
}

zccStatus zCalcPersistentDependencies::Write(zccStream& stream) {
    const zCalcFormState* state = zCalcFormState::Of(*GetForm());
    // A form without a calculation state fails with kStatusNoObject, and nothing is written.
    zccStatus status = state ? kStatusOk : kStatusNoObject;
    const zCalcStoredGraph graph = state ? state->StoreGraph(status) : zCalcStoredGraph();
    return status != kStatusOk ? status : graph.Write(stream, GetFormSet()->GetIdCounter());
}

zccStatus zCalcPersistentDependencies::Read(zccArchive& archive, bool& valid) {
    valid = false;
    const zCalcFormState* state = zCalcFormState::Of(*GetForm());
    // Only the record that the form itself finds under this class may supply the graph, so a
    // duplicate is passed over without a failure.
    if (!state || !state->AwaitsGraph() || GetForm()->FindRecordByType(kClassId) != this)
        return kStatusOk;
    zCalcStoredGraph graph;
    if (const zccStatus status = graph.Read(archive))
        return status;
    // The graph must fit the form as it is now: 12 stored items against 11 present ones are
    // refused.
    if (graph.items.size() != state->Items().size() || graph.formKinds.size() != state->GetFormKinds().size())
        return kStatusBadRecord;
    m_unresolved = std::move(graph);
    valid = true;
    return kStatusOk;
}

void zCalcPersistentDependencies::ResolveLinks() {
    if (m_unresolved)
        zCalcFormState::Of(*GetForm())->RestoreGraph(*m_unresolved);
    // Once reset, a second call does nothing.
    m_unresolved.reset();
}

zCalcPersisDepHelper::zCalcPersisDepHelper(zccStatus& status, zfsFormSet& formSet)
    : zccPersistentBase(status, formSet) {}

const zccClassInfo& zCalcPersisDepHelper::GetClassInfo() const {
    return kHelperInfo;
}

zccStatus zCalcPersisDepHelper::Read(zccArchive&, bool& valid) {
    // A helper that is not the set's own is reported as not valid, yet it still resolves the links
    // below.
    valid = GetFormSet()->FindRecordByType(kClassId) == this;
    for (const zfsForm* form : GetFormSet()->GetForms()) {
        if (zccPersistentBase* record = form->FindRecordByType(zCalcPersistentDependencies::kClassId))
            static_cast<zCalcPersistentDependencies*>(record)->ResolveLinks();
    }
    return kStatusOk;
}
