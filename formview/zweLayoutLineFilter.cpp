#include "formview/zweLayoutLineFilter.h"

#include "formview/zweFormLayout.h"
#include "formview/zweRowTable.h"
#include "returndata/zfsForm.h"

void zweLayoutLineFilter::Bind(zweFormLayout& layout, uint8_t valueMask, uint16_t cellMask, bool skipHidden) {
    m_layout = &layout;
    m_skipHidden = skipHidden;
    SetTarget(layout.GetForm(), valueMask, cellMask);
}

zccStatus zweLayoutLineFilter::Accept(uint16_t field, uint16_t row, bool& accepted) {
    if (const zccStatus status = zfdCellFlagFilter::Accept(field, row, accepted); status != kStatusOk || !accepted)
        return status;
    if (!m_layout)
        return kStatusOk;
    // Asked afresh each time, so that folding a part takes effect at once; after a failure the field counts as
    // accepted. A field that is not on the map is not in a part that folds.
    zweRowTable table(*m_layout);
    zweNavKind kind = zweNavKind::NotInTable;
    bool collapsible = false;
    bool showCollapsible = true;
    const zccStatus status = table.GetFieldEntry(kind, collapsible, showCollapsible, field, row);
    if (status == kStatusOk && kind != zweNavKind::NotInTable && collapsible && !showCollapsible && m_skipHidden)
        accepted = false;
    return status;
}

void zweLayoutLineCursor::Bind(zweFormLayout& layout, zfdLineFilter& filter) {
    if (zfsForm* form = layout.GetForm())
        Init(*form, &filter);
}
