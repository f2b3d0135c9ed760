#pragma once

#include "import/zimImportProblem.h"

#include <memory>
#include <span>
#include <vector>

class zimImportItem;

// The report of one job: the problems it met, in the order it met them. It owns them.
class zimLinkList {
public:
    size_t Count() const { return m_entries.size(); }
    bool IsEmpty() const { return m_entries.empty(); }
    // Null beyond the end.
    zimImportProblem* At(size_t index) const { return index < m_entries.size() ? m_entries[index].get() : nullptr; }
    void Append(std::unique_ptr<zimImportProblem> problem);

    // Each adds an entry for `status` and then clears it, so that the run goes on with the next item.
    void AddProblem(zccStatus& status, uint16_t code);
    void AddProblem(zccStatus& status, uint16_t code, std::string_view lineText, const zimImportItem& item);
    void AddProblem(zccStatus& status, uint16_t code, std::string_view lineText, std::string_view formTitle,
                    std::span<const std::string> texts);

private:
    std::vector<std::unique_ptr<zimImportProblem>> m_entries;
};
