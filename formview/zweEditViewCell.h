#pragma once

#include "formview/zweFieldViewCell.h"
#include "formview/zweStatusCells.h"

struct zweDeviceRect;

// The cell of a field typed into in a form window: a field view cell that also knows where its field lies.
class zweEditViewCell : public zweFieldViewCell {
public:
    using zweFieldViewCell::zweFieldViewCell;

    // Top, left, bottom, right in device units, from the layout of the form the cell is bound to.
    zccStatus GetFieldRect(zweDeviceRect& rect) const { return m_geometry.GetFieldRect(rect); }
    zweFormCopy* GetCopy() const { return m_geometry.GetCopy(); }

private:
    zweGeometryLink m_geometry{GetStatus()};
};
