#pragma once

#include "foundation/status.h"
#include "platform/kernel/wintypes.h"

#include <cstddef>
#include <vector>

// The 16-bit words (low byte first) of a raw-data resource, up to the first 0xFFFF.
class zccResWordList {
public:
    zccResWordList(zccStatus& status, uint16_t id, HINSTANCE module);

    size_t Count() const { return m_words.size(); }
    const std::vector<uint16_t>& Words() const { return m_words; }

private:
    std::vector<uint16_t> m_words;
};
