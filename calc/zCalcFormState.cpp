/*
 * Holds one form's part in recalculation: its items, the links from each to its readers, and the
 * forms it depends on. Attach creates the items and leaves the graph awaited; BuildGraph then
 * makes it with the linker, or RestoreGraph takes it from stored data. Both act only while
 * m_awaitsGraph is set, and NoteGraphComplete clears it, so whichever comes first decides.
 * FollowParent relinks a form whose parent has changed, and the destructor withdraws the form's
 * messages and links.
 */
#include "calc/zCalcFormState.h"

#include "calc/numberlines.h"
#include "calc/zCalcFormLinker.h"
#include "calc/zCalcMessages.h"
#include "calc/zCalcPersistentDependencies.h"
#include "calc/zCalcRecalcManager.h"
#include "returndata/zfsForm.h"

#include <algorithm>
#include <typeinfo>

zCalcFormState* zCalcFormState::Of(const zfsForm& form) {
    // The class is final, so comparing the type is the cast, without the search through the hierarchy.
    zfsFormCalcState* const any = form.GetCalcState();
    auto* const state = any && typeid(*any) == typeid(zCalcFormState) ? static_cast<zCalcFormState*>(any) : nullptr;
    // A state without a form, not yet attached or turned back by Attach for its tables, counts as
    // none.
    return state && state->m_form ? state : nullptr;
}

zCalcFormState::~zCalcFormState() {
    if (!m_form)
        return;
    RemoveMessages();
    zfsFormSet& formSet = *m_form->GetFormSet();
    // When the whole set is closing, nothing is marked or unlinked, but the manager still forgets
    // the form.
    if (zCalcRecalcManager* manager = zCalcRecalcManager::Current()) {
        // Before the form is unlinked, while its readers can still be found.
        if (const uint16_t field = formSet.IsClosing() ? 0 : m_form->FindField(kFormDeletedFieldName))
            manager->CalcMarkDependentsOfField(formSet, *m_form, field);
        manager->ForgetForm(*this);
    }
    if (!formSet.IsClosing())
        zCalcFormLinker::Unlink(*this);
}

void zCalcFormState::RemoveMessages() {
    zfsMessageList* messages = CalcMessageList();
    if (!messages)
        return;
    messages->RemoveForForm(*m_form);
    zfsForm* parent = m_form->GetParentForm();
    if (!parent || !m_form->IsItemization())
        return;
    // Only a total that is still there is this form's: withdrawing it (zfsForm::WithdrawItemizationTotal) takes its
    // messages, and a field that never got the total keeps those of the parent's own items.
    const zfsFieldCell* total = parent->FindCell(m_form->GetParentField(), m_form->GetParentRow(), true);
    if (total && total->HasFlags(kCellItemized))
        messages->RemoveForField(*parent, m_form->GetParentField(), m_form->GetParentRow());
}

zccStatus zCalcFormState::Attach(zfsForm& form, bool loaded, bool build) {
    zCalcRecalcManager* manager = zCalcRecalcManager::Current();
    // A second call, or one without a manager, is no error and changes nothing.
    if (!form.GetDefinition() || !manager || m_form)
        return kStatusOk;
    zccStatus status = kStatusOk;
    m_tables = zCalcItemTables::Of(status, *form.GetDefinition());
    if (status != kStatusOk)
        return status;
    // Set only after the tables are loaded, so that Of does not hand out a state without tables.
    m_form = &form;
    // The kinds stand in the order of the code names, so one index serves both; a name without a
    // definition in the set gets 0.
    for (const zccNameKey& name : GetCodeNames()) {
        const zfdFormDef* named = form.GetFormSet()->FindFormDef(name);
        m_formKinds.push_back(named ? named->GetFormKind() : 0);
    }
    while (m_items.size() < m_tables->items.size())
        m_items.push_back(zCalcItem::Create(*this, static_cast<uint16_t>(m_items.size() + 1)));

    m_awaitsGraph = true;
    manager->NoteGraphChanged();
    if (build)
        status = BuildGraph();
    else
        manager->NoteAwaitsGraph(*this);
    return status != kStatusOk ? status : QueueFirstPass(loaded);
}

zccStatus zCalcFormState::QueueFirstPass(bool loaded) {
    // Another return may have changed a shared form since this return was saved.
    const uint16_t kindClass = m_form->GetKindClass();
    const bool shared = kindClass != kKindClassOwn;
    if (loaded && !shared)
        return kStatusOk;
    zCalcRecalcManager& manager = *zCalcRecalcManager::Current();
    zfsFormSet& formSet = *m_form->GetFormSet();
    manager.CalcQueueFormItems(*m_form, true);
    if (shared && formSet.GetFlagSetting(kindClass))
        manager.CalcMarkDependentsOfForm(formSet, *m_form);
    return manager.AddChangeByName(*m_form, kFormCreatedFieldName);
}

zccStatus zCalcFormState::BuildGraph() {
    if (!m_awaitsGraph)
        return kStatusOk;
    // Comes before the linking, so a later call returns at once, even when the linking has failed.
    NoteGraphComplete();
    zCalcFormLinker linker(*this);
    linker.LinkWithinForm();
    return linker.LinkWithAll();
}

void zCalcFormState::NoteGraphComplete() {
    m_awaitsGraph = false;
    // FollowParent compares these with the form's present parent to see whether the links still
    // hold.
    m_linkedParent = m_form->GetParentForm();
    m_linkedParentField = m_form->GetParentField();
    zccStatus status = kStatusOk;
    if (!m_form->FindRecordByType(zCalcPersistentDependencies::kClassId))
        new zCalcPersistentDependencies(status, *m_form);
    if (zCalcRecalcManager* manager = zCalcRecalcManager::Current())
        manager->NoteGraphChanged();
}

zccStatus zCalcFormState::FollowParent() {
    // The field matters as well as the parent: an itemization moved from field 5 to field 9 of the
    // same form must lose the readers of 5 and gain those of 9. While the graph is awaited there
    // is nothing to renew.
    if (m_awaitsGraph || (m_linkedParent == m_form->GetParentForm() && m_linkedParentField == m_form->GetParentField()))
        return kStatusOk;
    zCalcFormLinker::Unlink(*this);
    NoteGraphComplete();
    return zCalcFormLinker(*this).LinkWithAll();
}

zCalcStoredGraph zCalcFormState::StoreGraph(zccStatus& status) const {
    // Graphs still awaited are completed first, or their links would be missing from what is
    // stored. After a failure a graph is still returned, so the caller must look at the status.
    if (zCalcRecalcManager* manager = zCalcRecalcManager::Current(); manager && status == kStatusOk)
        status = manager->CompleteGraphs();
    zCalcStoredGraph graph;
    graph.formKinds = m_formKinds;
    for (const zfsForm* form : m_dependencies)
        graph.dependencies.push_back(form->GetFormId());
    for (const auto& item : m_items) {
        zCalcStoredGraph::Readers& readers = graph.items.emplace_back();
        for (const zCalcItem* reader : item->GetItemList(zCalcLinkList::SameForm))
            readers.sameForm.push_back(reader->GetCodeId());
        for (const zCalcItem* reader : item->GetItemList(zCalcLinkList::OtherForm))
            readers.otherForms.push_back({reader->GetForm().GetFormId(), reader->GetCodeId()});
    }
    return graph;
}

void zCalcFormState::RestoreGraph(const zCalcStoredGraph& graph) {
    if (!m_awaitsGraph)
        return;
    // The id of a shared form may have passed to another since; those links are made afresh below.
    const auto ownFormById = [this](uint32_t id) {
        const zfsForm* form = m_form->GetFormSet()->FindFormById(id);
        // An id that leads to no form, or to one without an attached state, gives null, and its
        // link is passed over.
        return form && form->GetKindClass() == kKindClassOwn ? Of(*form) : nullptr;
    };
    const auto link = [](zCalcItem& source, const zCalcFormState* readerForm, uint16_t number) {
        if (zCalcItem* reader = readerForm ? readerForm->ItemByNumber(number) : nullptr)
            source.AddLink(*reader);
    };
    for (const uint32_t id : graph.dependencies) {
        if (const zCalcFormState* source = ownFormById(id))
            AddDependency(source->GetForm());
    }
    // The position in the stored list is the item number less 1; entries beyond the shorter of the
    // two lists are ignored.
    for (size_t index = 0; index < std::min(graph.items.size(), m_items.size()); ++index) {
        for (const uint16_t number : graph.items[index].sameForm)
            link(*m_items[index], this, number);
        for (const zCalcStoredGraph::OtherReader& reader : graph.items[index].otherForms)
            link(*m_items[index], ownFormById(reader.formId), reader.item);
    }
    NoteGraphComplete();
    zCalcFormLinker(*this).LinkWithSharedForms();
}

std::optional<uint16_t> zCalcFormState::FindCodeIndex(const zfsForm& form) const {
    if (const std::optional<uint16_t> index = m_tables->FindCodeName(form.GetNameKey()))
        return index;
    // The parent can be meant by its own name or by the general parent name; its own name is tried
    // first.
    return m_form->GetParentForm() == &form ? m_tables->FindCodeName(kParentFormName) : std::nullopt;
}

zCalcItem* zCalcFormState::ItemByNumber(uint32_t number) const {
    // Numbers start at 1: of three items, 3 gives the one at index 2, while 0 and 4 give null.
    return number >= 1 && number <= m_items.size() ? m_items[number - 1].get() : nullptr;
}

zCalcItem* zCalcFormState::FindItem(uint16_t outputField) const {
    const auto found = std::find_if(m_items.begin(), m_items.end(),
                                    [outputField](const auto& item) { return item->Fields().Computes(outputField); });
    return found == m_items.end() ? nullptr : found->get();
}

bool zCalcFormState::DependsOn(const zfsForm& form) const {
    return std::find(m_dependencies.begin(), m_dependencies.end(), &form) != m_dependencies.end();
}

void zCalcFormState::AddDependency(const zfsForm& form) {
    if (!DependsOn(form))
        m_dependencies.push_back(&form);
}

zccStatus zCalcFormState::WriteItemCount(zccStream& stream) {
    zccStatus status = kStatusOk;
    WriteNumberLine(status, stream, m_items.size());
    return status;
}

zccStatus zCalcFormState::ReadItemCount(zccStream& stream) {
    zccStatus status = kStatusOk;
    // If the stored count is 12 and the definition now gives 14 items, BuildGraph makes the links
    // afresh and clears m_awaitsGraph, so RestoreGraph later ignores the stored ones.
    const uint16_t count = ReadNumberLine(status, stream);
    // With other items than the definition's, the links that follow would lead astray.
    return status == kStatusOk && m_awaitsGraph && count != m_items.size() ? BuildGraph() : status;
}

zccStatus zCalcFormState::DumpText(zccStream& stream) {
    zccStatus status = kStatusOk;
    const zCalcStoredGraph graph = StoreGraph(status);
    return status != kStatusOk ? status : graph.WriteText(stream);
}

zccStatus zCalcFormState::ReadDependencies(zccStream& stream) {
    zCalcStoredGraph graph;
    if (const zccStatus status = graph.ReadText(stream))
        return status;
    // Only an awaited graph is checked, since RestoreGraph ignores the stored one otherwise. The
    // text is read in either case, which moves the stream past it.
    if (m_awaitsGraph && graph.items.size() > m_items.size())
        return kStatusBadRecord;
    RestoreGraph(graph);
    return kStatusOk;
}
