#pragma once

#include "platform/mfc/object.h"

#include <list>

// A place in a list; it stays valid until its own element is removed.
struct ObListNode {
    CObject* object;
    std::list<ObListNode>::iterator self = {};
};
using POSITION = const ObListNode*;

// A list of objects that it does not own.
class CObList : public CObject {
public:
    int GetCount() const { return static_cast<int>(m_nodes.size()); }
    BOOL IsEmpty() const { return m_nodes.empty(); }

    POSITION AddHead(CObject* object) { return Insert(m_nodes.begin(), object); }
    POSITION AddTail(CObject* object) { return Insert(m_nodes.end(), object); }
    // Before the element at the position; at the tail for a null position.
    POSITION InsertBefore(POSITION position, CObject* object) {
        return Insert(position ? position->self : m_nodes.end(), object);
    }
    void RemoveAt(POSITION position) { m_nodes.erase(position->self); }
    CObject* RemoveHead() {
        CObject* object = GetAt(GetHeadPosition());
        m_nodes.pop_front();
        return object;
    }
    void RemoveAll() { m_nodes.clear(); }

    POSITION GetHeadPosition() const { return IsEmpty() ? nullptr : &m_nodes.front(); }
    POSITION GetTailPosition() const { return IsEmpty() ? nullptr : &m_nodes.back(); }
    CObject* GetAt(POSITION position) const { return position->object; }
    // Both give the element at the position and move the position on, to null behind the end.
    CObject* GetNext(POSITION& position) const { return Step(position, GetTailPosition(), 1); }
    CObject* GetPrev(POSITION& position) const { return Step(position, GetHeadPosition(), -1); }
    POSITION Find(const CObject* object) const {
        for (const ObListNode& node : m_nodes) {
            if (node.object == object)
                return &node;
        }
        return nullptr;
    }

private:
    POSITION Insert(std::list<ObListNode>::iterator before, CObject* object) {
        const auto node = m_nodes.insert(before, {object});
        node->self = node;
        return &*node;
    }

    static CObject* Step(POSITION& position, POSITION last, int direction) {
        CObject* object = position->object;
        position = position == last ? nullptr : &*std::next(position->self, direction);
        return object;
    }

    std::list<ObListNode> m_nodes;
};
