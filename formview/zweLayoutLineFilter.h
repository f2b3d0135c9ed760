#pragma once

// A line filter and a line cursor bound to a form layout. While the form set folds away its worksheet parts, the
// filter can pass over the fields that lie in them, so that the cursor never stops where the user cannot see.

#include "returndata/zfdFormLineCursor.h"

class zweFormLayout;

class zweLayoutLineFilter : public zfdCellFlagFilter {
public:
    // Binds the cell-flag filter to the layout's form with the two masks.
    void Bind(zweFormLayout& layout, uint8_t valueMask, uint16_t cellMask, bool skipHidden);
    zccStatus Accept(uint16_t field, uint16_t row, bool& accepted) override;
    bool SetSkipHidden(bool skipHidden) { return m_skipHidden = skipHidden; }

private:
    zweFormLayout* m_layout = nullptr;
    bool m_skipHidden = false;
};

class zweLayoutLineCursor : public zfdFormLineCursor {
public:
    // Walks the layout's form with that filter.
    void Bind(zweFormLayout& layout, zfdLineFilter& filter);
};
