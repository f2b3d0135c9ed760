#include "import/zimLinkList.h"

#include <cassert>

void zimLinkList::Append(std::unique_ptr<zimImportProblem> problem) {
    assert(problem);
    m_entries.push_back(std::move(problem));
}
