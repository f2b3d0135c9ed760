#pragma once

#include "formview/zweFieldViewCell.h"
#include "formview/zweStatusCells.h"

struct zweDeviceRect;

// The cell of a check-box field in a form window, which also knows where its field lies.
class zweCheckBoxEditCell : public zweCheckBoxViewCell {
public:
    zweCheckBoxEditCell() = default;
    zweCheckBoxEditCell(const zweCheckBoxEditCell&) = delete;
    zweCheckBoxEditCell& operator=(const zweCheckBoxEditCell&) = delete;

    // Top, left, bottom, right in device units, from the layout of the form the cell is bound to.
    zccStatus GetFieldRect(zweDeviceRect& rect) const { return m_geometry.GetFieldRect(rect); }
    zweFormCopy* GetCopy() const { return m_geometry.GetCopy(); }

private:
    zweGeometryLink m_geometry{GetStatus()};
};
