#pragma once

#include "platform/mfc/oblist.h"
#include "uikit/zafGraphicItem.h"

// The graphic items of a screen, ordered by ascending layer, each with the list's host. It does not own them
// unless asked to delete them. While it changes, notices that come back from its items cannot change it again.
class zafObList : public CObList {
public:
    explicit zafObList(zafGraphicItemHost* host = nullptr) : m_host(host) {}
    zafObList(const zafObList&) = delete;
    zafObList& operator=(const zafObList&) = delete;
    ~zafObList() override { RemoveAll(); }

    virtual void SetHost(zafGraphicItemHost* host);
    // Before the first item of an equal or higher layer.
    virtual BOOL InsertSorted(zafGraphicItem* item);
    virtual void DeleteAll();
    // TRUE at once while the list is changing; FALSE for an item it does not hold.
    virtual BOOL Remove(zafGraphicItem* item);
    virtual BOOL RemoveBySerial(uint16_t serial, bool deleteItem);
    // After the item's layer changed.
    virtual BOOL Reorder(zafGraphicItem* item);
    // The first item, lowest layer first, that is opaque at the point.
    virtual zafGraphicItem* HitTest(CPoint point) const;
    virtual zafGraphicItem* FindBySerial(uint16_t serial) const;

    zafGraphicItem* ItemAt(POSITION position) const { return static_cast<zafGraphicItem*>(GetAt(position)); }
    bool IsBusy() const { return m_busy; }

private:
    bool m_busy = false;
    zafGraphicItemHost* m_host = nullptr;
};

// Rectangles to repaint; none lies wholly inside another. The list owns them.
class zafRectList : public CObList {
public:
    zafRectList() = default;
    zafRectList(const zafRectList&) = delete;
    zafRectList& operator=(const zafRectList&) = delete;
    ~zafRectList() override;

    BOOL Add(const CRect& rect);
    void DeleteAll();
    const CRect& RectAt(POSITION position) const;
};
