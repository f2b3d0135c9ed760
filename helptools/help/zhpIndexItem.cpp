#include "helptools/help/zhpIndexItem.h"

#include <algorithm>

bool zhpTopicTable::FindTopic(const zccNameKey& form, uint16_t& topic) const {
    const auto found = std::lower_bound(m_entries.begin(), m_entries.end(), form,
                                        [](const Entry& entry, const zccNameKey& key) { return entry.form < key; });
    if (found == m_entries.end() || found->form != form)
        return false;
    topic = found->topic;
    return true;
}
