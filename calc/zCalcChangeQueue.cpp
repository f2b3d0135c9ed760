#include "calc/zCalcChangeQueue.h"

void zCalcChangeQueue::Add(const zCalcChangeEntry& change) {
    if (m_queued.insert({change.form, change.field}).second)
        m_changes.push_back(change);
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
