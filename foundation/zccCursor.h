#pragma once

// Walks over a container, forwards or backwards, in its own order or in that of a private sorted copy, optionally
// skipping what a filter rejects. Every walk starts with First or Last; a step out of the container gives null.

#include "foundation/zccList.h"
#include "foundation/zccObjectArray.h"
#include "foundation/zccPtrArray.h"

#include <optional>

template <typename T>
class zccCursor : public zccObject {
public:
    using CompareFn = typename zccContainer<T>::CompareFn;
    using FilterFn = bool (*)(const T* element, intptr_t data);

    // The first call copies the container's elements; later ones sort that copy anew.
    virtual zccStatus SortBy(CompareFn compare, intptr_t data = 0) = 0;
    virtual CompareFn GetCompareFn() const = 0;
    virtual intptr_t GetCompareData() const = 0;
    virtual T* First() = 0;
    virtual T* Last() = 0;
    virtual T* Next() = 0;
    virtual T* Prev() = 0;

    // A null filter accepts every element.
    void SetFilter(FilterFn filter, intptr_t data = 0) {
        m_filter = filter;
        m_filterData = data;
    }
    FilterFn GetFilterFn() const { return m_filter; }
    intptr_t GetFilterData() const { return m_filterData; }

    T* FirstMatch() { return SkipRejected(First(), &zccCursor::Next); }
    T* NextMatch() { return SkipRejected(Next(), &zccCursor::Next); }
    T* LastMatch() { return SkipRejected(Last(), &zccCursor::Prev); }
    T* PrevMatch() { return SkipRejected(Prev(), &zccCursor::Prev); }

private:
    T* SkipRejected(T* element, T* (zccCursor::*step)()) {
        while (element && m_filter && !m_filter(element, m_filterData))
            element = (this->*step)();
        return element;
    }

    FilterFn m_filter = nullptr;
    intptr_t m_filterData = 0;
};

// The attached container and the sorted copy that stands in for it.
template <typename Container>
class zccContainerCursor : public zccCursor<typename Container::Element> {
public:
    using CompareFn = typename Container::CompareFn;

    explicit zccContainerCursor(const Container& container) : m_attached(&container) {}

    void Attach(const Container& container) {
        m_attached = &container;
        m_sortedCopy.reset();
    }

    zccStatus SortBy(CompareFn compare, intptr_t data = 0) override {
        if (!compare) {
            m_sortedCopy.reset();
            return kStatusOk;
        }
        if (!m_sortedCopy) {
            m_sortedCopy.emplace();
            for (auto* element : *m_attached)
                m_sortedCopy->Append(element);
        }
        m_sortedCopy->SetCompare(compare, data);
        return m_sortedCopy->Sort();
    }
    CompareFn GetCompareFn() const override { return View().GetCompareFn(); }
    intptr_t GetCompareData() const override { return View().GetCompareData(); }

protected:
    const Container& View() const { return m_sortedCopy ? *m_sortedCopy : *m_attached; }

private:
    const Container* m_attached;
    std::optional<Container> m_sortedCopy;
};

// The index keeps counting outside the array, so a step back in finds the element that was left.
template <typename Array>
class zccIndexCursor : public zccContainerCursor<Array> {
public:
    using T = typename Array::Element;
    using zccContainerCursor<Array>::zccContainerCursor;

    T* First() override { return MoveTo(0); }
    T* Last() override { return MoveTo(this->View().Count() - 1); }
    T* Next() override { return MoveTo(m_index + 1); }
    T* Prev() override { return MoveTo(m_index - 1); }

private:
    T* MoveTo(size_t index) {
        m_index = index;
        return this->View().At(index);
    }

    size_t m_index = 0;
};

template <typename T>
class zccPtrArrayCursor : public zccIndexCursor<zccPtrArray<T>> {
public:
    explicit zccPtrArrayCursor(const zccPtrArray<T>& array) : zccIndexCursor<zccPtrArray<T>>(array) {}
};

template <typename T = zccObject>
class zccFilterIterator : public zccIndexCursor<zccObjectArray<T>> {
public:
    explicit zccFilterIterator(const zccObjectArray<T>& array) : zccIndexCursor<zccObjectArray<T>>(array) {}

    void Assign(const zccFilterIterator& other) { *this = other; }
};

// Once outside the list it stays there until First or Last.
template <typename T = zccObject>
class zccListCursor : public zccContainerCursor<zccList<T>> {
public:
    explicit zccListCursor(const zccList<T>& list) : zccContainerCursor<zccList<T>>(list) {}

    T* First() override { return MoveTo(this->View().Head()); }
    T* Last() override { return MoveTo(this->View().Tail()); }
    T* Next() override { return MoveTo(m_node ? m_node->next : nullptr); }
    T* Prev() override { return MoveTo(m_node ? m_node->previous : nullptr); }

private:
    using Node = typename zccList<T>::Node;

    T* MoveTo(const Node* node) {
        m_node = node;
        return zccList<T>::ElementOf(node);
    }

    const Node* m_node = nullptr;
};
