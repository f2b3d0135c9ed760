#pragma once

#include "import/zimImportProblem.h"

#include <memory>
#include <vector>

// The report of one job: the problems it met, in the order it met them. It owns them.
class zimLinkList {
public:
    size_t Count() const { return m_entries.size(); }
    bool IsEmpty() const { return m_entries.empty(); }
    // Null beyond the end.
    zimImportProblem* At(size_t index) const { return index < m_entries.size() ? m_entries[index].get() : nullptr; }
    void Append(std::unique_ptr<zimImportProblem> problem);

private:
    std::vector<std::unique_ptr<zimImportProblem>> m_entries;
};
