#pragma once

#include "calc/zCalcItem.h"
#include "calc/zCalcStoredGraph.h"
#include "returndata/zfsCalcServices.h"

// Fields of these names change when their form is made, and when it goes.
inline constexpr zccNameKey kFormCreatedFieldName = "__FMCDP_";
inline constexpr zccNameKey kFormDeletedFieldName = "__FMDDP_";

// The calculation's share of one form: its items and its place in the dependency graph.
class zCalcFormState final : public zfsFormCalcState {
public:
    // Null for a form that is not attached to the engine.
    static zCalcFormState* Of(const zfsForm& form);

    zCalcFormState() = default;
    zCalcFormState(const zCalcFormState&) = delete;
    zCalcFormState& operator=(const zCalcFormState&) = delete;
    ~zCalcFormState() override;

    zccStatus Attach(zfsForm& form, bool loaded, bool build) override;

    // Everything below needs an attached state.
    zfsForm& GetForm() const { return *m_form; }
    const zCalcItemTables& Tables() const { return *m_tables; }

    // The forms that the code names, and for each its kind: 0 when the form set has no such form.
    std::span<const zccNameKey> GetCodeNames() const { return m_tables->codeNames; }
    std::span<const uint16_t> GetFormKinds() const { return m_formKinds; }
    std::optional<uint16_t> FindCodeIndex(const zfsForm& form) const;

    const std::vector<std::unique_ptr<zCalcItem>>& Items() const { return m_items; }
    // Null when there is none.
    zCalcItem* ItemByNumber(uint32_t number) const;
    zCalcItem* FindItem(uint16_t outputField) const;

    // A form that is being read has its items but no links: they are to come from the return file. If they have not
    // come when they are first needed, the manager has them built from the definitions.
    bool AwaitsGraph() const { return m_awaitsGraph; }
    zccStatus BuildGraph();
    // Links that name a form or an item that does not exist are left out.
    void RestoreGraph(const zCalcStoredGraph& graph);
    // Has all missing links built first: a graph stored with gaps would be read back as complete.
    zCalcStoredGraph StoreGraph(zccStatus& status) const;
    // Renews the links to other forms when the form has moved to another parent or parent field.
    zccStatus FollowParent();

    // The forms whose values this form's items read.
    const std::vector<const zfsForm*>& GetDependencies() const { return m_dependencies; }
    bool DependsOn(const zfsForm& form) const;
    void AddDependency(const zfsForm& form);
    void RemoveDependency(const zfsForm& form) { std::erase(m_dependencies, &form); }
    void RemoveAllDependencies() { m_dependencies.clear(); }

    // The item of this form that the running pass takes last.
    zCalcItem* GetMarker() const { return m_marker; }
    void SetMarker(zCalcItem* item) { m_marker = item; }

    zccStatus WriteItemCount(zccStream& stream) override;
    zccStatus ReadItemCount(zccStream& stream) override;
    zccStatus DumpText(zccStream& stream) override;
    zccStatus ReadDependencies(zccStream& stream) override;

private:
    void NoteGraphComplete();
    zccStatus QueueFirstPass(bool loaded);
    void RemoveMessages();

    zfsForm* m_form = nullptr;
    std::shared_ptr<const zCalcItemTables> m_tables;
    std::vector<uint16_t> m_formKinds;
    std::vector<std::unique_ptr<zCalcItem>> m_items;
    std::vector<const zfsForm*> m_dependencies;
    zCalcItem* m_marker = nullptr;
    bool m_awaitsGraph = false;
    // Where the form hung when it was linked.
    const zfsForm* m_linkedParent = nullptr;
    uint16_t m_linkedParentField = 0;
};
