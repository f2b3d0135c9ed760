#pragma once

// The worksheet parts placed on the page being built: up to 20 entries of a form, a section of its layout and the
// part's top on the page in form units.

#include "foundation/status.h"

#include <array>
#include <cstdint>

class zfsForm;

class zCalcRefStack {
public:
    static constexpr uint16_t kCapacity = 20;

    void Init() { Clear(); }
    void Clear();
    // 4 when full or without a form; full becomes true once the last place is taken.
    zccStatus Push(zfsForm* form, uint16_t section, int16_t y, bool& full);
    // 4 for an index outside 0 to 19.
    zccStatus Get(int index, zfsForm*& form, uint16_t& section, int16_t& y) const;
    uint16_t GetCount() const { return m_count; }

private:
    struct Entry {
        zfsForm* form = nullptr;
        uint16_t section = 0;
        int16_t y = 0;
    };

    uint16_t m_count = 0;
    std::array<Entry, kCapacity> m_entries{};
};
