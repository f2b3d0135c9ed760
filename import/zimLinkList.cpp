#include "import/zimLinkList.h"

#include "import/zimImportItem.h"

void zimLinkList::Append(std::unique_ptr<zimImportProblem> problem) {
    m_entries.push_back(std::move(problem));
}

void zimLinkList::AddProblem(zccStatus& status, uint16_t code) {
    AddProblem(status, code, {}, {}, {});
}

void zimLinkList::AddProblem(zccStatus& status, uint16_t code, std::string_view lineText, const zimImportItem& item) {
    AddProblem(status, code, lineText, {}, item.GetValues());
}

void zimLinkList::AddProblem(zccStatus& status, uint16_t code, std::string_view lineText, std::string_view formTitle,
                             std::span<const std::string> texts) {
    auto entry = std::make_unique<zimImportProblem>(status, code);
    if (!formTitle.empty())
        entry->SetFormTitle(formTitle);
    if (!lineText.empty())
        entry->SetLineText(lineText);
    for (const std::string& text : texts)
        entry->AddText(text);
    Append(std::move(entry));
    status = kStatusOk;
}
