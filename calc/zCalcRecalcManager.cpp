#include "calc/zCalcRecalcManager.h"

#include "calc/zCalcFormState.h"
#include "calc/zCalcMessages.h"
#include "formdefs/zfdEngineServices.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/scopedvalue.h"
#include "returndata/zfdShownForm.h"
#include "returndata/zfsForm.h"

#include <utility>

namespace {

// The state of a form that may read the changed one, else null.
zCalcFormState* ReaderState(const zfsForm& form, const zfsForm& changed) {
    zCalcFormState* state = zCalcFormState::Of(form);
    return state && (&form == &changed || state->DependsOn(changed)) ? state : nullptr;
}

} // namespace

zCalcRecalcManager::zCalcRecalcManager() {
    m_interpreter.KeepPollRhythm(true);
}

std::unique_ptr<zfsCalcServices> zCalcRecalcManager::Create(zccStatus& status) {
    return status == kStatusOk ? std::make_unique<zCalcRecalcManager>() : nullptr;
}

std::unique_ptr<zfsCalcServices> zCalcRecalcManager::CreateForIdleSteps(zccStatus& status) {
    if (status != kStatusOk)
        return nullptr;
    auto manager = std::make_unique<zCalcRecalcManager>();
    manager->SetItemsPerStep(kIdleStepItems);
    return manager;
}

zCalcRecalcManager* zCalcRecalcManager::Current() {
    return dynamic_cast<zCalcRecalcManager*>(zfsCalcServices::Current());
}

zCalcRecalcManager::~zCalcRecalcManager() = default;

std::unique_ptr<zfsFormCalcState> zCalcRecalcManager::NewFormState() {
    return std::make_unique<zCalcFormState>();
}

zccStatus zCalcRecalcManager::AddChange(zfsFormSet& formSet, zfsForm& form, uint16_t field) {
    if (zCalcFormState::Of(form))
        m_changes.Add({&formSet, &form, field});
    return kStatusOk;
}

zccStatus zCalcRecalcManager::AddChangeByName(zfsForm& form, const zccNameKey& field) {
    const uint16_t index = form.FindField(field);
    return index != 0 ? AddChange(*form.GetFormSet(), form, index) : kStatusOk;
}

zccStatus zCalcRecalcManager::CalcQueueAllForms(zfsFormSet& formSet) {
    for (zfsForm* form : formSet.GetForms()) {
        if (const zccStatus status = CalcQueueFormItems(*form, true))
            return status;
    }
    return kStatusOk;
}

zccStatus zCalcRecalcManager::CalcQueueFormItems(zfsForm& form, bool forOrdering) {
    zCalcFormState* state = zCalcFormState::Of(form);
    if (!state)
        return kStatusOk;
    for (const auto& item : state->Items())
        QueueItem(*item, forOrdering);
    return state->FollowParent();
}

zccStatus zCalcRecalcManager::CalcQueueFieldItem(zfsForm& form, uint16_t field) {
    const zCalcFormState* state = zCalcFormState::Of(form);
    if (zCalcItem* item = state ? state->FindItem(field) : nullptr)
        QueueItem(*item, true);
    return kStatusOk;
}

template <typename Predicate>
void zCalcRecalcManager::QueueDependents(zfsFormSet& formSet, const zfsForm& form, Predicate isAffected) {
    for (const zfsForm* other : formSet.GetForms()) {
        const zCalcFormState* state = zCalcFormState::Of(*other);
        // A form that has no links yet cannot say that it does not depend on this one.
        if (!state || !(state->AwaitsGraph() || ReaderState(*other, form)))
            continue;
        for (const auto& item : state->Items()) {
            if (isAffected(*item))
                QueueItem(*item, true);
        }
    }
}

zccStatus zCalcRecalcManager::CalcMarkDependentsOfForm(zfsFormSet& formSet, zfsForm& form) {
    QueueDependents(formSet, form, [&](const zCalcItem& item) { return item.RefersToForm(form); });
    return kStatusOk;
}

zccStatus zCalcRecalcManager::CalcMarkDependentsOfField(zfsFormSet& formSet, zfsForm& form, uint16_t field) {
    zccNameKey name;
    const zccStatus status = form.GetFieldName(field, name);
    if (status == kStatusOk)
        QueueDependents(formSet, form, [&](const zCalcItem& item) { return item.ReadsField(form, field, name); });
    return status;
}

zccStatus zCalcRecalcManager::CalcAnnounceFormChange(zfsForm& form) {
    AddChangeByName(form, kFormCreatedFieldName);
    AddChangeByName(form, kFormDeletedFieldName);
    // Whoever reads an entry of the form by its copy number now reads another.
    CalcMarkDependentsOfForm(*form.GetFormSet(), form);
    return CalcRefreshAllContexts();
}

zccStatus zCalcRecalcManager::CalcRefreshAllContexts() {
    m_lookupCache.Clear();
    m_changes.RestartWalk();
    return kStatusOk;
}

void zCalcRecalcManager::NoteGraphChanged() {
    m_changes.RestartWalk();
    m_items.RequestReorder();
}

zccStatus zCalcRecalcManager::CompleteGraphs() {
    zccStatus firstFailure = kStatusOk;
    for (zCalcFormState* state : std::exchange(m_awaitingGraph, {})) {
        if (const zccStatus status = state->BuildGraph()) {
            NoteFailure(state->GetForm(), status);
            firstFailure = firstFailure != kStatusOk ? firstFailure : status;
        }
    }
    return firstFailure;
}

void zCalcRecalcManager::ForgetForm(const zCalcFormState& state) {
    m_lookupCache.Clear();
    std::erase(m_awaitingGraph, &state);
    m_items.Forget(state);
    m_changes.Forget(state.GetForm());
    m_changes.RestartWalk();
}

zccStatus zCalcRecalcManager::ForgetFormSet(zfsFormSet& formSet) {
    m_items.Forget(formSet);
    m_changes.Forget(formSet);
    return kStatusOk;
}

zccStatus zCalcRecalcManager::CalcClampValue(zfsForm& form, uint16_t itemCode, uint16_t field, uint16_t row,
                                             zfsValueCell* value, zccStatus code) {
    return ::CalcClampValue(form, itemCode, field, row, value, code);
}

void zCalcRecalcManager::CalcRemoveFieldMessages(zfsForm& form, uint16_t field, uint16_t row) {
    ::CalcRemoveFieldMessages(form, field, row);
}

uint32_t zCalcRecalcManager::GetPendingCount() const {
    return static_cast<uint32_t>(m_changes.Count() + m_items.Items().size());
}

zfsFormSet* zCalcRecalcManager::GetCurrentFormSet() const {
    return m_currentItem ? m_currentItem->GetForm().GetFormSet() : nullptr;
}

uint16_t zCalcRecalcManager::GetCurrentItemField() {
    if (!m_currentItem)
        return 0;
    const zCalcItemFields& fields = m_currentItem->Fields();
    const std::vector<uint16_t>& candidates = fields.outputs.empty() ? fields.ownInputs : fields.outputs;
    return candidates.empty() ? 0 : candidates.front();
}

zfsForm* zCalcRecalcManager::FindFormByPath(const zCalcFormPath& path) {
    return m_currentItem ? m_lookupCache.Resolve(*GetCurrentFormSet(), path) : nullptr;
}

bool zCalcRecalcManager::FindFormByCode(const zCalcCodePathKey& key, zfsForm*& form) {
    form = m_currentItem ? m_lookupCache.FindByCode(*GetCurrentFormSet(), key) : nullptr;
    return form != nullptr;
}

void zCalcRecalcManager::NoteFormByCode(const zCalcCodePathKey& key, const zCalcFormPath& path, const zfsForm& form) {
    m_lookupCache.NoteCode(key, path, form);
}

std::vector<zfsForm*> zCalcRecalcManager::FindCopiesByPath(const zCalcFormPath& path) {
    return m_currentItem ? CalcFindCopies(*GetCurrentFormSet(), path) : std::vector<zfsForm*>();
}

zfsMessageList* zCalcRecalcManager::GetMessageList() const {
    return CalcMessageList();
}

zccStatus zCalcRecalcManager::Run(zfsForm*& changedForm, bool runAll, bool noYield) {
    changedForm = nullptr;
    if (m_running || GetPendingCount() == 0)
        return kStatusOk;
    zccStatus status = kStatusOk;
    {
        const ScopedValue running(m_running, true);
        const ScopedValue noYielding(m_noYield, runAll || noYield);
        status = CompleteGraphs();
        if (status == kStatusOk)
            status = Step(changedForm, runAll);
    }
    // Not before the step is over: the message box lets the application run.
    if (!m_report.empty())
        ReportEngineWarning(std::exchange(m_report, {}));
    return status;
}

zccStatus zCalcRecalcManager::Step(zfsForm*& changedForm, bool runAll) {
    if (!runAll && !m_changes.IsEmpty())
        return ProcessChange();
    zccStatus status = ProcessAllChanges();
    if (status != kStatusOk || m_items.IsEmpty())
        return status;
    // The first item of the step asks at once whether to give way.
    m_interpreter.RestartPolling();
    unsigned calculated = 0;
    do {
        status = CalculateNextItem(changedForm);
        ++calculated;
        if (runAll && status == kStatusOk)
            status = ProcessAllChanges();
    } while (status == kStatusOk && !m_items.IsEmpty() && (runAll || ContinuesStep(calculated, changedForm)));

    if (GetPendingCount() == 0) {
        // At rest no cached form keeps its definition's tables locked.
        m_lookupCache.Clear();
        if (zfsMessageList* messages = CalcMessageList())
            messages->Refresh();
    }
    return status;
}

bool zCalcRecalcManager::ContinuesStep(unsigned calculated, const zfsForm* changedForm) const {
    // Whatever the next step would do before its item ends this one. The yield needs no question of its own: the
    // items ask it in the rhythm of their host opcodes, which runs on from item to item, and end the step when one of
    // them is stopped.
    return calculated < m_itemsPerStep && !changedForm && !m_itemInterrupted && m_changes.IsEmpty() &&
           m_awaitingGraph.empty() && m_report.empty() && !m_items.NeedsReorder() && !m_items.WasPromotionInterrupted();
}

zccStatus zCalcRecalcManager::ProcessAllChanges() {
    zccStatus status = kStatusOk;
    while (status == kStatusOk && !m_changes.IsEmpty())
        status = ProcessChange();
    return status;
}

zccStatus zCalcRecalcManager::ProcessChange() {
    CalcClearInterruptLatch();
    const zCalcChangeEntry change = m_changes.Head();
    zccStatus status = kStatusOk;
    const zfsDefinitionLock tables(status, *change.form);
    zccNameKey fieldName;
    change.form->GetFieldName(change.field, fieldName);
    if (status != kStatusOk)
        NoteFailure(*change.form, status);
    else if (!QueueReaders(change, fieldName))
        return kStatusOk;
    m_changes.RemoveHead();
    return status;
}

bool zCalcRecalcManager::QueueReaders(const zCalcChangeEntry& change, const zccNameKey& fieldName) {
    for (auto& walk = m_changes.Walk(); walk.form < change.formSet->FormCount(); ++walk.form, walk.item = 0) {
        const zCalcFormState* state = ReaderState(*change.formSet->FormAt(walk.form), *change.form);
        while (state && walk.item < state->Items().size()) {
            zCalcItem& item = *state->Items()[walk.item++];
            if (item.ReadsField(*change.form, change.field, fieldName))
                QueueItem(item, true);
            if (CalcYield())
                return false;
        }
    }
    return true;
}

void zCalcRecalcManager::PromoteCurrentFormItems() {
    const zfdShownForm* shown = GetShownFormSource();
    m_items.Promote(shown ? shown->GetShownForm() : nullptr);
}

zCalcItem& zCalcRecalcManager::PopNextItem(bool& wasMarker) {
    const bool reorder = m_items.NeedsReorder();
    if (reorder) {
        for (const zCalcItem* item : m_items.Order())
            NoteCycle(item->GetForm());
    }
    if (reorder || m_items.WasPromotionInterrupted())
        PromoteCurrentFormItems();
    return m_items.Take(wasMarker);
}

zccStatus zCalcRecalcManager::CalculateNextItem(zfsForm*& changedForm) {
    bool wasMarker = false;
    zCalcItem& item = PopNextItem(wasMarker);
    zccStatus status = kStatusOk;
    m_lookupCache.KeepTablesOf(item.GetForm());
    {
        const ScopedValue current(m_currentItem, &item);
        if (zfsMessageList* messages = CalcMessageList())
            messages->RemoveForCode(item.GetForm(), item.GetCodeId());
        status = item.Calculate(m_interpreter, !m_noYield);
    }
    CalcClearNoYieldFlag();

    m_itemInterrupted = status == kStatusCancelled;
    if (status == kStatusCancelled) {
        QueueItem(item, false);
        return kStatusOk;
    }
    if (wasMarker)
        changedForm = &item.GetForm();
    if (status != kStatusOk)
        NoteFailure(item.GetForm(), status);
    return status;
}

void zCalcRecalcManager::NoteFailure(const zfsForm& form, zccStatus status) {
    NoteProblem(form, FormatEngineString(zfdStringId::kCalculationFailed, {std::to_string(status)}));
}

void zCalcRecalcManager::NoteCycle(const zfsForm& form) {
    NoteProblem(form, LoadEngineString(zfdStringId::kFormulasInCycle).ToStdString());
}

void zCalcRecalcManager::NoteProblem(const zfsForm& form, std::string_view problem) {
    const std::string line = FormatEngineString(zfdStringId::kProblemOfForm, {form.GetNameKey().ToText(), problem});
    if (m_reported.insert(line).second)
        m_report += m_report.empty() ? line : "\n" + line;
}
