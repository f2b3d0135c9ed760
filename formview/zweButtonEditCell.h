#pragma once

#include "formview/zweStatusCells.h"

struct zweDeviceRect;

// The cell of a drawn-button field in a form window, which knows where its field lies.
class zweButtonEditCell : public zwePlainStatusCell {
public:
    using zwePlainStatusCell::zwePlainStatusCell;

    // Top, left, bottom, right in device units, from the layout of the form the cell is bound to.
    zccStatus GetFieldRect(zweDeviceRect& rect) const { return m_geometry.GetFieldRect(rect); }
    zweFormCopy* GetCopy() const { return m_geometry.GetCopy(); }

private:
    zweGeometryLink m_geometry{m_status};
};
