/*
 * Keeps two kinds of pointer list: graphic items placed by layer, and rectangles to repaint.
 * Removing or deleting items raises a busy flag, so a call that comes back to Remove,
 * RemoveBySerial or DeleteAll meanwhile returns at once and leaves the positions of the running
 * walk valid. The rectangle list owns its elements and drops those that another one covers.
 */
#include "uikit/zafObList.h"

namespace {

// Sets a flag for a scope.
class BusyScope {
public:
    // The destructor clears the flag instead of restoring it, so scopes must not nest; each user
    // tests the flag first.
    explicit BusyScope(bool& flag) : m_flag(flag) { m_flag = true; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    ~BusyScope() { m_flag = false; }

private:
    bool& m_flag;
};

// A rectangle as an element of a list.
class ListedRect : public CObject {
public:
    explicit ListedRect(const CRect& rect) : rect(rect) {}
    CRect rect;
};

// Shared edges count as inside, so a rectangle lies inside its equal and a duplicate is not stored
// twice.
bool LiesInside(const CRect& a, const CRect& b) {
    return b.left <= a.left && a.right <= b.right && b.top <= a.top && a.bottom <= b.bottom;
}

} // namespace

void zafObList::SetHost(zafGraphicItemHost* host) {
    m_host = host;
    for (POSITION next = GetHeadPosition(); next;)
        static_cast<zafGraphicItem*>(GetNext(next))->SetHost(host);
}

BOOL zafObList::InsertSorted(zafGraphicItem* item) {
    if (!item)
        return FALSE;
    if (m_host)
        item->SetHost(m_host);
    // An equal layer stops the walk: among layers 1, 2, 3 a new 2 goes between the 1 and the old
    // 2.
    POSITION next = GetHeadPosition();
    while (next && ItemAt(next)->Layer() < item->Layer())
        GetNext(next);
    InsertBefore(next, item);
    return TRUE;
}

void zafObList::DeleteAll() {
    if (m_busy)
        return;
    const BusyScope busy(m_busy);
    for (POSITION next = GetHeadPosition(); next;)
        delete static_cast<zafGraphicItem*>(GetNext(next));
    RemoveAll();
}

BOOL zafObList::Remove(zafGraphicItem* item) {
    if (m_busy)
        return TRUE;
    const BusyScope busy(m_busy);
    const POSITION found = Find(item);
    if (!found)
        return FALSE;
    RemoveAt(found);
    return TRUE;
}

BOOL zafObList::RemoveBySerial(uint16_t serial, bool deleteItem) {
    if (m_busy)
        return TRUE;
    const BusyScope busy(m_busy);
    for (POSITION next = GetHeadPosition(); next;) {
        const POSITION at = next;
        zafGraphicItem* item = static_cast<zafGraphicItem*>(GetNext(next));
        if (item->Serial() == serial) {
            RemoveAt(at);
            if (deleteItem)
                delete item;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL zafObList::Reorder(zafGraphicItem* item) {
    // The removal ends its busy scope before the insertion starts. An item that is not in the list
    // is not inserted.
    return Remove(item) && InsertSorted(item);
}

zafGraphicItem* zafObList::HitTest(CPoint point) const {
    for (POSITION next = GetHeadPosition(); next;) {
        zafGraphicItem* item = static_cast<zafGraphicItem*>(GetNext(next));
        if (item->HitTest(point))
            return item;
    }
    return nullptr;
}

zafGraphicItem* zafObList::FindBySerial(uint16_t serial) const {
    for (POSITION next = GetHeadPosition(); next;) {
        zafGraphicItem* item = static_cast<zafGraphicItem*>(GetNext(next));
        if (item->Serial() == serial)
            return item;
    }
    return nullptr;
}

zafRectList::~zafRectList() {
    DeleteAll();
}

void zafRectList::DeleteAll() {
    for (POSITION next = GetHeadPosition(); next;)
        delete GetNext(next);
    RemoveAll();
}

const CRect& zafRectList::RectAt(POSITION position) const {
    // The cast holds for elements put in by Add, and the reference lasts until the element is
    // removed.
    return static_cast<const ListedRect*>(GetAt(position))->rect;
}

BOOL zafRectList::Add(const CRect& rect) {
    if (rect.IsRectEmpty())
        return TRUE;
    // Once an element has been removed, the early return cannot follow: a rectangle covering the
    // new one would have covered the removed one too. Adding (0, 0, 40, 10) to (0, 0, 10, 10) and
    // (20, 0, 30, 10) leaves just the new one; partial overlaps stay.
    for (POSITION next = GetHeadPosition(); next;) {
        const POSITION at = next;
        auto* element = static_cast<ListedRect*>(GetNext(next));
        if (LiesInside(rect, element->rect))
            return TRUE;
        if (LiesInside(element->rect, rect)) {
            RemoveAt(at);
            delete element;
        }
    }
    AddTail(new ListedRect(rect));
    return TRUE;
}
