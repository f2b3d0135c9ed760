#include "import/zimLinkPath.h"

void zimLinkPath::AddStep(std::string_view text, const zccNameKey& field, uint16_t row) {
    if (m_next < m_steps.size()) {
        zimLinkStep& step = m_steps[m_next];
        step.field = field;
        step.row = row;
        step.text.assign(text);
    } else {
        m_steps.push_back({field, row, std::string(text)});
    }
    ++m_next;
    m_kept = m_next;
}

void zimLinkPath::SetAllRows(uint16_t row) {
    for (size_t i = 0; i < m_kept; ++i)
        m_steps[i].row = row;
}

std::vector<std::string> zimLinkPath::Texts() const {
    std::vector<std::string> texts;
    for (size_t i = 0; i < m_kept; ++i)
        texts.push_back(m_steps[i].text);
    return texts;
}
