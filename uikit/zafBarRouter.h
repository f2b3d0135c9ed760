#pragma once

#include "foundation/zccPtrArray.h"
#include "platform/mfc/controlbar.h"

// Offers a frame's commands to its control bars, in the order they were added. The bars are not owned.
class zafBarRouter : public CCmdTarget {
public:
    zccStatus AddBar(CControlBar* bar) { return m_bars.Append(bar); }
    void RemoveBar(CControlBar* bar) { m_bars.Remove(bar); }
    size_t Count() const { return m_bars.Count(); }

    // The first bar that takes the command ends the walk; the router's own map is never asked.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;
    // Leaves in the rectangle the room that the bars do not take: a bar at the bottom (or bordered at the top)
    // lifts the bottom edge by its height, one at the top (or bordered at the bottom) lowers the top edge.
    void AdjustClientRect(RECT& rect) const;

private:
    zccPtrArray<CControlBar> m_bars;
};
