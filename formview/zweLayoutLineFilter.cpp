#include "formview/zweLayoutLineFilter.h"

#include "formdefs/zccLayoutRecords.h"
#include "formview/zweFormLayout.h"
#include "returndata/zfsForm.h"

void zweLayoutLineFilter::Bind(zweFormLayout& layout, uint8_t valueMask, uint16_t cellMask, bool skipHidden) {
    m_layout = &layout;
    m_skipHidden = skipHidden;
    SetTarget(layout.GetForm(), valueMask, cellMask);
}

zccStatus zweLayoutLineFilter::IsHidden(uint16_t field, bool& hidden) const {
    hidden = false;
    const zfdFormDef* definition = m_layout->GetFormDef();
    if (!definition)
        return kStatusOk;
    zccBoxListHandle boxes(definition, m_layout->GetVariant());
    if (const zccStatus status = boxes.Load())
        return status;
    zccBoxRecord box(m_layout->GetValueWidth());
    // A field that has no box is nowhere to be folded away.
    if (boxes.GetBox(field, box) != kStatusOk)
        return kStatusOk;
    int offset = 0;
    bool shown = true;
    const zccStatus status = m_layout->GetSectionOffset(box.GetSection(), offset, shown);
    hidden = !shown;
    return status;
}

zccStatus zweLayoutLineFilter::Accept(uint16_t field, uint16_t row, bool& accepted) {
    if (const zccStatus status = zfdCellFlagFilter::Accept(field, row, accepted); status != kStatusOk || !accepted)
        return status;
    if (!m_layout || !m_skipHidden)
        return kStatusOk;
    bool hidden = false;
    // After a failure of the layout the field counts as accepted.
    const zccStatus status = IsHidden(field, hidden);
    if (status == kStatusOk && hidden)
        accepted = false;
    return status;
}

void zweLayoutLineCursor::Bind(zweFormLayout& layout, zfdLineFilter& filter) {
    if (zfsForm* form = layout.GetForm())
        Init(*form, &filter);
}
