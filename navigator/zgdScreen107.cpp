/*
 * Slides the picture 4 right and 2 down per timer tick, until its right or bottom edge would reach
 * that of the page's primary rectangle.
 */
#include "navigator/zgdScreen107.h"

#include "navigator/zgdAreaComponent.h"
#include "uikit/zafGraphicItem.h"

bool zgdScreen107::NextSlide(CPoint& at) const {
    CRect area;
    m_page.GetPrimaryRect(area);
    const CPoint next(m_sliding->X() + 4, m_sliding->Y() + 2);
    if (next.x >= area.right - m_sliding->FrameWidth() || next.y >= area.bottom - m_sliding->FrameHeight())
        return false;
    at = next;
    return true;
}
