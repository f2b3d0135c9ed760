#pragma once

#include "platform/mfc/dc.h"

// Moves the viewport of a context for a scope.
class zafViewportShift {
public:
    zafViewportShift(const CDC* dc, CPoint by) : m_dc(dc), m_previous(dc->OffsetViewportOrg(by.x, by.y)) {}
    zafViewportShift(const zafViewportShift&) = delete;
    zafViewportShift& operator=(const zafViewportShift&) = delete;
    ~zafViewportShift() { m_dc->SetViewportOrg(m_previous.x, m_previous.y); }

private:
    const CDC* m_dc;
    CPoint m_previous;
};
