#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <set>

class zfsForm;
class zfsFormSet;

struct zCalcChangeEntry {
    zfsFormSet* formSet = nullptr;
    zfsForm* form = nullptr;
    uint16_t field = 0;
};

// The changed fields whose readers have not been queued yet, each once, in order of arrival.
class zCalcChangeQueue {
public:
    // How far the search for the readers of the first change has come.
    struct WalkPosition {
        size_t form = 0;
        size_t item = 0;
    };

    void Add(const zCalcChangeEntry& change);
    size_t Count() const { return m_changes.size(); }
    bool IsEmpty() const { return m_changes.empty(); }

    const zCalcChangeEntry& Head() const { return m_changes.front(); }
    void RemoveHead();
    WalkPosition& Walk() { return m_walk; }
    void RestartWalk() { m_walk = {}; }

    void Forget(const zfsForm& form);
    void Forget(const zfsFormSet& formSet);

private:
    template <typename Predicate>
    void RemoveIf(Predicate matches);

    std::deque<zCalcChangeEntry> m_changes;
    std::set<std::pair<const zfsForm*, uint16_t>> m_queued;
    WalkPosition m_walk;
};
