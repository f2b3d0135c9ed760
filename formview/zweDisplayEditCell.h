#pragma once

#include "formview/zweStatusCells.h"

struct zweDeviceRect;

// The cell of a link field in a form window: it finds the linked form and knows where its field lies.
class zweDisplayEditCell : public zweDisplayStatusCell {
public:
    using zweDisplayStatusCell::zweDisplayStatusCell;

    // Top, left, bottom, right in device units, from the layout of the form the cell is bound to.
    zccStatus GetFieldRect(zweDeviceRect& rect) const { return m_geometry.GetFieldRect(rect); }
    zweFormCopy* GetCopy() const { return m_geometry.GetCopy(); }

private:
    zweGeometryLink m_geometry{m_status};
};
