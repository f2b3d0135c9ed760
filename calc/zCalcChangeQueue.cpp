#include "calc/zCalcChangeQueue.h"

#include <algorithm>

void zCalcChangeQueue::Add(const zCalcChangeEntry& change) {
    if (m_queued.insert({change.form, change.field}).second) {
        m_changes.push_back(change);
        return;
    }
    // No item may be spared a change that it has not made alone.
    const auto queued = std::find_if(m_changes.rbegin(), m_changes.rend(), [&](const zCalcChangeEntry& other) {
        return other.form == change.form && other.field == change.field;
    });
    if (queued->source != change.source) {
        queued->source = nullptr;
        if (&*queued == &Head())
            RestartWalk();
    }
}

void zCalcChangeQueue::RemoveHead() {
    m_queued.erase({Head().form, Head().field});
    m_changes.pop_front();
    RestartWalk();
}

template <typename Predicate>
void zCalcChangeQueue::RemoveIf(Predicate matches) {
    if (!IsEmpty() && matches(Head()))
        RestartWalk();
    std::erase_if(m_changes, [&](const zCalcChangeEntry& change) {
        return matches(change) && m_queued.erase({change.form, change.field}) != 0;
    });
}

void zCalcChangeQueue::Forget(const zfsForm& form) {
    RemoveIf([&](const zCalcChangeEntry& change) { return change.form == &form; });
}

void zCalcChangeQueue::Forget(const zfsFormSet& formSet) {
    RemoveIf([&](const zCalcChangeEntry& change) { return change.formSet == &formSet; });
}
