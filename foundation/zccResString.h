#pragma once

#include "foundation/zccString.h"

// A text of the program's own string table. An id that is not there gives the empty text.
class zccResString : public zccString {
public:
    using zccString::zccString;
    zccResString() = default;
    zccResString(const zccString& other) : zccString(other) {}
    explicit zccResString(uint16_t id) { LoadId(id); }

    zccStatus LoadId(uint16_t id);
};
