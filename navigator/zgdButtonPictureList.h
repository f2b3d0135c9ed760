#pragma once

// The pictures that the screens' buttons wear, chosen by the width the button needs: the library's record 80 (or
// 81 for the interview's dialogs). Layout, least significant byte first: a 16-bit count, then for each entry the
// picture for 16 colours, the picture from 256 colours on, and a zero-terminated text "left, top, right, bottom"
// of where the caption goes. Reading stops at the first bad entry; those before it stay.

#include "foundation/status.h"
#include "platform/kernel/wintypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct zgdButtonPicture {
    uint16_t lowColor = 0;
    uint16_t highColor = 0;
    RECT captionRect = {};
};

class zgdButtonPictureList {
public:
    // kStatusNoLink for a missing record or a bad entry.
    zccStatus Load(HMODULE library, uint16_t id);
    // The first entry whose caption place is at least that wide, compared unsigned; null when none is.
    const zgdButtonPicture* FindFirstWideEnough(int width) const;
    const zgdButtonPicture* GetLast() const { return m_entries.empty() ? nullptr : &m_entries.back(); }
    size_t Count() const { return m_entries.size(); }

private:
    std::vector<zgdButtonPicture> m_entries;
};
