#pragma once

// Which page shows a WinHelp context. The contexts are 32 bits (0x20000 + a dialog, 0x10000 + a command,
// (2 << 16) + a navigator screen, 0x40066) and the pages 16, so that low words collide: the map keeps the whole
// context. The file holds one line per context, the context in hex and its page in decimal:
//
//     0x00020000 8600

#include "foundation/status.h"

#include <cstdint>
#include <map>
#include <string_view>

class zhpContextMap {
public:
    // kStatusBadFileFormat at a line that is not a context and a page; what was read before it stays.
    zccStatus Parse(std::string_view text);
    zccStatus Read(std::string_view path);
    // False when the context has no page.
    bool Find(uint32_t context, uint16_t& page) const;
    size_t Count() const { return m_pages.size(); }

private:
    std::map<uint32_t, uint16_t> m_pages;
};
