#pragma once

#include "formview/zweStatusCells.h"

struct zweDeviceRect;

// The current field of a form editor and where it lies.
class zweCurrentFieldCell : public zweCurrentStatusCell {
public:
    static constexpr uint16_t kTypeCode = 502;

    using zweCurrentStatusCell::zweCurrentStatusCell;

    uint16_t TypeCode() const override { return kTypeCode; }
    // Top, left, bottom, right in device units, from the layout of the form the cell is bound to.
    zccStatus GetFieldRect(zweDeviceRect& rect) const { return m_geometry.GetFieldRect(rect); }
    zweFormCopy* GetCopy() const { return m_geometry.GetCopy(); }

private:
    zweGeometryLink m_geometry{m_status};
};
