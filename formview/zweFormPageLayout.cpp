#include "formview/zweFormPageLayout.h"

#include "formview/formviewconstants.h"

zccStatus zweFormPageLayout::GetFieldRect(uint16_t field, uint16_t row, int& left, int& top, int& width, int& height) {
    if (field == 0)
        return kStatusFieldNotInLayout;
    bool showCollapsible = false;
    if (GetShowCollapsible(showCollapsible) != kStatusOk || !m_device || !m_definition)
        return kStatusItemMissing;
    uint16_t cachedOffset = 0;
    if (m_cache.line >= 0)
        GetRowOffset(static_cast<uint16_t>(m_cache.line), cachedOffset);
    zfsGridRect rect;
    if (m_cache.field == field && m_cache.row == row && m_cache.definition == m_definition &&
        m_cache.showCollapsible == showCollapsible && (m_cache.line < 0 || cachedOffset == m_cache.rowOffset)) {
        rect = m_cache.rect;
    } else {
        Placed placed;
        if (const zccStatus status = PlaceField(field, row, placed))
            return status;
        int offset = 0;
        bool shown = false;
        if (const zccStatus status = GetSectionOffset(placed.section, offset, shown))
            return status;
        if (!shown)
            return kStatusHiddenPlace;
        rect = placed.rect;
        rect.y += offset;
        uint16_t rowOffset = 0;
        if (placed.continuedLine)
            GetRowOffset(*placed.continuedLine, rowOffset);
        m_cache = {showCollapsible,
                   field,
                   row,
                   m_definition,
                   rowOffset,
                   placed.continuedLine ? int32_t{*placed.continuedLine} : -1,
                   rect};
    }
    int right = 0;
    int bottom = 0;
    m_device->MapPoint(rect.x, rect.y, left, top);
    m_device->MapPoint(rect.x + rect.width, rect.y + rect.height, right, bottom);
    width = right - left;
    height = bottom - top;
    return kStatusOk;
}

zccStatus zweFormPageLayout::EnumFieldRects(const Visitor& visitor) {
    return zweFormLayout::EnumFieldRects([&](uint16_t field, uint16_t row, int left, int top, int right, int bottom) {
        return visitor({field, row}, {left, top, right, bottom});
    });
}
