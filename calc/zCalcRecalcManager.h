#pragma once

#include "calc/zCalcChangeQueue.h"
#include "calc/zCalcFieldInterpreter.h"
#include "calc/zCalcItemQueue.h"
#include "calc/zCalcLookupCache.h"
#include "returndata/zfsCalcServices.h"

#include <algorithm>
#include <string>

// Keeps the open returns consistent, in steps small enough for the idle loop. A step either finds the items that
// read one changed field, or calculates one item. What an item stores is not queued as a change: ordering has
// queued every item that is linked to it, so each runs once and even a cycle of links comes to an end.
//
// Work that fails is dropped, so that it cannot fail for ever; the step answers the status and the user is told
// once through the message hook.
class zCalcRecalcManager final : public zfsCalcServices, public zCalcFieldContext {
public:
    // For zfdProductEnvironment::SetRecalcManagerFactory.
    static std::unique_ptr<zfsCalcServices> Create(zccStatus& status);
    // Null when there is none.
    static zCalcRecalcManager* Current();

    zCalcRecalcManager();
    ~zCalcRecalcManager() override;

    std::unique_ptr<zfsFormCalcState> NewFormState() override;

    zccStatus AddChange(zfsFormSet& formSet, zfsForm& form, uint16_t field) override;
    // Every queued item runs, whoever entered its inputs, so there is nothing to note.
    zccStatus NoteFieldEntered(zfsForm&, uint16_t) override { return kStatusOk; }

    void QueueItem(zCalcItem& item, bool forOrdering) { m_items.Add(item, forOrdering); }
    zccStatus CalcQueueAllForms(zfsFormSet& formSet) override;
    zccStatus CalcQueueFormItems(zfsForm& form, bool forOrdering) override;
    zccStatus CalcQueueFieldItem(zfsForm& form, uint16_t field) override;
    zccStatus CalcMarkDependentsOfForm(zfsFormSet& formSet, zfsForm& form) override;
    zccStatus CalcMarkDependentsOfField(zfsFormSet& formSet, zfsForm& form, uint16_t field);
    // Queues a change of the field of that name, if the form has one.
    zccStatus AddChangeByName(zfsForm& form, const zccNameKey& field);
    zccStatus CalcAnnounceFormChange(zfsForm& form) override;
    zccStatus CalcRefreshAllContexts() override;

    // Forms came, went or changed places, or links changed.
    void NoteGraphChanged();
    void NoteAwaitsGraph(zCalcFormState& state) { m_awaitingGraph.push_back(&state); }
    // Builds the links of the forms for which the return file had none.
    zccStatus CompleteGraphs();
    void ForgetForm(const zCalcFormState& state);
    zccStatus ForgetFormSet(zfsFormSet& formSet) override;

    zccStatus CalcClampValue(zfsForm& form, uint16_t itemCode, uint16_t field, uint16_t row, zfsValueCell* value,
                             zccStatus code) override;
    void CalcRemoveFieldMessages(zfsForm& form, uint16_t field, uint16_t row) override;

    uint32_t GetPendingCount() const override;
    // Does nothing when it is called from inside a step, as happens while an alert is on the screen.
    zccStatus Run(zfsForm*& changedForm, bool runAll, bool noYield) override;
    // The step size: how many items one step may calculate. A step still ends after the last item of a form's pass,
    // when a change or a warning waits, and when the yield stops an item, so that the items run in the order and with
    // the results of single steps. 1 unless it is set.
    void SetItemsPerStep(unsigned items) { m_itemsPerStep = std::max(items, 1u); }
    // The step size of the program's idle steps: a step of the large return's recalculation then stays well under a
    // millisecond.
    static constexpr unsigned kIdleStepItems = 64;
    // A manager that takes kIdleStepItems a step, as the program uses it.
    static std::unique_ptr<zfsCalcServices> CreateForIdleSteps(zccStatus& status);
    unsigned GetItemsPerStep() const { return m_itemsPerStep; }

    // Of the item being calculated; null or 0 between items.
    zfsFormSet* GetCurrentFormSet() const;
    zfsForm* GetCurrentForm() const override { return m_currentItem ? &m_currentItem->GetForm() : nullptr; }
    uint16_t GetCurrentItemId() const override { return m_currentItem ? m_currentItem->GetCodeId() : 0; }
    uint16_t GetCurrentItemField() override;

    zfsForm* FindFormByPath(const zCalcFormPath& path) override;
    bool FindFormByCode(const zCalcCodePathKey& key, zfsForm*& form) override;
    void NoteFormByCode(const zCalcCodePathKey& key, const zCalcFormPath& path, const zfsForm& form) override;
    std::vector<zfsForm*> FindCopiesByPath(const zCalcFormPath& path) override;
    zfsMessageList* GetMessageList() const override;

    bool IsInNoYieldMode() const override { return m_noYield; }
    void SetLastYieldTime(DWORD ticks) override { m_lastYieldTime = ticks; }
    DWORD GetLastYieldTime() const { return m_lastYieldTime; }

    const zCalcItemQueue& ItemQueue() const { return m_items; }

private:
    zccStatus Step(zfsForm*& changedForm, bool runAll);
    zccStatus ProcessAllChanges();
    zccStatus ProcessChange();
    // False when the yield stopped it.
    bool QueueReaders(const zCalcChangeEntry& change, const zccNameKey& fieldName);
    void PromoteCurrentFormItems();
    zCalcItem& PopNextItem(bool& wasMarker);
    zccStatus CalculateNextItem(zfsForm*& changedForm);
    // Whether a step that has calculated that many items goes on with the next.
    bool ContinuesStep(unsigned calculated, const zfsForm* changedForm) const;
    template <typename Predicate>
    void QueueDependents(zfsFormSet& formSet, const zfsForm& form, Predicate isAffected);

    void NoteFailure(const zfsForm& form, zccStatus status);
    void NoteCycle(const zfsForm& form);
    void NoteProblem(const zfsForm& form, std::string_view problem);

    zCalcChangeQueue m_changes;
    zCalcItemQueue m_items;
    std::vector<zCalcFormState*> m_awaitingGraph;
    zCalcFieldInterpreter m_interpreter;
    zCalcLookupCache m_lookupCache;
    zCalcItem* m_currentItem = nullptr;
    bool m_running = false;
    bool m_noYield = false;
    // The last item that the step took was stopped by the yield and waits to run again.
    bool m_itemInterrupted = false;
    unsigned m_itemsPerStep = 1;
    DWORD m_lastYieldTime = 0;
    // Shown when the step is over, because the message box lets the application run.
    std::string m_report;
    std::set<std::string> m_reported;
};
