/*
 * Translates picture changes into work for the navigator frame. Each kind that repaints at once
 * sets a flag and falls through to the work of its plain counterpart. The picture list is brought
 * up to date first, then the area is marked, and the repaint comes last, so that it draws the new
 * state.
 */
#include "navigator/zgdFrameObserver.h"

#include "navigator/zgdNavigatorFrame.h"
#include "navigator/zgdPictureList.h"

void zgdFrameObserver::ItemChanged(zafGraphicItem* item, int kind, uint16_t, const CRect* rect, const CRect* second) {
    zgdPictureList* pictures = m_frame.GetPictureList();
    bool now = false;
    switch (kind) {
    case zafGraphicItemHost::kMovedNow:
        now = true;
        [[fallthrough]];
    case zafGraphicItemHost::kMoved:
        if (rect)
            m_frame.AddDirtyRect(*rect);
        if (second)
            m_frame.AddDirtyRect(*second);
        break;
    case zafGraphicItemHost::kLayeredNow:
        now = true;
        [[fallthrough]];
    case zafGraphicItemHost::kLayered:
        // Sorted before the repaint, because pictures are drawn in list order.
        if (pictures && item)
            pictures->Reorder(item);
        if (item)
            m_frame.AddDirtyRect(item->GetRect());
        break;
    case zafGraphicItemHost::kChangedNow:
        now = true;
        [[fallthrough]];
    case zafGraphicItemHost::kChanged:
        // With neither a rectangle nor an item the rectangle is empty, and AddDirtyRect ignores
        // it.
        m_frame.AddDirtyRect(rect ? *rect : item ? item->GetRect() : CRect());
        break;
    case zafGraphicItemHost::kRemovedNow:
        now = true;
        [[fallthrough]];
    case zafGraphicItemHost::kDeleted:
        if (pictures && item)
            pictures->Remove(item);
        m_frame.AddDirtyRect(rect ? *rect : item ? item->GetRect() : CRect());
        break;
    default:
        break;
    }
    if (now)
        m_frame.RepaintDirtyNow();
}
