#pragma once

#include "foundation/status.h"
#include "foundation/zccObject.h"
#include "foundation/zccString.h"

#include <cstdint>
#include <utility>
#include <vector>

class zfsForm;

// The choices that a field's definition offers: pairs of the text the field holds when the choice is taken and the
// text a choice box lists. A field without a list has none, which is no error.
class zweFieldChoiceList : public zccObject {
public:
    zccStatus Bind(const zfsForm& form, uint16_t field);
    zccStatus Load();

    bool IsFound() const { return m_found != 0; }
    size_t Count() const { return m_entries.size(); }
    void GetEntry(size_t index, zccString& stored, zccString& shown) const;

private:
    const zfsForm* m_form = nullptr;
    uint16_t m_key = 0;
    uint16_t m_found = 0;
    std::vector<std::pair<zccString, zccString>> m_entries;
};
