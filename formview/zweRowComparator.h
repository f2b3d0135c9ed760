#pragma once

#include "foundation/zccObject.h"

#include <cstdint>

class zfsForm;

// Orders two rows of a table by one column: ascending, empty rows last; dates, texts and numbers written as texts
// compare as texts, without regard to case.
class zweRowComparator : public zccObject {
public:
    zweRowComparator(zfsForm& form, uint16_t column) : m_form(form), m_column(column) {}

    using zccObject::Compare;

    // -1, 0 or 1; 0 also when the cells cannot be read.
    virtual int Compare(uint16_t firstRow, uint16_t secondRow) const;

private:
    zfsForm& m_form;
    uint16_t m_column;
};
