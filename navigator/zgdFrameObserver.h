#pragma once

// Hears every change of a picture in the navigator frame's picture list and turns it into rectangles to repaint:
// a move marks the old and the new place, a change of layer re-sorts the item, a removal takes it out of the list.
// The kinds that ask for it repaint at once.

#include "uikit/zafGraphicItem.h"

class zgdNavigatorFrame;

class zgdFrameObserver : public zafGraphicItemHost {
public:
    explicit zgdFrameObserver(zgdNavigatorFrame& frame) : m_frame(frame) {}

    void ItemChanged(zafGraphicItem* item, int kind, uint16_t serial, const CRect* rect, const CRect* second) override;

private:
    zgdNavigatorFrame& m_frame;
};
