#pragma once

#include "foundation/zccBlockPool.h"
#include "foundation/zccContainer.h"

#include <new>

// The one pool that the nodes of all lists come from.
zccBlockPool& ListNodePool();

// A doubly linked list of pointers. Without a callback, objects are compared by their virtual Compare.
template <typename T = zccObject>
class zccList : public zccContainer<T> {
public:
    using typename zccContainer<T>::CompareFn;

    struct Node {
        Node* next;
        Node* previous;
        T* element;
    };

    struct Iterator {
        T* operator*() const { return node->element; }
        Iterator& operator++() {
            node = node->next;
            return *this;
        }
        bool operator==(const Iterator&) const = default;

        const Node* node;
    };

    explicit zccList(CompareFn compare = nullptr, intptr_t compareData = 0)
        : zccContainer<T>(true, compare, compareData) {}
    zccList(const zccList&) = delete;
    zccList& operator=(const zccList&) = delete;
    ~zccList() override { RemoveAll(); }

    size_t Count() const { return m_count; }
    // Null beyond the count.
    T* At(size_t index) const { return ElementOf(NodeAt(index)); }
    T* Last() const { return ElementOf(m_tail); }
    const Node* Head() const { return m_head; }
    const Node* Tail() const { return m_tail; }
    static T* ElementOf(const Node* node) { return node ? node->element : nullptr; }
    Iterator begin() const { return {m_head}; }
    Iterator end() const { return {nullptr}; }

    zccStatus Add(T* element) { return this->m_sorted ? AddSorted(element) : Append(element); }
    // In front of equal elements.
    zccStatus AddSorted(T* element) {
        Node* next = m_head;
        while (next && this->CompareElement(next->element, element) < 0)
            next = next->next;
        return LinkBefore(next, element);
    }
    zccStatus Append(T* element) { return LinkBefore(nullptr, element); }

    // Each returns the element it removed, or null.
    T* RemoveFirst() { return Unlink(m_head); }
    T* RemoveAt(size_t index) { return Unlink(NodeAt(index)); }
    T* Remove(const T* key) { return Unlink(FindNode(key).first); }
    // These two keep sorted mode.
    void RemoveAll() {
        while (m_head)
            RemoveFirst();
    }
    void DeleteAll() {
        while (m_head)
            delete RemoveFirst();
    }

    bool IndexOf(const T* key, size_t& index) const {
        const auto [node, position] = FindNode(key);
        index = position;
        return node != nullptr;
    }
    bool Contains(const T* key) const { return FindNode(key).first != nullptr; }
    T* Find(const T* key) const { return ElementOf(FindNode(key).first); }
    T* FindPtr(const T* key) const { return Find(key); }

    // Calls function(element, arguments...) until one call answers non-zero, and returns that answer.
    template <typename Function, typename... Arguments>
    int ForEach(Function function, Arguments... arguments) const {
        for (T* element : *this) {
            if (const int answer = function(element, arguments...))
                return answer;
        }
        return 0;
    }

    // Sorts, and keeps the list sorted from now on. The nodes stay in place.
    zccStatus Sort() {
        if (std::exchange(this->m_sorted, true))
            return kStatusOk;
        std::vector<T*> elements;
        for (T* element : *this)
            elements.push_back(element);
        this->QuickSort(elements);
        Node* node = m_head;
        for (T* element : elements)
            std::exchange(node, node->next)->element = element;
        return kStatusOk;
    }

private:
    Node* NodeAt(size_t index) const {
        if (index >= m_count)
            return nullptr;
        const bool fromHead = index < m_count / 2;
        Node* node = fromHead ? m_head : m_tail;
        for (size_t steps = fromHead ? index : m_count - 1 - index; steps > 0; --steps)
            node = fromHead ? node->next : node->previous;
        return node;
    }

    std::pair<Node*, size_t> FindNode(const T* key) const {
        size_t index = 0;
        Node* node = m_head;
        for (; node && this->CompareElement(node->element, key) != 0; node = node->next)
            ++index;
        return {node, index};
    }

    zccStatus LinkBefore(Node* next, T* element) {
        Node* previous = next ? next->previous : m_tail;
        Node* node = new (ListNodePool().Alloc()) Node{next, previous, element};
        (previous ? previous->next : m_head) = node;
        (next ? next->previous : m_tail) = node;
        ++m_count;
        return kStatusOk;
    }

    T* Unlink(Node* node) {
        if (!node)
            return nullptr;
        (node->previous ? node->previous->next : m_head) = node->next;
        (node->next ? node->next->previous : m_tail) = node->previous;
        --m_count;
        T* element = node->element;
        ListNodePool().Free(node);
        return element;
    }

    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    size_t m_count = 0;
};
